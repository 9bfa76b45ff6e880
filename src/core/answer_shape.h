#pragma once

#include "core/answer_grammar.h"
#include "core/list_answer_check.h"
#include "core/win_http.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// The shape of a whole answer of one read of the backend, and the judgement of an answer by it.
// A read fails only on what is evident: a failed or short transfer, a status other than 200, an
// error page, a field left open, a last text that closes nothing and is no word the kind allows
// there, a counted list short of its count, a field the program cannot do without missing, and,
// for a kind whose list or text a window stores back whole, an answer that is not blank and carries
// none of the kind's markers. Everything else is read as the kind reads it: fields in any order, a
// record without a field, an answer without the kind's markers as none. White space alone, a
// byte-order mark included, is an empty answer.
struct AnswerShape
{
    enum class Kind { List, Record };
    Kind kind = Kind::Record;
    ListShape list{};          // a list: what makes it one (core/list_answer_check.h)
    QStringList required{};    // a record: the fields the program cannot do without
    QStringList known{};       // a record: the fields of its kind (empty: any field)
    QStringList words{};       // the words the kind's answer may end with ("성공", "완료")
    bool storedBack = false;   // a window stores the list or text back whole: an answer that is not
                               // blank without the kind's markers fails, as a script that stopped
                               // early writes its error there
    QStringList keys{};        // the fields without which a record is left out alone
    QList<QPair<QString, QString>> oddClosers{}; // fields that close under another name
                                                 // ("zzim_oz[" … "]requestoz")
};

AnswerShape ListAnswer(const ListShape& list);
AnswerShape RecordAnswer(const QStringList& known = {}, const QStringList& required = {});

// The judgement of one answer: its text when it is whole (an empty text when it reads as none),
// otherwise no text and the fault. The records it judged come with records(): each value present
// or unknown (AnswerRecord::get), the records without their keys left out.
struct ReadAnswer
{
    std::optional<QString> text;
    AnswerFault fault = AnswerFault::None;
    int status = 0;
    const AnswerShape* shape = nullptr;
    QString answer{};          // the answer as it came, whole or not: what staff are shown of it

    explicit operator bool() const { return text.has_value(); }
    const QString& operator*() const { return *text; }
    const QString* operator->() const { return &*text; }
    // Why the read failed, as the main log names it.
    QString reason() const;
    // The records of a whole answer, as its kind reads them: a record answer is one record, or none
    // when it is empty. leftOut, when given, counts the records left out for want of their keys: a
    // window that stores the list back whole cannot do without them.
    QList<AnswerRecord> records(qsizetype* leftOut = nullptr) const;
};

ReadAnswer JudgeAnswer(const QString& answer, HttpOutcome outcome, int status, const AnswerShape& shape);

// An error that a script or server writes in place of its answer: an HTML page, a script error, a
// bare "ERROR".
bool IsErrorPage(QStringView answer);

