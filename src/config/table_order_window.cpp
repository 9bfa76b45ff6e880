/*
 * Runs the table order pop-up. On its first activation it loads the list into three columns: the
 * hidden record number, the display name, and an order number. Hidden tables get a number past
 * kHiddenOffset and a hidden row. The order button commits the edit, checks that every order cell
 * is a whole number, and asks about left-out tables. It then sorts the rows on the order column,
 * and Save_순서 sends each record number with its new row position. m_Saved tells CMD_Click whether
 * to close. After each message box or request, QPointer checks stop all work if the window was
 * destroyed meanwhile.
 */
#include "config/table_order_window.h"

#include "config/table_list.h"
#include "core/answer_grammar.h"
#include "core/backend_request.h"
#include "core/button_guard.h"
#include "core/converters.h"
#include "core/error_line.h"
#include "core/grid_helpers.h"
#include "core/list_grid.h"
#include "core/screen_values.h"
#include "core/store_back_question.h"
#include "platform/header_cell.h"
#include "platform/message_box.h"
#include "platform/panel_button_look.h"
#include "platform/send_keys.h"
#include "platform/window_effects.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QPointer>

namespace {

constexpr int kWidth = 680;
constexpr int kHeight = 600;
// Added to the starting number of a hidden table, so that hidden tables sort after every active one.
constexpr qint64 kHiddenOffset = 999999999;
const QColor kHeaderBack(232, 246, 255);

// A grouped table reads "group - name": group "2F" with table "A1" shows "2F - A1". An ungrouped
// table shows its name alone.
QString DisplayName(const TableRecord& table)
{
    return table.tableqroup.isEmpty() ? table.tablenum : table.tableqroup + " - " + table.tablenum;
}

} // namespace

frmB좌석설정_순서변경::frmB좌석설정_순서변경() : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("좌석설정 순서변경"));
    buildControls();
}

void frmB좌석설정_순서변경::buildControls()
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    m_background = new QLabel(this);
    m_background->setGeometry(0, 0, kWidth, kHeight);

    lblTitle = new QLabel(this);
    lblTitle->setGeometry(13, 16, 510, 36);
    QFont titleFont(QStringLiteral("나눔고딕"), 14);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setStyleSheet(QStringLiteral("color: white;"));
    lblTerminate = new PictureLabel(this);
    lblTerminate->setGeometry(620, 0, 60, 55);
    lblTerminate->setCursor(Qt::PointingHandCursor);
    QObject::connect(lblTerminate, &PictureLabel::clicked, this, [this] { lblTerminate_Click(); });

    shpBorder = new QFrame(this);
    shpBorder->setGeometry(144, 68, 402, 447);
    shpBorder->setStyleSheet(QStringLiteral("QFrame { border: 1px solid rgb(234, 234, 234); background: transparent; }"));
    SPR[0] = new SpreadGrid(this);
    SPR[0]->setObjectName(QStringLiteral("SPR"));
    SPR[0]->setGeometry(145, 69, 400, 445);
    // Every cell paint goes to SPR_DrawItem with index 0, which draws the header cells in
    // kHeaderBack.
    SPR[0]->DrawItem = [this](int col, int row, QPainter& dc, int x, int y, int x2, int y2) {
        SPR_DrawItem(0, col, row, dc, x, y, x2, y2);
    };

    CMD[0] = new PanelButton(this, 0);
    CMD[0]->setObjectName(QStringLiteral("CMD"));
    CMD[0]->setGeometry(144, 525, 402, 52);
    CMD[0]->setCaption(QStringLiteral("순 서   변 경"));
    QFont buttonFont(QStringLiteral("나눔고딕"), 12);
    buttonFont.setBold(true);
    CMD[0]->setFont(buttonFont);
    QObject::connect(CMD[0], &PanelButton::clicked, this, [this] { CMD_Click(0); });

    picWait = new WaitPicture(this);
    EnterMovesFocus(*this);
}

void frmB좌석설정_순서변경::Form_Load()
{
    resize(kWidth, kHeight);
    if (QWidget* main = FindForm(QStringLiteral("frmMainMDI"))) {
        const QRect outer = main->frameGeometry();
        // Centred on the main window's frame and moved 10 pixels down: a 1280×800 frame at (0, 0)
        // puts this 680×600 window at (300, 110).
        move(outer.left() + (outer.width() - width()) / 2, outer.top() + (outer.height() - height()) / 2 + 10);
    }
    FormRound(*this, 11);
    Func_ReadSkin();
    lblTitle->setText(QStringLiteral("좌석설정 순서변경"));
    GiveSwappingLook(*CMD[0], QColor(0, 141, 238));
}

