/*
 * Holds the statements the call log's writer runs on table cid, and the entry points for a new
 * call and a status word. RecordCall and SetCallStatus never open the database: each hands a
 * CallLogWrite to WriteToCallLog, which queues it and writes what the log takes. Texts are cut to
 * their declared field sizes through CallLogFieldSizes, which reads each size once per instance. A
 * new call is put on the busy watch whether its row was written or held.
 */
#include "server/call_log.h"

#include "core/jet_database.h"
#include "core/jet_schema.h"
#include "core/jet_sql.h"
#include "platform/clock.h"
#include "platform/program_folder.h"
#include "server/call_backlog.h"
#include "server/call_busy_rule.h"
#include "server/call_log_day.h"

#include <QSqlQuery>

namespace {

const QString kTable = QStringLiteral("cid");

// failure is filled only when the statement fails, from the query's last error.
bool run(QSqlQuery& query, const JetSql& sql, JetError& failure)
{
    if (JetRun(query, sql))
        return true;
    failure = JetErrorOf(query.lastError());
    return false;
}

CallLogRow callOf(const QDate& day, qint32 ch, const QString& tel, const QString& seqNo, qint32 kind)
{
    // Time and modified come from one reading of the clock, so they agree; the day is the caller's
    // date.
    const QDateTime now = CurrentClock().now();
    CallLogRow call;
    call.day = day.toString(QStringLiteral("yyyy-MM-dd"));
    call.time = now.toString(QStringLiteral("HH:mm:ss"));
    call.modified = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    call.ch = ch;
    call.tel = tel;
    call.seqNo = seqNo;
    call.kind = kind;
    return call;
}

// A status counts as absent when it is NULL or an empty text, so either kind of row can still take
// a word.
const QString kNoStatus = QStringLiteral("(Status IS NULL OR Status = '')");

} // namespace

QString CallLogPath()
{
    return AppFile(QStringLiteral("VmrCID.mdb"));
}

CallLogFieldSizes::CallLogFieldSizes(JetDatabase& db)
    : m_db(db)
{
}

QString CallLogFieldSizes::stored(const QString& field, const QString& text)
{
    // A size is looked up once per field and kept, also when there is none (nullopt), in which
    // case the text is stored whole.
    auto size = m_sizes.constFind(field);
    if (size == m_sizes.constEnd())
        size = m_sizes.insert(field, JetFieldSize(m_db, kTable, field));
    // With Tel declared as 20, a 25-character number is stored as its first 20 characters.
    return *size && text.size() > **size ? text.left(**size) : text;
}

bool InsertCallRow(JetDatabase& db, const CallLogRow& call, qint64& id, JetError& failure)
{
    QSqlQuery query(db.sql());
    CallLogFieldSizes sizes(db);
    // S_ID is always 0, and an empty status is stored as NULL, not as an empty text.
    const JetSql sql(QStringLiteral("INSERT INTO cid (time_modified, rDate, rTime, ch, Tel, S_ID, SeqNO, cid_kind, Status) "
                                    "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?)"),
                     {call.modified, call.day, call.time, call.ch, sizes.stored(QStringLiteral("Tel"), call.tel),
                      sizes.stored(QStringLiteral("SeqNO"), call.seqNo), call.kind,
                      call.status.isEmpty() ? QVariant() : QVariant(sizes.stored(QStringLiteral("Status"), call.status))});
    if (!run(query, sql, failure))
        return false;
    id = query.lastInsertId().toLongLong();
    return true;
}

bool UpdateCallStatus(JetDatabase& db, const QString& seqNo, const QString& word,
                      std::optional<CallLogRow>& changed, JetError& failure)
{
    changed.reset();
    QSqlQuery query(db.sql());
    CallLogFieldSizes sizes(db);
    // The identifier is cut as the insert cuts it, so a long one still matches the row that stored
    // its cut form.
    const JetSql newest(QStringLiteral("SELECT * FROM cid WHERE SeqNO = ? ORDER BY cid_id DESC LIMIT 1"),
                        {sizes.stored(QStringLiteral("SeqNO"), seqNo)});
    if (!run(query, newest, failure))
        return false;
    // No row with the identifier is no failure: true with changed left empty.
    if (!query.next())
        return true;
    CallLogRow call = CallLogRowOf(query);
    // Releases the select's result before the same query object runs the update.
    query.finish();
    // Only the newest row counts: when it has a status, nothing changes, even if an older row with
    // the identifier has none.
    if (!call.status.isEmpty())
        return true;
    const QString stored = sizes.stored(QStringLiteral("Status"), word);
    // The update repeats the no-status condition, so a row that got a status after the select is
    // left as it is; numRowsAffected tells whether it changed.
    if (!run(query, JetSql("UPDATE cid SET Status = ? WHERE cid_id = ? AND " + kNoStatus, {stored, call.id}), failure))
        return false;
    if (query.numRowsAffected() > 0) {
        call.status = stored;
        changed = call;
    }
    return true;
}

bool SetCallRowStatus(JetDatabase& db, qint64 id, const QString& word, bool& changed, JetError& failure)
{
    QSqlQuery query(db.sql());
    // The word is used as given, not cut to the field's size here.
    if (!run(query, JetSql("UPDATE cid SET Status = ? WHERE cid_id = ? AND " + kNoStatus, {word, id}), failure))
        return false;
    changed = query.numRowsAffected() > 0;
    return true;
}

RecordedCall RecordCall(const QDate& day, qint32 ch, const QString& tel, const QString& seqNo, qint32 kind)
{
    const CallLogWritten written = WriteToCallLog({CallLogWrite::NewCall, callOf(day, ch, tel, seqNo, kind)});
    // A NewCall outcome always carries the call. written is true only for Written, so a held call
    // counts as not written.
    RecordedCall recorded{*written.call, written.outcome == CallLogWritten::Written, written.heldWritten};
    // A held call is watched under its provisional number until RenumberWatchedCall moves it.
    WatchForBusy(recorded.row);
    return recorded;
}

CallStatusResult SetCallStatus(const QString& seqNo, const QString& word)
{
    std::optional<CallLogRow> changed;
    // A held call with the identifier takes the word in memory and the log is not searched;
    // nothing is written, so heldWritten is 0.
    if (SetHeldCallStatus(seqNo, word, changed))
        return {CallStatusResult::Done, 0, QString(), changed, 0};
    CallLogRow status;
    status.seqNo = seqNo;
    status.status = word;
    const CallLogWritten written = WriteToCallLog({CallLogWrite::Status, status});
    // Only a refused write is Failed. A held status is Done with no changed call.
    if (written.outcome == CallLogWritten::Refused)
        return {CallStatusResult::Failed, written.failure.number, written.failure.description, std::nullopt,
                written.heldWritten};
    return {CallStatusResult::Done, 0, QString(), written.call, written.heldWritten};
}
