/*
 * Tests the version comparison and the self-update check that runs at login. The fixture gives
 * each test a patch server, a temporary program folder, fast download timing, a recording program
 * launcher and a download host on a loopback port. Each test publishes an offer and may write
 * Patch.ini in the program folder. It then calls VMR_자동_업그레이드 and checks Patch.ini's Result, the
 * history rows, the launches, the login form and any exit requests. The tests walk one path: a
 * newer offer opens the download, then Result moves from Success to Success2 to Error.
 */
#include "core/login_values.h"
#include "platform/window_registry.h"
#include "fast_download_timing.h"
#include "shell/self_update.h"
#include "shell/shell_globals.h"
#include "support/patch_server.h"
#include "support/program_dir.h"
#include "support/scoped_env.h"
#include "support/seams.h"

#include <QFileInfo>
#include <gtest/gtest.h>

// Parts are compared as numbers, so "079" equals "79" and 10000 beats 9999. An extra part makes a
// version greater, an empty version is smaller than any other, and a part "x" counts the same as
// 0.
TEST(VersionCompare, ComparesThePartsAsNumbers)
{
    struct Case { const char* a; const char* b; int result; };
    const Case cases[] = {
        {"1.0.0.100", "1.0.0.99", 1}, {"1.0.0.79", "1.0.0.079", 0}, {"1.0.0.79", "1.0.0.80", -1},
        {"1.0.0", "1.0", 1},          {"", "1.0", -1},              {"", "", 0},
        {"1.0.0.x", "1.0.0.0", 0},    {"2.0.0.1", "1.9.9.9999", 1}, {"1.0.0.10000", "1.0.0.9999", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionCompare(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

TEST(VersionCompare, RunningVersionComesFromTheBuild)
{
    EXPECT_EQ(GetAppVersion(), QString("%1.%2.0.%3").arg(VMR_VERSION_MAJOR).arg(VMR_VERSION_MINOR)
                                   .arg(VMR_VERSION_REVISION));
}

namespace {

const QString kBuild = QStringLiteral("VomariZLM_Last.EXE");

// The step moves only the revision. With revision 160, a step of 1 gives "major.minor.0.161" and a
// step of -1 gives "major.minor.0.159".
QString versionWith(int revisionStep)
{
    return QString("%1.%2.0.%3").arg(VMR_VERSION_MAJOR).arg(VMR_VERSION_MINOR)
        .arg(VMR_VERSION_REVISION + revisionStep);
}

class SelfUpdate : public PatchServerTest
{
protected:
    void SetUp() override
    {
        PatchServerTest::SetUp();
        gStoreName = "한우마을";
        gMAC = "00:11:22:33:44:55";
        gDeveloperMode = false;
    }
    // Unloads every form still registered, so a login window from one test is not still loaded in
    // the next.
    void TearDown() override
    {
        for (const QString& name : LoadedFormNames())
            UnloadForm(name);
    }

    void patchIni(const QString& version, const QString& result)
    {
        // Writes CRLF line ends, which are the separators result() cuts on.
        m_dir.write("Patch.ini", ("[Patch]\r\nVersion=" + version + "\r\nResult=" + result + "\r\n").toUtf8());
    }
    QString result() const
    {
        // For "Result=Success2\r\n" this gives "Success2". It gives an empty string when there is
        // no Result= key.
        return m_dir.read("Patch.ini").section("Result=", 1).section("\r\n", 0, 0);
    }
    QStringList historyCodes()
    {
        QStringList codes;
        // Rows come in insertion order (P_AUTO), each as "P_DOWN_PROG/P_DOWN_OK". An empty program
        // with S gives "/S".
        for (const QVariantList& row : server().rows("SELECT P_DOWN_PROG, P_DOWN_OK FROM"
                                                     " mgmt.VMR_ZLM_PatchItemTB ORDER BY P_AUTO"))
            codes.append(row[0].toString() + "/" + row[1].toString());
        return codes;
    }
    QWidget* loginWindow()
    {
        auto* login = new QWidget;
        RegisterForm("frmLogin", login);
        login->show();
        return login;
    }

    TempProgramDir m_dir;
    FastDownloadTiming m_timing;
    RecordingLauncher& m_launcher = ProgramLaunches();
    // The download host is read from the environment for the life of the fixture and points at a
    // port from FreeLoopbackPort.
    ScopedEnv m_download{"VMR_DOWNLOAD_HOST", "127.0.0.1:" + QByteArray::number(FreeLoopbackPort())};
};

} // namespace

TEST_F(SelfUpdate, NewerBuildClosesTheLoginAndOpensTheDownloadWindow)
{
    server().publish("A", "T", "F", versionWith(1), 4096);
    m_dir.write("wget.exe", "#!/bin/sh\n");
    loginWindow();
    EXPECT_TRUE(VMR_자동_업그레이드());

    EXPECT_FALSE(IsFormLoaded("frmLogin"));
    ASSERT_EQ(m_launcher.started().size(), 1);   // the download window started its downloader
    EXPECT_EQ(m_launcher.started()[0].program, m_dir.file("wget.exe"));
    // The build name and size the check keeps come from the published offer.
    EXPECT_EQ(gPatchFile, kBuild);
    EXPECT_EQ(gPatchSize, 4096);
    EXPECT_EQ(ExitRequests().count(), 0);
}

TEST_F(SelfUpdate, NothingHappensForOlderEqualOrEmptyOffers)
{
    struct Case { QString published; int size; QString iniVersion; QString iniResult; };
    const Case cases[] = {
        {versionWith(-1), 4096, "", ""},                    // older than the running build
        {versionWith(0), 4096, "", ""},                     // the running build itself
        {versionWith(0), 4096, versionWith(0), "Success"},  // the update has taken effect
        {versionWith(1), 0, "", ""},                        // no size: no offer
        {versionWith(1), 4096, versionWith(1), "Failure"},  // failed before: not again
        {versionWith(1), 4096, versionWith(1), "Error"},    // given up
    };
    for (const Case& c : cases) {
        // Clears the tables so only this case's offer is on the server. Each case also unloads
        // frmLogin, so the next loginWindow() registers a fresh one.
        server().clearTables();
        server().publish("A", "T", "F", c.published, c.size);
        patchIni(c.iniVersion, c.iniResult);
        loginWindow();
        EXPECT_TRUE(VMR_자동_업그레이드());
        EXPECT_TRUE(IsFormLoaded("frmLogin")) << c.published.toStdString();
        EXPECT_EQ(result(), c.iniResult);
        UnloadForm("frmLogin");
    }
    EXPECT_TRUE(m_launcher.started().isEmpty());
    // None of the six cases may start a program or write a history row.
    EXPECT_TRUE(historyCodes().isEmpty());
    EXPECT_EQ(ExitRequests().count(), 0);
}

TEST_F(SelfUpdate, SuccessStartsTheDownloadedBuildOnceMoreAndEnds)
{
    server().publish("A", "T", "F", versionWith(1), 4096);
    patchIni(versionWith(1), "Success");
    m_dir.write(kBuild, "#!/bin/sh\n");
    EXPECT_TRUE(VMR_자동_업그레이드());

    // Result moves from Success to Success2. The downloaded build gets the executable bit, is
    // started with /a from the program folder, and one exit is requested.
    EXPECT_EQ(result(), "Success2");
    EXPECT_EQ(historyCodes(), QStringList{"/S"});
    ASSERT_EQ(m_launcher.started().size(), 1);
    EXPECT_EQ(m_launcher.started()[0].program, m_dir.file(kBuild));
    EXPECT_EQ(m_launcher.started()[0].arguments, QStringList{"/a"});
    EXPECT_EQ(m_launcher.started()[0].workingFolder, m_dir.path());
    EXPECT_TRUE(QFileInfo(m_dir.file(kBuild)).isExecutable());
    EXPECT_EQ(ExitRequests().count(), 1);
}

TEST_F(SelfUpdate, SuccessWithoutTheBuildFileGoesOnWithTheLogin)
{
    server().publish("A", "T", "F", versionWith(1), 4096);
    patchIni(versionWith(1), "Success");
    EXPECT_TRUE(VMR_자동_업그레이드());

    EXPECT_EQ(result(), "Success2");
    EXPECT_TRUE(historyCodes().isEmpty());
    EXPECT_TRUE(m_launcher.started().isEmpty());
    EXPECT_EQ(ExitRequests().count(), 0);
    // With the build file missing, its path is written to the log named after today's date in
    // yyMMdd form, and the login goes on.
    EXPECT_TRUE(m_dir.read(QDate::currentDate().toString("yyMMdd") + ".log").contains(m_dir.file(kBuild)));
}

TEST_F(SelfUpdate, Success2GivesTheBuildUpAndMarksItsNewestHistoryRow)
{
    server().publish("A", "T", "F", versionWith(1), 4096);
    server().exec("INSERT INTO mgmt.VMR_ZLM_PatchItemTB (P_TYPE, P_VERSION, P_BRANCH, P_MAC, P_DOWN_PROG,"
                  " P_DOWN_OK) VALUES ('A', ?, '한우마을', '00:11:22:33:44:55', 'W', 'T'),"
                  " ('A', ?, '한우마을', '00:11:22:33:44:55', '', 'S')",
                  {versionWith(1), versionWith(1)});
    patchIni(versionWith(1), "Success2");
    EXPECT_TRUE(VMR_자동_업그레이드());

    EXPECT_EQ(result(), "Error");
    EXPECT_EQ(historyCodes(), (QStringList{"W/T", "/E"}));
    EXPECT_EQ(ExitRequests().count(), 0);

    EXPECT_TRUE(VMR_자동_업그레이드());   // later logins leave the given-up build alone
    EXPECT_EQ(result(), "Error");
}

TEST_F(SelfUpdate, UnreachableServerShowsTheMessageAndGoesOn)
{
    // Only the patch host moves to an unused loopback port. The check must show the connection
    // message and leave the login loaded.
    ScopedEnv unreachable("VMR_PATCH_HOST", "127.0.0.1:" + QByteArray::number(FreeLoopbackPort()));
    loginWindow();
    EXPECT_TRUE(VMR_자동_업그레이드());
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"서버에 연결할 수 없습니다!"});
    EXPECT_TRUE(IsFormLoaded("frmLogin"));
    EXPECT_TRUE(m_launcher.started().isEmpty());
}
