/*
 * Builds and runs the frameless main window: a top bar and a command strip made of picture labels
 * and panel buttons, a client area for work windows, a missing-data notice and a size grip. The
 * constructor only creates and connects controls. Form_Load then starts the timers, hooks call
 * events, registers the end-of-program steps, restores the geometry from section SET and places
 * the bars, and Form_Activate opens the first work windows once. Each resize re-runs layoutTopBar
 * and re-places the visible children of the client area, while presses on the bars or the mini
 * icon drag the window through m_drag. Closing only minimizes until EndWithoutAsking sets
 * m_exiting.
 */
#include "shell/main_window.h"

#include "callerid/service_control.h"
#include "core/converters.h"
#include "core/error_line.h"
#include "core/file_exists.h"
#include "core/grid_helpers.h"
#include "core/log.h"
#include "core/login_values.h"
#include "core/number_format.h"
#include "core/reply_wait.h"
#include "core/settings.h"
#include "platform/cid_service_link.h"
#include "platform/mdi_child.h"
#include "platform/message_box.h"
#include "platform/outside_events.h"
#include "platform/pictures.h"
#include "platform/program_exit.h"
#include "platform/vb_color.h"
#include "platform/window_effects.h"
#include "server/call_backlog.h"
#include "server/startup_reads.h"
#include "shell/saved_login.h"
#include "shell/shell_globals.h"
#include "shell/startup_data_watch.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSizeGrip>

namespace {

// Window name used by Trace and LogError.
const QString kWindow = QStringLiteral("frmMainMDI");
const QString kSet = QStringLiteral("SET");
// The bars take 39 + 74 = 113 pixels. The client starts there and is height() - 114 high, which
// leaves one pixel at the bottom to match the one-pixel side margins.
constexpr int kTopBarHeight = 39;
constexpr int kStripHeight = 74;
// The notice's place in the strip, below the top buttons (32 pixels high): it covers no control of
// the strip and none of the work windows below it.
constexpr int kNoticeTop = 37;
constexpr int kNoticeHeight = 30;
// Enforced in resizeEvent unless maximized, and used as the default W and H.
constexpr int kMinimumWidth = 1024;
constexpr int kMinimumHeight = 768;

// Colours the text through the palette's WindowText role, so it applies to plain labels without a
// style sheet.
void setTextColor(QLabel& label, const QColor& color)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, color);
    label.setPalette(palette);
}

// A whole number of pixels from section "SET"; the default, with an error line, when the stored
// text is not a number.
int readSetPixels(const QString& key, int defaultValue)
{
    const QString text = gIniFrshop.ReadValue(kSet, key, defaultValue).toString();
    if (!Trim(text).isEmpty() && IsNumber(Trim(text)))
        return ToLong(text);
    LogError(kWindow, QStringLiteral("MDIForm_Load"), 2, 13, "Type mismatch: [SET] " + key + "=" + text);
    return defaultValue;
}

} // namespace

frmMainMDI::frmMainMDI() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("ZLM"));
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("MDIClient"));
    buildTopBar();
    buildCommands();
    connectCommands();
    // A child of the strip (BG[1]), hidden until ShowMissingData finds something missing.
    lblMissingData = new QLabel(BG[1]);
    lblMissingData->setObjectName(QStringLiteral("lblMissingData"));
    lblMissingData->setAutoFillBackground(true);
    lblMissingData->setStyleSheet(QStringLiteral("background: #fff3c4; color: #c00000; padding-left: 6px;"));
    lblMissingData->setFont(QFont(QStringLiteral("나눔고딕"), 10, QFont::Bold));
    lblMissingData->hide();
    // Found again by object name in resizeEvent and kept in the bottom-right 16 x 16 corner.
    auto* grip = new QSizeGrip(this);
    grip->setObjectName(QStringLiteral("sizeGrip"));
}

// The grids stop drawing their check cells from this window's pictures.
frmMainMDI::~frmMainMDI()
{
    // Unbinds only when the bound pictures are still this window's, so any other binding is left
    // in place.
    if (BoundImgGlobal() == &imgGlobal)
        BindImgGlobal(nullptr);
}

