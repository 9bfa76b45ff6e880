// Every way out of the program keeps the calls the call log could not take: in "VmrCID.held" beside
// it, written once at the next start.
#include "callerid/callerid_fixture.h"

#include "core/jet_database.h"
#include "core/login_values.h"
#include "core/jet_recordset.h"
#include "core/reply_wait.h"
#include "core/win_http.h"
#include "platform/message_box.h"
#include "platform/outside_events.h"
#include "platform/program_exit.h"
#include "platform/window_registry.h"
#include "server/call_backlog.h"
#include "shell/data_load_window.h"
#include "shell/login_window.h"
#include "shell/main_window.h"
#include "shell/self_update.h"
#include "shell/session_end.h"
#include "shell/shell_globals.h"
#include "support/database_lock.h"
#include "support/patch_server.h"
#include "support/scoped_env.h"
#include "support/seams.h"
#include "support/silent_backend.h"
#include "support/standin_fixture.h"
#include "support/template_databases.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

namespace {

const QString kBuild = QStringLiteral("VomariZLM_Last.EXE");
const QByteArray kBuildBytes = "#!/bin/sh\n";

// Records the programs started and whether the held calls were kept by then.
class BuildLauncher : public RecordingLauncher
{
public:
    explicit BuildLauncher(QString heldFile) : m_heldFile(std::move(heldFile)) { SetProgramLauncher(this); }
    ~BuildLauncher() override { SetProgramLauncher(&ProgramLaunches()); }

    qint64 startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override
    {
        keptBeforeTheStart = QFile::exists(m_heldFile);
        return RecordingLauncher::startProgram(program, arguments, workingFolder);
    }

    bool keptBeforeTheStart = false;

private:
    QString m_heldFile;
};

// The signals sent to the test process, handled as main() has the program handle them; the end
// comes from the event loop.
void endBySignals(std::initializer_list<int> sent)
{
    static const bool caught = [] {
        EndWithTheSession();
        return true;
    }();
    ASSERT_TRUE(caught);
    for (const int signal : sent)
        std::raise(signal);
    ASSERT_TRUE(QTest::qWaitFor([] { return ExitRequests().count() > 0; }, 5000));
    // A second end would come in the next turns.
    QTest::qWait(50);
}

class ProgramEnd : public CallerIdTest
{
protected:
    static void SetUpTestSuite() { s_patchServer = std::make_unique<ThrowawayPatchServer>(); }
    static void TearDownTestSuite() { s_patchServer.reset(); }

    ProgramEnd()
    {
        EXPECT_TRUE(CopyTemplate(program, "VmrCID.mdb", "VmrCID.mdb"));
        gSkinPath = QStringLiteral(VMR_BUILT_PROGRAM_DIR) + "/skin";
        gStoreName = "한우마을";
        gMAC = "00:11:22:33:44:55";
    }
    ~ProgramEnd() override
    {
        gLoginFailCount = 0;
        frmLogin::m_ReLogin = false;
    }

    frmMainMDI& mainWindow()
    {
        frmMainMDI& main = Form<frmMainMDI>();
        main.show();
        QCoreApplication::processEvents();
        return main;
    }

    // The program starts again: its windows and the writer's state are fresh.
    void startAgain()
    {
        const QStringList names = LoadedFormNames();
        for (auto it = names.crbegin(); it != names.crend(); ++it)
            UnloadForm(*it);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ForgetCallLogState();
        Form<frmMainMDI>();
    }

    QStringList numbersInTheCallLog() const
    {
        QStringList numbers;
        JetDbPtr db;
        JetRsPtr rs;
        if (!JetOpenDB(db, program.file("VmrCID.mdb")) || !JetOpenRST(*db, rs, "SELECT Tel FROM cid ORDER BY cid_id", dbOpenDynaset))
            return numbers;
        for (; !rs->AtEnd(); rs->MoveNext())
            numbers.append(rs->Field("Tel").toString());
        return numbers;
    }

