#include "core/answer_shape.h"
#include "core/backend_reads.h"
#include "core/parts_in_parallel.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>

#include <gtest/gtest.h>

// Every declared read judged by its shape: what came whole loads, what was evidently cut, failed or
// is an error fails at once, and what lacks what a whole answer of its kind carries is doubtful: it
// loads only when the same answer comes twice, and a whole second answer stands.

namespace {

struct Field {
    QString name;
    QString value;
};
using Record = QList<Field>;

// One declared read and answers of its kind written as the stand-in writes them.
struct ReadSpec {
    const char* read;
    const BackendRead& declared;
    QString head;            // the text before the records
    QString separator;       // before every record ("" where the first field opens it)
    QString closer;          // after every record
    bool tags = false;       // fields written "<name>value</name>"
    bool parallel = false;   // fields paired by occurrence
    bool keyFirst = false;   // the first field opens the record and stays first
    QList<Record> records;
    QStringList carried{};   // fields whose absence makes the answer doubtful
};

QString written(const Field& f, bool tags)
{
    if (tags)
        return "<" + f.name + ">" + f.value + "</" + f.name + ">";
    const QString close = f.name == "zzim_oz" ? QStringLiteral("requestoz") : f.name;
    return " " + f.name + "[" + f.value + "]" + close + " ";
}

QString recordText(const ReadSpec& r, const Record& record)
{
    QString text = r.separator;
    for (const Field& f : record)
        text += written(f, r.tags);
    return text + r.closer;
}

QString answerOf(const ReadSpec& r, const QList<Record>& records)
{
    QString text = r.head;
    if (r.parallel) {
        // Fields paired by occurrence: each field's values one after another, the fields in turn.
        for (qsizetype f = 0; f < records.first().size(); ++f)
            for (const Record& record : records)
                if (f < record.size())
                    text += written(record[f], r.tags);
        return text;
    }
    for (const Record& record : records)
        text += recordText(r, record);
    return text;
}

Record reversed(const ReadSpec& r, Record record)
{
    std::reverse(record.begin() + (r.keyFirst ? 1 : 0), record.end());
    return record;
}

enum class Verdict { Whole, Doubtful, Broken };

struct Case {
    QString what;
    QString answer;
    Verdict verdict;
};

Verdict missing(const ReadSpec& r, const QString& field)
{
    return r.carried.contains(field) ? Verdict::Doubtful : Verdict::Whole;
}

QList<Case> casesOf(const ReadSpec& r)
{
    QList<Record> records = r.records;
    const QString whole = answerOf(r, records);
    QList<Case> cases{{"the stand-in's order", whole, Verdict::Whole}};
    QList<Record> flipped;
    for (const Record& record : records)
        flipped.append(reversed(r, record));
    cases.append({"fields reversed", answerOf(r, flipped), Verdict::Whole});
    if (r.parallel) {
        QString text = r.head;
        for (qsizetype f = records.first().size() - 1; f >= 0; --f)
            for (const Record& record : records)
                text += written(record[f], r.tags);
        cases.append({"parallel fields reversed", text, Verdict::Whole});
    }
    const Record& last = records.last();
    if (last.size() > 2) {
        QList<Record> left = records;
        const Field middle = left.last().takeAt(last.size() / 2);
        cases.append({"middle field " + middle.name + " left out", answerOf(r, left), missing(r, middle.name)});
    }
    for (qsizetype f = r.keyFirst ? 1 : 0; f < last.size(); ++f) {
        QList<Record> left = records;
        left.last().removeAt(f);
        if (!left.last().isEmpty())
            cases.append({last[f].name + " left out of the last record", answerOf(r, left), missing(r, last[f].name)});
    }
    for (const QString& word : {QStringLiteral("성공"), QStringLiteral("완료"), QStringLiteral("로그인 성공"), QStringLiteral("OK")})
        cases.append({word + " after the fields", whole + word, Verdict::Whole});
    cases.append({"cut inside a field", whole.left(whole.lastIndexOf(r.tags ? QStringLiteral("</") : QStringLiteral("]"))), Verdict::Broken});
    const Field& lastField = last.last();
    const QString opener = r.tags ? "<" + lastField.name + ">" : lastField.name + "[";
    cases.append({"cut inside the last opener", whole.left(whole.lastIndexOf(opener) + opener.size() - 2), Verdict::Broken});
    if (!r.parallel) {
        const QString before = answerOf(r, records.mid(0, records.size() - 1));
        for (qsizetype kept = 1; kept < last.size(); ++kept) {
            QString text = before + r.separator;
            Verdict verdict = r.closer.isEmpty() ? Verdict::Whole : Verdict::Broken;
            for (qsizetype f = 0; f < last.size(); ++f) {
                if (f < kept)
                    text += written(last[f], r.tags);
                else if (verdict == Verdict::Whole)
                    verdict = missing(r, last[f].name);
            }
            cases.append({"cut after " + last[kept - 1].name, text, verdict});
        }
    }
    cases.append({"a foreign word", "DB connection failed", Verdict::Doubtful});
    return cases;
}

Record fields(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    Record record;
    for (const auto& [name, value] : pairs)
        record.append({QString::fromUtf8(name), QString::fromUtf8(value)});
    return record;
}

QList<ReadSpec> declaredReads()
{
    const QStringList times{"num", "table", "personcount", "regdatess3"};
    return {
        {"shop list", reads::ShopList(), "", "<brr>", "", false, false, false,
         {fields({{"ID", "a"}, {"num", "11"}, {"tel", "02"}}), fields({{"ID", "b"}, {"num", "12"}, {"tel", "031"}})}, {"ID"}},
        {"switches", reads::ShopSwitches(), "", "", "", false, false, false,
         {fields({{"storename", "행복"}, {"QRCheckYN1", "Y"}, {"okposcheck", "N"}, {"ezposcheck", "N"}, {"golfcheck", "N"},
                  {"robotUSE", "N"}})},
         {"storename", "QRCheckYN1", "okposcheck", "ezposcheck", "golfcheck", "robotUSE"}},
        {"coupons", reads::Coupons(), " totalcount[2]totalcount ", "<menubrrs>", "</menubrrs>", false, false, false,
         {fields({{"num", "1"}, {"couponname", "a"}, {"USE", "Y"}}), fields({{"num", "2"}, {"couponname", "b"}, {"USE", "N"}})},
         {"num"}},
        {"settings", reads::Settings(), "", "", "", false, false, false,
         {fields({{"persontype", "0"}, {"ZZimRequireTimeA", "2"}, {"ZZimRequireTimeB", "0"}, {"ZZimScheduleScaleA1", "9"},
                  {"ZZimScheduleScaleB1", "22"}})},
         {"ZZimRequireTimeA", "ZZimRequireTimeB", "ZZimScheduleScaleA1", "ZZimScheduleScaleB1"}},
        {"notices", reads::Notices(), "", "", "", false, false, false,
         {fields({{"smskakaoSetting", "ZC_2[Y]ZC_2"}, {"smskakaoSettingText", "x"}})}, {"smskakaoSetting", "smskakaoSettingText"}},
        {"staff", reads::Staff(), "", "", "", false, true, false,
         {fields({{"num", "1"}, {"managername", "김"}}), fields({{"num", "2"}, {"managername", "이"}})}, {"managername"}},
        {"tables", reads::Tables(), "", "", "", false, false, true,
         {fields({{"nums", "1"}, {"tablenum", "A1"}, {"tableinfo", "창가"}, {"tableYN", "Y"}}),
          fields({{"nums", "2"}, {"tablenum", "A2"}, {"tableinfo", ""}, {"tableYN", "N"}})},
         {"tableYN"}},
        {"credit", reads::Credit(), "", "", "", false, false, false, {fields({{"smsPoint", "120"}})}, {"smsPoint"}},
        {"reservations", reads::Reservations(), " allcount[2]allcount ", "<menubrrs>", "", false, false, false,
         {fields({{"num", "1"}, {"YN", "Y"}, {"regdatess", "2025-05-01"}, {"regdatess3", "18:00"},
                  {"finishscheduleTime", "2025-05-01 20:00"}, {"phone", "010"}, {"requestname", "김"}, {"table", "A1;2"},
                  {"personcount", "<persontype>0</persontype>"}, {"memo", ""}}),
          fields({{"num", "2"}, {"YN", "Y"}, {"regdatess", "2025-05-01"}, {"regdatess3", "19:00"},
                  {"finishscheduleTime", "2025-05-01 21:00"}, {"phone", "011"}, {"requestname", "이"}, {"table", "A2;2"},
                  {"personcount", ""}, {"memo", "창가"}})},
         times},
        {"member search", reads::MemberSearch(), " totalcount[2]totalcount ", "<menubrrs>", "", false, false, false,
         {fields({{"num", "1"}, {"name", "김"}, {"phone", "010"}, {"memo", ""}}),
          fields({{"num", "2"}, {"name", "이"}, {"phone", "011"}, {"memo", "x"}})},
         {"num"}},
        {"member by phone", reads::MemberByPhone(), "", "", "", false, false, false, {fields({{"name", "김"}, {"num", "7"}})}},
        {"member detail", reads::MemberDetail(), "", "", "", false, false, false,
         {fields({{"names", "김"}, {"name2", ""}, {"phone", "010"}, {"memo", ""}, {"careful", "N"}, {"add_phone1", ""},
                  {"noshowcount", "0"}})},
         {"names"}},
        {"member cars", reads::MemberCars(), "완료", "", "", false, true, false,
         {fields({{"numb", "501"}, {"carnumber", "12가3456"}}), fields({{"numb", "502"}, {"carnumber", "34나"}})}, {"carnumber"}},
        {"member history", reads::MemberHistory(), " totalcount[2]totalcount ", "", "", false, false, true,
         {fields({{"zzim_num", "1"}, {"zzim_regdate", "2025-05-01 18:00"}, {"zzim_oz", "a"}, {"zzim_person", "2"}}),
          fields({{"zzim_num", "2"}, {"zzim_regdate", "2025-05-02 18:00"}, {"zzim_oz", "b"}, {"zzim_person", "3"}})}},
        {"booking", reads::Booking(), "", "", "", false, false, false,
         {fields({{"day", "2025-05-01"}, {"time", "오후 6시 00분"}, {"table", "A1;2"}, {"personcount", ""},
                  {"zzim_managername", "김"}})},
         {"day", "time", "table", "personcount", "zzim_managername"}},
        {"withdrawal", reads::MemberWithdrawal(), "대기있음 ", "", "", false, false, false,
         {fields({{"checkcount", "3"}, {"tolistcount", "1"}, {"zzimlistcount", "2"}, {"waitlistcount", "0"},
                  {"deliverylistcount", "0"}})}},
        {"canned phrases", reads::CannedPhrases(), "", "", "", true, false, false,
         {fields({{"text", "가"}}), fields({{"text", "나"}})}},
        {"message history", reads::MessageHistory(), "<totalrow>2</totalrow>", "<menubrrs>", "</menubrrs>", false, false, false,
         {fields({{"num", "1"}, {"MSG", "[안내] 예약"}, {"phone", "010"}}), fields({{"num", "2"}, {"MSG", "b"}, {"phone", "011"}})},
         {"num"}},
        {"template", reads::KakaoTemplate(), "", "", "", false, false, false,
         {fields({{"toptext", "a"}, {"bottomtext", "b"}})}, {"toptext", "bottomtext"}},
        {"order address", reads::OrderAddress(), "로그인 성공 ", "", "", false, false, false,
         {fields({{"번호", "7"}, {"storename", "행복"}, {"QRC", "order/index.php?shop=7"}})}, {"QRC"}},
        {"request switch", reads::RequestSwitch(), "", "", "", false, false, false, {fields({{"qrmemoYN", "N"}})}, {"qrmemoYN"}},
        {"table requests", reads::TableRequests(), "", "<memochecks>", "", true, false, false,
         {fields({{"memonum", "5003"}, {"memotext", "물"}, {"ordercount", "1"}}),
          fields({{"memonum", "5002"}, {"memotext", "컵"}, {"ordercount", "2"}})},
         {"memonum"}},
    };
}

const QString kBom = QString(QChar(0xFEFF));
const QString kNbsp = QString(QChar(0x00A0));

} // namespace

