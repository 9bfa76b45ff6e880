// The real program, headless, ended by a TERM signal as the desktop ends it at logout: what the
// call log keeps.
#include "support/database_lock.h"
#include "support/telephony_fixture.h"
#include "whole_program.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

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

    // Starts the program and waits until KT caller ID is logged in.
    void startLoggedIn()
    {
        start();
        ASSERT_TRUE(QTest::qWaitFor([this] { return log().contains("로그인 이벤트 :: 로그인"); }, 60000)) << log().toStdString();
    }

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

// A call held under another program's lock of the call log, then TERM: the program ends as the
// exit command ends it, keeping the call, and the next start writes it once.
TEST_F(SessionEnd, ATermSignalKeepsTheHeldCallsForTheNextStart)
{
    const QString number = "0212345678";
    startLoggedIn();
    {
        DatabaseLock lock(dir.file("VmrCID.mdb"));
        services->ring("KT", number, QString(), -1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return log().contains("통화 기록 보류 ... TEL:=" + number); }, 10000));
        program.terminate();
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }
    EXPECT_TRUE(dir.read("VmrCID.held").contains("\"Tel\":\"" + number + "\""));
    EXPECT_EQ(callsOf(number), 0);
    // The exit command's own steps ran too: the window's place is saved.
    EXPECT_TRUE(dir.read("Frshop.cfg").contains("\r\nW=")) << dir.read("Frshop.cfg").toStdString();

    startLoggedIn();
    EXPECT_TRUE(QTest::qWaitFor([&] { return callsOf(number) == 1; }, 10000));
    EXPECT_FALSE(QFile::exists(dir.file("VmrCID.held")));
    EXPECT_TRUE(log().contains("통화 기록 보류분 기록 ... m_cid_id:=1, TEL:=" + number));
}

} // namespace
