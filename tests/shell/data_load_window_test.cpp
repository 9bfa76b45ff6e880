/*
 * Tests the window that fetches a new build for self-update. When a "wget.exe" script is in the
 * program folder the window runs it; otherwise it fetches the build by HTTP from m_backend. The
 * fixture sets the patch globals the window reads and points VMR_DOWNLOAD_HOST at m_backend's
 * port. Each test arranges a downloader script or a served reply, opens the window, then checks
 * Patch.ini, the history rows, the started programs, the message boxes and the exit requests.
 * History codes read "W" for downloader runs and "X" for HTTP runs, and "T" with Success or "F"
 * with Failure.
 */
#include "core/login_values.h"
#include "platform/window_registry.h"
#include "shell/data_load_window.h"
#include "fast_download_timing.h"
#include "shell/shell_globals.h"
#include "support/patch_server.h"
#include "support/program_dir.h"
#include "support/starting_launcher.h"
#include "support/scoped_env.h"
#include "support/seams.h"
#include "support/standin_fixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <limits>

namespace {

const QString kBuild = QStringLiteral("VomariZLM_Last.EXE");
// The build is a shell script that writes its arguments to started.txt, so a started build shows
// which arguments it ran with.
const QByteArray kBuildBytes = "#!/bin/sh\necho \"$@\" > started.txt\n";

class DownloadWindow : public PatchServerTest
{
protected:
    void SetUp() override
    {
        PatchServerTest::SetUp();
        gPatchType = "A";
        gPatchVersion = "3.1.0.170";
        // The expected size is exactly kBuildBytes' length, so serving five extra bytes
        // (WrongSizeClosesSilently) makes the size check fail.
        gPatchSize = int(kBuildBytes.size());
        gPatchFile = kBuild;
        gStoreName = "한우마을";
        gMAC = "00:11:22:33:44:55";
    }
    void TearDown() override
    {
        UnloadForm(frmDataLoad::FormName());
        // The downloader script writes its pid here; a missing or unparsable value gives 0, and
        // then nothing is killed, as when no downloader ran.
        const qint64 pid = m_dir.read("wget.pid").trimmed().toLongLong();
        if (pid > 0)
            ::kill(pid_t(pid), SIGKILL);
    }

    void writeDownloader(const QByteArray& body)
    {
        m_dir.write("wget.exe", "#!/bin/sh\necho $$ > wget.pid\nprintf '%s' \"$1\" > wget-argument.txt\n" + body);
        // Adds owner execute so the script can be started as a program.
        QFile::setPermissions(m_dir.file("wget.exe"), QFile::permissions(m_dir.file("wget.exe")) | QFile::ExeOwner);
    }
    void serveBuild(const QByteArray& bytes, int delayMs = 0)
    {
        // The reply comes delayMs after the request, which lets a test outlast the window's wait.
        m_backend->script("/cc/" + kBuild, StandinReply::bytes(bytes).after(delayMs));
    }
    // Opens the window as the self-update decision does; it downloads on its first activation.
    void openWindow()
    {
        // ShowFormModal returns only once the window has closed, so every check after openWindow
        // sees the finished download.
        frmDataLoad& window = Form<frmDataLoad>();
        window.m_FirstActivated = true;
        window.m_DataLoadUpdateType = 0;
        ShowFormModal(window);
    }
    QString ini(const QString& name) const { return m_dir.read(name); }
    QStringList historyCodes()
    {
        QStringList codes;
        for (const QVariantList& row : server().rows("SELECT P_DOWN_PROG, P_DOWN_OK, P_VERSION FROM"
                                                     " mgmt.VMR_ZLM_PatchItemTB ORDER BY P_AUTO"))
            codes.append(row[0].toString() + "/" + row[1].toString() + " " + row[2].toString());
        return codes;
    }
    // Counts only the HTTP requests for the build's path; 0 proves a downloader run never fell
    // back to HTTP.
    int cdRequests() { return int(m_backend.standin().requestsTo("/cc/" + kBuild).size()); }