ReadAnswer judge(const BackendRead& read, const QString& answer)
{
    return read.judge(answer, HttpOutcome::Complete, 200);
}

// Every declared read, over answers its kind may send and answers evidently broken: what the kind
// reads loads at once (fields in any order, paired by occurrence, a field it does without, words
// after the fields); what is evident fails at once (a field left open, a cut inside a marker); what
// lacks what a whole answer carries (a field, a record's key, any marker) is doubtful: the same
// answer twice loads, a whole second answer stands, and another doubtful one leaves the read failed.
TEST(DeclaredReads, EveryReadLoadsWhatItsKindReadsAndAsksAgainWhatIsDoubtful)
{
    for (const ReadSpec& r : declaredReads()) {
        const QString whole = answerOf(r, r.records);
        for (const Case& c : casesOf(r)) {
            const ReadAnswer judged = judge(r.declared, c.answer);
            const auto trace = [&] { return std::string(r.read) + ": " + c.what.toStdString() + ": " + c.answer.toStdString()
                                          + " (" + judged.reason().toStdString() + ")"; };
            EXPECT_EQ(bool(judged), c.verdict == Verdict::Whole) << trace();
            EXPECT_EQ(judged.doubtful(), c.verdict == Verdict::Doubtful) << trace();
            if (c.verdict != Verdict::Doubtful)
                continue;
            const ReadAnswer twice = SettleAgain(judged, judge(r.declared, c.answer));
            EXPECT_TRUE(twice) << trace();
            EXPECT_NE(twice.odd, AnswerOdd::None) << trace();
            const ReadAnswer thenWhole = SettleAgain(judged, judge(r.declared, whole));
            EXPECT_TRUE(thenWhole && *thenWhole == whole && thenWhole.odd == AnswerOdd::None) << trace();
            EXPECT_FALSE(SettleAgain(judged, judge(r.declared, c.answer + " 다름"))) << trace();
        }
        EXPECT_FALSE(r.declared.judge(whole, HttpOutcome::Complete, 500)) << r.read;
        EXPECT_FALSE(r.declared.judge(whole.left(whole.size() / 2), HttpOutcome::Failed, 200)) << r.read;
        EXPECT_FALSE(r.declared.judge(QString(), HttpOutcome::TimedOut, 0)) << r.read;
        for (const QString& error : {QString("<html><body><h1>500 Internal Server Error</h1></body></html>"),
                                    QString("<!DOCTYPE html><title>502 Bad Gateway</title>"),
                                    QString("<br />\n<b>Fatal error</b>:  Uncaught Error in x.php on line 3<br />"),
                                    QString("PARSE ERROR: syntax error, unexpected '}'"), QString("ERROR"),
                                    whole + "<br />\n<b>Fatal error</b>:  Allowed memory size exhausted in <b>x.php</b> on line <b>9</b><br />"}) {
            const ReadAnswer judged = judge(r.declared, error);
            EXPECT_FALSE(judged) << r.read << ": " << error.toStdString();
            EXPECT_FALSE(judged.doubtful()) << r.read << ": " << error.toStdString();
        }
    }
}