bool frmB좌석설정_순서변경::Func_ReadSkin()
{
    const QString background = gSkinPath + "/0411a.gif";
    if (QFileInfo(background).isFile())
        m_background->setPixmap(QPixmap(background));
    picWait->loadPicture(gSkinPath);
    picWait->centre();
    setUpGrid();
    return true;
}

void frmB좌석설정_순서변경::setUpGrid()
{
    SpreadGrid& grid = *SPR[0];
    LayOutListGrid(grid, {3, GridModel::ModeNormal, 2, 30, 25, 10, 10});
    // Row -1 with column 1 hides the whole record-number column. Its text is still the key that
    // Save_순서 sends.
    grid.SetRow(-1);
    grid.SetCol(1);
    grid.SetColHidden(true);
    const std::array<QString, 4> headers{"NO", "AN", "좌석", "순서"};
    const std::array<int, 4> widths{25, 50, 295, 60};
    for (int col = 0; col <= 3; ++col) {
        grid.SetText(col, 0, headers[col]);
        grid.SetColWidth(col, widths[col] * gTwipsX);
    }
    SpreadSetCellType(&grid, 1, 4, QString());
    SpreadSetCellType(&grid, 2, 4, QString());
    SpreadSetCellType(&grid, 3, 7, QString());
    스프레드_색상초기화7(&grid);
    SetHeaderRowOwnerDrawn(grid, grid.MaxCols());
    grid.SetCol(2);
}

void frmB좌석설정_순서변경::Form_Activate()
{
    // Only the activation after an opener sets m_FirstActivated loads the list; later activations
    // only trace.
    if (!m_FirstActivated) {
        Trace(FormName(), QStringLiteral("Form_Activate"), QStringLiteral("Quit"));
        return;
    }
    Trace(FormName(), QStringLiteral("Form_Activate"), QStringLiteral("Enter"));
    m_FirstActivated = false;
    QPointer<frmB좌석설정_순서변경> self(this);
    // The load can outlast the window, so nothing below runs once it is gone.
    Load_좌석설정();
    if (!self)
        return;
    // The cursor starts in the first row's order cell, ready for typing.
    SPR[0]->SetActiveCell(3, 1);
    SPR[0]->setFocus();
    picWait->hide();
}

void frmB좌석설정_순서변경::lblTerminate_Click()
{
    UnloadForm(FormName());
}

void frmB좌석설정_순서변경::closeEvent(QCloseEvent* event)
{
    event->ignore();
    lblTerminate_Click();
}

// Sorts the rows by the numbers typed (rows move whole, hidden ones keep their flag) and stores
// their positions; the window closes only when the backend stored them. After a load that failed
// (and was told) nothing is stored: the order would cover tables the backend never sent; after one
// that brought no table there is no order to store.
void frmB좌석설정_순서변경::CMD_Click(int index)
{
    if (index != 0)
        return;
    ButtonGuard guard(CMD[index], QStringLiteral("CMD"), index);
    if (!guard.passed())
        return;
    // Checked before CommitEditing, so nothing is touched when there is nothing to store.
    if (!m_loaded || SPR[0]->MaxRows() == 0)
        return;
    // Commits a number still being typed, so the checks and the sort read it.
    SPR[0]->CommitEditing();
    QPointer<frmB좌석설정_순서변경> self(this);
    if (!ordersReadable() || !leftOutAgreed() || !self)
        return;
    SpreadGrid& grid = *SPR[0];
    // The sort uses column 3, the order numbers. With kHiddenOffset, hidden tables end up after
    // the active ones, and every row keeps its hidden flag.
    grid.SetSortKey(1, 3);
    grid.SetSortKeyOrder(1, 1);
    grid.Sort(-1, -1, -1, -1, 0);
    // Cleared first, so that only this save's success can close the window.
    m_Saved = false;
    Save_순서();
    if (!self || !m_Saved)
        return;
    // The guard is released just before the window unloads on success. On every earlier return it
    // is still held when the function ends.
    guard.release();
    UnloadForm(FormName());
}