void frmMainMDI::buildTopBar()
{
    for (int i = 0; i < 2; ++i) {
        // BG[0] is the top bar and BG[1] the strip; both are filtered so that presses on them drag
        // the window.
        BG[i] = new PictureLabel(this, i);
        BG[i]->setScaledContents(false);
        BG[i]->setAutoFillBackground(true);
        BG[i]->installEventFilter(this);
    }
    // The mini icon and the caller card grow the top bar over the strip.
    BG[0]->raise();
    // The filler lies under the shop name, which runs over it.
    imgMenu[0] = new QLabel(BG[0]);
    imgMenu[0]->hide();
    imgMenu[1] = new QLabel(BG[0]);
    imgMenu[1]->setScaledContents(true);
    lbl상호 = new QLabel(BG[0]);
    // The indent of 124 starts the shop name past the 120-pixel mini icon at the left edge.
    lbl상호->setIndent(124);
    for (int i = 0; i < 2; ++i)
        picMenu[i] = new QLabel(BG[0]);
    // The widths 550 and 255 match layoutTopBar, which puts picMenu[0] 550 + 14 from the right
    // edge and picMenu[1] 805 + 14 from it, so the status group ends where the commands begin.
    picMenu[0]->resize(550, kTopBarHeight);
    picMenu[1]->resize(255, kTopBarHeight);

    lbMiniView = new PictureLabel(BG[0]);
    lbMiniView->setGeometry(0, 0, 120, 120);
    lbMiniView->installEventFilter(this);
    for (int i = 0; i < 2; ++i)
        CMD[i] = new PanelButton(BG[0], i);
    sspTEL = new PanelButton(BG[0]);
    sspTel_Info = new QLabel(BG[0]);

    lbl버전 = new QLabel(picMenu[1]);
    lbl버전->setGeometry(5, 1, 180, 16);
    for (int i = 0; i < 3; ++i) {
        lbl남은문자[i] = new QLabel(picMenu[1]);
        // Three credit labels at x 5, 65 and 125, each 56 wide.
        lbl남은문자[i]->setGeometry(5 + i * 60, 19, 56, 18);
        lbl남은문자[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    cmdRefresh = new PictureLabel(picMenu[1]);
    cmdRefresh->setGeometry(190, 4, 30, 30);
    cmdAlarm = new PictureLabel(picMenu[1]);
    cmdAlarm->setGeometry(222, 4, 30, 30);

    static const std::array<QString, 6> captions{"예약관리", "문자전송", "좌석설정", "예약설정", "예약통계", "고객요청"};
    static const std::array<QColor, 6> textColors{QColor(23, 67, 155), QColor(23, 67, 155), QColor(64, 64, 64),
                                                  QColor(64, 64, 64),  QColor(23, 67, 155), QColor(64, 64, 64)};
    for (int i = 0; i < 6; ++i) {
        TopCMD[i] = new PanelButton(BG[1], i);
        // Six 120-pixel buttons from x 1; the last ends at 721, and the current-work label follows
        // at 731.
        TopCMD[i]->setGeometry(1 + i * 120, 0, 120, 32);
        TopCMD[i]->setCaption(captions[i]);
        TopCMD[i]->setTextColor(textColors[i]);
    }
    lbl현재작업 = new PictureLabel(BG[1]);
    lbl현재작업->setGeometry(731, 0, 280, 32);
    lbl현재작업->installEventFilter(this);
}

void frmMainMDI::buildCommands()
{
    lblClock = new QLabel(picMenu[0]);
    lblClock->setGeometry(0, 0, 100, kTopBarHeight);
    const auto textLabel = [this](const QString& caption, int left, int width) {
        auto* label = new PictureLabel(picMenu[0]);
        label->setText(caption);
        label->setGeometry(left, 10, width, 20);
        return label;
    };
    // Spread over the room between the clock and the picture commands, so that the texts stand
    // apart and the last ends before the download command's caption.
    lbl로그아웃 = textLabel(QString(), 102, 50);
    lblManual = textLabel(QStringLiteral("매뉴얼"), 156, 38);
    lbl문자내역 = textLabel(QStringLiteral("문자내역"), 197, 50);
    lblCID설정 = textLabel(QStringLiteral("CID설정"), 250, 45);
    const std::array<PictureLabel**, 5> hotSpots{&lbl다운로드, &lblAS, &lblMinimize, &lblMaximize, &lblTerminate};
    // Five hot spots at x 295, 346, 397, 448 and 499, each 50 wide, so the last ends at 549 inside
    // the 550-pixel group.
    for (int i = 0; i < 5; ++i) {
        *hotSpots[i] = new PictureLabel(picMenu[0]);
        (*hotSpots[i])->setGeometry(295 + i * 51, 0, 50, 40);
    }
}

void frmMainMDI::connectCommands()
{
    // Binds a click to a member function through its pointer, so each label needs one line below.
    const auto onClick = [this](PictureLabel* label, void (frmMainMDI::*handler)()) {
        QObject::connect(label, &PictureLabel::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(lbl로그아웃, &frmMainMDI::lbl로그아웃_Click);
    onClick(lbl문자내역, &frmMainMDI::lbl문자내역_Click);
    onClick(lblCID설정, &frmMainMDI::lblCID설정_Click);
    onClick(lbl다운로드, &frmMainMDI::lbl다운로드_Click);
    onClick(lblManual, &frmMainMDI::lblManual_Click);
    onClick(lblAS, &frmMainMDI::lblAS_Click);
    onClick(lblMinimize, &frmMainMDI::lblMinimize_Click);
    onClick(lblMaximize, &frmMainMDI::lblMaximize_Click);
    onClick(lblTerminate, &frmMainMDI::lblTerminate_Click);
    onClick(cmdRefresh, &frmMainMDI::cmdRefresh_Click);
    onClick(cmdAlarm, &frmMainMDI::cmdAlarm_Click);
    connectTopButtons();
    connectCallerCard();
}

void frmMainMDI::Form_Load()
{
    // While set, resizeEvent skips all layout, so the setGeometry below does not lay out controls
    // whose pictures have not been read yet.
    m_EventPrevent = true;
    startTimers();
    hookCallEvents();
    // The calls kept at the last end are written first. From now on every end of the program
    // keeps the calls and statuses still queued and writes the held ones, or keeps them for the
    // next start.
    RestoreHeldCalls();
    SetProgramEndSteps([] {
        // The calls first: whatever else waits, nothing may come between the end and their keeping.
        QueueEventsHeldByLinks();
        KeepQueuedOutsideEvents();
        WriteHeldCallsAtEnd();
        // Work given up goes on to its end while its windows and the application are there; at the
        // process's exit (the display lost) it stays where it waits and never runs again.
        if (!EndStepsRunAtProcessExit())
            GiveUpBackgroundWork();
    });
    // Falls back to 0, 0, 1024 x 768 for each value that is missing or not a number.
    setGeometry(readSetPixels(QStringLiteral("X"), 0), readSetPixels(QStringLiteral("Y"), 0),
                readSetPixels(QStringLiteral("W"), kMinimumWidth), readSetPixels(QStringLiteral("H"), kMinimumHeight));
    // The client size in twips, with the same 2- and 114-pixel margins that resizeEvent uses.
    gMDIClientW = (width() - 2) * gTwipsX;
    gMDIClientH = (height() - 114) * gTwipsY;
    loadTopBarPictures();
    Func_ReadSkin();
    // Bound after the skin is read; the destructor undoes this binding.
    BindImgGlobal(&imgGlobal);
    placeFixedControls();
    prepareTopButtons();
    cmdAlarm->showPicture(ImgBtn3, 13);
    cmdRefresh->setTag(QStringLiteral("On"));
    cmdRefresh->showPicture(ImgBtn3, 14);
    ShowShopHeader();
    // The notice is filled right after watching starts, so what is already missing shows at once.
    WatchStartupData();
    ShowMissingData();
    lbl로그아웃->setText(QStringLiteral("로그아웃"));
    setTextColor(*lbl로그아웃, Qt::black);
    m_EventPrevent = false;
}

void frmMainMDI::ShowShopHeader()
{
    lbl현재작업->clear();
    lbl상호->setText(gStoreName);
    lbl버전->setText("ZLM v" + gVersionText);
}

void frmMainMDI::ShowMissingData()
{
    const QStringList missing = MissingStartupData();
    lblMissingData->setText(missing.isEmpty() ? QString()
                                              : "불러오지 못한 정보: " + missing.join(QStringLiteral(", "))
                                                    + QStringLiteral(" — 프로그램이 계속 다시 불러오고 있습니다."));
    // Shown only when something is missing, the window is not the floating mini icon and a shop is
    // logged in.
    lblMissingData->setVisible(!missing.isEmpty() && !m_FloatingButton && !gShopID.isEmpty());
}

bool frmMainMDI::Func_ReadSkin()
{
    return ReadMainWindowSkin(*this, {BG[0], CMD[0], CMD[1]}, gSkinPath);
}

// The pictures the top bar's groups carry by design, each only when its file exists.
void frmMainMDI::loadTopBarPictures()
{
    const std::array<std::pair<QLabel*, QString>, 3> pictures{{{picMenu[0], QStringLiteral("top_commands.gif")},
                                                               {picMenu[1], QStringLiteral("top_status.gif")},
                                                               {imgMenu[1], QStringLiteral("top_filler.gif")}}};
    for (const auto& [label, name] : pictures) {
        const QString path = gSkinPath + "/" + name;
        if (FileExists(path))
            label->setPixmap(QPixmap::fromImage(ReadPicture(path)));
    }
}

void frmMainMDI::placeFixedControls()
{
    // Places the controls once with the loaded width; later width changes go through layoutTopBar.
    BG[0]->setGeometry(0, 0, width(), kTopBarHeight);
    BG[1]->setGeometry(0, kTopBarHeight, width(), kStripHeight);
    lblMissingData->setGeometry(1, kNoticeTop, width() - 2, kNoticeHeight);
    CMD[0]->setGeometry(307, 5, 38, 70);
    sspTEL->setGeometry(89, 9, 211, 63);
    sspTEL->setCaption(QString());
    sspTEL->hide();
    sspTel_Info->setGeometry(5, 57, 76, 16);
    sspTel_Info->clear();
    sspTEL->raise();
    CMD[0]->raise();
}

void frmMainMDI::prepareTopButtons()
{
    for (PanelButton* button : TopCMD) {
        const QColor color = button->textColor();
        button->setTag(QString::number(VbRGB(color.red(), color.green(), color.blue())));
        button->setFrameLine(0);
        button->setCorner(5);
    }
}

void frmMainMDI::Form_Activate()
{
    // Runs once per m_FirstActivated, which loginSucceeded sets before showing the window.
    if (!m_FirstActivated) {
        Trace(kWindow, QStringLiteral("MDIForm_Activate"), QStringLiteral("Quit"));
        return;
    }
    Trace(kWindow, QStringLiteral("MDIForm_Activate"), QStringLiteral("Enter"));
    m_FirstActivated = false;
    CID_ReStart();
    QPointer<frmMainMDI> self(this);
    // After the one-second delay the window may be gone, so each later click is checked against
    // self. Button 5 is skipped when gArgQuickDev is set, and button 0 is clicked last.
    Delay(1000);
    if (!self)
        return;
    if (!gArgQuickDev)
        TopCMD_Click(5);
    if (self)
        TopCMD_Click(0);
}

// The mini icon window is two pixels higher than the top bar's icon picture: the strip below is
// hidden meanwhile and the window continues the picture's last row there, so the icon shows alone.
void frmMainMDI::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Paints only in floating mode with icon 3 present. The colour is the middle pixel of the
    // icon's bottom row, for example (16, 31) for a 32 x 32 icon.
    if (!m_FloatingButton || !ImgIcon.Has(3))
        return;
    const QImage icon = ImgIcon.Item(3).toImage();
    QPainter(this).fillRect(rect(), icon.pixelColor(icon.width() / 2, icon.height() - 1));
}

void frmMainMDI::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout while layout is suppressed, while minimized, or as the floating mini icon.
    if (m_EventPrevent || isMinimized() || m_FloatingButton)
        return;
    // For example, 900 x 700 when not maximized becomes 1024 x 768, and a size that is too small
    // in only one direction grows in that direction alone.
    if (!isMaximized() && (width() < kMinimumWidth || height() < kMinimumHeight))
        resize(qMax(width(), kMinimumWidth), qMax(height(), kMinimumHeight));
    layoutTopBar();
    gMDIClientW = (width() - 2) * gTwipsX;
    gMDIClientH = (height() - 114) * gTwipsY;
    m_client->setGeometry(1, kTopBarHeight + kStripHeight, width() - 2, height() - 114);
    if (QWidget* grip = findChild<QSizeGrip*>(QStringLiteral("sizeGrip")))
        grip->setGeometry(width() - 16, height() - 16, 16, 16);
    placeChildWindows();
}

void frmMainMDI::layoutTopBar()
{
    const int p = width();
    BG[0]->resize(p, BG[0]->height());
    BG[1]->setGeometry(0, kTopBarHeight, p, kStripHeight);
    lblMissingData->setGeometry(1, kNoticeTop, p - 2, kNoticeHeight);
    // At a width of 1280, picMenu[0] goes to 716 and picMenu[1] to 461. The filler then spans 461
    // - 219 = 242 pixels, and the shop name gets 462.
    picMenu[0]->move(p - 550 - 14, 0);
    picMenu[1]->move(p - 805 - 14, 0);
    imgMenu[1]->setGeometry(219, 0, imgMenu[1]->width(), kTopBarHeight);
    const int filler = picMenu[1]->x() - imgMenu[1]->x();
    // The filler is resized only when the room exceeds one pixel; otherwise it keeps its previous
    // width.
    if (filler > 1)
        imgMenu[1]->resize(filler, kTopBarHeight);
    lbl상호->setGeometry(0, 0, picMenu[1]->x() + 1, kTopBarHeight);
}

void frmMainMDI::placeChildWindows()
{
    const int clientWidth = m_client->width();
    const int clientHeight = m_client->height();
    for (QWidget* form : LoadedForms()) {
        if (form == this || !form->isVisible() || form->parentWidget() != m_client)
            continue;
        const QString name = form->objectName();
        // These two windows fill the client area and so end up at (0, 0); every other window keeps
        // its size and is centred.
        if (name == QStringLiteral("frmB예약관리") || name == QStringLiteral("z01"))
            form->resize(clientWidth, clientHeight);
        form->move((clientWidth - form->width()) / 2, (clientHeight - form->height()) / 2);
        form->update();
    }
}

bool frmMainMDI::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblClock && event->type() == QEvent::MouseButtonDblClick) {
        lblClock_DblClick();
        return true;
    }
    const bool miniView = watched == lbMiniView;
    // Only the two bars, the mini icon and the current-work label act as drag handles; all other
    // events go to the base filter.
    if (!miniView && watched != BG[0] && watched != BG[1] && watched != lbl현재작업)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_drag.press(*this, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    case QEvent::MouseMove:
        m_drag.move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        // A release that m_drag reports as no drag opens the mini view, while real double-clicks
        // are swallowed.
        if (!m_drag.release() && miniView)
            lbMiniView_DblClick();
        return true;
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void frmMainMDI::closeEvent(QCloseEvent* event)
{
    // Only an end begun by EndWithoutAsking lets the close through; any other close minimizes the
    // window instead.
    if (m_exiting) {
        event->accept();
        return;
    }
    event->ignore();
    showMinimized();
}

void frmMainMDI::WriteCreditLabels(int credit)
{
    // The three labels show the credit divided by 15, 20 and 45. The text is black from a credit
    // of 22500 (22500 / 45 = 500) and red below: 9000 shows 600, 450 and 200 in red.
    const std::array<int, 3> divisors{15, 20, 45};
    const QColor color = credit / 45 >= 500 ? QColor(Qt::black) : QColor(255, 0, 0);
    for (int i = 0; i < 3; ++i) {
        lbl남은문자[i]->setText(FormatNumber(credit / divisors[i], QStringLiteral("#,##0")));
        setTextColor(*lbl남은문자[i], color);
    }
}

void frmMainMDI::ShowLoginLink(bool loggedIn)
{
    lbl로그아웃->setText(loggedIn ? QStringLiteral("로그아웃") : QStringLiteral("로그인"));
    setTextColor(*lbl로그아웃, loggedIn ? QColor(46, 144, 37) : QColor(170, 170, 170));
}

void frmMainMDI::mnuExit_Click()
{
    if (MsgBox(QStringLiteral("종료 하시겠습니까?"), MsgStyle::YesNo) != MsgResult::Yes)
        return;
    EndWithoutAsking();
}

void frmMainMDI::EndWithoutAsking()
{
    // The saved account is rewritten only when ID, password and store name are all set.
    if (!gShopID.isEmpty() && !gShopPW.isEmpty() && !gStoreName.isEmpty())
        RewriteSavedLoginAccount(gShopID, gShopPW);
    TrayIconDelete(*this);
    // Geometry is stored only in the normal state, so a minimized, maximized or floating size
    // never overwrites it.
    if (!isMinimized() && !isMaximized() && !m_FloatingButton)
        saveFullGeometry();
    QPointer<frmMainMDI> self(this);
    // The callback sets m_exiting before unloading, so the closeEvent that follows accepts instead
    // of minimizing.
    EndProgram(0, [self] {
        if (!self)
            return;
        self->m_exiting = true;
        UnloadMdiChildren();
        UnloadForm(FormName());
    });
}

void frmMainMDI::saveFullGeometry()
{
    gIniFrshop.WriteValue(kSet, QStringLiteral("W"), width());
    gIniFrshop.WriteValue(kSet, QStringLiteral("H"), height());
    gIniFrshop.WriteValue(kSet, QStringLiteral("X"), x());
    gIniFrshop.WriteValue(kSet, QStringLiteral("Y"), y());
}

QRect frmMainMDI::savedFullGeometry() const
{
    // Unlike readSetPixels, this read does no number check and logs no error.
    const auto read = [](const QString& key, int defaultValue) {
        return ToLong(gIniFrshop.ReadValue(kSet, key, defaultValue));
    };
    return QRect(read(QStringLiteral("X"), 0), read(QStringLiteral("Y"), 0),
                 read(QStringLiteral("W"), kMinimumWidth), read(QStringLiteral("H"), kMinimumHeight));
}