// The answer as its read loads it: a doubtful one once more, the same.
ReadAnswer loaded(const BackendRead& read, const QString& answer)
{
    const ReadAnswer first = judge(read, answer);
    return first.doubtful() ? SettleAgain(first, judge(read, answer)) : first;
}

// The records a loaded answer hands its reader: a value that did not come is unknown, never the
// value of another record, and a record without its key or deciding value is left out alone.
TEST(DeclaredReads, TheRecordsJudgedComeWithTheirValuesPresentOrUnknown)
{
    const auto records = [](const BackendRead& read, const QString& answer) {
        const ReadAnswer judged = loaded(read, answer);
        EXPECT_TRUE(judged) << answer.toStdString();
        return judged.records();
    };
    const auto tables = records(reads::Tables(), " nums[1]nums tablenum[A1]tablenum tableYN[Y]tableYN  nums[2]nums tablenum[A2]tablenum "
                                                 " nums[3]nums tableYN[Y]tableYN ");
    ASSERT_EQ(tables.size(), 2);
    EXPECT_EQ(tables[1].get("nums[", "]nums"), "3");
    EXPECT_FALSE(tables[1].get("tablenum[", "]tablenum"));
    const auto staff = records(reads::Staff(), "managername[김]managername num[1]num num[2]num ");
    ASSERT_EQ(staff.size(), 1);
    EXPECT_EQ(staff[0].field("managername[", "]managername"), "김");
    const auto requests = records(reads::TableRequests(), "<memochecks><memotext>물</memotext>"
                                                          "<memochecks><memonum>5</memonum><memotext>컵</memotext>");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].field("<memotext>", "</memotext>"), "컵");
    EXPECT_FALSE(requests[0].get("<ordercount>", "</ordercount>"));
    const auto shops = records(reads::ShopList(), "<brr> num[1]num ID[]ID <brr> num[2]num <brr> num[3]num ID[a]ID ");
    ASSERT_EQ(shops.size(), 2);
    EXPECT_EQ(shops[1].field("num[", "]num"), "3");
    const auto switches = records(reads::ShopSwitches(), " storename[행복]storename ");
    ASSERT_EQ(switches.size(), 1);
    EXPECT_FALSE(switches[0].get("QRCheckYN1[", "]QRCheckYN1"));
    EXPECT_TRUE(records(reads::Staff(), "직원 없음").isEmpty());
    // The completion word written against a field's name is not part of it.
    const auto cars = records(reads::MemberCars(), "완료carnumber[12가]carnumber numb[1]numb ");
    ASSERT_EQ(cars.size(), 1);
    EXPECT_EQ(cars[0].field("carnumber[", "]carnumber"), "12가");
    // A closer written with its blank also stands where the answer ends right after its name.
    const auto detail = records(reads::MemberDetail(), " names[김]names  memo[창가 선호]memo");
    ASSERT_EQ(detail.size(), 1);
    EXPECT_EQ(detail[0].get(" memo[", "]memo "), "창가 선호");
    EXPECT_EQ(records(reads::MemberDetail(), "names[김]names phone[01078411465]phone")[0].get(" phone[", "]phone "),
              "01078411465");
    EXPECT_EQ(records(reads::MemberDetail(), "names[김]names phone[010]phone")[0].get(" names[", "]names "), "김");
}