    static std::unique_ptr<ThrowawayPatchServer> s_patchServer;
    StandinFixture backend;
    ScopedEnv download{"VMR_DOWNLOAD_HOST", "127.0.0.1:" + QByteArray::number(backend.port())};
};

std::unique_ptr<ThrowawayPatchServer> ProgramEnd::s_patchServer;

// A call held under another program's lock of the call log, then the program ends by each of its
// ways out, the signals that ask it to end among them: the call is kept before the end (and before
// a new build starts), one end for signals that come together, and the next start writes it once.
TEST_F(ProgramEnd, EveryWayOutKeepsAHeldCallForTheNextStart)
{
    ASSERT_TRUE(s_patchServer->started()) << s_patchServer->error().toStdString();
    const QString newerVersion = QString("%1.%2.0.%3").arg(VMR_VERSION_MAJOR).arg(VMR_VERSION_MINOR).arg(VMR_VERSION_REVISION + 1);
    struct WayOut {
        const char* name;
        std::function<void()> leave;
        bool startsANewBuild = false;
    };
    const QList<WayOut> waysOut{
        {"the exit command", [] { Form<frmMainMDI>().mnuExit_Click(); }},
        {"the desktop session's end",
         [] {
             QObject session;
             EndOnTheSessionsQuit(&session);
             const qsizetype asked = MessageBoxes().texts().count("종료 하시겠습니까?");
             QEvent quit(QEvent::Quit);
             QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
             EXPECT_EQ(MessageBoxes().texts().count("종료 하시겠습니까?"), asked);
         }},
        {"the third failed login",
         [] {
             gLoginFailCount = 2;
             frmLogin::m_ReLogin = true;
             frmLogin& login = Form<frmLogin>();
             login.ID->setText("nobody");
             login.PW->setText("wrong");
             login.lblLogin_Click();
             EXPECT_TRUE(MessageBoxes().texts().contains("로그인에 3번 실패하여 종료합니다."));
         }},
        {"the download window's new build",
         [this] {
             backend->script("/cc/" + kBuild, StandinReply::bytes(kBuildBytes));
             gPatchFile = kBuild;
             gPatchVersion = "9.9.9.9";
             gPatchSize = int(kBuildBytes.size());
             Form<frmDataLoad>().VMR_program_patch();
         },
         true},
        {"the downloaded build started again",
         [this, newerVersion] {
             s_patchServer->clearTables();
             s_patchServer->publish("A", "T", "F", newerVersion, 4096);
             program.write("Patch.ini", ("[Patch]\r\nVersion=" + newerVersion + "\r\nResult=Success\r\n").toUtf8());
             program.write(kBuild, kBuildBytes);
             VMR_자동_업그레이드();
         },
         true},
        {"TERM", [] { endBySignals({SIGTERM}); }},
        {"HUP", [] { endBySignals({SIGHUP}); }},
        {"INT", [] { endBySignals({SIGINT}); }},
        {"TERM then HUP", [] { endBySignals({SIGTERM, SIGHUP}); }},
    };
    int call = 0;
    for (const WayOut& wayOut : waysOut) {
        SCOPED_TRACE(wayOut.name);
        const QString number = "02111100" + QString::number(++call).rightJustified(2, '0');
        {
            frmMainMDI& main = mainWindow();
            DatabaseLock lock(program.file("VmrCID.mdb"));
            main.CID처리2(1, 1, number, "KT-END-" + QString::number(call));
            ExitRequests().clear();
            BuildLauncher launcher(program.file("VmrCID.held"));
            wayOut.leave();
            EXPECT_EQ(ExitRequests().count(), 1);
            EXPECT_TRUE(program.read("VmrCID.held").contains("\"Tel\":\"" + number + "\""));
            const bool newBuild = std::any_of(launcher.started().begin(), launcher.started().end(),
                                              [](const auto& started) { return started.program.endsWith(kBuild); });
            EXPECT_EQ(newBuild, wayOut.startsANewBuild);
            EXPECT_EQ(launcher.keptBeforeTheStart, wayOut.startsANewBuild);
        }
        startAgain();
        EXPECT_EQ(numbersInTheCallLog().count(number), 1);
        EXPECT_FALSE(QFile::exists(program.file("VmrCID.held")));
        startAgain();
        EXPECT_EQ(numbersInTheCallLog().count(number), 1);
    }
    EXPECT_TRUE(mainLog().filter("통화 기록 유실").isEmpty());
}

// An end asked for while the end steps run (a TERM while the exit command keeps the calls) leaves
// the end to the running one; an end after them does not run them again, which would remove the
// kept calls' file.
TEST_F(ProgramEnd, TheEndStepsRunOnceWhateverEndsComeMeanwhileOrAfter)
{
    const QString number = "0211110009";
    {
        frmMainMDI& main = mainWindow();
        DatabaseLock lock(program.file("VmrCID.mdb"));
        main.CID처리2(1, 1, number, "KT-ONCE");
        QueueOutsideEvent(&main, [] { Form<frmMainMDI>().EndWithoutAsking(); });
        ExitRequests().clear();
        main.mnuExit_Click();
        EXPECT_EQ(ExitRequests().count(), 1);
        EXPECT_TRUE(program.read("VmrCID.held").contains("\"Tel\":\"" + number + "\""));
        EndProgram(0);
        EXPECT_EQ(ExitRequests().count(), 2);
        EXPECT_TRUE(program.read("VmrCID.held").contains("\"Tel\":\"" + number + "\""));
    }
    startAgain();
    EXPECT_EQ(numbersInTheCallLog().count(number), 1);
    EXPECT_FALSE(QFile::exists(program.file("VmrCID.held")));
}

// The end comes (a TERM) while the first ring's handling waits (here a request of its own after the
// ring has opened the board), with two more rings and the first one's status queued behind it, under a lock of the
// call log: each queued event keeps its part without its screen reaction, and the next start writes
// every call once.
TEST_F(ProgramEnd, AnEndWhileARingWaitsKeepsTheEventsQueuedBehindIt)
{
    const QStringList numbers{"0211120001", "0211120002", "0211120003"};
    const QString slowPath = "/program/slow.php";
    backend->script(slowPath, StandinReply::text("Not Found", 404).after(1000));
    const auto boardAsked = [this, slowPath] {
        return std::any_of(backend->requests().begin(), backend->requests().end(),
                           [&slowPath](const StandinRequest& request) { return request.path == slowPath; });
    };
    {
        frmMainMDI& main = mainWindow();
        DatabaseLock lock(program.file("VmrCID.mdb"));
        const auto ring = [&main, &numbers](int i) {
            QueueOutsideEvent(&main, [&main, &numbers, i] { main.CID처리2(1, 1, numbers[i], "KT-WAIT-" + QString::number(i)); });
        };
        bool firstReturned = false;
        QueueOutsideEvent(&main, [&main, &numbers, &firstReturned, slowPath] {
            main.CID처리2(1, 1, numbers[0], "KT-WAIT-0");
            GetWinHttp(gServerURL + slowPath, QString());
            firstReturned = true;
        });
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!boardAsked())
                return;
            watch.stop();
            ring(1);
            ring(2);
            QueueOutsideEvent(&main, [&main] { main.OpenAPI_UpdateResult("KT-WAIT-0", "수신"); }, OutsideEventKind::Status);
            ExitRequests().clear();
            main.EndWithoutAsking();
        });
        watch.start();
        ASSERT_TRUE(QTest::qWaitFor([&firstReturned] { return firstReturned; }, 10000));
        EXPECT_EQ(ExitRequests().count(), 1);
        const QString held = program.read("VmrCID.held");
        EXPECT_EQ(held.count('\n'), 3) << held.toStdString();
        for (const QString& number : numbers)
            EXPECT_TRUE(held.contains("\"Tel\":\"" + number + "\"")) << number.toStdString();
        EXPECT_TRUE(held.contains("\"SeqNO\":\"KT-WAIT-0\",\"Status\":\"수신\"")) << held.toStdString();
        // Only the first ring's handling ran.
        EXPECT_EQ(std::count_if(backend->requests().begin(), backend->requests().end(),
                                [&slowPath](const StandinRequest& request) { return request.path == slowPath; }),
                  1);
    }
    startAgain();
    for (const QString& number : numbers)
        EXPECT_EQ(numbersInTheCallLog().count(number), 1) << number.toStdString();
    EXPECT_FALSE(QFile::exists(program.file("VmrCID.held")));
}

