/*
 * Lays out the day's call grid, fills it from the call log, and handles moving between rows,
 * ticking the check column and counting the ticks. Func_ReadSkin runs layOutList, which sets the
 * grid's row count to zero before the skin's rows are filled. Load_CID then empties the grid,
 * reads the day's calls and selects row 1 when there are any. Column 2 holds the ticks: SPR_Click
 * flips one cell and Chk전체선택_Click sets every cell, and both then call countChecked to rewrite the
 * "ticked/rows" text. The grid reads and writes through its current cell, so each Value or
 * SetValue call comes after SetCol and SetRow.
 */
#include "callerid/call_history_window.h"

#include "core/error_line.h"
#include "core/file_exists.h"
#include "core/grid_helpers.h"
#include "core/let_events_in.h"
#include "core/number_format.h"
#include "core/screen_values.h"
#include "platform/header_cell.h"
#include "server/call_log_day.h"

#include <QPointer>

// The day's call list: its layout, its rows from the call log, the row buttons and the checks.

namespace {

// Index of the check-box column, which listColumns gives the kCheckBox kind; clicks, select-all
// and counting all read and write this column.
constexpr int kCheckColumn = 2;
constexpr int kStaticCentred = 4;
constexpr int kCheckBox = 14;

// One grid column: its header for row 0, its width scaled by gTwipsX, whether it shows, and the
// cell kind passed to SpreadSetCellType, where -1 keeps the grid's default cell.
struct ListColumn {
    QString header;
    int width;
    bool shown;
    int kind;
};

const std::array<ListColumn, 7>& listColumns()
{
    static const std::array<ListColumn, 7> columns{{
        {QStringLiteral("순번"), 35, true, -1},
        {QString(), 35, false, -1},
        {QStringLiteral(" "), 30, true, kCheckBox},
        {QStringLiteral("시간"), 70, true, kStaticCentred},
        {QStringLiteral("연락처"), 130, true, kStaticCentred},
        {QStringLiteral("상태"), 50, true, kStaticCentred},
        {QStringLiteral("생성일자"), 180, false, kStaticCentred},
    }};
    return columns;
}

// SetFontSize takes no position, so the target cell is selected first; a -1 column or row is
// passed on as given.
void setFontSize(GridModel& grid, int col, int row, double size)
{
    grid.SetCol(col);
    grid.SetRow(row);
    grid.SetFontSize(size);
}

void layOutList(GridModel& grid)
{
    const auto& columns = listColumns();
    grid.SetMaxRows(0);
    grid.SetMaxCols(6);
    grid.SetOperationMode(GridModel::ModeSingleSelect);
    grid.SetScrollBars(3);
    grid.SetRowHeight(-1, 35.0 * gTwipsY);
    grid.SetRowHeight(0, 30.0 * gTwipsY);
    setFontSize(grid, -1, -1, 11);
    setFontSize(grid, 0, -1, 10);
    setFontSize(grid, -1, 0, 10);
    // Hides columns 1 and 6, the two whose shown flag is false in listColumns.
    for (int c : {1, 6}) {
        grid.SetCol(c);
        grid.SetRow(-1);
        grid.SetColHidden(true);
    }
    for (int c = 0; c < int(columns.size()); ++c) {
        grid.SetText(c, 0, columns[c].header);
        grid.SetColWidth(c, double(columns[c].width) * gTwipsX);
    }
    for (int c = 0; c < int(columns.size()); ++c) {
        // Only columns with a kind of 0 or more get a cell type: the check column gets check boxes
        // and columns 3 to 6 get centred static text.
        if (columns[c].kind >= 0)
            SpreadSetCellType(&grid, c, columns[c].kind, QString());
    }
    스프레드_색상초기화7A(&grid);
    SetHeaderRowOwnerDrawn(grid, grid.MaxCols());
}

// Reads the check cell of a row and leaves it as the current cell. Only a value of exactly 1
// counts as ticked.
int checkValue(GridModel& grid, int row)
{
    grid.SetCol(kCheckColumn);
    grid.SetRow(row);
    return grid.Value();
}

} // namespace

bool frmB전화수신이력B::Func_ReadSkin()
{
    const QString background = gSkinPath + "/MDI_InnerA.gif";
    if (FileExists(background))
        m_background->setPixmap(QPixmap(background));
    picWait->loadPicture(gSkinPath);
    picWait->centre();
    picShadow->setGeometry(0, 0, width(), height());
    picShadow->hide();
    layOutList(*SPR[0]);
    return true;
}