// Answers the backend sends of its own that lack what a whole answer carries: each is asked again
// (doubtful once), and the same twice loads, saying what was odd, with its text read as none where
// it carries none of its kind's markers. Words after the fields load at once.
TEST(DeclaredReads, TheBackendsOwnAnswersLoadTwiceSayingWhatWasOdd)
{
    struct OwnAnswer {
        const char* what;
        const BackendRead& read;
        QString answer;
        AnswerOdd odd;       // None: whole at once
        bool none = false;   // the text reads as none
    };
    const QList<OwnAnswer> answers{
        {"template of a kind never stored", reads::KakaoTemplate(), "등록된 템플릿 없음", AnswerOdd::NoMarkers, true},
        {"template without one text", reads::KakaoTemplate(), " toptext[머리말]toptext ", AnswerOdd::FieldMissing},
        {"canned phrases of an empty category", reads::CannedPhrases(), "없음", AnswerOdd::NoMarkers, true},
        {"settings blank", reads::Settings(), "", AnswerOdd::Blank, true},
        {"settings of a word", reads::Settings(), "설정 없음", AnswerOdd::NoMarkers, true},
        {"settings without the hours", reads::Settings(), " persontype[1]persontype ZZimRequireTimeA[1]ZZimRequireTimeA ",
         AnswerOdd::FieldMissing},
        {"switches without robotUSE", reads::ShopSwitches(),
         " storename[행복]storename QRCheckYN1[Y]QRCheckYN1 okposcheck[N]okposcheck ezposcheck[N]ezposcheck golfcheck[Y]golfcheck ",
         AnswerOdd::FieldMissing},
        {"member detail blank", reads::MemberDetail(), " \r\n", AnswerOdd::Blank, true},
        {"member detail of a word", reads::MemberDetail(), "회원 없음", AnswerOdd::NoMarkers, true},
        {"a table without tableYN", reads::Tables(), " nums[1]nums tablenum[A1]tablenum tableYN[Y]tableYN  nums[2]nums tablenum[A2]tablenum ",
         AnswerOdd::RecordLeftOut},
        {"a staff member without a name", reads::Staff(), " num[1]num managername[김]managername  num[2]num ", AnswerOdd::RecordLeftOut},
        {"the table list of a status word", reads::Tables(), "점검 중", AnswerOdd::NoMarkers, true},
        {"a staff list blank", reads::Staff(), "", AnswerOdd::Blank, true},
        {"a day list counted with no record", reads::Reservations(), " allcount[1]allcount scount[0]scount ", AnswerOdd::CountedNoRecord},
        // allcount is the shop's total: a list short of it is whole (the cache's reader asks it again).
        {"a day list short of its count", reads::Reservations(),
         " allcount[2]allcount <menubrrs> num[1]num table[A1;2]table personcount[]personcount regdatess3[18:00]regdatess3 ",
         AnswerOdd::None},
        {"the shop list without the shop's ID", reads::ShopList(), "<brr> num[1]num ID[a]ID <brr> num[2]num ", AnswerOdd::RecordLeftOut},
        {"requests: nothing pending", reads::TableRequests(), "", AnswerOdd::Blank, true},
        {"the order address and words", reads::OrderAddress(), "로그인 성공 번호[7]번호 storename[행복]storename QRC[order/7]QRC 로그인 성공",
         AnswerOdd::None},
        {"the credit and a word", reads::Credit(), "smsPoint[22500]smsPoint OK", AnswerOdd::None},
        {"a member search that finds nobody", reads::MemberSearch(), " totalcount[0]totalcount ", AnswerOdd::None},
    };
    for (const OwnAnswer& a : answers) {
        const ReadAnswer once = judge(a.read, a.answer);
        EXPECT_EQ(bool(once), a.odd == AnswerOdd::None) << a.what << " (" << once.reason().toStdString() << ")";
        EXPECT_EQ(once.doubtful(), a.odd != AnswerOdd::None) << a.what;
        const ReadAnswer twice = loaded(a.read, a.answer);
        ASSERT_TRUE(twice) << a.what << " (" << twice.reason().toStdString() << ")";
        EXPECT_EQ(twice.odd, a.odd) << a.what;
        EXPECT_EQ(twice->isEmpty(), a.none) << a.what;
    }
    // A cut inside a marker at the end fails at once; a word there that is no marker's piece loads.
    EXPECT_FALSE(judge(reads::Settings(), " persontype[0]persontype  ZZimSch").doubtful());
    EXPECT_FALSE(judge(reads::Staff(), " num[1]num managername[김]managername num[2]num manager").doubtful());
    EXPECT_EQ(judge(reads::Staff(), " num[1]num managername[김]managername num[2]num manager").fault, AnswerFault::OpenEnd);
    EXPECT_FALSE(judge(reads::Reservations(), " allcount[0]allcount <menub").doubtful());
    EXPECT_EQ(judge(reads::Credit(), " smsPoint[1]smsPoint smsPoi").fault, AnswerFault::OpenEnd);
}

