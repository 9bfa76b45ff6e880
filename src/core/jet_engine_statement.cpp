#include "core/jet_engine_statement.h"

#include <QByteArray>
#include <QSqlDriver>

#include <sqlite3.h>

#include <optional>
#include <vector>

namespace {

// The engine's handle of the connection; none for a connection of another driver or one not open.
sqlite3* engineHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

bool isNullValue(const QVariant& value)
{
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(value.constData())->isNull();
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QTime:
        return !value.toTime().isValid();
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    default:
        return false;
    }
}

// Texts are given to the engine in its own encoding (the files are UTF-8), converted by Qt, which
// converts faster than the engine does; the bytes are kept until the statement has run.
int bindText(sqlite3_stmt* statement, int place, const QString& text, std::vector<QByteArray>& kept)
{
    kept.push_back(text.toUtf8());
    return sqlite3_bind_text(statement, place, kept.back().constData(), int(kept.back().size()), SQLITE_STATIC);
}

// The value bound at the place (from 1) as Qt's driver binds it; the texts and bytes of the values
// stay with the caller until the statement has run.
int bind(sqlite3_stmt* statement, int place, const QVariant& value, std::vector<QByteArray>& kept)
{
    if (isNullValue(value))
        return sqlite3_bind_null(statement, place);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(statement, place, value.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, place, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, place, value.toDouble());
    case QMetaType::QString:
        return bindText(statement, place, *static_cast<const QString*>(value.constData()), kept);
    case QMetaType::QByteArray: {
        const auto* bytes = static_cast<const QByteArray*>(value.constData());
        return sqlite3_bind_blob(statement, place, bytes->constData(), int(bytes->size()), SQLITE_STATIC);
    }
    default:
        return bindText(statement, place, value.toString(), kept);
    }
}

// Writes the text in UTF-8 at out, which has room for three bytes of each of its characters; the
// end of what was written. None where the text holds a surrogate, which Qt's own conversion writes.
std::optional<char*> utf8Of(QStringView text, char* out)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *out++ = char(u);
        } else if (u < 0x800) {
            *out++ = char(0xc0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3f));
        } else if (!QChar::isSurrogate(u)) {
            *out++ = char(0xe0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3f));
            *out++ = char(0x80 | (u & 0x3f));
        } else {
            return std::nullopt;
        }
    }
    return out;
}

} // namespace

JetEngineStatement::JetEngineStatement(const QSqlDatabase& db, const QString& text, JetError& failure)
    : m_db(engineHandle(db))
{
    if (!m_db) {
        m_unready = {-1, QStringLiteral("no database engine handle")};
    } else if (sqlite3_prepare16_v2(m_db, text.utf16(), int(text.size() * sizeof(QChar)), &m_statement, nullptr)
               != SQLITE_OK) {
        m_unready = engineError();
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
    if (!m_statement)
        failure = m_unready;
}

JetEngineStatement::~JetEngineStatement()
{
    sqlite3_finalize(m_statement);
}

JetError JetEngineStatement::engineError() const
{
    return {sqlite3_errcode(m_db) & 0xff, QString::fromUtf8(sqlite3_errmsg(m_db))};
}

bool JetEngineStatement::ready(qsizetype values, JetError& failure) const
{
    if (!m_statement) {
        failure = m_unready;
        return false;
    }
    if (values != sqlite3_bind_parameter_count(m_statement)) {
        failure = {-1, QStringLiteral("parameter count mismatch")};
        return false;
    }
    return true;
}

bool JetEngineStatement::step(bool bound, JetError& failure)
{
    const bool done = bound && sqlite3_step(m_statement) == SQLITE_DONE;
    if (!done)
        failure = engineError();
    // Every parameter is bound again at the next run: the bindings need no clearing.
    sqlite3_reset(m_statement);
    return done;
}

bool JetEngineStatement::run(const QVariantList& values, JetError& failure)
{
    if (!ready(values.size(), failure))
        return false;
    std::vector<QByteArray> kept;
    kept.reserve(values.size());
    bool bound = true;
    for (int i = 0; i < values.size() && bound; ++i)
        bound = bind(m_statement, i + 1, values.at(i), kept) == SQLITE_OK;
    return step(bound, failure);
}

void EngineRows::reserve(qsizetype rows, qsizetype values, qsizetype bytes)
{
    m_ends.reserve(std::size_t(rows));
    m_values.reserve(std::size_t(rows * values));
    m_bytes.reserve(rows * bytes);
}

// Texts are converted straight into the rows' buffer, without a copy of their own.
void EngineRows::addText(QStringView text)
{
    const qsizetype start = m_bytes.size();
    m_bytes.resize(start + 3 * text.size());
    if (const std::optional<char*> end = utf8Of(text, m_bytes.data() + start)) {
        m_bytes.truncate(*end - m_bytes.constData());
    } else {
        m_bytes.truncate(start);
        m_bytes += text.toUtf8();
    }
    m_values.push_back({true, start, m_bytes.size() - start});
}

bool JetEngineStatement::run(const EngineRows& rows, qsizetype row, JetError& failure)
{
    const std::size_t first = row == 0 ? 0 : rows.m_ends[std::size_t(row) - 1];
    const std::size_t end = rows.m_ends[std::size_t(row)];
    if (!ready(qsizetype(end - first), failure))
        return false;
    bool bound = true;
    for (std::size_t i = first; i < end && bound; ++i) {
        const EngineRows::Value& value = rows.m_values[i];
        const int place = int(i - first) + 1;
        // An empty text is still a text (never NULL): the bytes' own end is handed over.
        bound = (value.text ? sqlite3_bind_text(m_statement, place, rows.m_bytes.constData() + value.number,
                                                int(value.size), SQLITE_STATIC)
                            : sqlite3_bind_int64(m_statement, place, value.number))
            == SQLITE_OK;
    }
    return step(bound, failure);
}
