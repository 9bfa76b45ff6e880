/*
 * Builds and asks the question shown before a store back. AnswerExcerpt quotes a trimmed, escaped
 * start of the answer. StoreBackAgreed joins that excerpt with the lack and the store into one
 * question. StoreBackAsked shows the question in a Yes/No box and tells staff on No. The choice is
 * then written to the log.
 */
#include "core/store_back_question.h"

#include "core/list_answer_check.h"
#include "core/log.h"
#include "platform/message_box.h"

namespace {

constexpr qsizetype kExcerptLength = 30;

QString escaped(QChar c)
{
    switch (c.unicode()) {
    case u'\r': return QStringLiteral("\\r");
    case u'\n': return QStringLiteral("\\n");
    case u'\t': return QStringLiteral("\\t");
    case u'"': return QStringLiteral("\\\"");
    case u'\\': return QStringLiteral("\\\\");
    default: break;
    }
    if (c.isPrint() || c == u' ')
        return QString(c);
    return QStringLiteral("\\u") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
}

} // namespace

QString AnswerExcerpt(const QString& answer)
{
    const QString text = answer.trimmed();
    QString shown;
    for (const QChar c : text.first(std::min(text.size(), kExcerptLength)))
        shown += escaped(c);
    // The ellipsis marks only a cut: a trimmed text of exactly 30 characters closes with a plain
    // quote.
    return u'"' + shown + (text.size() > kExcerptLength ? QStringLiteral("…\"") : QStringLiteral("\""));
}

bool StoreBackAsked(const QString& question)
{
    const int style = MsgStyle::YesNo + MsgStyle::Question + MsgStyle::DefaultButton2;
    if (MsgBox(question, style) == MsgResult::Yes)
        return true;
    MsgBox(QStringLiteral("저장하지 않았습니다."), MsgStyle::OkOnly);
    return false;
}

bool StoreBackAgreed(const QString& lack, const QString& answer, const QString& store)
{
    if (IsBlankAnswer(answer))
        return true;
    const bool agreed = StoreBackAsked(lack + "(" + AnswerExcerpt(answer) + ").\r\n\r\n" + store + " 저장하시겠습니까?");
    WriteLog(lack + (agreed ? QStringLiteral(": 저장함") : QStringLiteral(": 저장하지 않음")));
    return agreed;
}