// A read asked round after round settles a doubtful answer by the next round's: the first round of
// an idle shop's "nothing pending" is not yet known, the next, the same, is the shop's.
TEST(DeclaredReads, ARoundedReadSettlesByItsNextRound)
{
    NextRoundSettle rounds;
    EXPECT_TRUE(rounds.settle(judge(reads::TableRequests(), "")).doubtful());
    const ReadAnswer second = rounds.settle(judge(reads::TableRequests(), ""));
    ASSERT_TRUE(second);
    EXPECT_TRUE(second.records().isEmpty());
    EXPECT_TRUE(rounds.settle(judge(reads::TableRequests(), "")));
    EXPECT_TRUE(rounds.settle(judge(reads::TableRequests(), "<memochecks><memonum>5</memonum>")));
    EXPECT_TRUE(rounds.settle(judge(reads::TableRequests(), "")).doubtful());
    EXPECT_FALSE(rounds.settle(judge(reads::TableRequests(), "점검")));
}

// Two answers are the same when their readings are, the notices left out: a blank answer holding
// xdebug's table, which prints the call's time, asked again with another time is the backend's for
// every read and reads as none, and so does a word or a head counting no record beside it. Answers
// that read otherwise (another word, another count) leave the read failed.
TEST(DeclaredReads, AnswersThatReadTheSameSettle)
{
    const auto xdebug = [](const QString& time) {
        return "<br />\n<font size='1'><table class='xdebug-error xe-warning' dir='ltr' border='1' cellspacing='0' cellpadding='1'>\n"
               "<tr><th align='left' bgcolor='#f57900' colspan=\"5\">( ! ) Warning: Undefined variable $shop in /var/www/a.php "
               "on line <i>5</i></th></tr>\n<tr><td bgcolor='#eeeeec' align='center'>1</td><td bgcolor='#eeeeec' align='center'>"
            + time + "</td><td bgcolor='#eeeeec' align='right'>395816</td></tr>\n</table></font>\n";
    };
    for (const ReadSpec& r : declaredReads()) {
        const ReadAnswer first = judge(r.declared, xdebug("0.0002"));
        ASSERT_TRUE(first.doubtful()) << r.read;
        const ReadAnswer settled = SettleAgain(first, judge(r.declared, xdebug("0.0011")));
        ASSERT_TRUE(settled) << r.read << " (" << settled.reason().toStdString() << ")";
        EXPECT_EQ(settled.odd, AnswerOdd::Blank) << r.read;
        EXPECT_TRUE(settled->isEmpty()) << r.read;
    }
    struct Asked {
        const char* what;
        const BackendRead& read;
        QString first;
        QString second;
        AnswerOdd odd;   // None: the two never settle
    };
    const QList<Asked> asked{
        {"an empty category's word", reads::CannedPhrases(), xdebug("0.0002") + "없음", xdebug("0.0011") + "없음", AnswerOdd::NoMarkers},
        {"a day list counted with no record", reads::Reservations(), " allcount[1]allcount " + xdebug("0.0002"),
         xdebug("0.0011") + " allcount[1]allcount ", AnswerOdd::CountedNoRecord},
        {"two words", reads::CannedPhrases(), xdebug("0.0002") + "없음", xdebug("0.0002") + "점검", AnswerOdd::None},
        {"two counts", reads::Reservations(), " allcount[1]allcount ", " allcount[2]allcount ", AnswerOdd::None},
    };
    for (const Asked& a : asked) {
        const ReadAnswer settled = SettleAgain(judge(a.read, a.first), judge(a.read, a.second));
        EXPECT_EQ(bool(settled), a.odd != AnswerOdd::None) << a.what << " (" << settled.reason().toStdString() << ")";
        EXPECT_EQ(settled.fault, a.odd == AnswerOdd::None ? AnswerFault::Unsettled : AnswerFault::None) << a.what;
        EXPECT_EQ(settled.odd, a.odd == AnswerOdd::None ? AnswerOdd::None : a.odd) << a.what;
    }
}

// White space alone, a byte-order mark included, is a blank answer: doubtful for every read, and the
// same twice reads as none.
TEST(DeclaredReads, WhiteSpaceAloneIsABlankAnswer)
{
    const QList<QString> blanks{QString(), "  \r\n", "\t", kNbsp, kBom, kBom + "\r\n", " \t" + kNbsp + kBom};
    for (const QString& blank : blanks) {
        for (const ReadSpec& r : declaredReads()) {
            const ReadAnswer once = judge(r.declared, blank);
            EXPECT_TRUE(once.doubtful()) << r.read << " [" << blank.toStdString() << "]";
            const ReadAnswer twice = loaded(r.declared, blank);
            ASSERT_TRUE(twice) << r.read;
            EXPECT_EQ(twice.odd, AnswerOdd::Blank) << r.read;
            EXPECT_TRUE(twice->isEmpty() && twice.records().isEmpty()) << r.read;
        }
    }
}

