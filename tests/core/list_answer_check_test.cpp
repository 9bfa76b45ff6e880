#include "core/list_answer_check.h"

#include "core/parts_in_parallel.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

const ListShape kCounted{QStringLiteral("<menubrrs>"), QStringLiteral("allcount"), QStringLiteral("num")};
const ListShape kUncounted{QStringLiteral("<menubrrs>"), QString(), QStringLiteral("num"), false};

struct Case {
    QString answer;
    AnswerFault fault;
};

void expectFaults(const ListShape& shape, const QList<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(int(ListFaultOf(c.answer, HttpOutcome::Complete, shape)), int(c.fault)) << c.answer.toStdString();
}

} // namespace

TEST(ListAnswerCheck, TheTransferDecidesFirst)
{
    const QString list = " allcount[1]allcount <menubrrs> num[1]num ";
    EXPECT_EQ(ListFaultOf(list, HttpOutcome::TimedOut, kCounted), AnswerFault::TimedOut);
    EXPECT_EQ(ListFaultOf(list, HttpOutcome::Failed, kCounted), AnswerFault::CutInTransfer);
    EXPECT_EQ(ListFaultOf("", HttpOutcome::Failed, kCounted), AnswerFault::NoAnswer);
    EXPECT_EQ(ListFaultOf("", HttpOutcome::Complete, kUncounted), AnswerFault::Empty);
}

// The head must count the records in a whole number before the first of them; a head that counts
// records must be followed by one.
TEST(ListAnswerCheck, ACountedListNeedsItsWholeCounterInTheHead)
{
    expectFaults(kCounted, {
        {"result[오류]result msg[점검 중]msg", AnswerFault::NotAList},
        {"<html>Internal Server Error</html>", AnswerFault::NotAList},
        {" allcount[셋]allcount <menubrrs> num[1]num ", AnswerFault::NotAList},
        {" allcount[ 1]allcount <menubrrs> num[1]num ", AnswerFault::NotAList},
        {" allcount[\uFFFD1]allcount <menubrrs> num[1]num ", AnswerFault::NotAList},
        {" allcount[1234567890123456789]allcount <menubrrs> num[1]num ", AnswerFault::NotAList},
        {" allcount[1 <menubrrs> num[1]num ", AnswerFault::CutInField},
        {" scount[1]scount <menubrrs> allcount[1]allcount num[1]num ", AnswerFault::NotAList},
        {" allcount[0]allcount scount[0]scount ", AnswerFault::None},
        {" allcount[000]allcount ", AnswerFault::None},
        {" allcount[33]allcount scount[0]scount ", AnswerFault::CountedNoRecord},
        {" allcount[0]allcount scount[0", AnswerFault::CutInField},
        {" allcount[5]allcount <menubrrs> num[1]num ", AnswerFault::None},
        {" allcount[0]allcount <menubrrs> num[1]num ", AnswerFault::None},
    });
}

