#include "server/held_call_lines.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTime>

#include <cmath>
#include <limits>

namespace {

const QStringList kKinds{QStringLiteral("call"), QStringLiteral("status"), QStringLiteral("busy")};

// The text of the field; false when it is missing or no text.
bool textOf(const QJsonObject& object, const QString& name, QString& text)
{
    const QJsonValue value = object.value(name);
    text = value.toString();
    return value.isString();
}

// The whole number of the field; false when it is missing, no number or not whole.
template <typename Number>
bool numberOf(const QJsonObject& object, const QString& name, Number& number)
{
    const QJsonValue value = object.value(name);
    const double read = value.toDouble();
    if (!value.isDouble() || std::trunc(read) != read || read < double(std::numeric_limits<Number>::min())
        || read >= double(std::numeric_limits<Number>::max()) + 1.0)
        return false;
    number = Number(read);
    return true;
}

const QString kDayFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

// The text is a date (QDate) or a time of day (QTime) exactly as the format writes it.
template <typename Value>
bool isWritten(const QString& text, const QString& format)
{
    const Value value = Value::fromString(text, format);
    return value.isValid() && value.toString(format) == text;
}

// "yyyy-MM-dd HH:mm:ss", read as a date and a time of day (a local time that a clock change skips
// is still a moment the log was written with).
bool isMoment(const QString& text)
{
    return text.size() == 19 && text[10] == u' ' && isWritten<QDate>(text.left(10), kDayFormat)
           && isWritten<QTime>(text.mid(11), kTimeFormat);
}

// The call's values; false when one is missing or not of its type, or the day, time or moment is
// not as the log writes them.
bool callOf(const QJsonObject& object, CallLogRow& call)
{
    const bool day = textOf(object, QStringLiteral("rDate"), call.day) && isWritten<QDate>(call.day, kDayFormat);
    const bool time = textOf(object, QStringLiteral("rTime"), call.time) && isWritten<QTime>(call.time, kTimeFormat);
    const bool moment = textOf(object, QStringLiteral("time_modified"), call.modified) && isMoment(call.modified);
    const bool ch = numberOf(object, QStringLiteral("ch"), call.ch);
    const bool tel = textOf(object, QStringLiteral("Tel"), call.tel);
    const bool seqNo = textOf(object, QStringLiteral("SeqNO"), call.seqNo);
    const bool kind = numberOf(object, QStringLiteral("cid_kind"), call.kind);
    const bool status = textOf(object, QStringLiteral("Status"), call.status);
    return day && time && moment && ch && tel && seqNo && kind && status;
}

// The write of the line; false when the line lacks a value its write needs. Every line carries the
// call's values; a status and a busy mark need only their own.
bool writeOf(const QByteArray& line, CallLogWrite& write)
{
    const QJsonObject object = QJsonDocument::fromJson(line).object();
    const qsizetype kind = kKinds.indexOf(object.value(QStringLiteral("write")).toString());
    if (kind < 0)
        return false;
    write.kind = CallLogWrite::Kind(kind);
    CallLogRow& call = write.call;
    const bool whole = callOf(object, call);
    switch (write.kind) {
    case CallLogWrite::NewCall:
        return whole;
    case CallLogWrite::Status:
        return textOf(object, QStringLiteral("SeqNO"), call.seqNo) && textOf(object, QStringLiteral("Status"), call.status);
    case CallLogWrite::BusyMark:
        return numberOf(object, QStringLiteral("cid_id"), call.id);
    }
    return false;
}

} // namespace

QByteArray HeldCallLine(const CallLogWrite& write)
{
    const CallLogRow& call = write.call;
    const QJsonObject object{
        {QStringLiteral("write"), kKinds[write.kind]},
        {QStringLiteral("cid_id"), write.kind == CallLogWrite::NewCall ? 0 : call.id},
        {QStringLiteral("rDate"), call.day},
        {QStringLiteral("rTime"), call.time},
        {QStringLiteral("time_modified"), call.modified},
        {QStringLiteral("ch"), call.ch},
        {QStringLiteral("Tel"), call.tel},
        {QStringLiteral("SeqNO"), call.seqNo},
        {QStringLiteral("cid_kind"), call.kind},
        {QStringLiteral("Status"), call.status},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + "\n";
}

HeldCallLines ReadHeldCallLines(const QByteArray& text)
{
    HeldCallLines lines;
    for (const QByteArray& line : text.split('\n')) {
        CallLogWrite write;
        if (writeOf(line.trimmed(), write))
            lines.writes.append(write);
        else if (!line.trimmed().isEmpty())
            lines.unread.append(line);
    }
    return lines;
}