// A long answer is looked through for an error in parts at once: a page's mark is found wherever it
// stands outside the fields, astride the place where one part ends and the next begins too, and
// words like them are none.
TEST(ErrorPages, AMarkIsFoundAnywhereInALongAnswer)
{
    // Every record leaves a stretch outside its fields, where a page may stand.
    const QString fields = QStringLiteral("<menubrrs> num[1]num memo[Error 없음, <b>굵게</b> warning]memo");
    const QString record = fields + QString(64, u' ');
    const QString head = QStringLiteral(" allcount[1]allcount ");
    const QString list = head + record.repeated(60000);
    ASSERT_FALSE(IsErrorPage(list));
    EXPECT_TRUE(IsErrorPage(u"rror: x<br />\n<b>Fatal error</b>:  Uncaught Error"));
    // The place itself when it is outside the fields, else the start of its record's stretch outside.
    const auto outside = [&](qsizetype at) {
        const qsizetype inRecord = (at - head.size()) % record.size();
        return at < head.size() || inRecord >= fields.size() ? at : at + fields.size() - inRecord;
    };
    const qsizetype parts = PartsWorthThreads(list.size());
    QList<qsizetype> places{1, list.size() - 1};
    for (qsizetype k = 1; k < parts; ++k)
        places << (list.size() - 1) * k / parts;
    for (const QString& mark : {QStringLiteral("<html>"), QStringLiteral("<!DOCTYPE html>"), QStringLiteral("Fatal error"),
                                QStringLiteral("PARSE ERROR")}) {
        for (const qsizetype place : places) {
            for (const qsizetype before : {qsizetype(0), mark.size() / 2, mark.size() - 1}) {
                const qsizetype at = outside(std::max<qsizetype>(place - before, 1));
                const QString answer = QString(list).insert(at, mark);
                EXPECT_TRUE(IsErrorPage(answer)) << mark.toStdString() << " at " << at;
            }
        }
    }
}

// A booking's, a guest's or staff's own words may hold what marks an error page: in a field's value
// they are no page, and every declared read loads them whole; a page where a page stands (before the
// answer, after it, between two of its records or fields) is still refused.
TEST(ErrorPages, AMarkInsideAFieldsValueIsNoPage)
{
    const QStringList marks{"<html><head>", "<BODY>", "<!doctype html>", "Fatal error: x", "PHP Parse error",
                            "<b>Warning</b>: y", "<b>Notice</b>", "ERROR"};
    const QString page = QStringLiteral("<br />\n<b>Fatal error</b>:  Uncaught Error in x.php on line 3<br />");
    for (const ReadSpec& r : declaredReads()) {
        for (const QString& mark : marks) {
            QList<Record> records = r.records;
            for (Record& record : records)
                for (Field& f : record)
                    if (!f.value.isEmpty() && !std::all_of(f.value.cbegin(), f.value.cend(), [](QChar c) { return c.isDigit(); }))
                        f.value = mark + f.value + " " + mark;
            const QString marked = answerOf(r, records);
            const ReadAnswer judged = judge(r.declared, marked);
            EXPECT_TRUE(judged && *judged == marked) << r.read << ": " << marked.toStdString() << " (" << judged.reason().toStdString() << ")";
        }
        const QString whole = answerOf(r, r.records);
        QStringList pages{page + whole, whole + page};
        const QString second = r.parallel || r.separator.isEmpty() ? written(r.records.first().last(), r.tags)
                                                                  : recordText(r, r.records.value(1));
        if (!second.trimmed().isEmpty() && whole.contains(second))
            pages.append(QString(whole).insert(whole.indexOf(second), page));
        for (const QString& refused : pages) {
            const ReadAnswer judged = judge(r.declared, refused);
            EXPECT_EQ(judged.fault, AnswerFault::ErrorPage) << r.read << ": " << refused.toStdString();
        }
    }
}

namespace {

// PHP's notices as display_errors prints them, in its HTML and plain forms (a plain one on a line of
// its own), with and without the line number, xdebug's table, an HTML one glued to what stands before
// it, and a line of the error log; messages holding a tag and a quoted line number, which end
// nothing; xdebug's plain form with its call stack, on the screen and in the error log.
const QStringList kNotices{
    "<br />\n<b>Warning</b>:  bad <br> value in <b>/var/www/html/vbPHP/zzimorderload.php</b> on line <b>3</b><br />\n",
    "\nPHP Warning:  the value \" on line 3\" is bad in /var/www/program/a.php on line 9\n",
    "\nWarning: Undefined variable $shop in /var/www/program/a.php on line 4\n\nCall Stack:\n"
    "    0.0002     395816   1. {main}() /var/www/program/a.php:0\n    0.0003     396112   2. load() /var/www/program/a.php:4\n",
    "\nPHP Warning:  Undefined variable $shop in /var/www/program/a.php on line 4\nPHP Stack trace:\n"
    "PHP   1. {main}() /var/www/program/a.php:0\n",
    "<br />\n<b>Warning</b>:  Undefined array key \"memo\" in <b>/var/www/vbPHP/zzimorderload.php</b> on line <b>12</b><br />\n",
    "\nDeprecated: Function utf8_encode() is deprecated in /var/www/program/a.php on line 40\n",
    "\r\nPHP Notice:  Undefined index: x in /var/www/program/a.php on line 7\r\n",
    "<br />\n<b>Strict Standards</b>:  Non-static method a() in <b>/var/www/a.php</b> on line <b>3</b><br />\n",
    "<br />\n<b>Deprecated</b>:  Function utf8_encode() is deprecated<br />\n",
    "\nPHP Notice:  Undefined index: table\n",
    "<br />\n<font size='1'><table class='xdebug-error xe-warning' dir='ltr' border='1' cellspacing='0' cellpadding='1'>\n"
    "<tr><th align='left' bgcolor='#f57900' colspan=\"5\">( ! ) Warning: Undefined variable $shop in /var/www/a.php on line "
    "<i>5</i></th></tr>\n</table></font>\n",
    "<b>Warning</b>:  Undefined variable $list in <b>/var/www/program/a.php</b> on line <b>8</b><br />\n",
    "\n[15-Dec-2026 06:10:00 Asia/Seoul] PHP Warning:  Undefined variable $list in /var/www/program/a.php on line 8\n",
};

// The answer with a notice before the second record (or field, of a list paired by occurrence).
QString withNoticeBetween(const ReadSpec& r, const QString& notice)
{
    const QString whole = answerOf(r, r.records);
    const QString second = r.parallel || r.separator.isEmpty() ? written(r.records.first().last(), r.tags)
                                                              : recordText(r, r.records.value(1));
    if (second.trimmed().isEmpty() || !whole.contains(second))
        return whole + notice;
    return QString(whole).insert(whole.indexOf(second), notice);
}

// Every value of the records, field by field; a record that is one field's value (a phrase) up to
// its closer.
QStringList valuesOf(const QList<AnswerRecord>& records, const ReadSpec& r)
{
    const ListShape& list = r.declared.shape.list;
    QStringList values;
    for (const AnswerRecord& record : records) {
        if (list.closer.startsWith("</") && list.tagged.contains(list.closer.sliced(2).chopped(1))) {
            values << record.field(list.separator, list.closer);
            continue;
        }
        for (const Field& f : r.records.first()) {
            const QString close = f.name == "zzim_oz" ? QStringLiteral("requestoz") : f.name;
            values << (r.tags ? record.field("<" + f.name + ">", "</" + f.name + ">") : record.field(f.name + "[", "]" + close));
        }
    }
    return values;
}

} // namespace

