/*
 * Runs the window's buttons, grid clicks and close by index, and searches within the loaded list.
 * CMD_Click sends each button to a loader, sender, save or box update, and m_busy keeps a second
 * list command from starting during the first one's waits. SPR[0] is the list the user sees and
 * ticks; the tick sits in column 2 with value 1 or 0. SPR[1] holds the full copy that the search
 * within results reads. Any call that lets events in can destroy the window, so each of those
 * calls is followed by a QPointer check before members are touched again.
 */
#include "stats/statistics_window.h"

#include "core/button_guard.h"
#include "core/error_line.h"
#include "core/let_events_in.h"
#include "core/log.h"
#include "core/number_format.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/program_folder.h"
#include "server/coupon_sms.h"
#include "server/saved_messages.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>

namespace {

// The commands that fill or read the customer list: one of them started inside another's waits
// would mix two lists.
bool touchesList(int index)
{
    // List commands: 3 to 5 load, 11 and 13 send, 14 searches within the results.
    return index == 3 || index == 4 || index == 5 || index == 11 || index == 13 || index == 14;
}

} // namespace

bool frmz통계B::busyRefuses(int index) const
{
    // A refusal needs both a running list command and a new list command, so presets, saves and
    // page switches still run during a load or send.
    if (!m_busy || !touchesList(index))
        return false;
    WriteLog(QStringLiteral("CMD_Click Refused CMD(%1) while the list is loading or sending").arg(index));
    return true;
}

void frmz통계B::CMD_Click(int index)
{
    // Indices outside 0 to 16 have no button in CMD and are dropped.
    if (index < 0 || index > 16 || busyRefuses(index))
        return;
    ButtonGuard guard(CMD[index], QStringLiteral("CMD"), index);
    if (!guard.passed())
        return;
    // Loads and sends wait on the network and let events in, so the window can close under them;
    // self becomes null when that happens.
    QPointer<frmz통계B> self(this);
    const bool long_ = touchesList(index);
    // The flag is set before the switch so that clicks arriving during this command's waits reach
    // busyRefuses and are refused.
    if (long_)
        m_busy = true;
    switch (index) {
    case 0:
    case 1:
    case 2:
        setPreset(index);
        break;
    case 3:
        // The search button loads only for the "예약" kind; for any other kind it does nothing.
        if (m_Kind == QStringLiteral("예약"))
            Load_예약검색결과();
        break;
    case 4:
        Load_전체예약n회원();
        // If the window was destroyed during the load, return before touching its boxes.
        if (!self)
            return;
        txt검색내검색->clear();
        LetEventsIn();
        if (self)
            txt검색내검색->setFocus();
        break;
    case 5:
        Load_회원검색(QString());
        break;
    case 6:
    case 7:
    case 8:
    case 9:
        // Buttons 6 to 9 save boxes 0 to 3 into message slots 1 to 4. For example, button 7 saves
        // txt문자[1] as slot 2.
        if (WriteSavedMessage(index - 5, txt문자[index - 6]->text()))
            MsgBox(QStringLiteral("저장되었습니다."));
        else
            LogError(FormName(), QStringLiteral("CMD_Click"), 2, 75, QStringLiteral("Path/File access error"));
        break;
    case 10:
        // Copies the text of the first ticked radio into the send box; if no radio is ticked, the
        // box keeps its text.
        for (int i = 0; i < 4; ++i)
            if (opt문자[i]->isChecked()) {
                txt보낼문자->setText(txt문자[i]->text());
                break;
            }
        break;
    case 11:
        Send_문자();
        break;
    case 12:
        Save_카톡설정();
        break;
    case 13:
        Send_톡();
        break;
    case 14:
        searchWithinResults();
        break;
    case 15:
        Change_링크이미지();
        break;
    case 16:
        QGuiApplication::clipboard()->clear();
        QGuiApplication::clipboard()->setText(txt사이트주소->text());
        break;
    default:
        break;
    }
    // The flag is cleared only by the command that set it, and only while the window still exists.
    if (self && long_)
        m_busy = false;
}

void frmz통계B::setPreset(int index)
{
    // The end is always today. Preset 0 starts at today − 6, giving seven days counting both ends;
    // preset 1 starts at today − 13, giving fourteen days; preset 2 starts one month back plus a
    // day.
    const QDate today = CurrentClock().now().date();
    기간[1]->setDate(today);
    if (index == 0)
        기간[0]->setDate(today.addDays(-6));
    else if (index == 1)
        기간[0]->setDate(today.addDays(-13));
    else
        기간[0]->setDate(today.addMonths(-1).addDays(1));
}

