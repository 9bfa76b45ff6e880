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

// A row of the call log that holds a call, with its status as stored (empty when it has none).
struct LoggedCall {
    qint64 id = 0;
    QString status;
};

// The calls the call log holds, found by every value a call is written with but its status
// (moment, day, time, line, number, identifier, service) as the log stores them: a call is its
// row whatever status either has, as a status may arrive for the row or for a copy of the call
// kept elsewhere. A day's rows are read once, at the first look-up of a call of that day, and
// follow the rows that the same turn writes or marks afterwards: looking up many calls costs one
// read of each of their days, not one each.
class LoggedCalls
{
public:
    explicit LoggedCalls(JetDatabase& db);
    // The first row that holds the call; nothing when none does. False (with the engine's error)
    // when its day cannot be read.
    bool find(const CallLogRow& call, std::optional<LoggedCall>& row, JetError& failure);
    // A row that this turn wrote for the call.
    void written(const CallLogRow& call, qint64 id);
    // The status word (as stored) that this turn set on a row.
    void statusSet(qint64 id, const QString& status);
    // The status word as the log stores it (cut to its field's size).
    QString storedStatus(const QString& status);

private:
    QString keyOf(const CallLogRow& call);
    bool readDay(const QString& day, JetError& failure);
    void add(const QString& key, qint64 id, const QString& status);

    JetDatabase& m_db;
    CallLogFieldSizes m_sizes;
    QSet<QString> m_days;
    // By the values of a call: the numbers of the rows that hold it, ascending.
    QHash<QString, QList<qint64>> m_rows;
    QHash<qint64, QString> m_statuses;
};
