#include "core/answer_shape.h"
#include "core/backend_reads.h"

#include <QList>

#include <gtest/gtest.h>

// Every declared read judged by its shape: what came whole loads, what was cut, failed or is an
// error fails, and a field the backend leaves out of the middle is no cut.

namespace {

struct Case {
    const char* what;
    QString answer;
    bool loads;
    HttpOutcome outcome = HttpOutcome::Complete;
    int status = 200;
};

struct ReadCases {
    const char* read;
    const BackendRead& declared;
    QString whole;      // a whole answer of the kind, with at least two records where it is a list
    QString single;     // a whole answer of one record (or the same as whole for a record)
    QString cutAfterField; // the last record cut right after a whole field
    QString middleLeftOut; // a field left out of the middle; ends whole
};

const QString kBom = QString(QChar(0xFEFF));
const QString kNbsp = QString(QChar(0x00A0));

QList<Case> casesOf(const ReadCases& r)
{
    const QString& w = r.whole;
    const qsizetype lastOpen = w.lastIndexOf(u'[');
    QList<Case> cases{
        {"whole", w, true},
        {"whole, trailing blanks and CR LF", w + "  \r\n", true},
        {"one record", r.single, true},
        {"cut inside a field", w.left(lastOpen + 2), false},
        {"cut inside a field's closing name", w.left(w.lastIndexOf(u']') + 2), false},
        {"last record cut after a whole field", r.cutAfterField, false},
        {"an error page with the status 200", "<html><body><h1>500 Internal Server Error</h1></body></html>", false},
        {"a script error", "<br />\n<b>Fatal error</b>:  Uncaught Error in x.php on line 3<br />", false},
        {"a bare ERROR", "ERROR", false},
        {"a 500 with a whole answer", w, false, HttpOutcome::Complete, 500},
        {"a dropped transfer", QString(), false, HttpOutcome::Failed, 0},
        {"a transfer cut short", w.left(w.size() / 2), false, HttpOutcome::Failed, 200},
        {"timed out", QString(), false, HttpOutcome::TimedOut, 0},
    };
    if (!r.middleLeftOut.isEmpty())
        cases.append({"a field left out of the middle", r.middleLeftOut, true});
    return cases;
}

} // namespace

TEST(DeclaredReads, EveryReadIsJudgedByItsShape)
{
    const QList<ReadCases> reads{
        {"staff", reads::Staff(),
         "num[1]num managername[김]managername num[2]num managername[이]managername",
         "num[1]num managername[김]managername", "num[1]num managername[김]managername num[2]num",
         "num[1]num x[1]x managername[김]managername num[2]num managername[이]managername"},
        {"tables", reads::Tables(),
         " nums[1]nums  tablenum[A1]tablenum  tableYN[Y]tableYN  nums[2]nums  tablenum[A2]tablenum  tableYN[Y]tableYN ",
         " nums[1]nums  tablenum[A1]tablenum  tableYN[Y]tableYN ", " nums[1]nums  tablenum[A1]tablenum ",
         " nums[1]nums  tableYN[Y]tableYN  nums[2]nums  tablenum[A2]tablenum  tableYN[Y]tableYN "},
        {"reservations", reads::Reservations(),
         " allcount[2]allcount <menubrrs> num[1]num  phone[010]phone  table[A1;2]table  personcount[<persontype>0</persontype>]personcount  memo[]memo "
         "<menubrrs> num[2]num  phone[011]phone  table[A2;2]table  personcount[]personcount  memo[]memo ",
         " allcount[1]allcount <menubrrs> num[1]num  phone[010]phone  table[A1;2]table  personcount[]personcount  memo[]memo ",
         " allcount[1]allcount <menubrrs> num[1]num  phone[010]phone ",
         " allcount[1]allcount <menubrrs> num[1]num  table[A1;2]table  personcount[]personcount  memo[]memo "},
        {"settings", reads::Settings(),
         " persontype[0]persontype  ZZimScheduleScaleA1[9]ZZimScheduleScaleA1  ZZimScheduleScaleB1[22]ZZimScheduleScaleB1 ",
         " persontype[0]persontype ", QString(),
         " persontype[0]persontype  ZZimScheduleScaleB1[22]ZZimScheduleScaleB1 "},
        {"member detail", reads::MemberDetail(),
         " names[김]names  phone[010]phone  memo[]memo  add_phone1[]add_phone1  add_phone3[]add_phone3  noshowcount[0]noshowcount ",
         " names[김]names  noshowcount[0]noshowcount ", " names[김]names  phone[010]phone  memo[]memo  add_phone1[]add_phone1 ",
         " names[김]names  phone[010]phone  add_phone3[]add_phone3  noshowcount[0]noshowcount "},
        {"booking", reads::Booking(),
         " day[2025-05-01]day  time[18:00]time  zzim_managername[김]zzim_managername ",
         " day[2025-05-01]day  zzim_managername[]zzim_managername ", " day[2025-05-01]day  time[18:00]time ",
         " day[2025-05-01]day  zzim_managername[김]zzim_managername "},
        {"table requests", reads::TableRequests(),
         "<memochecks><memonum>5003</memonum><memotext>물</memotext><ordercount>1</ordercount>"
         "<memochecks><memonum>5002</memonum><memotext>컵</memotext><ordercount>2</ordercount>",
         "<memochecks><memonum>5003</memonum><memotext>물</memotext><ordercount>1</ordercount>",
         "<memochecks><memonum>5003</memonum><memotext>물</memotext>", QString()},
        {"member search", reads::MemberSearch(),
         " totalcount[2]totalcount <menubrrs> num[1]num  name[김]name  memo[]memo <menubrrs> num[2]num  name[이]name  memo[]memo ",
         " totalcount[1]totalcount <menubrrs> num[1]num  name[김]name  memo[]memo ",
         " totalcount[2]totalcount <menubrrs> num[1]num  name[김]name  memo[]memo <menubrrs> num[2]num  name[이]name ",
         QString()},
        {"member history", reads::MemberHistory(),
         " totalcount[2]totalcount zzim_num[1]zzim_num  zzim_oz[a]requestoz  zzim_person[2]zzim_person "
         "zzim_num[2]zzim_num  zzim_oz[b]requestoz  zzim_person[3]zzim_person ",
         " totalcount[1]totalcount zzim_num[1]zzim_num  zzim_oz[a]requestoz  zzim_person[2]zzim_person ",
         " totalcount[1]totalcount zzim_num[1]zzim_num  zzim_oz[a]requestoz ", QString()},
        {"order address", reads::OrderAddress(),
         "로그인 성공 번호[7]번호 storename[행복]storename QRC[order/index.php?shop=7]QRC ", " QRC[order]QRC ", QString(),
         "로그인 성공 번호[7]번호 storename[행복]storename "},
        {"request switch", reads::RequestSwitch(), " qrmemoYN[N]qrmemoYN ", "qrmemoYN[Y]qrmemoYN", QString(), QString()},
    };
    for (const ReadCases& r : reads) {
        for (const Case& c : casesOf(r)) {
            if (c.answer.isNull() && c.loads)
                continue;
            const ReadAnswer judged = r.declared.judge(c.answer, c.outcome, c.status);
            EXPECT_EQ(bool(judged), c.loads) << r.read << ": " << c.what << ": " << c.answer.toStdString();
            if (!judged) {
                EXPECT_FALSE(judged.reason().isEmpty()) << r.read << ": " << c.what;
            }
        }
    }
}