// Every record carries its key as a whole number and the fields its kind demands; a record is cut
// when it leaves a field open, the last one when its last word is a piece of a marker. A field left
// out, in the middle or at the end, is no cut.
TEST(ListAnswerCheck, RecordsNeedWholeKeysAndTheLastOneItsFields)
{
    const QString head = " allcount[2]allcount ";
    const QString first = "<menubrrs> num[1]num a[x]a memo[b[y]b]memo ";
    expectFaults(kCounted, {
        {head + first + "<menubrrs> num[2]num a[x]a memo[]memo ", AnswerFault::None},
        {head + "<menubrrs> num[x1]num a[x]a <menubrrs> num[2]num a[x]a ", AnswerFault::KeyUnreadable},
        {head + "<menubrrs> num[]num a[x]a <menubrrs> num[2]num a[x]a ", AnswerFault::KeyUnreadable},
        {head + "<menubrrs> a[x]a <menubrrs> num[2]num a[x]a ", AnswerFault::KeyUnreadable},
        {head + first + "<menubrrs> num[\uFFFD2]num a[\uFFFDx]a memo[\uFFFD]memo ", AnswerFault::KeyUnreadable},
        {head + first + "<menubrrs> num[ 2 ]num a[x]a memo[]memo ", AnswerFault::KeyUnreadable},
        {head + first + "<menubrrs>", AnswerFault::KeyUnreadable},
        {head + first + "<menubrrs> nu", AnswerFault::OpenEnd},
        {head + first + "<menubrrs> num[2]num a[x]a memo[", AnswerFault::CutInField},
        {head + first + "<menubrrs> num[2]num a[x]a memo[]me", AnswerFault::CutInField},
        {head + first + "<menubrrs> num[2]num a[x]a ", AnswerFault::None},
        {head + first + "<menubrrs> num[2]num a[x]a mem", AnswerFault::OpenEnd},
        // Records printed by one loop share one order: two orders leave no whole reading.
        {head + first + "<menubrrs> num[2]num memo[]memo a[x]a ", AnswerFault::CutInField},
        // A field left out with a field after it that every record before carries: no cut.
        {head + first + "<menubrrs> num[2]num memo[]memo ", AnswerFault::None},
        {head + "<menubrrs> num[1]num a[x]a c[y]c d[z]d <menubrrs> num[2]num a[x]a d[z]d <menubrrs> num[3]num d[z]d ",
         AnswerFault::None},
        {head + "<menubrrs> num[1]num a[x]a c[y]c d[z]d <menubrrs> num[2]num c[y]c ", AnswerFault::None},
        // A field that not every record before carries may be missing.
        {head + "<menubrrs> num[1]num a[x]a z[1]z <menubrrs> num[2]num a[x]a <menubrrs> num[3]num a[x]a ",
         AnswerFault::None},
        {head + "<menubrrs> num[1]num a[x]a </menubrrs><menubrrs> num[2]num a[x]a </menubrrs>", AnswerFault::None},
        // A word after the last field that is no piece of a marker is no cut.
        {" allcount[1]allcount <menubrrs> num[1]num a[x]a re", AnswerFault::None},
        {" allcount[1]allcount <menubrrs> num[1]num a[x]a <menu", AnswerFault::OpenEnd},
        {" allcount[1]allcount <menubrrs> num[1]num a[x]a </b>\r\n", AnswerFault::None},
    });
    // A demanded field missing from any record, first or last.
    ListShape demanding = kCounted;
    demanding.demanded = {QStringLiteral("a")};
    expectFaults(demanding, {
        {head + "<menubrrs> num[1]num a[x]a <menubrrs> num[2]num a[]a ", AnswerFault::None},
        {head + "<menubrrs> num[1]num b[x]b <menubrrs> num[2]num a[x]a ", AnswerFault::FieldMissing},
        {head + "<menubrrs> num[1]num a[x]a <menubrrs> num[2]num ", AnswerFault::FieldMissing},
    });
}

// A list whose head carries no counter of its own and whose key is text: its records follow the same
// rules but for the key, whose record its reader leaves out when it did not come.
TEST(ListAnswerCheck, AnUncountedListNeedsAHeadFieldOrARecord)
{
    const QString member = "<menubrrs> num[7]num name[갑]name phone[010]phone ";
    expectFaults(kUncounted, {
        {" totalcount[1]totalcount " + member, AnswerFault::None},
        {member, AnswerFault::None},
        {" totalcount[0]totalcount ", AnswerFault::None},
        {"result[오류]result", AnswerFault::None},
        {" totalcount[0", AnswerFault::CutInField},
        {" totalcount[0]totalcount scount[0", AnswerFault::CutInField},
        {member + "<menubrrs> num[]num name[을]name phone[011]phone ", AnswerFault::None},
        {member + "<menubrrs> name[을]name phone[011]phone ", AnswerFault::None},
        {member + "<menubrrs> num[\uFFFDM-8]num name[을]name phone[011]phone ", AnswerFault::None},
        {member + "<menubrrs> num[8]num name[을]name ", AnswerFault::None},
        {member + "<menubrrs> num[8]num name[을]name 오류", AnswerFault::None},
        {member + "<menubrrs> num[8]num name[을]name pho", AnswerFault::OpenEnd},
        {member + "<menubrrs> num[8]num phone[011]phone ", AnswerFault::None},
    });
}

