/*
 * Shows a frameless login form, posts the typed shop account to the backend and, on success,
 * stores the shop's identity in globals, loads its start-up data and hands over to the main
 * window. Form_Load sets the two toggles from the saved login, or from a default list on a
 * re-login, and Form_Activate then fills the fields and, when the second toggle is set, clicks
 * login by itself. lblLogin_Click shows the busy picture, waits for PostShopLogin and branches to
 * loginSucceeded or loginFailed. Each step that lets other events run is followed by a QPointer
 * check, so a window unloaded meanwhile is not touched.
 */
#include "shell/login_window.h"

#include "core/converters.h"
#include "core/error_line.h"
#include "core/let_events_in.h"
#include "core/log.h"
#include "core/login_values.h"
#include "platform/message_box.h"
#include "platform/program_exit.h"
#include "platform/program_folder.h"
#include "platform/window_effects.h"
#include "server/startup_reads.h"
#include "shell/main_window.h"
#include "shell/saved_login.h"
#include "shell/self_update.h"
#include "shell/shell_globals.h"
#include "shell/shop_login.h"
#include "shell/startup_data_watch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

int gLoginFailCount = 0;

namespace {

// Window name passed to Trace; it equals FormName().
const QString kWindow = QStringLiteral("frmLogin");

QFont fieldFont()
{
    QFont font(QStringLiteral("여기어때 잘난체"), 24);
    font.setBold(true);
    return font;
}

// A missing file gives a null pixmap, and loadPictures then keeps whatever the label already
// shows.
QPixmap skinPicture(const QString& name)
{
    const QString path = gSkinPath + "/" + name;
    return FileExists(path) ? QPixmap(path) : QPixmap();
}

} // namespace

frmLogin::frmLogin() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("LOGIN"));
    buildControls();
}

void frmLogin::buildControls()
{
    m_background = new QLabel(this);
    m_background->setGeometry(0, 0, 450, 515);

    ID = new QLineEdit(this);
    ID->setGeometry(51, 243, 342, 38);
    PW = new QLineEdit(this);
    PW->setGeometry(51, 309, 342, 38);
    PW->setEchoMode(QLineEdit::Password);
    // Both boxes are filtered so that Enter in ID moves the focus on and Enter in PW logs in (see
    // eventFilter).
    for (QLineEdit* box : {ID, PW}) {
        box->setFont(fieldFont());
        box->setFrame(false);
        box->installEventFilter(this);
    }

    // Left edges of the two toggles, both placed at y 367.
    const std::array<int, 2> toggleLeft{42, 230};
    for (int i = 0; i < 2; ++i) {
        chkLoadValue[i] = new PictureToggle(this);
        chkLoadValue[i]->setGeometry(toggleLeft[i], 367, 29, 29);
        chkLoadValue[i]->installEventFilter(this);
        // The index is captured by value, so each toggle reports its own index.
        QObject::connect(chkLoadValue[i], &QCheckBox::clicked, this, [this, i] { chkLoadValue_Click(i); });
    }
    setTabOrder(ID, PW);
    setTabOrder(PW, chkLoadValue[0]);
    setTabOrder(chkLoadValue[0], chkLoadValue[1]);

    lblLogin = new PictureLabel(this);
    lblLogin->setGeometry(50, 439, 350, 76);
    QObject::connect(lblLogin, &PictureLabel::clicked, this, [this] { lblLogin_Click(); });

    lbl앱이름 = new QLabel(QStringLiteral("ZLM (예약 매니저)"), this);
    lbl앱이름->setGeometry(130, 170, 166, 21);
    lbl앱이름->setFont(QFont(QStringLiteral("나눔고딕"), 9));
    lbl앱이름->setAlignment(Qt::AlignCenter);

    picWait = new QLabel(this);
    picWait->resize(100, 100);
    imgWait = new QLabel(picWait);
    imgWait->setGeometry(16, 16, 64, 64);
    imgWait->setScaledContents(true);
    lblWaitFor = new QLabel(this);
    lblWaitFor->setGeometry(25, 402, 400, 30);
    lblWaitFor->setAlignment(Qt::AlignCenter);
    lblWaitFor->setWordWrap(true);
    lblWaitFor->setFont(QFont(QStringLiteral("나눔고딕"), 9));
    lblWaitFor->hide();
}

