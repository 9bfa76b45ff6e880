/*
 * Composes statement texts and runs them: display renders a JetSql for the logs, JetQuoted and
 * JetInsertSql build quoted names and INSERT texts, and JetRun prepares, binds by position and
 * executes.
 */
#include "core/jet_sql.h"

#include <QSqlQuery>

namespace {

QString literal(const QVariant& value)
{
    // This is checked before the type, so a null of any type shows as Null.
    if (value.isNull())
        return QStringLiteral("Null");
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toString();
    case QMetaType::QDate:
        return "#" + value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + "#";
    default:
        // Anything else is quoted as text with each single quote doubled, so it's shows as
        // 'it''s'.
        return "'" + value.toString().replace("'", "''") + "'";
    }
}

} // namespace

QString JetSql::display() const
{
    QString shown;
    shown.reserve(text.size());
    qsizetype next = 0;
    for (const QChar c : text) {
        // A ? past the last parameter is kept as it is.
        if (c == u'?' && next < params.size())
            shown += literal(params.at(next++));
        else
            shown += c;
    }
    return shown;
}

QString JetQuoted(const QString& name)
{
    return "\"" + QString(name).replace("\"", "\"\"") + "\"";
}

QString JetInsertSql(const QString& table, const QStringList& names)
{
    if (names.isEmpty())
        return "INSERT INTO " + JetQuoted(table) + " DEFAULT VALUES";
    QStringList quoted;
    for (const QString& name : names)
        quoted.append(JetQuoted(name));
    return "INSERT INTO " + JetQuoted(table) + " (" + quoted.join(", ") + ") VALUES ("
        + QString("?, ").repeated(names.size()).chopped(2) + ")";
}

bool JetRun(QSqlQuery& query, const JetSql& sql)
{
    if (!query.prepare(sql.text))
        return false;
    for (const QVariant& value : sql.params)
        query.addBindValue(value);
    return query.exec();
}