// A guest's words are the guest's: typed into any text field of a record, a field's closing marker
// followed by another field's opening (one the record opened already, one it opens later, a word that
// is no field), another field's whole marks, the record's separator alone or followed by a record's
// first field never end, open or move a field: every declared read (but those paired by occurrence)
// loads every record, the guest's text kept and every other value as built.
TEST(DeclaredReads, AGuestsTextNeverEndsOpensOrMovesAField)
{
    for (const ReadSpec& r : declaredReads()) {
        if (r.parallel || r.records.size() < 2)
            continue;
        const auto open = [&](const QString& name) { return r.tags ? "<" + name + ">" : name + "["; };
        const auto close = [&](const QString& name) {
            return r.tags ? "</" + name + ">" : "]" + (name == "zzim_oz" ? QStringLiteral("requestoz") : name);
        };
        const auto whole = [&](const QString& name, const QString& value) { return open(name) + value + close(name); };
        const Record& built = r.records.first();
        const QString separator = r.separator.isEmpty() ? QStringLiteral("<menubrrs>") : r.separator;
        for (const Field& typed : built) {
            if (typed.value.isEmpty() || std::all_of(typed.value.cbegin(), typed.value.cend(), [](QChar c) { return c.isDigit(); }))
                continue;
            QStringList texts{"좋아요" + close(typed.name) + " zzz" + (r.tags ? "<zzz>" : "["),
                              "자리 " + separator, "자리 " + separator + " " + whole(built.first().name, "99") + " 끝"};
            for (const Field& other : built) {
                if (other.name == typed.name)
                    continue;
                texts << "좋아요" + close(typed.name) + " " + open(other.name) << whole(other.name, "A2;2") + " 손님"
                      << "좋아요" + close(typed.name) + " " + whole(other.name, "9") + " 뒤";
            }
            for (const QString& text : texts) {
                QList<Record> records = r.records;
                for (Field& f : records.first())
                    if (f.name == typed.name)
                        f.value = text;
                const QString answer = answerOf(r, records);
                const ReadAnswer judged = judge(r.declared, answer);
                ASSERT_TRUE(judged) << r.read << ": " << answer.toStdString() << " (" << judged.reason().toStdString() << ")";
                QStringList values;
                for (const Record& record : records)
                    for (const Field& f : record)
                        values << f.value;
                EXPECT_EQ(valuesOf(judged.records(), r), values) << r.read << ": " << answer.toStdString();
            }
        }
    }
}

// A notice, warning or deprecation PHP printed before, between or after the records is the backend
// talking: every declared read loads the answer at once with the records it carries, reads it with the
// notices blanked out, and keeps the first notice for the main log. A fatal error, a page around the answer or a cut still fail at once,
// and a notice alone is a blank answer.
TEST(DeclaredReads, APhpNoticeBesideTheRecordsIsTheBackendTalking)
{
    for (const ReadSpec& r : declaredReads()) {
        const QString whole = answerOf(r, r.records);
        const QStringList expected = valuesOf(judge(r.declared, whole).records(), r);
        for (const QString& notice : kNotices) {
            for (const QString& answer : {notice + whole, whole + "\n" + notice, withNoticeBetween(r, notice), notice + notice + whole}) {
                const ReadAnswer judged = judge(r.declared, answer);
                ASSERT_TRUE(judged) << r.read << ": " << answer.toStdString() << " (" << judged.reason().toStdString() << ")";
                // The answer is read with every notice blanked out: nothing a notice carries is read.
                EXPECT_EQ(judged->size(), answer.size()) << r.read;
                EXPECT_FALSE(judged->contains(judged.notice)) << r.read;
                EXPECT_EQ(valuesOf(judged.records(), r), expected) << r.read << ": " << answer.toStdString();
                EXPECT_EQ(judged.notice, QString(notice).remove(QRegularExpression("^\r?\n|\r?\n$"))) << r.read;
            }
            EXPECT_TRUE(judge(r.declared, notice).doubtful()) << r.read;
            const QString cut = whole.left(whole.lastIndexOf(r.tags ? QStringLiteral("</") : QStringLiteral("]")));
            const QString fatal = "<br />\n<b>Fatal error</b>:  Uncaught Error in <b>/var/www/a.php</b> on line <b>5</b><br />";
            for (const QString& broken : {notice + cut, notice + whole + fatal, "<html><body>" + notice + whole + "</body></html>",
                                          "PHP Parse error:  syntax error in /var/www/a.php on line 2\n" + notice + whole}) {
                const ReadAnswer judged = judge(r.declared, broken);
                EXPECT_FALSE(judged || judged.doubtful()) << r.read << ": " << broken.toStdString();
            }
        }
        EXPECT_TRUE(judge(r.declared, whole).notice.isEmpty()) << r.read;
    }
    // Words like a notice's in a guest's text are the guest's.
    const QString memo = " allcount[1]allcount <menubrrs> num[1]num table[A1;2]table personcount[]personcount "
                         "regdatess3[18:00]regdatess3 memo[\nWarning: 창가 on line 3\n]memo ";
    const ReadAnswer guest = judge(reads::Reservations(), memo);
    ASSERT_TRUE(guest);
    EXPECT_TRUE(guest.notice.isEmpty());
    ASSERT_EQ(guest.records().size(), 1);
    EXPECT_EQ(guest.records().at(0).field("memo[", "]memo"), "\nWarning: 창가 on line 3\n");
}