void frmLogin::loadPictures()
{
    const QPixmap background = skinPicture(QStringLiteral("0001.gif"));
    if (!background.isNull())
        m_background->setPixmap(background);
    const QPixmap wait = skinPicture(QStringLiteral("0106.gif"));
    if (!wait.isNull())
        imgWait->setPixmap(wait);
}

void frmLogin::Form_Load()
{
    // The size is set before centring because centring uses rect().center(), which is (224, 257)
    // for 450 x 515.
    resize(450, 515);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    loadPictures();
    // Centres the busy picture: ((450 - 100) / 2, (515 - 100) / 2) = (175, 207).
    picWait->move((width() - picWait->width()) / 2, (height() - picWait->height()) / 2);
    picWait->hide();
    FormRound(*this, 85);

    // Login stays disabled until Form_Activate decides between automatic and manual login.
    lblLogin->setEnabled(false);
    ID->clear();
    PW->clear();
    // A re-login never reads the saved file. Fields 0 and 1 are the toggles, and Form_Activate
    // uses 2 and 3 as ID and password.
    m_savedLogin = m_ReLogin ? kSavedLoginDefault.split(gSep) : ReadSavedLogin();
    chkLoadValue[0]->setChecked(ToBoolean(m_savedLogin[0]));
    chkLoadValue[1]->setChecked(ToBoolean(m_savedLogin[1]));
}

void frmLogin::Form_Activate()
{
    // The body runs only while m_FirstActivated is set, and it is cleared at once, so later
    // activations only trace.
    if (!m_FirstActivated) {
        Trace(kWindow, QStringLiteral("Form_Activate"), QStringLiteral("Quit"));
        return;
    }
    Trace(kWindow, QStringLiteral("Form_Activate"), QStringLiteral("Enter"));
    m_FirstActivated = false;
    if (m_savedLogin.size() != 4)
        return;
    if (ToBoolean(m_savedLogin[0])) {
        ID->setText(m_savedLogin[2]);
        PW->setText(m_savedLogin[3]);
    }
    // Automatic login locks both fields and clicks login after 100 ms, but only if the window
    // still exists after the delay. On failure, enableInput unlocks them.
    if (ToBoolean(m_savedLogin[1])) {
        ID->setEnabled(false);
        PW->setEnabled(false);
        QPointer<frmLogin> self(this);
        Delay(100);
        if (self)
            lblLogin_Click();
        return;
    }
    lblLogin->setEnabled(true);
}

void frmLogin::chkLoadValue_Click(int index)
{
    // Any click on the second toggle, checking or unchecking, sets the first, because
    // Form_Activate fills the fields only from the first.
    if (index == 1)
        chkLoadValue[0]->setChecked(true);
}

void frmLogin::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (!m_ReLogin) {
        EndProgram(0);
        return;
    }
    // Closed without logging in: the next re-login loads a fresh window with empty fields.
    UnloadForm(FormName());
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return QWidget::eventFilter(watched, event);
    // Enter in PW logs in only when the login label is enabled, and returns false so PW still
    // receives the key. Enter anywhere else moves the focus and is consumed.
    if (watched == PW) {
        if (lblLogin->isEnabled())
            lblLogin_Click();
        return false;
    }
    focusNextChild();
    LetEventsIn();
    return true;
}

void frmLogin::lblLogin_Click()
{
    QPointer<frmLogin> self(this);
    // The busy picture is raised and shown, and events are let in, so it paints before the
    // blocking post.
    picWait->raise();
    picWait->show();
    LetEventsIn();
    if (!self)
        return;
    const ShopLoginAnswer answer = PostShopLogin(ID->text(), PW->text());
    if (!self)
        return;
    picWait->hide();
    if (IsShopLoginSuccess(answer))
        loginSucceeded(answer);
    else
        loginFailed();
}

void frmLogin::enableInput()
{
    ID->setEnabled(true);
    PW->setEnabled(true);
    lblLogin->setEnabled(true);
}

