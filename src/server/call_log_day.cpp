/*
 * Reads one day's calls from the call log as CallLogRow values and fills a grid with them. Each
 * read opens the file and runs the day's query, newest number first, converting every record
 * through rowOf into fixed date and time texts. Then it applies the busy rule: due calls are
 * marked through MarkCallsBusy and the rest are put on the watch. The day's held calls are put
 * above the rows read, so the list shows them even when the read fails. ReadCallLogDay logs a
 * failed open for the given window and procedure; ReadCallLogDayOnce tries each step once and logs
 * nothing.
 */
#include "server/call_log_day.h"

#include "core/converters.h"
#include "core/jet_failure_log.h"
#include "core/jet_recordset.h"
#include "core/jet_sql.h"
#include "core/phone.h"
#include "platform/grid_model.h"
#include "platform/clock.h"
#include "server/call_backlog.h"
#include "server/call_busy_rule.h"
#include "server/call_log.h"

#include <QDateTime>
#include <QSet>
#include <QSqlQuery>

#include <functional>

namespace {

QDateTime readMoment(const QVariant& value)
{
    // The engine may give a real date-time or a text; both come out as a QDateTime.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    const QString text = value.toString();
    // The text with seconds is tried first; one with only minutes falls back to the 16-character
    // form; anything else gives an invalid moment.
    QDateTime moment = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid())
        moment = QDateTime::fromString(text.left(16), QStringLiteral("yyyy-MM-dd HH:mm"));
    return moment;
}

QString readTime(const QVariant& value)
{
    const QString text = value.toString();
    // A 5-character "09:15" becomes "09:15:00", a longer text is cut to 8 characters, and a text
    // that still does not parse is kept as read.
    const QTime time = QTime::fromString(text.size() == 5 ? text + ":00" : text.left(8), QStringLiteral("HH:mm:ss"));
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : text;
}

} // namespace

namespace {

// Taking a field getter lets record sets and queries share one conversion.
CallLogRow rowOf(const std::function<QVariant(const QString&)>& field)
{
    CallLogRow row;
    row.id = field(QStringLiteral("cid_id")).toLongLong();
    row.kind = ToLong(field(QStringLiteral("cid_kind")));
    row.ch = ToLong(field(QStringLiteral("ch")));
    row.day = field(QStringLiteral("rDate")).toString();
    row.status = field(QStringLiteral("Status")).toString();
    row.tel = field(QStringLiteral("Tel")).toString();
    row.seqNo = field(QStringLiteral("SeqNO")).toString();
    row.time = readTime(field(QStringLiteral("rTime")));
    const QDateTime modified = readMoment(field(QStringLiteral("time_modified")));
    // An invalid moment becomes an empty text, which the busy rule never counts due.
    row.modified = modified.isValid() ? modified.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
    return row;
}

} // namespace

CallLogRow CallLogRowOf(const JetRecordset& rs)
{
    return rowOf([&rs](const QString& name) { return rs.Field(name); });
}

CallLogRow CallLogRowOf(const QSqlQuery& query)
{
    return rowOf([&query](const QString& name) { return query.value(name); });
}

namespace {

void appendRows(JetRecordset& rs, QList<CallLogRow>& rows)
{
    for (rs.MoveFirst(); !rs.AtEnd(); rs.MoveNext())
        rows.append(CallLogRowOf(rs));
}

// The rows of the query, in its order; false (with the window's log line) when the file or the
// query cannot be opened.
bool readRows(const JetSql& sql, QList<CallLogRow>& rows, const QString& window, const QString& procedure)
{
    // Cleared first, so a failed read leaves no rows, which withHeldCalls relies on.
    rows.clear();
    const QString path = CallLogPath();
    JetDbPtr db;
    if (!JetOpenDB(db, path)) {
        LogDbOpenError(window, procedure, path);
        return false;
    }
    JetRsPtr rs;
    if (!JetOpenRST(*db, rs, sql, dbOpenDynaset)) {
        LogRsOpenError(window, procedure, sql.display());
        return false;
    }
    appendRows(*rs, rows);
    return true;
}

// The rows of the query, in its order, with one try of each step; false when a step fails.
bool readRowsOnce(const JetSql& sql, QList<CallLogRow>& rows)
{
    rows.clear();
    JetDbPtr db;
    JetRsPtr rs;
    JetError failure;
    // The record set is not opened when the file cannot be; the failure is not kept.
    if (!JetOpenDBOnce(db, CallLogPath(), failure) || !JetOpenRSTOnce(*db, rs, sql, dbOpenDynaset, failure))
        return false;
    appendRows(*rs, rows);
    return true;
}

// The busy rule on the rows read, the marks saved through the call log's writer; a call not yet
// due is watched.
void applyBusyRule(QList<CallLogRow>& rows)
{
    const QDateTime now = CurrentClock().now();
    QList<CallLogRow> due;
    for (const CallLogRow& row : rows) {
        // Due rows are collected for marking; every other row is offered to the watch, which takes
        // only kind 2 without a status.
        if (IsDueBusy(row, now))
            due.append(row);
        else
            WatchForBusy(row);
    }
    if (due.isEmpty())
        return;
    QSet<qint64> marked;
    // A due row whose mark was refused is not in the set and keeps no status.
    for (const CallLogRow& call : MarkCallsBusy(due))
        marked.insert(call.id);
    // The marked rows show the busy status at once, without another read.
    for (CallLogRow& row : rows)
        if (marked.contains(row.id))
            row.status = kBusyStatus;
}

} // namespace

namespace {

JetSql dayQuery(const QDate& day)
{
    // Newest number first, matching the held calls put on top, which are newest first too.
    return JetSql(QStringLiteral("SELECT * FROM cid WHERE rDate = ? ORDER BY cid_id Desc"), {day});
}

// The rows read (none when the read failed) with the busy rule applied, the day's held calls on top.
bool withHeldCalls(const QDate& day, QList<CallLogRow>& rows, bool read)
{
    // The rule runs on the rows read before the held calls join, so held calls are not marked
    // here.
    applyBusyRule(rows);
    const QList<CallLogRow> held = HeldCallsOfDay(day.toString(QStringLiteral("yyyy-MM-dd")));
    rows = held + rows;
    // The result reports the read alone; held calls are in rows even when it is false.
    return read;
}

} // namespace

bool ReadCallLogDay(const QDate& day, QList<CallLogRow>& rows, const QString& window, const QString& procedure)
{
    // readRows runs as an argument before withHeldCalls, so rows already hold what was read.
    return withHeldCalls(day, rows, readRows(dayQuery(day), rows, window, procedure));
}

bool ReadCallLogDayOnce(const QDate& day, QList<CallLogRow>& rows)
{
    return withHeldCalls(day, rows, readRowsOnce(dayQuery(day), rows));
}

void FillCallLogRow(GridModel& grid, int row, const CallLogRow& call, const CallLogColumns& columns)
{
    grid.SetText(columns.id, row, QString::number(call.id));
    grid.SetText(columns.time, row, call.time);
    grid.SetText(columns.tel, row, FormatPhoneMasked(call.tel, false));
    grid.SetText(columns.status, row, call.status);
    grid.SetText(columns.modified, row, call.modified);
}

void FillCallLogRows(GridModel& grid, const QList<CallLogRow>& calls, const CallLogColumns& columns)
{
    // Grid rows start at 1: row r shows calls[r - 1].
    grid.SetMaxRows(int(calls.size()));
    for (int r = 1; r <= calls.size(); ++r)
        FillCallLogRow(grid, r, calls[r - 1], columns);
}