TEST(ListAnswerCheck, TheCountIsTheHeadsWholeCounterInTheReading)
{
    const auto countOf = [](const QString& answer, const ListShape& shape) {
        return AnswerReading(answer, false, ListGrammar(shape)).count();
    };
    EXPECT_EQ(countOf(" allcount[007]allcount <menubrrs> allcount[9]allcount", kCounted), 7);
    EXPECT_EQ(countOf(" allcount[33]allcount ", kCounted), 33);
    EXPECT_EQ(countOf(" <menubrrs> allcount[9]allcount", kCounted), std::nullopt);
    EXPECT_EQ(countOf(" allcount[9]allcount", kUncounted), std::nullopt);
    // The head ends at the first record the reading finds: a separator in a value or a notice is
    // none. A field of the head that never closes holds what follows: the head counts nothing there
    // (and the list is cut).
    EXPECT_EQ(countOf(" note[<menubrrs>]note allcount[4]allcount <menubrrs> num[1]num", kCounted), 4);
    EXPECT_EQ(countOf(" allcount[6]allcount <menubrrs> memo[<menubrrs> allcount[9]allcount]memo", kCounted), 6);
    EXPECT_EQ(countOf("<br />\n<b>Warning</b>:  Undefined array key \"memo\" in <b>/x.php</b> <menubrrs> x\n"
                      " allcount[2]allcount <menubrrs> num[1]num <menubrrs> num[2]num",
                      kCounted),
              2);
    EXPECT_EQ(countOf(" memo[a allcount[5]allcount <menubrrs> num[1]num", kCounted), std::nullopt);
}

// Lists without a counter: records that open with their first field and must carry one field (the
// table list), plain texts closed by a marker (canned phrases), and records closed by a marker under
// a head that stands for the list (the message history). A cut shows in every one; a field left out
// in the middle and brackets inside a text do not.
TEST(ListAnswerCheck, UncountedShapesShowACutLastRecord)
{
    const ListShape tables = KeyOpenedList(QStringLiteral("nums"));
    const QString table = " nums[1]nums tablenum[A]tablenum tableYN[Y]tableYN ";
    expectFaults(tables, {
        {table, AnswerFault::None},
        {table + " nums[2]nums tableYN[N]tableYN ", AnswerFault::None},
        {" nums[1]nums tableYN[Y]tableYN " + table, AnswerFault::None},
        {" nums[1]nums tablenum[A]tablenum tableYN[Y", AnswerFault::CutInField},
        // A table without its switch is left out by its reader, not a cut.
        {" nums[1]nums tablenum[A]tablenum ", AnswerFault::None},
        {table + " nums[2]nums tablenum[B]tablenum ", AnswerFault::None},
        {table + " nums[", AnswerFault::CutInField},
    });

    ListShape phrases;
    phrases.separator = QStringLiteral("<text>");
    phrases.closer = QStringLiteral("</text>");
    expectFaults(phrases, {
        {"<text>가</text><text></text>", AnswerFault::None},
        {"<text>가<text>나</text>", AnswerFault::None},
        {"<text>문의[전화</text>", AnswerFault::None},
        {"<text>가</text><text>다른 시간을 말씀", AnswerFault::CutInField},
        {"<text>가</text><text>나</tex", AnswerFault::CutInField},
    });

    ListShape history;
    history.key = QStringLiteral("num");
    history.wholeKey = false;
    history.closer = QStringLiteral("</menubrrs>");
    history.head = QStringLiteral("</totalrow>");
    const QString head = "<totalrow>1</totalrow>";
    expectFaults(history, {
        {"<totalrow>0</totalrow>", AnswerFault::None},
        {head + "<menubrrs> num[1]num MSG[[안내] 예약]MSG </menubrrs>", AnswerFault::None},
        {head + "<menubrrs> num[1]num MSG[안내", AnswerFault::CutInField},
        {head + "<menubrrs> num[1]num MSG[안내]MSG ", AnswerFault::CutInField},
        {head + "<menubrrs> MSG[안내]MSG </menubrrs>", AnswerFault::None},
        {"<totalrow>1", AnswerFault::NotAList},
        {"result[실패]result", AnswerFault::NotAList},
        {head + "<menubrrs> num[1]num </menubrrs> 완료", AnswerFault::None},
        {head + "<menubrrs> num[1]num </menubrrs> <menubr", AnswerFault::OpenEnd},
        {"<menubrrs> num[1]num MSG[안내]MSG </menubrrs>", AnswerFault::NotAList},
    });
}

