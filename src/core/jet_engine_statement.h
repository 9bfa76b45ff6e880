#pragma once

#include "core/jet_attempts.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// A statement prepared once on the engine's own handle of an open connection and run many times,
// its values bound straight to the engine: for the writes of many rows (the rebuild of the
// reservation cache adds some hundred thousand), where Qt's binding of each value (a name made and
// looked up for every value of every row) costs more than the engine's own work. Values are bound
// as Qt binds them: no value or a null text as NULL, whole numbers and truth values as integers,
// texts as texts, bytes as bytes, anything else as its text.
class JetEngineStatement
{
public:
    // A connection that is not the engine's, or a statement the engine refuses, leaves it unready
    // (failure says why).
    JetEngineStatement(const QSqlDatabase& db, const QString& text, JetError& failure);
    ~JetEngineStatement();
    JetEngineStatement(const JetEngineStatement&) = delete;
    JetEngineStatement& operator=(const JetEngineStatement&) = delete;

    // Runs the statement with the values in the order of its parameters; false (failure says why)
    // when the engine refuses them.
    bool run(const QVariantList& values, JetError& failure);

private:
    JetError engineError() const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    // Why the statement is not ready.
    JetError m_unready;
};