void frmB전화수신이력B::SPR_DrawItem(int index, int col, int row, QPainter& dc, int x, int y, int x2, int y2)
{
    DrawHeaderCell(*SPR[index], col, row, dc, x, y, x2, y2, QColor(232, 246, 255));
}

// Returns what ReadCallLogDay reports, even when no rows came back. The bool parameter is not
// used. Redraw stays off while the grid fills, so the rows appear in one repaint.
bool frmB전화수신이력B::Load_CID(const QDate& mDate, bool)
{
    SpreadGrid& grid = *SPR[0];
    lbInfoCID[0]->clear();
    전송건수->setText(QStringLiteral("/"));
    grid.SetReDraw(false);
    grid.SetMaxRows(0);
    QList<CallLogRow> calls;
    const bool read = ReadCallLogDay(mDate, calls, FormName(), QStringLiteral("Load_CID"));
    // The log fills columns 1 and 3 to 6. Column 0 and the check column 2 are left to the grid.
    FillCallLogRows(grid, calls, {1, 3, 4, 5, 6});
    const int rows = grid.MaxRows();
    // For example, 12 calls give "수신: 12" and "/12". With no rows, the info label stays cleared
    // and the count reads "/".
    if (rows > 0) {
        lbInfoCID[0]->setText(QStringLiteral("수신: ") + QString::number(rows));
        전송건수->setText("/" + FormatNumber(rows));
        grid.SetCol(4);
        grid.SetRow(1);
        grid.SetActiveCell(4, 1);
    }
    grid.SetReDraw(true);
    picWait->hide();
    return read;
}

// Row 1 before the last and the last after row 1: the list wraps round.
void frmB전화수신이력B::stepRow(int index)
{
    SpreadGrid& grid = *SPR[0];
    const int rows = grid.MaxRows();
    if (rows < 1)
        return;
    // Trace with 5 rows: ▲ (index 6) from row 1 goes to 5, and from 3 goes to 2. ▼ from row 5 goes
    // to 1, and from row 0 (no row selected) goes to 2.
    const int current = grid.Row();
    int next = 0;
    if (index == 6)
        next = current > 1 ? current - 1 : rows;
    else if (current >= rows)
        next = 1;
    else if (current < 1)
        next = rows >= 2 ? 2 : 1;
    else
        next = current + 1;
    grid.SetRow(next);
    // Keeps the active column, but when it is 0 the contact column 4 is used.
    grid.SetActiveCell(grid.ActiveCol() >= 1 ? grid.ActiveCol() : 4, next);
}

void frmB전화수신이력B::SPR_Click(int index, int col, int row)
{
    // LetEventsIn may run an event that closes the window, so the guard is checked before any
    // member is touched.
    QPointer<frmB전화수신이력B> self(this);
    LetEventsIn();
    if (!self)
        return;
    SpreadGrid& grid = *SPR[index];
    // Clicks on the header row, the row-header column or outside the grid do nothing. A click on
    // any other column only selects its row.
    if (row < 1 || row > grid.MaxRows() || col < 1 || col > grid.MaxCols())
        return;
    grid.SetRow(row);
    if (col != kCheckColumn)
        return;
    const int value = checkValue(grid, row);
    // Any value other than 1 becomes 1, so an unset cell turns ticked on the first click.
    grid.SetValue(value == 1 ? 0 : 1);
    Chk전체선택->setChecked(false);
    countChecked();
    // countChecked leaves the last row current, so the clicked row is selected again.
    grid.SetRow(row);
}

// Checks or unchecks every row as the box now stands; only a user's click gets here, so that
// clearing the box from a row click leaves the other checks alone.
void frmB전화수신이력B::Chk전체선택_Click()
{
    SpreadGrid& grid = *SPR[0];
    const int value = Chk전체선택->isChecked() ? 1 : 0;
    grid.SetCol(kCheckColumn);
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        grid.SetRow(r);
        grid.SetValue(value);
    }
    countChecked();
}

// For example, 3 ticks among 12 rows show "3/12". The last row is left as the current cell.
void frmB전화수신이력B::countChecked()
{
    SpreadGrid& grid = *SPR[0];
    int checked = 0;
    for (int r = 1; r <= grid.MaxRows(); ++r)
        checked += checkValue(grid, r) == 1 ? 1 : 0;
    전송건수->setText(FormatNumber(checked) + "/" + FormatNumber(grid.MaxRows()));
}