void frmz통계B::searchWithinResults()
{
    const QString wanted = txt검색내검색->text();
    if (wanted.isEmpty())
        return;
    SpreadGrid& shown = *SPR[0];
    SpreadGrid& full = *SPR[1];
    // The first search after a load empties the shown list. Later searches append to it, so
    // results build up until loadAll resets m_InResultSearch.
    if (!m_InResultSearch)
        shown.SetMaxRows(0);
    m_InResultSearch = true;
    const int length = int(wanted.size());
    shown.SetReDraw(false);
    for (int row = 1; row <= full.MaxRows(); ++row) {
        // A row matches if its name (column 3) or memo (column 12) contains the text, ignoring
        // case, or if its shown phone (column 5) ends with the text exactly.
        const bool matches = full.GetText(3, row).contains(wanted, Qt::CaseInsensitive)
            || full.GetText(5, row).right(length) == wanted
            || full.GetText(12, row).contains(wanted, Qt::CaseInsensitive);
        full.SetCol(2);
        full.SetRow(row);
        // A value of 1 in the full copy's column 2 marks a row already copied, so a row that
        // matches two searches is added only once.
        if (!matches || full.Value() == 1)
            continue;
        const int added = shown.MaxRows() + 1;
        shown.SetMaxRows(added);
        for (int col = 1; col <= full.MaxCols(); ++col)
            shown.SetText(col, added, full.GetText(col, row));
        full.SetValue(1);
    }
    shown.SetReDraw(true);
    txt검색내검색->clear();
}

void frmz통계B::SPR_Click(int col, int row)
{
    QPointer<frmz통계B> self(this);
    LetEventsIn();
    if (!self)
        return;
    SpreadGrid& grid = *SPR[0];
    // Only clicks on the tick column of an existing row toggle it; headers and other columns are
    // ignored.
    if (row < 1 || row > grid.MaxRows() || col < 1 || col > grid.MaxCols() || col != 2)
        return;
    grid.SetCol(2);
    grid.SetRow(row);
    grid.SetValue(grid.Value() == 0 ? 1 : 0);
    // After any single toggle, "select all" is unticked, whether or not every row is still ticked.
    Chk전체선택->setChecked(false);
    writeChosenCount();
}

// Only the corner cell exports: the whole list as a workbook in the program folder.
void frmz통계B::SPR_DblClick(int col, int row)
{
    if (col == 0 && row == 0)
        SPR[0]->ExportToExcel(AppFile(QStringLiteral("테마분석_결과.xls")), QStringLiteral("Sheet1"),
                              AppFile(QStringLiteral("테마분석_결과.log")));
}

void frmz통계B::Chk전체선택_Click()
{
    SpreadGrid& grid = *SPR[0];
    // Writes the box's state into column 2 of every row, then recounts.
    const int value = Chk전체선택->isChecked() ? 1 : 0;
    grid.SetReDraw(false);
    grid.SetCol(2);
    for (int row = 1; row <= grid.MaxRows(); ++row) {
        grid.SetRow(row);
        grid.SetValue(value);
    }
    grid.SetReDraw(true);
    writeChosenCount();
}

void frmz통계B::writeChosenCount()
{
    SpreadGrid& grid = *SPR[0];
    int chosen = 0;
    grid.SetCol(2);
    // Counts the rows whose tick value is 1. For example, 3 ticked of 120 rows gives "3/120" in
    // FormatNumber's form, shown on both message pages.
    for (int row = 1; row <= grid.MaxRows(); ++row) {
        grid.SetRow(row);
        chosen += grid.Value() == 1 ? 1 : 0;
    }
    const QString caption = FormatNumber(chosen) + "/" + FormatNumber(grid.MaxRows());
    전송건수[0]->setText(caption);
    전송건수[1]->setText(caption);
}

void frmz통계B::lblCMD_Click(int index)
{
    // The switch label on page index hides that page and shows the other: a click on page 0 (text
    // messages) shows page 1 (KakaoTalk).
    for (int i = 0; i < 2; ++i)
        picFrame[i]->setVisible(i != index);
}

void frmz통계B::lblTerminate_Click()
{
    UnloadForm(FormName());
}

void frmz통계B::closeEvent(QCloseEvent* event)
{
    // The close is ignored here and UnloadForm does the unloading instead.
    event->ignore();
    lblTerminate_Click();
}

void frmz통계B::txt보낼문자_Change()
{
    // The caption comes from the CP949 byte length; Send_문자 reads its last three characters to
    // choose the price.
    글자크기->setText(MessageSizeCaption(LenMbcs(txt보낼문자->text())));
}