    TempProgramDir m_dir;
    FastDownloadTiming m_timing;
    StandinFixture m_backend;
    // Members initialise in declaration order, so m_backend already has its port when this
    // variable is set.
    ScopedEnv m_download{"VMR_DOWNLOAD_HOST", "127.0.0.1:" + QByteArray::number(m_backend.port())};
    StartingLauncher m_launcher;
};

} // namespace

TEST_F(DownloadWindow, GoodDownloadByTheDownloaderStartsTheNewBuildAndEnds)
{
    // An older build is already present, so reading the new one back proves it was replaced.
    m_dir.write(kBuild, "an older build");
    m_dir.write("build.src", kBuildBytes);
    writeDownloader("cp build.src \"${1##*/}\"\n");
    openWindow();

    EXPECT_EQ(m_dir.read("wget-argument.txt"), "127.0.0.1:" + QString::number(m_backend.port()) + "/cc/" + kBuild);
    EXPECT_TRUE(ini("Patch.ini").contains("Version=3.1.0.170\r\nResult=Success\r\n")) << ini("Patch.ini").toStdString();
    EXPECT_TRUE(ini("ForceUpgrade.ini").contains("[Upgrade]\r\nForceUpgrade=True")) << ini("ForceUpgrade.ini").toStdString();
    EXPECT_EQ(historyCodes(), QStringList{"W/T 3.1.0.170"});
    // Entry 0 is the downloader's run; the HTTP test, which has no downloader, records only the
    // build.
    ASSERT_EQ(m_launcher.started().size(), 2);
    EXPECT_EQ(m_launcher.started()[1].program, m_dir.file(kBuild));
    EXPECT_EQ(m_launcher.started()[1].arguments, QStringList{"/a"});
    EXPECT_EQ(m_launcher.started()[1].workingFolder, m_dir.path());
    // Waits up to 5 s for the started build's script to write its "/a" argument.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_dir.read("started.txt") == "/a\n"; }, 5000));
    EXPECT_EQ(ExitRequests().count(), 1);
    EXPECT_EQ(cdRequests(), 0);
    EXPECT_FALSE(IsFormLoaded(frmDataLoad::FormName()));
}

// Without "wget.exe" in the program folder the build comes by HTTP at once, not after the
// downloader's start limit: no downloader is started, and the limit is one that no run waits out.
TEST_F(DownloadWindow, WithoutTheDownloaderTheBuildComesByHttpFromTheStandin)
{
    PatchDownloadTiming timing = CurrentPatchDownloadTiming();
    timing.startLimit = std::numeric_limits<int>::max();
    SetPatchDownloadTiming(timing);
    serveBuild(kBuildBytes);
    frmDataLoad& window = Form<frmDataLoad>();
    // The QPointer becomes null if the window is deleted, so the labels below are read only from a
    // live window.
    QPointer<frmDataLoad> guard(&window);
    window.VMR_program_patch();

    ASSERT_EQ(m_launcher.started().size(), 1);
    EXPECT_EQ(m_launcher.started()[0].program, m_dir.file(kBuild));
    ASSERT_TRUE(guard);
    EXPECT_EQ(window.pMsgTitle->text(), "패치 파일 다운로드 중 (XmlHttp) ...");
    EXPECT_EQ(window.pMsgDetail->text(), "100% ... XmlHttp 다운로드");
    EXPECT_EQ(cdRequests(), 1);
    EXPECT_EQ(historyCodes(), QStringList{"X/T 3.1.0.170"});
    EXPECT_TRUE(ini("Patch.ini").contains("Result=Success"));
    EXPECT_TRUE(QFileInfo(m_dir.file(kBuild)).isExecutable());
    EXPECT_EQ(ExitRequests().count(), 1);
}

