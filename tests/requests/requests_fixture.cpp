/*
 * Sets up and drives the table-request window tests. The constructor copies the built skin into
 * the temporary program folder, binds the config file and the skin and sound paths, and empties
 * the poll's remembered values. It then registers the window makers and shows the main window with
 * its two timers stopped. The destructor unloads every form and unbinds the config. open() and
 * poll() each start a load and then block in waitForTheLoad. The log readers build their file
 * names from the fake clock's date.
 */
#include "requests/requests_fixture.h"

#include "core/screen_values.h"
#include "core/settings.h"
#include "platform/window_registry.h"
#include "requests/request_globals.h"
#include "shell/window_makers.h"
#include "support/loaded_forms.h"
#include "support/template_databases.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTest>

namespace {

// Copies only the plain files at the top of the folder, not its subfolders; QFile::copy does not
// overwrite, so a file already at the target is kept.
void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& file : QDir(from).entryInfoList(QDir::Files))
        QFile::copy(file.filePath(), to + "/" + file.fileName());
}

} // namespace

RequestsTest::RequestsTest()
{
    copyFolder(BuiltTemplate("skin"), program.file("skin"));
    gIniFrshop.setFileName(program.file("Frshop.cfg"));
    gSkinPath = program.file("skin");
    gSoundPath = program.file("sound");
    // These globals live across tests, so they are emptied here and the first poll of each test
    // starts with no memory.
    gReqLastSetting.clear();
    gReqLastListY.clear();
    gReqLastListN.clear();
    gReqLastMemoNum.clear();
    RegisterWindowMakers();
    main = &Form<frmMainMDI>();
    // Both timers are stopped so they cannot fire while the test pumps events; only the test
    // triggers work.
    main->Start_Timer->stop();
    main->TimerClock->stop();
    main->setGeometry(0, 0, 1024, 768);
    main->show();
    // Lets the show and any pending events run before the test starts.
    QCoreApplication::processEvents();
}

RequestsTest::~RequestsTest()
{
    UnloadAllForms();
    gIniFrshop.setFileName(QString());
}

frmz승인_고객요청& RequestsTest::open()
{
    // Opens the window through the main window's button handler, as staff would, rather than
    // creating the form directly.
    main->TopCMD_Click(5);
    frmz승인_고객요청& w = window();
    waitForTheLoad(w);
    return w;
}

void RequestsTest::poll(frmz승인_고객요청& w)
{
    w.Timer_Refresh_Timer();
    waitForTheLoad(w);
}

void RequestsTest::waitForTheLoad(frmz승인_고객요청& w)
{
    // The QPointer turns null if the window is destroyed, so the wait also ends when the window
    // closes; after 20 seconds the expectation fails, but the call still returns.
    const QPointer<frmz승인_고객요청> window(&w);
    EXPECT_TRUE(QTest::qWaitFor([&window] { return !window || !window->m_Loading; }, 20000));
}

frmz승인_고객요청& RequestsTest::window()
{
    return Form<frmz승인_고객요청>();
}

QString RequestsTest::pollLog(const QString& hour) const
{
    // The name starts with the fake clock's date as yyMMdd, for example
    // "240426_WinHttp_Req_14.log".
    return program.read(CurrentClock().now().toString("yyMMdd") + "_WinHttp_Req_" + hour + ".log");
}

QString RequestsTest::completionLog() const
{
    return program.read(CurrentClock().now().toString("yyMMdd") + "_WinHttp_Req.log");
}

QString RequestsTest::lastBodyTo(const QString& path)
{
    const QList<StandinRequest> requests = backend->requestsTo(path);
    // Returns an empty string when no request reached the path; otherwise it returns the body of
    // the latest one.
    return requests.isEmpty() ? QString() : QString::fromUtf8(requests.last().body);
}

QString RequestsTest::listOf(int count)
{
    QString answer;
    // Counts down, so the highest number comes first; each time is 10:MM:SS taken from i, for
    // example i=75 gives "10:01:15".
    for (int i = count; i >= 1; --i)
        answer += "<memochecks><memonum>" + QString::number(i) + "</memonum><memotablename>T" + QString::number(i)
                  + "</memotablename><memoYN>N</memoYN><regdatememo>2024-04-26 10:"
                  + QString("%1:%2").arg(i / 60, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0'))
                  + "</regdatememo><memotext>요청" + QString::number(i) + "</memotext><ordercount>1</ordercount>";
    return answer;
}
