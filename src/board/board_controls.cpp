/*
 * buildControls makes the board's widgets as children of the board or its panels, so Qt deletes
 * them with it. buildBars runs first because it creates all 21 CMD buttons, which it and the later
 * builders reparent, move and caption into the day bar, command bar, calendar, list row and member
 * column. picDummy and picShadow start hidden, and the three timers are only configured: none is
 * started here. Panels and grids sharing one object name are told apart by their array index.
 */
#include "board/board_window.h"

#include <QFont>

// The board's controls at their design places; the layout pass moves and sizes the rest.

namespace {

const QColor kBarColor(238, 240, 244);
// Grey used for every frame line's box.
const QColor kFrameLine(176, 176, 176);

// A filled background, so the panel paints its palette's window colour, as setBarColor and the red
// calendar border rely on.
QFrame* panel(QWidget* parent, const QString& name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setAutoFillBackground(true);
    return frame;
}

QFrame* frameLine(QWidget* parent, const QString& name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::Box);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, kFrameLine);
    frame->setPalette(palette);
    // Mouse events pass through the frame to the grid it outlines.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    return frame;
}

QLabel* label(QWidget* parent, const QString& name, const QRect& place, const QString& text = QString())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(place);
    return l;
}

} // namespace

void frmB예약관리::buildControls()
{
    // buildLists and buildMemberPanel place buttons that buildBars creates, so it must run first.
    buildBars();
    buildLists();
    buildMemberPanel();

    // A 160×60 centred box, hidden.
    picDummy = label(this, QStringLiteral("picDummy"), QRect(0, 0, 160, 60));
    picDummy->setAutoFillBackground(true);
    picDummy->setFrameShape(QFrame::Box);
    picDummy->setAlignment(Qt::AlignCenter);
    picDummy->hide();
    // No place yet: the layout pass sizes the shadow to the whole W×H area, and each command hides
    // it.
    picShadow = label(this, QStringLiteral("picShadow"), QRect());
    picShadow->hide();
    picWait = new WaitPicture(this);
    imgWait = picWait->imgWait;

    // Once started, Close ticks every 250 ms and Blink every 500 ms; StartBlink is what starts
    // Blink.
    Close = new QTimer(this);
    Close->setObjectName(QStringLiteral("Close"));
    Close->setInterval(250);
    Blink = new QTimer(this);
    Blink->setObjectName(QStringLiteral("Blink"));
    Blink->setInterval(500);
    m_unreadRedraw = new QTimer(this);
    // Single-shot: each start gives one timeout.
    m_unreadRedraw->setSingleShot(true);
}

