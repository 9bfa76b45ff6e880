#pragma once

#include "core/jet_attempts.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringView>
#include <QVariantList>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Rows of values in the engine's own terms: whole numbers, and texts already in its encoding (the
// files are UTF-8), a null text as an empty one. Made apart from the statement that writes them, so
// that the rows of a long list are made on several threads at once. The rows share one buffer: with
// the memory of an earlier rebuild given back, each allocation of a row of its own took fresh pages,
// each a fault.
class EngineRows
{
public:
    // Room for that many rows of some values and bytes each.
    void reserve(qsizetype rows, qsizetype values, qsizetype bytes);
    void addNumber(qint64 number) { m_values.push_back({false, number, 0}); }
    void addText(QStringView text);
    // The values added since the last row ended make a row.
    void endRow() { m_ends.push_back(m_values.size()); }

private:
    friend class JetEngineStatement;
    struct Value {
        bool text = false;
        qint64 number = 0;   // a text's start in m_bytes
        qsizetype size = 0;
    };
    std::vector<Value> m_values;
    std::vector<std::size_t> m_ends; // each row's end in m_values
    QByteArray m_bytes;
};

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
    // The same with the values of a row made beforehand (from 0).
    bool run(const EngineRows& rows, qsizetype row, JetError& failure);

private:
    JetError engineError() const;
    bool ready(qsizetype values, JetError& failure) const;
    // Runs the statement with its values bound (bound), and makes it ready for the next run.
    bool step(bool bound, JetError& failure);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    // Why the statement is not ready.
    JetError m_unready;
};
