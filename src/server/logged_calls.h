#pragma once

#include "core/jet_attempts.h"
#include "server/call_log.h"
#include "server/call_log_row.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class JetDatabase;

// The calls the call log holds, found by every value a call is written with (moment, day, time,
// line, number, identifier, service, status) as the log stores them. A day's rows are read once, at
// the first look-up of a call of that day, and follow the rows that the same turn writes or marks
// afterwards: looking up many calls costs one read of each of their days, not one each.
class LoggedCalls
{
public:
    explicit LoggedCalls(JetDatabase& db);
    // The number of the first row that holds the call; nothing when none does. False (with the
    // engine's error) when its day cannot be read.
    bool find(const CallLogRow& call, std::optional<qint64>& id, JetError& failure);
    // A row that this turn wrote for the call.
    void written(const CallLogRow& call, qint64 id);
    // The status word (as stored) that this turn set on a row.
    void statusSet(qint64 id, const QString& status);

private:
    QString keyOf(const CallLogRow& call);
    bool readDay(const QString& day, JetError& failure);
    void add(const QString& key, qint64 id);

    JetDatabase& m_db;
    CallLogFieldSizes m_sizes;
    QSet<QString> m_days;
    // By the values of a row: the numbers of the rows that hold them, ascending.
    QHash<QString, QList<qint64>> m_rows;
    QHash<qint64, QString> m_keys;
};
