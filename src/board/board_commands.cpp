/*
 * Each press goes through CMD_Click: a ButtonGuard may drop it, runCommand maps the button's index
 * to one action, and the shadow overlay is hidden afterwards. Many actions can run events or close
 * windows, so a QPointer to the board is checked after such calls and the rest is skipped once it
 * is gone. Day moves keep the calendar's tag, currDate and the list's two-ended range in step
 * before redrawing.
 */
#include "board/board_window.h"

#include "board/board_globals.h"
#include "core/button_guard.h"
#include "core/date_time.h"
#include "core/let_events_in.h"
#include "core/screen_values.h"
#include "core/settings.h"
#include "platform/clock.h"
#include "platform/window_effects.h"

#include <QPointer>

// The board's buttons: days and months, the booking list's commands, the views, the timetable's
// scale and width, the call history.

namespace {

const QString kDayFormat = QStringLiteral("yyyy-MM-dd");
const QString kCallHistoryForm = QStringLiteral("frmB전화수신이력B");
} // namespace

// Buttons 18 and 19 have a darker blue face than the rest; a press shows a white face with this
// colour as text, and release swaps them back.
QColor frmB예약관리::buttonColor(int index)
{
    return index == 18 || index == 19 ? QColor(79, 129, 189) : QColor(0, 141, 238);
}

void frmB예약관리::CMD_Click(int index)
{
    PanelButton* button = CMD[index];
    // A guard that does not pass drops the press before any action runs.
    ButtonGuard guard(button, QStringLiteral("CMD"), index);
    if (!guard.passed())
        return;
    // A command may close the board; a null QPointer afterwards means the shadow belonged to a
    // destroyed window, so it is left alone.
    QPointer<frmB예약관리> self(this);
    runCommand(index);
    if (!self)
        return;
    picShadow->hide();
}

void frmB예약관리::runCommand(int index)
{
    // Buttons 1 to 3 all open the selected booking's entry window; 17 and any unknown index do
    // nothing here.
    switch (index) {
    case 0:
        예약_검색(true);
        break;
    case 1:
    case 2:
    case 3:
        openListedBooking();
        break;
    case 4:
    case 5:
        moveListRow(index);
        break;
    case 6:
    case 7:
    case 14:
    case 15:
    case 16:
        stepDay(index);
        break;
    case 8:
        showWholeMonth();
        break;
    case 9:
        시간대_리스트_토글(0);
        break;
    case 10:
        setScale(1);
        break;
    case 11:
        setScale(0);
        break;
    case 12:
        예약하기();
        break;
    case 13:
        openCallHistory();
        break;
    case 18:
        toggleTimetableWidth();
        break;
    case 19:
        회원검색A(false);
        break;
    case 20:
        회원저장();
        break;
    default:
        break;
    }
}

void frmB예약관리::CMD_DblClick(int index)
{
    // Only the row and month arrows, 4 to 7, answer a double click, by running their click once
    // more.
    if (index >= 4 && index <= 7)
        CMD_Click(index);
}

void frmB예약관리::CMD_MouseDown(int index)
{
    PanelButton* button = CMD[index];
    // A disabled button keeps its colours on press and release.
    if (!button->isEnabled())
        return;
    button->setTextColor(buttonColor(index));
    button->setFaceColor(Qt::white);
    button->repaint();
}

void frmB예약관리::CMD_MouseUp(int index)
{
    PanelButton* button = CMD[index];
    if (!button->isEnabled())
        return;
    button->setTextColor(Qt::white);
    button->setFaceColor(buttonColor(index));
    button->repaint();
}

// Days move by one, months by one with the day kept where the month has it.
void frmB예약관리::stepDay(int index)
{
    // Every move starts from the calendar's tag, in yyyy-MM-dd, not from currDate.
    const QDate shown = QDate::fromString(sprCAL->Tag(), kDayFormat);
    switch (index) {
    case 14:
        currDate = shown.addDays(-1);
        break;
    case 16:
        currDate = shown.addDays(1);
        break;
    case 15:
        currDate = CurrentClock().now().date();
        break;
    case 6:
        // From a 31st into a 30-day month this lands on the 30th.
        currDate = shown.addMonths(-1);
        break;
    case 7:
        currDate = shown.addMonths(1);
        break;
    }
    // The tag is written first, so the label is drawn from the new day.
    sprCAL->SetTag(currDate.toString(kDayFormat));
    날짜라벨_표시(sprCAL->Tag());
    // Both ends of the list range become the new day, so the list covers that one day.
    mListDay[0] = currDate;
    mListDay[1] = currDate;
    QPointer<frmB예약관리> self(this);
    // CalcDraw can end with the board closed; nothing more is drawn then.
    CalcDraw(currDate);
    if (!self)
        return;
    // The cache's bookings of the new day are drawn at once and again when its list has come.
    listDaysInBackground();
    DrawShedule();
    if (self)
        keepTodaysCalls();
}