// A save is refused, with a message naming the table, while an order cell does not read as a
// whole number; nothing is sent then and the cursor stands in that cell.
bool frmB좌석설정_순서변경::ordersReadable()
{
    SpreadGrid& grid = *SPR[0];
    // Hidden rows are checked too. Their numbers stay whole: the third table, hidden, holds
    // 1000000002.
    for (int row = 1; row <= grid.MaxRows(); ++row) {
        if (IsWholeNumberText(grid.GetText(3, row)))
            continue;
        QPointer<frmB좌석설정_순서변경> self(this);
        MsgBox("순서 칸에 숫자를 입력하세요! (" + grid.GetText(2, row) + ")", MsgStyle::OkOnly + MsgStyle::Exclamation);
        // The message box can end the window, so the cursor is placed only if it still exists.
        if (self)
            SPR[0]->SetActiveCell(3, row);
        return false;
    }
    return true;
}

// An order stored over a list the load left tables out of covers only the tables listed: staff
// agree first.
bool frmB좌석설정_순서변경::leftOutAgreed()
{
    if (m_leftOut == 0)
        return true;
    // With 2 tables left out and 10 rows, the question names 2 unread tables and an order of 10
    // tables.
    return StoreBackAgreed(QStringLiteral("불러온 좌석 목록 응답에서 좌석 %1개를 읽지 못했습니다").arg(m_leftOut), m_loadAnswer,
                           QStringLiteral("지금 순서(좌석 %1개)로").arg(SPR[0]->MaxRows()));
}

void frmB좌석설정_순서변경::SPR_DrawItem(int index, int col, int row, QPainter& dc, int x, int y, int x2, int y2)
{
    DrawHeaderCell(*SPR[index], col, row, dc, x, y, x2, y2, kHeaderBack);
}

void frmB좌석설정_순서변경::Load_좌석설정()
{
    SpreadGrid& grid = *SPR[0];
    const auto list = RequestTableListFor(*this, grid, *picWait);
    if (!list)
        return;
    // The load state is kept before the failure check, so CMD_Click refuses to store after a
    // failed load.
    m_loaded = list->loaded;
    m_leftOut = list->leftOut;
    m_loadAnswer = list->answer;
    if (!m_loaded) {
        // RequestTableListFor left drawing off, so it is turned back on here over the rows that
        // were kept.
        grid.SetReDraw(true);
        TellTableListNotLoaded();
        return;
    }
    const QList<TableRecord>& tables = list->tables;
    grid.SetMaxRows(int(tables.size()));
    for (int row = 1; row <= tables.size(); ++row) {
        const TableRecord& table = tables[row - 1];
        grid.SetText(1, row, table.nums);
        grid.SetText(2, row, DisplayName(table));
        // The fifth table, active, gets 5. The third table, hidden, gets 3 + 999999999 =
        // 1000000002.
        grid.SetText(3, row, QString::number(table.isActive() ? row : row + kHiddenOffset));
        if (!table.isActive()) {
            // The row is made current first, because SetRowHidden acts on the current row.
            grid.SetRow(row);
            grid.SetRowHidden(true);
        }
    }
    grid.SetReDraw(true);
}

void frmB좌석설정_순서변경::Save_순서()
{
    const SpreadGrid& grid = *SPR[0];
    QString order;
    // Rows holding numbers 12 and 7 give "num[12]num sort[1]sort num[7]num sort[2]sort ".
    // Positions follow the sorted order, and hidden rows are included.
    for (int row = 1; row <= grid.MaxRows(); ++row)
        order += "num[" + grid.GetText(1, row) + "]num sort[" + QString::number(row) + "]sort ";
    QPointer<frmB좌석설정_순서변경> self(this);
    const QString answer = BackendRequest(QStringLiteral("Save_순서() ... "), QStringLiteral("/program/tableqrtablesortedit.php"))
                               .withSuffix(QStringLiteral("_WinHttp_3"))
                               .add(QStringLiteral("sort"), order)
                               .send();
    // The request can outlast the window; then there is no flag left to set.
    if (!self)
        return;
    // Only a success answer sets m_Saved. Otherwise staff see the failure and the window stays
    // open with its sorted rows.
    if (IsSuccessAnswer(answer))
        m_Saved = true;
    else
        MsgBox(QStringLiteral("수정에 실패했습니다!"), MsgStyle::OkOnly);
}
