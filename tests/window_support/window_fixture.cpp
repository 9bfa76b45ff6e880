/*
 * Builds the setting that each window test runs in. The constructor binds the program's globals to
 * the test's program folder and the built skin and registers the window makers; the destructor
 * unloads every form. main() makes and shows the main window once, with both of its timers
 * stopped. The free login helpers drive the login window as staff do.
 */
#include "window_support/window_fixture.h"

#include "core/screen_values.h"
#include "core/settings.h"
#include "platform/window_registry.h"
#include "shell/login_window.h"
#include "shell/main_window.h"
#include "shell/shell_globals.h"
#include "shell/window_makers.h"
#include "support/log_entries.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

WindowTest::WindowTest()
{
    // The destructor unbinds this file again after unloading the forms.
    gIniFrshop.setFileName(program.file("Frshop.cfg"));
    gSkinPath = QStringLiteral(VMR_BUILT_PROGRAM_DIR) + "/skin";
    gMenuImgPath = program.file("menu_img");
    QDir().mkpath(gMenuImgPath);
    RegisterWindowMakers();
}

WindowTest::~WindowTest()
{
    UnloadAllForms();
    gIniFrshop.setFileName(QString());
}

frmMainMDI& WindowTest::main()
{
    if (!m_main) {
        m_main = &Form<frmMainMDI>();
        // Both timers are stopped before the window is shown, so neither fires on its own during a
        // test.
        m_main->Start_Timer->stop();
        m_main->TimerClock->stop();
        m_main->show();
        // Lets the events from showing the window be handled before the test acts on it.
        QCoreApplication::processEvents();
    }
    return *m_main;
}

QStringList WindowTest::httpLog()
{
    return LogEntries(QStringLiteral("_WinHttp"));
}

QStringList WindowTest::mainLog()
{
    return LogEntries();
}

QStringList WindowTest::bodiesTo(const QString& path)
{
    QStringList bodies;
    for (const StandinRequest& request : backend->requestsTo(path))
        bodies.append(QString::fromUtf8(request.body));
    return bodies;
}

void WindowTest::doubleClick(QWidget* widget, const QPoint& at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

void WindowTest::whenShown(const QString& name, const std::function<void(QWidget&)>& action,
                           const std::function<bool(QWidget&)>& ready)
{
    // Polls every 20 ms from the event loop, so it also runs inside a modal wait. It reschedules
    // itself, with no limit on tries, until the window exists, is visible and passes ready.
    QTimer::singleShot(20, [name, action, ready] {
        QWidget* window = FindForm(name);
        if (!window || !window->isVisible() || (ready && !ready(*window))) {
            whenShown(name, action, ready);
            return;
        }
        action(*window);
    });
}

void ClickLogIn(const QString& id, const QString& password)
{
    frmLogin::m_ReLogin = false;
    frmLogin& login = Form<frmLogin>();
    // Set as openModeless sets it for other windows, before the window is shown.
    login.m_FirstActivated = true;
    ShowFormModeless(login);
    login.ID->setText(id);
    login.PW->setText(password);
    QTest::mouseClick(login.lblLogin, Qt::LeftButton);
}

void LogInAgain(const QString& id, const QString& password)
{
    frmLogin::m_ReLogin = true;
    frmLogin& login = Form<frmLogin>();
    login.ID->setText(id);
    login.PW->setText(password);
    login.lblLogin_Click();
    // Re-login mode is switched off again after the click, so that the next login window starts in
    // first-login mode.
    frmLogin::m_ReLogin = false;
}

frmMainMDI& LogInAsStaff(const QString& id, const QString& password)
{
    ClickLogIn(id, password);
    // Waits up to 20 seconds for gStartLoaded. A timeout is recorded as a test failure, but the
    // main window is still returned.
    EXPECT_TRUE(QTest::qWaitFor([] { return gStartLoaded; }, 20000));
    return Form<frmMainMDI>();
}