// The build's GET is Qt's plain GET, without a body's header, and follows a redirect to the build,
// whichever kind.
TEST_F(DownloadWindow, TheHttpDownloadFollowsARedirectToTheBuild)
{
    const QString moved = "/dl/" + kBuild;
    m_backend->script(moved, StandinReply::bytes(kBuildBytes));
    // Each status runs a full download in turn; requests are cleared first so each round counts
    // exactly the first GET and the redirected one.
    for (const int status : {302, 307, 308}) {
        SCOPED_TRACE(status);
        m_backend->clearRequests();
        m_backend->script("/cc/" + kBuild, StandinReply::redirect(status, moved));
        // Removing the build first means the read below can only see bytes fetched in this round.
        QFile::remove(m_dir.file(kBuild));
        Form<frmDataLoad>().VMR_program_patch();
        // Unloading makes the next round create a fresh window.
        UnloadForm(frmDataLoad::FormName());

        EXPECT_EQ(m_dir.read(kBuild).toUtf8(), kBuildBytes);
        const QList<StandinRequest> requests = m_backend->requests();
        ASSERT_EQ(requests.size(), 2);
        EXPECT_EQ(requests[1].path, moved);
        for (const StandinRequest& request : requests)
            for (const QByteArray& header : request.headers)
                EXPECT_FALSE(header.toLower().startsWith("content-length:")) << header.toStdString();
    }
    // One success row per round, three rounds.
    EXPECT_EQ(historyCodes(), (QStringList{"X/T 3.1.0.170", "X/T 3.1.0.170", "X/T 3.1.0.170"}));
}

TEST_F(DownloadWindow, TimeOutIsAFailedDownload)
{
    // The 8000 ms delay is longer than the window waits, so the reply never arrives in time.
    serveBuild(kBuildBytes, 8000);
    openWindow();

    EXPECT_TRUE(ini("Patch.ini").contains("Version=3.1.0.170\r\nResult=Failure\r\n"));
    EXPECT_EQ(historyCodes(), QStringList{"X/F 3.1.0.170"});
    ASSERT_EQ(MessageBoxes().shown().size(), 1);
    EXPECT_EQ(MessageBoxes().shown()[0].text, "프로그램 다운로드에 실패했습니다!");
    EXPECT_EQ(MessageBoxes().shown()[0].title, "프로그램 패치");
    EXPECT_EQ(MessageBoxes().shown()[0].icon(), MsgStyle::Critical);
    EXPECT_EQ(ExitRequests().count(), 0);
    EXPECT_FALSE(IsFormLoaded(frmDataLoad::FormName()));
}

