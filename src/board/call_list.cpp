#include "board/board_window.h"

#include "platform/clock.h"
#include "server/call_backlog.h"
#include "server/call_log_day.h"

#include <QHash>
#include <QPointer>

// The call list: the calls of a day from the local call log, newest first.

namespace {

constexpr int kIdColumn = 1;
const CallLogColumns kColumns{kIdColumn, 2, 3, 4, 5};

void markChosen(SpreadGrid& grid, int row)
{
    grid.SetText(6, row, QStringLiteral("→"));
}

void makeFirstRowActive(SpreadGrid& grid)
{
    if (grid.MaxRows() > 0) {
        grid.SetRow(1);
        grid.SetActiveCell(3, 1);
    }
}

// The list row of a record number, 0 when the list has none. A written call newer than the first
// row's is not looked for.
int rowOfCall(const SpreadGrid& grid, qint64 callId)
{
    if (grid.MaxRows() == 0 || (callId > 0 && callId > grid.GetText(kIdColumn, 1).toLongLong()))
        return 0;
    const QString id = QString::number(callId);
    for (int r = 1; r <= grid.MaxRows(); ++r)
        if (grid.GetText(kIdColumn, r) == id)
            return r;
    return 0;
}

// Makes room for count new rows on top, the others moved down.
void insertRowsOnTop(SpreadGrid& grid, int count)
{
    const int shown = grid.MaxRows();
    grid.SetMaxRows(shown + count);
    for (int r = shown; r >= 1; --r)
        grid.SwapRows(r, r, r + count);
}

// The held calls (newest first) on top of the rows shown; a held call shown already is filled in
// again where it stands.
void addHeldCalls(SpreadGrid& grid, const QList<CallLogRow>& held)
{
    QHash<QString, int> shown;
    for (int r = 1; r <= grid.MaxRows(); ++r)
        shown.insert(grid.GetText(kIdColumn, r), r);
    QList<CallLogRow> fresh;
    for (const CallLogRow& call : held)
        if (!shown.contains(QString::number(call.id)))
            fresh.append(call);
    insertRowsOnTop(grid, int(fresh.size()));
    for (int r = 1; r <= fresh.size(); ++r) {
        FillCallLogRow(grid, r, fresh[r - 1], kColumns);
        markChosen(grid, r);
    }
    for (const CallLogRow& call : held)
        if (const auto row = shown.constFind(QString::number(call.id)); row != shown.constEnd())
            FillCallLogRow(grid, *row + int(fresh.size()), call, kColumns);
}

} // namespace

// The day is read before the list is touched: a read that waits keeps the rows on screen meanwhile,
// and a read that fails keeps them, with the held calls added, until the call log answers.
bool frmB예약관리::Load_CID(const QDate& mDate, bool)
{
    QPointer<frmB예약관리> self(this);
    QList<CallLogRow> calls;
    const bool read = ReadCallLogDay(mDate, calls, FormName(), QStringLiteral("Load_CID"));
    if (!self)
        return read;
    if (read)
        showCallList(mDate, calls);
    else
        keepCallList(mDate, calls);
    picWait->hide();
    return read;
}

void frmB예약관리::showCallList(const QDate& day, const QList<CallLogRow>& calls)
{
    SpreadGrid& grid = *SPR[1];
    grid.SetReDraw(false);
    FillCallLogRows(grid, calls, kColumns);
    for (int r = 1; r <= grid.MaxRows(); ++r)
        markChosen(grid, r);
    makeFirstRowActive(grid);
    grid.SetReDraw(true);
    m_callListDay = day;
    m_unreadCallDay = QDate();
}

// The list keeps its day and its rows; the day is read again at the next ring or from the call
// log's retry.
void frmB예약관리::keepCallList(const QDate& day, const QList<CallLogRow>& held)
{
    SpreadGrid& grid = *SPR[1];
    grid.SetReDraw(false);
    addHeldCalls(grid, held);
    makeFirstRowActive(grid);
    grid.SetReDraw(true);
    m_unreadCallDay = day;
    RetryCallLogLater();
}

bool frmB예약관리::ReadCallListAgain()
{
    if (!m_unreadCallDay.isValid())
        return true;
    QList<CallLogRow> calls;
    if (!ReadCallLogDayOnce(m_unreadCallDay, calls))
        return false;
    showCallList(m_unreadCallDay, calls);
    return true;
}

// The panel holds today's calls, whatever day the board shows. A list of another day is loaded
// with today's, unless today's read has failed already: the call then joins the rows kept.
void frmB예약관리::ShowCall(const CallLogRow& call)
{
    const QDate today = CurrentClock().now().date();
    if (holdsAnotherDaysCalls(today)) {
        QPointer<frmB예약관리> self(this);
        if (Load_CID(today, false) || !self)
            return;
    }
    if (call.day != today.toString(QStringLiteral("yyyy-MM-dd")))
        return;
    SpreadGrid& grid = *SPR[1];
    grid.SetReDraw(false);
    int row = rowOfCall(grid, call.id);
    if (row == 0) {
        insertRowsOnTop(grid, 1);
        row = 1;
        markChosen(grid, row);
    }
    FillCallLogRow(grid, row, call, kColumns);
    makeFirstRowActive(grid);
    grid.SetReDraw(true);
}

void frmB예약관리::ShowTodaysCalls()
{
    Load_CID(CurrentClock().now().date(), false);
}

// The day commands leave the panel on today's calls; it is loaded again only when it holds
// another day's (after midnight).
void frmB예약관리::keepTodaysCalls()
{
    if (holdsAnotherDaysCalls(CurrentClock().now().date()))
        ShowTodaysCalls();
}

// Whether the list shows another day's calls than today's, and today's read has not failed
// already (that one is read again once the call log answers).
bool frmB예약관리::holdsAnotherDaysCalls(const QDate& today) const
{
    return today != m_callListDay && today != m_unreadCallDay;
}