// A long list is looked through in parts at once; what it finds is what one look in order finds: a
// cut anywhere before any doubt, and of the doubts the first. Faults stand on either side of every
// place where one part ends and the next begins.
TEST(ListAnswerCheck, ALongListIsJudgedAsInOneLook)
{
    constexpr int kRecords = 6000;
    const QString pad(800, u'p');
    QStringList records;
    for (int k = 0; k < kRecords; ++k)
        records.append("<menubrrs> num[" + QString::number(k + 1) + "]num a[x]a pad[" + pad + "]pad ");
    const QString head = " allcount[" + QString::number(kRecords) + "]allcount ";
    ListShape demanding = kCounted;
    demanding.demanded = {QStringLiteral("a")};
    const auto faultOf = [&](const QList<std::pair<int, QString>>& changed) {
        QStringList list = records;
        for (const auto& [index, record] : changed)
            list[index] = record;
        return ListFaultOf(head + list.join(QString()), HttpOutcome::Complete, demanding);
    };
    const QString noKey = "<menubrrs> num[?]num a[x]a ";
    const QString noField = "<menubrrs> num[1]num b[x]b ";
    const QString leftOpen = "<menubrrs> num[1]num a[x ";
    EXPECT_EQ(faultOf({}), AnswerFault::None);

    const int parts = PartsWorthThreads((head + records.join(QString())).size());
    QList<int> edges{0, kRecords - 1};
    for (int k = 1; k < parts; ++k)
        edges << kRecords * k / parts - 1 << kRecords * k / parts;
    for (const int at : edges) {
        SCOPED_TRACE(at);
        EXPECT_EQ(faultOf({{at, noKey}}), AnswerFault::KeyUnreadable);
        EXPECT_EQ(faultOf({{at, noField}}), AnswerFault::FieldMissing);
        EXPECT_EQ(faultOf({{at, leftOpen}}), AnswerFault::CutInField);
        if (at > 0) {
            EXPECT_EQ(faultOf({{0, noKey}, {at, leftOpen}}), AnswerFault::CutInField);
            EXPECT_EQ(faultOf({{0, noField}, {at, noKey}}), AnswerFault::FieldMissing);
            EXPECT_EQ(faultOf({{0, noKey}, {at, noField}}), AnswerFault::KeyUnreadable);
        }
    }
}

// A list counting more records than it reads is refused where it carries a separator for each as the
// backend writes them (a record taken into a value), never for separators a guest typed into a value
// written otherwise.
TEST(ListAnswerCheck, OnlySeparatorsInTheBackendsFormCountUnreadRecords)
{
    const QString head = " allcount[3]allcount ";
    expectFaults(kCounted, {
        {head + "<menubrrs> num[1]num memo[창가<menubrrs>x]memo <menubrrs> num[2]num memo[]memo ", AnswerFault::None},
        {head + "<menubrrs> num[1]num memo[]memo <menubrrs> 점검 중 num[3]num memo[]memo <menubrrs> num[2]num memo[]memo ",
         AnswerFault::RecordsUnread},
    });
}
