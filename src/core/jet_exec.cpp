/*
 * Runs an action statement, trying again on a new query until it succeeds or JetAttempts stops
 * retrying the error.
 */
#include "core/jet_exec.h"

#include "core/jet_attempts.h"

#include <QSqlQuery>

bool JetExec(JetDatabase& db, const JetSql& sql, long& rowsAffected, JetError* failure)
{
    JetAttempts attempts("JetExec", sql.display(), 4);
    for (;;) {
        // A new query each pass, so nothing of a failed try carries over.
        QSqlQuery query(db.sql());
        if (JetRun(query, sql)) {
            rowsAffected = query.numRowsAffected();
            return true;
        }
        const JetError error = JetErrorOf(query.lastError());
        if (!attempts.retryAfter(error, 1)) {
            if (failure)
                *failure = error;
            return false;
        }
    }
}