// A notice ends at its own end (the "<br />" after its line number, the end of the line its number
// ends, xdebug's call stack or table's close, without a number its "<br />" or its line's end) and
// takes in nothing after it: every declared read judges what follows it as it judges it
// alone. A bare "ERROR" fails, words without a record are doubtful words (never a blank answer), a
// page after the records fails, and the head's count read after it is the count.
TEST(DeclaredReads, ANoticeTakesInNothingAfterIt)
{
    const QString page = "<html>\r\n<head><title>502 Bad Gateway</title></head>\r\n<body>\r\n<center><h1>502 Bad Gateway</h1>"
                         "</center>\r\n<p>The upstream closed on line 2.</p>\r\n</body>\r\n</html>\r\n";
    for (const ReadSpec& r : declaredReads()) {
        const QString whole = answerOf(r, r.records);
        const bool counted = r.head.contains(u'[') || r.head.contains(u'<');
        for (const QString& notice : kNotices) {
            const auto trace = [&](const QString& answer) { return std::string(r.read) + ": " + answer.toStdString(); };
            for (const QString& failed : {notice + "ERROR", notice + page, whole + notice + page}) {
                const ReadAnswer judged = judge(r.declared, failed);
                EXPECT_EQ(judged.fault, AnswerFault::ErrorPage) << trace(failed);
            }
            const QString words = notice + "DB connection failed";
            const ReadAnswer judged = judge(r.declared, words);
            EXPECT_TRUE(judged.doubtful() && judged.odd != AnswerOdd::Blank) << trace(words);
            EXPECT_TRUE(judged.quiet.contains("DB connection failed")) << trace(words);
            if (counted) {
                const ReadAnswer headed = judge(r.declared, notice + whole);
                ASSERT_TRUE(headed) << trace(notice + whole);
                EXPECT_EQ(headed.head().text().simplified(), r.head.simplified()) << trace(notice + whole);
            }
        }
    }
}

// A guest's text may hold the list's own record mark and its field's markers: in a value they are the
// guest's text, and every declared read (but those paired by occurrence) loads the answer whole, with
// as many records and each value read whole. A value ends at the closing marker the next field follows.
TEST(DeclaredReads, AValueHoldingTheListsMarksIsReadWhole)
{
    for (const ReadSpec& r : declaredReads()) {
        if (r.parallel)
            continue;
        QList<Record> records = r.records;
        for (Record& record : records) {
            for (Field& f : record) {
                if (f.value.isEmpty() || std::all_of(f.value.cbegin(), f.value.cend(), [](QChar c) { return c.isDigit(); }))
                    continue;
                const QString close = f.name == "zzim_oz" ? QStringLiteral("requestoz") : f.name;
                const QString marks = r.tags ? "<" + f.name + "> </" + f.name + ">" : f.name + "[ ]" + close;
                const QString separator = r.separator.isEmpty() ? QStringLiteral("<menubrrs>") : r.separator;
                f.value += " " + separator + " " + marks + " " + r.closer + " 끝";
            }
        }
        const QString marked = answerOf(r, records);
        const ReadAnswer judged = judge(r.declared, marked);
        ASSERT_TRUE(judged) << r.read << ": " << marked.toStdString() << " (" << judged.reason().toStdString() << ")";
        QStringList values;
        for (const Record& record : records) {
            for (const Field& f : r.records.first()) {
                const auto same = std::find_if(record.cbegin(), record.cend(), [&](const Field& g) { return g.name == f.name; });
                values << (same == record.cend() ? QString() : same->value);
            }
        }
        EXPECT_EQ(valuesOf(judged.records(), r), values) << r.read << ": " << marked.toStdString();
    }
}

// The login's shop number is the backend's own: a shop name typing the answer's marks never gives it,
// and the name reads whole.
TEST(DeclaredReads, TheLoginsShopNumberIsNeverTakenFromTheShopsName)
{
    const QStringList names{"]번호 storename[가짜", "번호[999]번호", "숯불]storename 갈비", "가든]storename QRC[/qr/9]QRC 본점",
                            "]storename 번호[1]번호 storename["};
    for (const QString& name : names) {
        const QString answer = "로그인 성공 번호[1207]번호 storename[" + name + "]storename QRC[/qr/1207]QRC ";
        const ReadAnswer judged = reads::OrderAddress().judge(answer, HttpOutcome::Complete, 200);
        ASSERT_TRUE(judged) << answer.toStdString();
        const QList<AnswerRecord> records = judged.records();
        ASSERT_EQ(records.size(), 1) << answer.toStdString();
        EXPECT_EQ(records[0].field("번호[", "]번호"), "1207") << answer.toStdString();
        EXPECT_EQ(records[0].field("storename[", "]storename"), name) << answer.toStdString();
    }
}