// White space alone is an empty answer: an empty list for a list, a failure for a record that has
// no empty form; an answer of a word is empty only where its kind reads it so.
TEST(DeclaredReads, WhiteSpaceAndWordsAreJudgedByTheirKind)
{
    const QList<QString> blanks{QString(), "  \r\n", "\t", kNbsp, kBom, kBom + "\r\n", " \t" + kNbsp + kBom};
    for (const QString& blank : blanks) {
        for (const BackendRead* list : {&reads::Staff(), &reads::Tables(), &reads::CannedPhrases(), &reads::MemberSearch(),
                                        &reads::TableRequests(), &reads::Coupons()}) {
            const ReadAnswer judged = list->judge(blank, HttpOutcome::Complete, 200);
            ASSERT_TRUE(judged) << list->path.toStdString() << " [" << blank.toStdString() << "]";
            EXPECT_TRUE(judged->isEmpty());
        }
        EXPECT_FALSE(reads::Booking().judge(blank, HttpOutcome::Complete, 200)) << blank.toStdString();
        EXPECT_FALSE(reads::Settings().judge(blank, HttpOutcome::Complete, 200)) << blank.toStdString();
        // A list that always carries its head (its counter, its total, its completion word).
        for (const BackendRead* headed : {&reads::Reservations(), &reads::MessageHistory(), &reads::MemberCars()})
            EXPECT_FALSE(headed->judge(blank, HttpOutcome::Complete, 200)) << headed->path.toStdString();
    }
    // The member search does not read the text before its first separator; a category answered
    // with a word holds no phrase.
    EXPECT_TRUE(reads::MemberSearch().judge("검색 결과가 없습니다.", HttpOutcome::Complete, 200));
    EXPECT_TRUE(reads::MemberSearch().judge(" totalcount[0]totalcount ", HttpOutcome::Complete, 200));
    EXPECT_TRUE(reads::CannedPhrases().judge("없음", HttpOutcome::Complete, 200));
    EXPECT_FALSE(reads::MemberSearch().judge("ERROR", HttpOutcome::Complete, 200));
    EXPECT_FALSE(reads::MemberSearch().judge(" totalcount[0", HttpOutcome::Complete, 200));
    EXPECT_FALSE(reads::Staff().judge("점검 중입니다", HttpOutcome::Complete, 200));
    // A template not stored is a word; a header without its footer was cut.
    EXPECT_TRUE(reads::KakaoTemplate().judge("등록된 템플릿 없음", HttpOutcome::Complete, 200));
    EXPECT_TRUE(reads::KakaoTemplate().judge("toptext[a]toptext bottomtext[b]bottomtext", HttpOutcome::Complete, 200));
    EXPECT_FALSE(reads::KakaoTemplate().judge("toptext[a]toptext ", HttpOutcome::Complete, 200));
    // A whole answer whose last text closes nothing was cut in a field's opening name.
    EXPECT_FALSE(reads::Settings().judge(" persontype[0]persontype  ZZimSch", HttpOutcome::Complete, 200));
}

TEST(DeclaredReads, MissingFieldsAreNamedInTheirOrder)
{
    EXPECT_EQ(MissingFields(u" a[1]a  c[]c ", {"a", "b", "c", "d"}), QStringList({"b", "d"}));
}
