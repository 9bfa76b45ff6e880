// The real program, headless or on a throwaway X display, ended from outside as a desktop ends it:
// what the call log keeps.
#include "support/database_lock.h"
#include "support/telephony_fixture.h"
#include "whole_program.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <functional>

namespace {

// An X server of its own (Xvfb) on a free display, until it is lost or the object goes.
class ThrowawayDisplay
{
public:
    ThrowawayDisplay()
    {
        // The server picks a free display and writes its number to the descriptor given.
        m_server.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
        if (m_server.waitForStarted(5000) && QTest::qWaitFor([this] { return m_server.canReadLine(); }, 10000))
            m_name = ":" + QString::fromLatin1(m_server.readLine().trimmed());
    }
    ~ThrowawayDisplay() { lose(); }

    // ":N"; empty when the server did not start.
    const QString& name() const { return m_name; }
    // What puts a program on it.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment onIt;
        onIt.insert("QT_QPA_PLATFORM", "xcb");
        onIt.insert("DISPLAY", m_name);
        return onIt;
    }
    QString error() const { return m_server.errorString(); }
    // Whether a window of that title is on the display.
    bool showsWindowTitled(const QString& title) const
    {
        QProcess tree;
        tree.start("xwininfo", {"-root", "-tree", "-display", m_name});
        tree.waitForFinished(10000);
        return QString::fromUtf8(tree.readAllStandardOutput()).contains("\"" + title + "\": (");
    }
    void lose()
    {
        m_server.kill();
        m_server.waitForFinished(5000);
    }

private:
    QProcess m_server;
    QString m_name;
};

// KT caller ID switched on, against the stand-in's caller-ID services.
class SessionEnd : public WholeProgramTest
{
protected:
    void SetUp() override
    {
        WholeProgramTest::SetUp();
        const CidAccounts::Account kt = services.accounts().kt[0];
        dir.write("Frshop.cfg", ("[CID]\r\nCIDUseKT=True\r\nID=" + kt.id + "\r\nPW=" + kt.pw + "\r\n").toUtf8());
    }

    // Starts the program and waits until KT caller ID is logged in (once more than before).
    void startLoggedIn(const QProcessEnvironment& over = {})
    {
        const qsizetype before = log().count("로그인 이벤트 :: 로그인");
        start(over);
        ASSERT_TRUE(QTest::qWaitFor([&] { return log().count("로그인 이벤트 :: 로그인") > before; }, 60000))
            << log().toStdString();
    }

    void signal(int number) { ::kill(pid_t(program.processId()), number); }

    int callsOf(const QString& number)
    {
        int count = 0;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "session_end_test");
            db.setDatabaseName(dir.file("VmrCID.mdb"));
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            query.prepare("SELECT COUNT(*) FROM cid WHERE Tel = ?");
            query.addBindValue(number);
            EXPECT_TRUE(query.exec() && query.next());
            count = query.value(0).toInt();
        }
        QSqlDatabase::removeDatabase("session_end_test");
        return count;
    }

    TelephonyFixture services;
};