void frmB예약관리::showWholeMonth()
{
    const QDate shown = QDate::fromString(sprCAL->Tag(), kDayFormat);
    // The range runs from the 1st to the month's last day, e.g. 1 to 30 in a 30-day month.
    mListDay[0] = QDate(shown.year(), shown.month(), 1);
    mListDay[1] = QDate(shown.year(), shown.month(), LastDayOfMonth(mListDay[0]));
    // The list view shows at once; the month's list fills it when it has come.
    listDaysInBackground();
    시간대_리스트_토글(1);
}

void frmB예약관리::openListedBooking()
{
    SpreadGrid& list = *SPR[0];
    if (list.MaxRows() < 1)
        return;
    const int row = list.SelBlockRow();
    list.SetRow(row);
    // Column 1 holds the booking number, column 12 the phone, whose dashes are dropped before the
    // member lookup.
    const QString number = list.GetText(1, row);
    const QString phone = QString(list.GetText(12, row)).remove(QChar('-'));
    QPointer<frmB예약관리> self(this);
    // No entry window opens unless the member loads and the board outlived the load.
    if (!회원정보_Load_PhoneT(phone) || !self)
        return;
    if (openEntryWindow(1, number, phone, QString(), QString()))
        refreshAfterEntry();
}

void frmB예약관리::moveListRow(int index)
{
    SpreadGrid& list = *SPR[0];
    const int rows = list.MaxRows();
    if (rows < 1)
        return;
    const int current = list.ActiveRow();
    // With 5 rows: up from row 1 wraps to 5, down from row 5 wraps to 1, and down with no active
    // row (0) goes to row 2.
    int next = 1;
    if (index == 4)
        next = current > 1 ? current - 1 : rows;
    else if (current < rows)
        next = current < 1 ? (rows > 1 ? 2 : 1) : current + 1;
    list.SetRow(next);
    list.SetActiveCell(list.ActiveCol(), next);
}

void frmB예약관리::setScale(int kind)
{
    // Button 10 stores 1, columns fitted to the grid's width; button 11 stores 0, fixed-width
    // columns. Either is saved to the settings file.
    gSchScaleKind = kind;
    gIniFrshop.WriteValue(QStringLiteral("SET"), QStringLiteral("SchScaleKind"), gSchScaleKind);
    DrawShedule();
}

// The main window stays half transparent while the call history is open, and opaque afterwards
// whatever became of the history.
void frmB예약관리::openCallHistory()
{
    // A QPointer, because the main window may be gone when the modal history closes; its opacity
    // is restored only if it still exists.
    QPointer<QWidget> main = FindForm(QStringLiteral("frmMainMDI"));
    if (main)
        SetTranslucent(*main, 50);
    if (QWidget* history = FormByName(kCallHistoryForm)) {
        if (auto* events = dynamic_cast<FormEvents*>(history))
            events->m_FirstActivated = true;
        ShowFormModal(*history);
    }
    if (main)
        SetTranslucent(*main, 0);
}

void frmB예약관리::toggleTimetableWidth()
{
    PanelButton& button = *CMD[18];
    // The caption carries the state: ◀ means the timetable is wide.
    button.setCaption(button.caption() == QStringLiteral("▶") ? QStringLiteral("◀") : QStringLiteral("▶"));
    const int W = width() - 12;
    QPointer<frmB예약관리> self(this);
    // Events run before resizing; the board may have closed meanwhile.
    LetEventsIn();
    if (!self)
        return;
    const bool wide = button.caption() == QStringLiteral("◀");
    // Wide covers the right column (W + 2); narrow leaves it 345 pixels, as the layout pass does.
    // A 1292-pixel board gives W 1280: 1282 or 935.
    picLayer[0]->resize(wide ? W + 2 : W - 345, picLayer[0]->height());
    sprGraph[0]->resize(picLayer[0]->width() - 2, sprGraph[0]->height());
    BD[2]->setGeometry(sprGraph[0]->geometry().adjusted(-1, -1, 1, 1));
    DrawShedule();
}

void frmB예약관리::lblCMD_Click(int index)
{
    switch (index) {
    // Header 0 switches to panel 1; headers 1 and 2 return to panel 0 and call Load_CID for today;
    // 3 calls 회원수정창.
    case 0:
        picFrame[0]->hide();
        picFrame[1]->show();
        picFrame[2]->hide();
        break;
    case 1:
    case 2:
        picFrame[0]->show();
        picFrame[1]->hide();
        picFrame[2]->hide();
        Load_CID(CurrentClock().now().date(), false);
        break;
    case 3:
        회원수정창();
        break;
    default:
        break;
    }
}