void frmLogin::loginFailed()
{
    // Counts across the whole run: the first and second failures only warn, and the third, with
    // the count at 3, shows the critical box and ends the program.
    ++gLoginFailCount;
    if (gLoginFailCount >= 3) {
        MsgBox(QStringLiteral("로그인에 3번 실패하여 종료합니다."), MsgStyle::OkOnly + MsgStyle::Critical);
        EndProgram(0);
        return;
    }
    QPointer<frmLogin> self(this);
    MsgBox(QStringLiteral("로그인에 실패했습니다."), MsgStyle::OkOnly);
    gStoreName.clear();
    if (!self)
        return;
    // On a re-login the main window's link goes back to its logged-out state; enableInput also
    // unlocks fields locked by automatic login.
    if (m_ReLogin)
        Form<frmMainMDI>().ShowLoginLink(false);
    enableInput();
}

void frmLogin::loginSucceeded(const ShopLoginAnswer& answer)
{
    QPointer<frmLogin> self(this);
    if (m_ReLogin)
        Form<frmMainMDI>().ForgetLoggedOutTime();
    // Only the start-up login writes the saved login; a re-login leaves it as it was.
    if (!m_ReLogin)
        WriteSavedLogin(ComposeSavedLogin(chkLoadValue[0]->isChecked(), chkLoadValue[1]->isChecked(),
                                          ID->text(), PW->text()));
    // Shop number and store name come from the answer's record between their markers; a field that
    // is absent keeps the global's previous value.
    if (const auto number = answer.shop->get(QStringLiteral("번호["), QStringLiteral("]번호")))
        gShopNo = *number;
    if (const auto name = answer.shop->get(QStringLiteral("storename["), QStringLiteral("]storename")))
        gStoreName = *name;
    gShopID = ID->text();
    gShopPW = PW->text();
    // Blocks while the shop's reads run, at most a few seconds; the returned list tells which
    // reads have loaded.
    const QList<StartupRead> loaded = loadShopData();

    frmMainMDI& main = Form<frmMainMDI>();
    main.ReadLoginBookings();
    main.ShowLoginLink(true);
    // The labels show this shop's credit as soon as it arrives, and keep what they showed when none
    // does.
    RefreshStartupData(StartupRead::Credit);
    // Gone from the screen only as the main window shows.
    if (self)
        hide();
    // A re-login reuses the main window and only refreshes its header. The start-up login sets
    // m_FirstActivated so that the main window's first activation opens its work windows.
    if (m_ReLogin) {
        main.ShowShopHeader();
    } else {
        main.m_FirstActivated = true;
        ShowFormModeless(main);
    }
    // Switches that have not loaded yet start the companion program when they load.
    if (loaded.contains(StartupRead::Switches))
        StartCompanionWhenUsed();
    // Unloads itself last, and only while the window still exists.
    if (self)
        UnloadForm(FormName());
}

// The shop's data, read in the order of the login, each read at once in the background. This
// window stays on screen meanwhile and names what the login waits for, a few seconds at most; a
// read that fails, or still waits then, is named to staff and goes on until it loads.
QList<StartupRead> frmLogin::loadShopData()
{
    QPointer<frmLogin> self(this);
    // Nothing is known yet of this login's shop; what loads later is taken as it comes.
    WatchStartupData();
    ForgetStartupData();
    LoginReads reads;
    // The shop list is asked for and named first. The update step runs next, and the five
    // remaining reads are asked for only after it.
    reads.ask(StartupRead::ShopList);
    showWaitFor({StartupDataName(StartupRead::ShopList)});
    VMR_자동_업그레이드();
    for (StartupRead read : {StartupRead::Switches, StartupRead::Coupons, StartupRead::Settings, StartupRead::Staff,
                             StartupRead::Tables})
        reads.ask(read);
    // The callback updates the label with the names still awaited, through self so that an
    // unloaded window is skipped.
    const QList<StartupRead> loaded = reads.wait([self](const QStringList& names) {
        if (self)
            self->showWaitFor(names);
    });
    if (self)
        showWaitFor({});
    return loaded;
}

void frmLogin::showWaitFor(const QStringList& names)
{
    // An empty list hides the label and the busy picture. {"A", "B"} shows the prefix followed by
    // "A, B", and raises the picture above the fields.
    lblWaitFor->setText(names.isEmpty() ? QString() : "불러오는 중: " + names.join(QStringLiteral(", ")));
    lblWaitFor->setVisible(!names.isEmpty());
    picWait->setVisible(!names.isEmpty());
    if (!names.isEmpty())
        picWait->raise();
}