TEST_F(DownloadWindow, DownloaderThatStallsIsEndedAndFailsWithoutHttp)
{
    // The script writes 20 bytes and then never exits, so the window must end it.
    writeDownloader("printf 'twenty bytes of data' > \"${1##*/}\"\nwhile :; do sleep 1; done\n");
    openWindow();

    EXPECT_EQ(historyCodes(), QStringList{"W/F 3.1.0.170"});
    EXPECT_TRUE(ini("Patch.ini").contains("Result=Failure"));
    EXPECT_FALSE(QFile::exists(m_dir.file(kBuild))) << "the partial file stays";
    EXPECT_EQ(cdRequests(), 0);
    const QString pid = m_dir.read("wget.pid").trimmed();
    QFile stat("/proc/" + pid + "/stat");
    // Either the process is gone and /proc has no stat, or its state field is Z (zombie). Either
    // way it no longer runs.
    EXPECT_TRUE(!stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ")) << "downloader still runs";
}

TEST_F(DownloadWindow, WrongSizeClosesSilently)
{
    // An earlier version's record must stay untouched when the size check rejects the download.
    m_dir.write("Patch.ini", "[Patch]\r\nVersion=3.1.0.160\r\nResult=Success\r\n");
    serveBuild(kBuildBytes + "extra");
    openWindow();

    EXPECT_EQ(ini("Patch.ini"), "[Patch]\r\nVersion=3.1.0.160\r\nResult=Success\r\n");
    EXPECT_TRUE(historyCodes().isEmpty());
    EXPECT_TRUE(MessageBoxes().shown().isEmpty());
    EXPECT_EQ(ExitRequests().count(), 0);
    EXPECT_FALSE(IsFormLoaded(frmDataLoad::FormName()));
}

TEST_F(DownloadWindow, EndButtonAnsweredYesEndsAtOnce)
{
    writeDownloader("while :; do sleep 1; done\n");
    MessageBoxes().answer(MsgResult::Yes);
    // The click lands 100 ms into the modal loop, while the endless downloader keeps the window
    // busy; the Yes answer is already queued.
    QTimer::singleShot(100, [] {
        if (auto* window = static_cast<frmDataLoad*>(FindForm(frmDataLoad::FormName())))
            window->cmdEnd->click();
    });
    openWindow();

    ASSERT_EQ(MessageBoxes().shown().size(), 1);
    EXPECT_EQ(MessageBoxes().shown()[0].text, "프로그램을 종료하시겠습니까?");
    EXPECT_EQ(MessageBoxes().shown()[0].title, "종료");
    EXPECT_EQ(ExitRequests().count(), 1);
    EXPECT_FALSE(QFile::exists(m_dir.file("Patch.ini")));
    EXPECT_TRUE(historyCodes().isEmpty());
}

// Whatever ends the HTTP download early takes the time-out's road: the message, "Failure" and
// the "F" row, and no partial file; the error itself goes to the error log only.
TEST_F(DownloadWindow, EveryFailedHttpDownloadIsShownAndRecordedAndLeavesNoFile)
{
    // Each case sets up one failure, the error-log text it must produce, and how many build
    // requests reach m_backend.
    const struct {
        const char* name;
        std::function<void()> arrange;
        QString error;
        int requests;
    } cases[] = {
        {"no server", [] { qputenv("VMR_DOWNLOAD_HOST", "127.0.0.1:" + QByteArray::number(FreeLoopbackPort())); },
         "[Erl:=8, Eno:=1]\r\n   Connection refused\r\n", 0},
        // A GET is safe to repeat: Qt sends it once more before it gives up.
        {"reset before the head", [this] { m_backend->script("/cc/" + kBuild, StandinReply::drop()); },
         "[Erl:=8, Eno:=2]\r\n   Connection closed\r\n", 2},
        {"cut short", [this] { m_backend->script("/cc/" + kBuild, StandinReply::cutOff(kBuildBytes.left(12))); },
         "[Erl:=8, Eno:=2]\r\n", 1},
        {"file not writable",
         [this] {
             serveBuild(kBuildBytes);
             // A directory with the build's name makes writing the file fail.
             ASSERT_TRUE(QDir(m_dir.path()).mkdir(kBuild));
         },
         "[Erl:=8, Eno:=3004]\r\n   Write to file failed.\r\n", 1},
    };
    // Log files are named with today's date as yyMMdd, so the name is computed at run time.
    const QString today = QDate::currentDate().toString("yyMMdd");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv downloadHost("VMR_DOWNLOAD_HOST", qgetenv("VMR_DOWNLOAD_HOST"));   // restored after a case moves it
        // The cases share one fixture, so the log, Patch.ini, history rows, requests and boxes are
        // reset before each case.
        QFile::remove(m_dir.file(today + "_ErrorLog.log"));
        QFile::remove(m_dir.file("Patch.ini"));
        server().exec("DELETE FROM mgmt.VMR_ZLM_PatchItemTB");
        m_backend->clearRequests();
        MessageBoxes().clear();
        c.arrange();
        openWindow();

        const QString errors = m_dir.read(today + "_ErrorLog.log");
        EXPECT_TRUE(errors.contains("<e>frmDataLoad->VMR_program_patch" + c.error)) << errors.toStdString();
        // The error goes only to the error log; the day's plain log has no "<e>" entry.
        EXPECT_FALSE(m_dir.read(today + ".log").contains("<e>"));
        EXPECT_TRUE(ini("Patch.ini").contains("Version=3.1.0.170\r\nResult=Failure\r\n"));
        EXPECT_EQ(historyCodes(), QStringList{"X/F 3.1.0.170"});
        EXPECT_EQ(MessageBoxes().texts(), QStringList{"프로그램 다운로드에 실패했습니다!"});
        // isFile is false both for a missing file and for the directory the "file not writable"
        // case leaves behind.
        EXPECT_FALSE(QFileInfo(m_dir.file(kBuild)).isFile());
        EXPECT_EQ(cdRequests(), c.requests);
        EXPECT_EQ(ExitRequests().count(), 0);
        EXPECT_FALSE(IsFormLoaded(frmDataLoad::FormName()));
    }
}
