#pragma once

#include "core/list_answer_check.h"
#include "core/win_http.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// The shape of a whole answer of one read of the backend, and the judgement of an answer by it.
// A cut is told by the shape alone: a field left open, a last text that closes nothing, a last
// record short of its trailing fields, a field the kind always carries (its fixed last field)
// missing. A field missing from the middle of an answer that ends whole is a field the backend
// does not hold, never a cut. White space alone, a byte-order mark included, is an empty answer.
struct AnswerShape
{
    enum class Kind { List, Record };
    Kind kind = Kind::Record;
    ListShape list{};          // a list: what makes it one (core/list_answer_check.h)
    QStringList required{};    // a record: the fields a whole one always carries
    QStringList known{};       // a record: the fields of its kind; a whole one carries at least one
    bool noFieldIsEmpty = false; // an answer without any field or record (and no error page) reads as
                                 // an empty answer: nothing stored, nobody found
    QList<QPair<QString, QString>> oddClosers{}; // fields that close under another name
                                                 // ("zzim_oz[" … "]requestoz")
};

AnswerShape ListAnswer(const ListShape& list, bool noFieldIsEmpty = false);
AnswerShape RecordAnswer(const QStringList& required, const QStringList& known = {}, bool noFieldIsEmpty = false);

// The judgement of one answer: its text when it is whole (an empty text when it reads as empty),
// otherwise no text and the fault. White space alone is empty for a list without a head of its own
// and for a kind that reads an answer without fields so; it lacks the head a list always carries.
struct ReadAnswer
{
    std::optional<QString> text;
    AnswerFault fault = AnswerFault::None;
    int status = 0;

    explicit operator bool() const { return text.has_value(); }
    const QString& operator*() const { return *text; }
    const QString* operator->() const { return &*text; }
    // Why the read failed, as the main log names it.
    QString reason() const;
};

ReadAnswer JudgeAnswer(const QString& answer, HttpOutcome outcome, int status, const AnswerShape& shape);

// An error that a script or server writes in place of its answer: an HTML page, a script error, a
// bare "ERROR".
bool IsErrorPage(QStringView answer);

// The fields named that a whole answer does not carry, in their order.
QStringList MissingFields(QStringView answer, const QStringList& names);