// The exit command while background work waits on a silent backend, with a call held under
// another program's lock of the call log: the call is kept before the given-up work goes on, and
// the work runs to its end, its wait failing, before the program ends.
TEST_F(ProgramEnd, TheHeldCallsAreKeptBeforeWaitingBackgroundWorkGoesOn)
{
    const QString number = "0211140001";
    frmMainMDI& main = mainWindow();
    DatabaseLock lock(program.file("VmrCID.mdb"));
    main.CID처리2(1, 1, number, "KT-WORK");
    std::optional<bool> keptWhenTheWorkWentOn;
    {
        const SilentBackend silent;
        RunInBackground([this, &keptWhenTheWorkWentOn] {
            GetWinHttp(gServerURL + "/program/alramsavingLoading.php", QString());
            keptWhenTheWorkWentOn = program.read("VmrCID.held").contains("KT-WORK");
        });
        ASSERT_TRUE(QTest::qWaitFor([&silent] { return silent.connections() > 0; }, 5000));
        ExitRequests().clear();
        main.EndWithoutAsking();
    }
    EXPECT_EQ(ExitRequests().count(), 1);
    EXPECT_EQ(keptWhenTheWorkWentOn, std::optional<bool>(true));
}

// The process ended between the commit of the calls kept at the last end and their file's removal:
// the next start finds them in the call log, statuses and all, and writes none twice.
TEST_F(ProgramEnd, ARestoreWhoseCallsTheLogHoldsWritesNoneTwice)
{
    const QStringList numbers{"0211130001", "0211130002", "0211130003"};
    {
        frmMainMDI& main = mainWindow();
        DatabaseLock lock(program.file("VmrCID.mdb"));
        for (int i = 0; i < numbers.size(); ++i)
            main.CID처리2(1, 1, numbers[i], "KT-TWICE-" + QString::number(i));
        main.OpenAPI_UpdateResult("KT-TWICE-1", "수신");
        main.mnuExit_Click();
    }
    const QByteArray kept = program.read("VmrCID.held").toUtf8();
    ASSERT_EQ(kept.count('\n'), 3);
    startAgain();
    ASSERT_EQ(numbersInTheCallLog(), numbers);
    program.write("VmrCID.held", kept);
    startAgain();
    EXPECT_EQ(numbersInTheCallLog(), numbers);
    EXPECT_FALSE(QFile::exists(program.file("VmrCID.held")));
    EXPECT_EQ(mainLog().filter("통화 기록 보류분 이미 기록됨 ... m_cid_id:=").size(), numbers.size());
}

// A TERM with thousands of rings queued behind the one being handled: the end writes every call,
// once, in seconds.
TEST_F(ProgramEnd, ThousandsOfQueuedRingsAreKeptWithinSecondsAtTheEnd)
{
    constexpr int kRings = 4000;
    frmMainMDI& main = mainWindow();
    for (int i = 0; i < kRings; ++i)
        QueueOutsideEvent(&main, [&main, i] {
            main.KTOpenAPIX_CIDEvent("0212" + QString::number(i).rightJustified(6, '0'), "vmrkt", "201",
                                     "KT-BURST-" + QString::number(i), "x");
        });
    ExitRequests().clear();
    QElapsedTimer elapsed;
    elapsed.start();
    endBySignals({SIGTERM});
    EXPECT_LT(elapsed.elapsed(), 15000);
    EXPECT_EQ(ExitRequests().count(), 1);
    const QStringList numbers = numbersInTheCallLog();
    EXPECT_EQ(numbers.size(), kRings);
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), kRings);
    EXPECT_FALSE(QFile::exists(program.file("VmrCID.held")));
}

} // namespace