void frmB예약관리::buildBars()
{
    // All 21 buttons share the object name CMD and are told apart by the index i they are built
    // with.
    for (int i = 0; i < 21; ++i) {
        CMD[i] = new PanelButton(this, i);
        CMD[i]->setObjectName(QStringLiteral("CMD"));
    }
    for (int i = 0; i < 3; ++i)
        cmdLayer[i] = panel(this, QStringLiteral("cmdLayer"));
    picLayer[0] = panel(this, QStringLiteral("picLayer"));
    picLayer[1] = panel(this, QStringLiteral("picLayer"));
    // Only indices 0, 1 and 99 are set; panel 99 stays hidden and holds button 17.
    picLayer[99] = panel(this, QStringLiteral("picLayer"));
    picLayer[99]->hide();

    // Day bar and command bar.
    const auto place = [this](int index, QWidget* parent, const QRect& rect, const QString& caption) {
        CMD[index]->setParent(parent);
        CMD[index]->setGeometry(rect);
        CMD[index]->setCaption(caption);
    };
    // Day bar: previous day 14, the day label, today 15, next day 16, all stepping through
    // stepDay.
    place(14, cmdLayer[0], QRect(4, 2, 39, 39), QStringLiteral("<"));
    sspDay = new PictureLabel(cmdLayer[0]);
    sspDay->setObjectName(QStringLiteral("sspDay"));
    sspDay->setGeometry(43, 2, 100, 39);
    sspDay->setAlignment(Qt::AlignCenter);
    sspDay->setFont(QFont(QStringLiteral("나눔고딕"), 12, QFont::Bold));
    place(15, cmdLayer[0], QRect(143, 2, 59, 39), QStringLiteral("오늘"));
    place(16, cmdLayer[0], QRect(205, 2, 39, 39), QStringLiteral(">"));
    // Command bar: call history 13, list toggle 9 with no caption, the scale label, and width
    // toggle 18.
    place(13, cmdLayer[2], QRect(0, 2, 79, 39), QStringLiteral("수신이력"));
    place(9, cmdLayer[2], QRect(105, 0, 94, 44), QString());
    imgCMD = new PictureLabel(cmdLayer[2]);
    imgCMD->setObjectName(QStringLiteral("imgCMD"));
    imgCMD->setGeometry(205, 3, 82, 38);
    imgCMD->setAlignment(Qt::AlignCenter);
    imgCMD->setText(QStringLiteral("시간 배율"));
    place(18, cmdLayer[2], QRect(295, 2, 39, 39), QStringLiteral("▶"));

    // The calendar panel.
    place(6, picLayer[1], QRect(0, 2, 64, 37), QStringLiteral("◀"));
    sspMonth = new PictureLabel(picLayer[1]);
    sspMonth->setObjectName(QStringLiteral("sspMonth"));
    sspMonth->setGeometry(65, 2, 135, 37);
    sspMonth->setAlignment(Qt::AlignCenter);
    sspMonth->setFont(QFont(QStringLiteral("나눔고딕"), 13, QFont::Bold));
    place(7, picLayer[1], QRect(196, 2, 64, 37), QStringLiteral("▶"));
    place(8, picLayer[1], QRect(270, 2, 74, 37), QStringLiteral("전체보기"));
    sprCAL = new SpreadGrid(picLayer[1]);
    sprCAL->setObjectName(QStringLiteral("sprCAL"));
    sprCAL->setGeometry(1, 44, 342, 225);
    // Placed around sprCAL by the layout pass.
    BD[1] = frameLine(picLayer[1], QStringLiteral("BD"));
    // A red band that lets clicks through; the layout pass raises it above the calendar's frame.
    picCalBorder = panel(picLayer[1], QStringLiteral("picCalBorder"));
    QPalette red = picCalBorder->palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    picCalBorder->setPalette(red);
    picCalBorder->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The timetable panel and the time bar behind it.
    sprGraph[0] = new SpreadGrid(picLayer[0]);
    sprGraph[0]->setObjectName(QStringLiteral("sprGraph"));
    sprGraph[0]->move(2, 1);
    // A red-on-yellow note under the timetable, hidden; placeTimetable gives it the height the
    // grid gives up.
    lblTimetableNote = new QLabel(picLayer[0]);
    lblTimetableNote->setObjectName(QStringLiteral("lblTimetableNote"));
    lblTimetableNote->setAlignment(Qt::AlignCenter);
    lblTimetableNote->setWordWrap(true);
    lblTimetableNote->setFont(QFont(QStringLiteral("나눔고딕"), 10, QFont::Bold));
    lblTimetableNote->setStyleSheet(QStringLiteral("color: #c00000; background: #fff3c4;"));
    lblTimetableNote->hide();
    BD[2] = frameLine(picLayer[0], QStringLiteral("BD"));
    // Design places at y 795; the layout pass widens frInfo[3] and moves button 11 to the
    // timetable panel's right edge.
    frInfo[3] = panel(this, QStringLiteral("frInfo"));
    frInfo[3]->setGeometry(821, 795, 100, 40);
    lbInfoCID[1] = label(frInfo[3], QStringLiteral("lbInfoCID"), QRect(0, 0, 100, 40), QStringLiteral("시 간 대"));
    place(10, this, QRect(740, 795, 79, 40), QStringLiteral("- 축소"));
    place(11, this, QRect(900, 795, 79, 40), QStringLiteral("확대 +"));
    place(17, picLayer[99], QRect(6, 4, 74, 34), QStringLiteral("검색"));
}

void frmB예약관리::buildLists()
{
    frLabel[12] = label(this, QStringLiteral("frLabel"), QRect(10, 55, 67, 27), QStringLiteral("입  력"));
    frLabel[12]->setAlignment(Qt::AlignCenter);
    txt검색 = new QLineEdit(this);
    txt검색->setObjectName(QStringLiteral("txt검색"));
    txt검색->setGeometry(78, 55, 184, 27);
    // Buttons 0 to 3 stay on the board itself, unlike those moved into bars.
    CMD[0]->setGeometry(265, 55, 90, 27);
    CMD[0]->setCaption(QStringLiteral("검 색"));
    CMD[1]->setGeometry(380, 51, 89, 35);
    CMD[1]->setCaption(QStringLiteral("노-쇼 처리"));
    CMD[2]->setGeometry(474, 51, 89, 35);
    CMD[2]->setCaption(QStringLiteral("예약취소"));
    CMD[3]->setGeometry(568, 51, 89, 35);
    CMD[3]->setCaption(QStringLiteral("예약수정"));
    TmpBD[1] = frameLine(this, QStringLiteral("TmpBD"));
    // Outlines the search row: x 5 to 360 encloses the label, the box and button 0.
    TmpBD[1]->setGeometry(5, 50, 355, 37);
    // The booking list; placed, and its columns widened, at layout step 5.
    SPR[0] = new SpreadGrid(this);
    BD[0] = frameLine(this, QStringLiteral("BD"));
    picStatus = panel(this, QStringLiteral("picStatus"));
    picStatus->setGeometry(6, 610, 508, 37);
    lb건수 = label(picStatus, QStringLiteral("lb건수"), QRect(10, 9, 467, 33));
    // Only sized here; the layout pass moves both beside the status bar.
    CMD[4]->resize(74, 37);
    CMD[4]->setCaption(QStringLiteral("▲"));
    CMD[5]->resize(74, 37);
    CMD[5]->setCaption(QStringLiteral("▼"));
}

