// The shape rules of every declared read over any answer text: judging never fails, white space
// alone is judged as the declarations say, a failure always names its reason and a whole answer
// none, and white space after an answer never changes its verdict. The records a whole answer hands
// its reader outlive the judgement and read alike by every way of reading a field.
#include "fuzz_input.h"

#include "core/backend_reads.h"
#include "core/list_answer_check.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace {

const std::array<const BackendRead*, 23>& declaredReads()
{
    static const std::array<const BackendRead*, 23> all{
        &reads::ShopList(),     &reads::ShopSwitches(),  &reads::Coupons(),      &reads::Settings(),
        &reads::Notices(),      &reads::Staff(),         &reads::Tables(),       &reads::Credit(),
        &reads::Reservations(), &reads::MemberSearch(),  &reads::MemberByPhone(), &reads::MemberDetail(),
        &reads::MemberCars(),   &reads::MemberHistory(), &reads::Booking(),      &reads::MemberWithdrawal(),
        &reads::MemberWithdrawalDespiteOrders(), &reads::CannedPhrases(),
        &reads::MessageHistory(), &reads::KakaoTemplate(), &reads::OrderAddress(), &reads::RequestSwitch(),
        &reads::TableRequests()};
    return all;
}

// The white space an answer may carry: blanks, tabs, line breaks, no-break spaces, byte-order marks.
const std::array<QChar, 6> kSpaces{u' ', u'\t', u'\r', u'\n', QChar(0x00A0), QChar(0xFEFF)};

// White space made of the bytes, one character each.
QString spaceOf(const QByteArray& bytes, qsizetype most)
{
    QString blank;
    for (qsizetype i = 0; i < qMin(bytes.size(), most); ++i)
        blank += kSpaces[uchar(bytes[i]) % kSpaces.size()];
    return blank;
}

// A whole answer gives its text (with its notices blanked out), or an empty one; a failed one names
// its reason.
void checkJudgement(const ReadAnswer& judged, const QString& answer)
{
    if (bool(judged) != judged.reason().isEmpty())
        std::abort();
    if (judged && !judged->isEmpty() && (judged->size() != answer.size() || (judged.notice.isEmpty() && *judged != answer)))
        std::abort();
    // The records handed to a reader: none from a failed or empty answer.
    if ((!judged || judged->isEmpty()) && !judged.records().isEmpty())
        std::abort();
}

// The names of the fields a reader of the kind takes, and one of the fuzzer's own.
QStringList fieldNames(const AnswerShape& shape, const QString& own)
{
    QStringList names = shape.known + shape.carried + shape.keys + shape.list.demanded;
    names << shape.list.key << shape.list.counter << own;
    names.removeAll(QString());
    return names;
}

// The records of a whole answer as the readers take them, read after the judged answer is gone: a
// record answer is one record, every record kept carries the kind's keys, and each field reads the
// same whichever way it is read.
void checkRecords(const BackendRead& read, const QString& answer, const QString& own)
{
    qsizetype leftOut = -1;
    const QList<AnswerRecord> records = read.judge(answer, HttpOutcome::Complete, 200).records(&leftOut);
    const AnswerShape& shape = read.shape;
    if (leftOut < 0 || (shape.keys.isEmpty() && leftOut != 0))
        std::abort();
    if (shape.kind == AnswerShape::Kind::Record && records.size() + leftOut > 1)
        std::abort();
    const bool tags = shape.list.tags;
    const auto marker = [tags](const QString& name) {
        return tags ? std::pair{u'<' + name + u'>', "</" + name + u'>'} : std::pair{name + u'[', u']' + name};
    };
    const QStringList names = fieldNames(shape, own);
    for (const AnswerRecord& record : records) {
        for (const QString& key : shape.keys) {
            const auto [open, close] = marker(key);
            if (!record.has(open, close))
                std::abort();
        }
        for (const QString& name : names) {
            const auto [open, close] = marker(name);
            const std::optional<QString> value = record.get(open, close);
            if (value.has_value() != record.has(open, close) || record.field(open, close) != value.value_or(QString())
                || record.view(open, close) != record.field(open, close))
                std::abort();
        }
        record.text();
    }
}

void checkRead(const BackendRead& read, const QString& text, const QString& trailing, const QString& blank)
{
    const ReadAnswer judged = read.judge(text, HttpOutcome::Complete, 200);
    checkJudgement(judged, text);

    const QString padded = text + trailing;
    const ReadAnswer again = read.judge(padded, HttpOutcome::Complete, 200);
    checkJudgement(again, padded);
    if (bool(again) != bool(judged) || (judged && again->isEmpty() != judged->isEmpty()))
        std::abort();

    // White space alone: a blank answer, doubtful for every kind, and the same twice reads as none.
    const ReadAnswer empty = read.judge(blank, HttpOutcome::Complete, 200);
    checkJudgement(empty, blank);
    const ReadAnswer twice = SettleAgain(empty, read.judge(blank, HttpOutcome::Complete, 200));
    if (!empty.doubtful() || empty.fault != AnswerFault::Empty || !twice || !twice->isEmpty())
        std::abort();

    // What did not come whole with the status 200 never loads.
    for (const auto& [outcome, status] : {std::pair{HttpOutcome::Complete, 500}, std::pair{HttpOutcome::Failed, 200},
                                          std::pair{HttpOutcome::TimedOut, 0}}) {
        const ReadAnswer failed = read.judge(text, outcome, status);
        if (failed || failed.reason().isEmpty())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const QString text = QString::fromUtf8(bytes);
    const QString trailing = spaceOf(bytes, 4);
    const QString blank = spaceOf(bytes.right(8), 8);
    const QString answer = AsAnswer(text);
    QString rest = answer;
    const QString own = TakeName(rest);
    for (const BackendRead* read : declaredReads()) {
        checkRead(*read, text, trailing, blank);
        checkRecords(*read, answer, own);
    }
    return 0;
}
