// The shape rules of every declared read over any answer text: judging never fails, white space
// alone is judged as the declarations say, a failure always names its reason and a whole answer
// none, and white space after an answer never changes its verdict.
#include "fuzz_input.h"

#include "core/backend_reads.h"
#include "core/list_answer_check.h"

#include <array>
#include <cstdlib>

namespace {

const std::array<const BackendRead*, 21>& declaredReads()
{
    static const std::array<const BackendRead*, 21> all{
        &reads::ShopList(),     &reads::ShopSwitches(),  &reads::Coupons(),      &reads::Settings(),
        &reads::Notices(),      &reads::Staff(),         &reads::Tables(),       &reads::Credit(),
        &reads::Reservations(), &reads::MemberSearch(),  &reads::MemberByPhone(), &reads::MemberDetail(),
        &reads::MemberCars(),   &reads::MemberHistory(), &reads::Booking(),      &reads::CannedPhrases(),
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

// A whole answer gives its text, or an empty one; a failed one names its reason.
void checkJudgement(const ReadAnswer& judged, const QString& answer)
{
    if (bool(judged) != judged.reason().isEmpty())
        std::abort();
    if (judged && !judged->isEmpty() && *judged != answer)
        std::abort();
    // The records handed to a reader: none from a failed or empty answer.
    if ((!judged || judged->isEmpty()) && !judged.records().isEmpty())
        std::abort();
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
    for (const BackendRead* read : declaredReads())
        checkRead(*read, text, trailing, blank);
    return 0;
}