void frmB예약관리::buildMemberPanel()
{
    // Everything below lives in the right column, cmdLayer[1].
    QWidget* column = cmdLayer[1];
    txtS[0] = new PlaceholderBox(column);
    txtS[0]->setObjectName(QStringLiteral("txtS"));
    txtS[0]->setGeometry(6, 4, 184, 29);
    CMD[19]->setParent(column);
    CMD[19]->setGeometry(196, 2, 74, 34);
    CMD[19]->setCaption(QStringLiteral("검색"));
    CMD[12]->setParent(column);
    CMD[12]->setGeometry(274, 2, 69, 34);
    CMD[12]->setCaption(QStringLiteral("예약하기"));
    for (int i = 0; i < 2; ++i) {
        txtA[i] = new PlaceholderBox(column);
        txtA[i]->setObjectName(QStringLiteral("txtA"));
    }
    txtA[0]->setGeometry(6, 45, 145, 26);
    txtA[1]->setGeometry(146, 45, 160, 26);
    // The name and phone boxes overlap, and the one focused or left last lies in front: each keeps
    // its text clear of the strip the other covers then, so that no letter or digit is cut.
    const int overlap = txtA[0]->geometry().intersected(txtA[1]->geometry()).width();
    txtA[0]->setTextMargins(0, 0, overlap, 0);
    txtA[1]->setTextMargins(overlap, 0, 0, 0);
    // Labels 0 to 2 become the list panels' headers below; 3 stays here, and its click calls
    // 회원수정창.
    for (int i = 0; i < 4; ++i) {
        lblCMD[i] = new PictureLabel(column, i);
        lblCMD[i]->setObjectName(QStringLiteral("lblCMD"));
        lblCMD[i]->setAlignment(Qt::AlignCenter);
    }
    lblCMD[3]->setGeometry(305, 45, 36, 36);
    lblCMD[3]->setText(QStringLiteral("예약"));
    txtA2[0] = new CrLfTextBox(column);
    txtA2[0]->setObjectName(QStringLiteral("txtA2"));
    txtA2[0]->setGeometry(36, 75, 300, 41);
    picA[0] = new PictureLabel(column, 0);
    picA[0]->setObjectName(QStringLiteral("picA"));
    picA[0]->setGeometry(201, 120, 71, 26);
    picA[0]->setAutoFillBackground(true);
    CMD[20]->setParent(column);
    CMD[20]->setGeometry(276, 120, 60, 25);
    CMD[20]->setCaption(QStringLiteral("수정"));

    // The five counters share one 12-point font.
    const QFont counterFont(QStringLiteral("나눔고딕"), 12);
    lb직전예약 = label(column, QStringLiteral("lb직전예약"), QRect(6, 150, 334, 22));
    lb총예약수 = label(column, QStringLiteral("lb총예약수"), QRect(6, 174, 80, 22));
    lb총예약인원 = label(column, QStringLiteral("lb총예약인원"), QRect(90, 174, 80, 22));
    lb예약취소 = label(column, QStringLiteral("lb예약취소"), QRect(174, 174, 80, 22));
    lb노쇼 = label(column, QStringLiteral("lb노쇼"), QRect(258, 174, 80, 22));
    for (QLabel* counter : {lb직전예약, lb총예약수, lb총예약인원, lb예약취소, lb노쇼})
        counter->setFont(counterFont);

    static const std::array<QString, 3> headers{QStringLiteral("통화목록"), QStringLiteral("예약이력"),
                                                QStringLiteral("검색결과")};
    // Each panel gets a middle and a bottom image, its own grid SPR[i + 1], and header lblCMD[i]
    // at its top right.
    for (int i = 0; i < 3; ++i) {
        picFrame[i] = panel(column, QStringLiteral("picFrame"));
        imgMid[i] = label(picFrame[i], QStringLiteral("imgMid"), QRect());
        imgBot[i] = label(picFrame[i], QStringLiteral("imgBot"), QRect());
        SPR[i + 1] = new SpreadGrid(picFrame[i]);
        lblCMD[i]->setParent(picFrame[i]);
        lblCMD[i]->setGeometry(260, 0, 81, 36);
        lblCMD[i]->setText(headers[i]);
    }
    // The three list panels share one place: the call list shows until a member is searched.
    picFrame[1]->hide();
    picFrame[2]->hide();
    // All four grids, SPR[0] included, share the name SPR; only their index tells them apart.
    for (int i = 0; i < 4; ++i) {
        SPR[i]->setObjectName(QStringLiteral("SPR"));
        SPR[i]->SetName(QStringLiteral("SPR"));
    }
}