// A call held under another program's lock of the call log, then an ending from outside: the
// signals that ask the program to end (alone or together) end it as the exit command does, and the
// display's loss, which Qt ends with exit(), keeps the call too. The next start writes it once.
TEST_F(SessionEnd, EveryEndingFromOutsideKeepsTheHeldCallsForTheNextStart)
{
    ThrowawayDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb: " << display.error().toStdString();
    const QProcessEnvironment onTheDisplay = display.environment();
    struct Ending {
        const char* name;
        std::function<void()> end;
        int exitCode = 0;
        QProcessEnvironment over;
    };
    const QList<Ending> endings{
        {"TERM", [this] { signal(SIGTERM); }, 0, {}},
        {"HUP", [this] { signal(SIGHUP); }, 0, {}},
        {"INT", [this] { signal(SIGINT); }, 0, {}},
        {"TERM then HUP",
         [this] {
             signal(SIGTERM);
             signal(SIGHUP);
         },
         0,
         {}},
        {"the display's loss", [&display] { display.lose(); }, 1, onTheDisplay},
    };
    QStringList kept;
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        const QString number = "02123456" + QString::number(kept.size()).rightJustified(2, '0');
        startLoggedIn(ending.over);
        for (const QString& earlier : kept)
            EXPECT_TRUE(QTest::qWaitFor([&] { return callsOf(earlier) == 1; }, 10000)) << earlier.toStdString();
        {
            DatabaseLock lock(dir.file("VmrCID.mdb"));
            services->ring("KT", number, QString(), -1);
            ASSERT_TRUE(QTest::qWaitFor([&] { return log().contains("통화 기록 보류 ... TEL:=" + number); }, 10000));
            ending.end();
            ASSERT_TRUE(program.waitForFinished(10000));
            EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(program.exitCode(), ending.exitCode);
        }
        EXPECT_TRUE(dir.read("VmrCID.held").contains("\"Tel\":\"" + number + "\""));
        EXPECT_EQ(callsOf(number), 0);
        kept << number;
    }
    // The exit command's own steps ran too: the window's place is saved.
    EXPECT_TRUE(dir.read("Frshop.cfg").contains("\r\nW=")) << dir.read("Frshop.cfg").toStdString();

    startLoggedIn();
    for (const QString& number : kept)
        EXPECT_TRUE(QTest::qWaitFor([&] { return callsOf(number) == 1; }, 10000)) << number.toStdString();
    EXPECT_FALSE(QFile::exists(dir.file("VmrCID.held")));
    EXPECT_FALSE(log().contains("통화 기록 유실"));
}

// The display is lost while the held-calls notice is up and background reads wait on a backend
// that has gone silent (the credit and the full list), with a call held under another program's
// lock of the call log, several times: each time the call is kept before anything else, the
// program ends as Qt ends it (exit code 1), without a crash, and the next start writes it once.
TEST_F(SessionEnd, TheDisplaysLossWithTheHeldCallsNoticeUpAndReadsWaitingKeepsTheHeldCalls)
{
    const QString creditPath = "/program/alramsavingLoading.php";
    for (const QString& silent : {creditPath, QStringLiteral("/vbPHP/zzimorderload.php")})
        backend->script(silent, StandinReply::text(QString()).after(600000));
    // A credit read was asked and has had no answer yet (one that ran into its time-out is asked
    // again at its pause).
    const auto creditWaits = [&] {
        const auto asked = std::count_if(backend->requests().begin(), backend->requests().end(),
                                         [&](const StandinRequest& request) { return request.path == creditPath; });
        return asked > log("_WinHttp_1").count("VMR_남은문자() ... (");
    };
    constexpr int kRuns = 3;
    QStringList kept;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(run);
        ThrowawayDisplay display;
        ASSERT_FALSE(display.name().isEmpty()) << "Xvfb: " << display.error().toStdString();
        const QString number = "02123456" + QString::number(90 + run);
        startLoggedIn(display.environment());
        for (const QString& earlier : kept)
            EXPECT_TRUE(QTest::qWaitFor([&] { return callsOf(earlier) == 1; }, 10000)) << earlier.toStdString();
        DatabaseLock lock(dir.file("VmrCID.mdb"));
        services->ring("KT", number, QString(), -1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return log().contains("통화 기록 보류 ... TEL:=" + number); }, 10000));
        // The notice of the held calls, a box with the program's name as its title.
        ASSERT_TRUE(QTest::qWaitFor([&] { return display.showsWindowTitled("VmrZLM"); }, 10000));
        ASSERT_TRUE(QTest::qWaitFor(creditWaits, 60000));
        display.lose();
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        EXPECT_TRUE(dir.read("VmrCID.held").contains("\"Tel\":\"" + number + "\""));
        kept << number;
    }
    EXPECT_EQ(callsOf(kept.last()), 0);
    backend->clearScripts();
    startLoggedIn();
    for (const QString& number : kept)
        EXPECT_TRUE(QTest::qWaitFor([&] { return callsOf(number) == 1; }, 10000)) << number.toStdString();
    EXPECT_FALSE(QFile::exists(dir.file("VmrCID.held")));
    EXPECT_FALSE(log().contains("통화 기록 유실"));
}

} // namespace
