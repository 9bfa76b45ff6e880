/*
 * Keeps an index from a call's values, joined into one key, to the ascending numbers of the cid
 * rows that hold them, plus each row's status. find reads a day once through readDay and then
 * answers from the index. written and statusSet keep the index in step with rows changed
 * afterwards. written adds nothing for a day that find has not read yet.
 */
#include "server/logged_calls.h"

#include "core/jet_database.h"
#include "core/jet_sql.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

// Separates the values of a key, so that e.g. the numbers "12" and "3" give a key other than "1"
// and "23".
constexpr QChar kSeparator(0x1f);

} // namespace

LoggedCalls::LoggedCalls(JetDatabase& db)
    : m_db(db)
    , m_sizes(db)
{
}

QString LoggedCalls::keyOf(const CallLogRow& call)
{
    // Number, identifier and status are cut to their stored sizes, so a longer value still matches
    // its stored row. The order must be the one readDay joins.
    return QStringList{call.day, call.time, call.modified, QString::number(call.ch),
                       m_sizes.stored(QStringLiteral("Tel"), call.tel), m_sizes.stored(QStringLiteral("SeqNO"), call.seqNo),
                       QString::number(call.kind)}
        .join(kSeparator);
}

QString LoggedCalls::storedStatus(const QString& status)
{
    return m_sizes.stored(QStringLiteral("Status"), status);
}

void LoggedCalls::add(const QString& key, qint64 id, const QString& status)
{
    QList<qint64>& ids = m_rows[key];
    // lower_bound keeps the list ascending, so first() in find is the lowest row number.
    ids.insert(std::lower_bound(ids.begin(), ids.end(), id), id);
    m_statuses.insert(id, status);
}

// A value missing from a row (NULL) matches no call, as in a comparison of SQL.
bool LoggedCalls::readDay(const QString& day, JetError& failure)
{
    QSqlQuery query(m_db.sql());
    query.setForwardOnly(true);
    const JetSql sql(QStringLiteral("SELECT cid_id, rTime, time_modified, ch, Tel, SeqNO, cid_kind, IFNULL(Status, '') FROM cid "
                                    "WHERE rDate = ? AND rTime IS NOT NULL AND time_modified IS NOT NULL AND ch IS NOT NULL "
                                    "AND Tel IS NOT NULL AND SeqNO IS NOT NULL AND cid_kind IS NOT NULL"),
                     {day});
    if (!JetRun(query, sql)) {
        failure = JetErrorOf(query.lastError());
        return false;
    }
    while (query.next())
        add(QStringList{day, query.value(1).toString(), query.value(2).toString(),
                        QString::number(query.value(3).toLongLong()), query.value(4).toString(), query.value(5).toString(),
                        QString::number(query.value(6).toLongLong())}
                .join(kSeparator),
            query.value(0).toLongLong(), query.value(7).toString());
    m_days.insert(day);
    return true;
}

bool LoggedCalls::find(const CallLogRow& call, std::optional<LoggedCall>& row, JetError& failure)
{
    row.reset();
    if (!m_days.contains(call.day) && !readDay(call.day, failure))
        return false;
    const auto rows = m_rows.constFind(keyOf(call));
    if (rows != m_rows.constEnd() && !rows->isEmpty())
        row = LoggedCall{rows->first(), m_statuses.value(rows->first())};
    return true;
}

void LoggedCalls::written(const CallLogRow& call, qint64 id)
{
    if (m_days.contains(call.day))
        add(keyOf(call), id, storedStatus(call.status));
}

void LoggedCalls::statusSet(qint64 id, const QString& status)
{
    if (const auto known = m_statuses.find(id); known != m_statuses.end())
        *known = status;
}
