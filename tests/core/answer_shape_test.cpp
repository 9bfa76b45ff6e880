#include "core/answer_shape.h"
#include "core/backend_reads.h"

#include <QList>

#include <algorithm>

#include <gtest/gtest.h>

// Every declared read judged by its shape: what came whole loads, what was cut, failed or is an
// error fails, and a field the backend leaves out of the middle is no cut.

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
    QStringList demanded{};  // fields whose absence fails the read
    bool foreignFails = false; // an answer of a foreign word fails (else it reads as none)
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

struct Case {
    QString what;
    QString answer;
    bool loads;
};

QList<Case> casesOf(const ReadSpec& r)
{
    QList<Record> records = r.records;
    const QString whole = answerOf(r, records);
    QList<Case> cases{{"the stand-in's order", whole, true}};
    QList<Record> flipped;
    for (const Record& record : records)
        flipped.append(reversed(r, record));
    cases.append({"fields reversed", answerOf(r, flipped), true});
    if (r.parallel) {
        QString text = r.head;
        for (qsizetype f = records.first().size() - 1; f >= 0; --f)
            for (const Record& record : records)
                text += written(record[f], r.tags);
        cases.append({"parallel fields reversed", text, true});
    }
    const Record& last = records.last();
    if (last.size() > 2) {
        QList<Record> left = records;
        const Field middle = left.last().takeAt(last.size() / 2);
        cases.append({"middle field " + middle.name + " left out", answerOf(r, left), !r.demanded.contains(middle.name)});
    }
    for (qsizetype f = r.keyFirst ? 1 : 0; f < last.size(); ++f) {
        QList<Record> left = records;
        left.last().removeAt(f);
        if (!left.last().isEmpty())
            cases.append({last[f].name + " left out of the last record", answerOf(r, left), !r.demanded.contains(last[f].name)});
    }
    for (const QString& word : {QStringLiteral("성공"), QStringLiteral("완료")})
        cases.append({word + " after the fields", whole + word, r.declared.shape.words.contains(word)});
    cases.append({"cut inside a field", whole.left(whole.lastIndexOf(r.tags ? QStringLiteral("</") : QStringLiteral("]"))), false});
    if (!r.parallel) {
        const QString before = answerOf(r, records.mid(0, records.size() - 1));
        for (qsizetype kept = 1; kept < last.size(); ++kept) {
            QString text = before + r.separator;
            bool dropsDemanded = !r.closer.isEmpty();
            for (qsizetype f = 0; f < last.size(); ++f) {
                if (f < kept)
                    text += written(last[f], r.tags);
                else
                    dropsDemanded = dropsDemanded || r.demanded.contains(last[f].name);
            }
            cases.append({"cut after " + last[kept - 1].name, text, !dropsDemanded});
        }
    }
    cases.append({"a foreign word", "DB connection failed", !r.foreignFails});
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
         {fields({{"num", "11"}, {"ID", "a"}, {"tel", "02"}}), fields({{"num", "12"}, {"ID", "b"}, {"tel", "031"}})}},
        {"switches", reads::ShopSwitches(), "", "", "", false, false, false,
         {fields({{"storename", "행복"}, {"QRCheckYN1", "Y"}, {"okposcheck", "N"}, {"ezposcheck", "N"}, {"golfcheck", "N"},
                  {"robotUSE", "N"}})}},
        {"coupons", reads::Coupons(), " totalcount[2]totalcount ", "<menubrrs>", "</menubrrs>", false, false, false,
         {fields({{"num", "1"}, {"couponname", "a"}, {"USE", "Y"}}), fields({{"num", "2"}, {"couponname", "b"}, {"USE", "N"}})}},
        {"settings", reads::Settings(), "", "", "", false, false, false,
         {fields({{"persontype", "0"}, {"ZZimRequireTimeA", "2"}, {"ZZimRequireTimeB", "0"}, {"ZZimScheduleScaleA1", "9"},
                  {"ZZimScheduleScaleB1", "22"}})}},
        {"notices", reads::Notices(), "", "", "", false, false, false,
         {fields({{"smskakaoSetting", "ZC_2[Y]ZC_2"}, {"smskakaoSettingText", "x"}})}},
        {"staff", reads::Staff(), "", "", "", false, true, false,
         {fields({{"num", "1"}, {"managername", "김"}}), fields({{"num", "2"}, {"managername", "이"}})}},
        {"tables", reads::Tables(), "", "", "", false, false, true,
         {fields({{"nums", "1"}, {"tablenum", "A1"}, {"tableinfo", "창가"}, {"tableYN", "Y"}}),
          fields({{"nums", "2"}, {"tablenum", "A2"}, {"tableinfo", ""}, {"tableYN", "N"}})},
         {}, true},
        {"credit", reads::Credit(), "", "", "", false, false, false, {fields({{"smsPoint", "120"}})}},
        {"reservations", reads::Reservations(), " allcount[2]allcount ", "<menubrrs>", "", false, false, false,
         {fields({{"num", "1"}, {"YN", "Y"}, {"regdatess", "2025-05-01"}, {"regdatess3", "18:00"},
                  {"finishscheduleTime", "2025-05-01 20:00"}, {"phone", "010"}, {"requestname", "김"}, {"table", "A1;2"},
                  {"personcount", "<persontype>0</persontype>"}, {"memo", ""}}),
          fields({{"num", "2"}, {"YN", "Y"}, {"regdatess", "2025-05-01"}, {"regdatess3", "19:00"},
                  {"finishscheduleTime", "2025-05-01 21:00"}, {"phone", "011"}, {"requestname", "이"}, {"table", "A2;2"},
                  {"personcount", ""}, {"memo", "창가"}})},
         times, true},
        {"member search", reads::MemberSearch(), " totalcount[2]totalcount ", "<menubrrs>", "", false, false, false,
         {fields({{"num", "1"}, {"name", "김"}, {"phone", "010"}, {"memo", ""}}),
          fields({{"num", "2"}, {"name", "이"}, {"phone", "011"}, {"memo", "x"}})}},
        {"member by phone", reads::MemberByPhone(), "", "", "", false, false, false, {fields({{"name", "김"}, {"num", "7"}})}},
        {"member detail", reads::MemberDetail(), "", "", "", false, false, false,
         {fields({{"names", "김"}, {"name2", ""}, {"phone", "010"}, {"memo", ""}, {"careful", "N"}, {"add_phone1", ""},
                  {"noshowcount", "0"}})},
         {"names"}, true},
        {"member cars", reads::MemberCars(), "완료", "", "", false, true, false,
         {fields({{"numb", "501"}, {"carnumber", "12가3456"}}), fields({{"numb", "502"}, {"carnumber", "34나"}})}, {}, true},
        {"member history", reads::MemberHistory(), " totalcount[2]totalcount ", "", "", false, false, true,
         {fields({{"zzim_num", "1"}, {"zzim_regdate", "2025-05-01 18:00"}, {"zzim_oz", "a"}, {"zzim_person", "2"}}),
          fields({{"zzim_num", "2"}, {"zzim_regdate", "2025-05-02 18:00"}, {"zzim_oz", "b"}, {"zzim_person", "3"}})}},
        {"booking", reads::Booking(), "", "", "", false, false, false,
         {fields({{"day", "2025-05-01"}, {"time", "오후 6시 00분"}, {"table", "A1;2"}, {"personcount", ""},
                  {"zzim_managername", "김"}})},
         {"day", "time", "table", "personcount", "zzim_managername"}, true},
        {"canned phrases", reads::CannedPhrases(), "", "", "", true, false, false,
         {fields({{"text", "가"}}), fields({{"text", "나"}})}, {}, true},
        {"message history", reads::MessageHistory(), "<totalrow>2</totalrow>", "<menubrrs>", "</menubrrs>", false, false, false,
         {fields({{"num", "1"}, {"MSG", "[안내] 예약"}, {"phone", "010"}}), fields({{"num", "2"}, {"MSG", "b"}, {"phone", "011"}})},
         {}, true},
        {"template", reads::KakaoTemplate(), "", "", "", false, false, false,
         {fields({{"toptext", "a"}, {"bottomtext", "b"}})}, {}, true},
        {"order address", reads::OrderAddress(), "로그인 성공 ", "", "", false, false, false,
         {fields({{"번호", "7"}, {"storename", "행복"}, {"QRC", "order/index.php?shop=7"}})}},
        {"request switch", reads::RequestSwitch(), "", "", "", false, false, false, {fields({{"qrmemoYN", "N"}})}},
        {"table requests", reads::TableRequests(), "", "<memochecks>", "", true, false, false,
         {fields({{"memonum", "5003"}, {"memotext", "물"}, {"ordercount", "1"}}),
          fields({{"memonum", "5002"}, {"memotext", "컵"}, {"ordercount", "2"}})}},
    };
}

const QString kBom = QString(QChar(0xFEFF));
const QString kNbsp = QString(QChar(0x00A0));

} // namespace

// Every declared read, over answers its kind may send and answers evidently broken: what the kind
// reads loads (fields in any order, paired by occurrence, a field left out, a word it allows), and
// only what is evident fails (a field left open, a last text that closes nothing, a field the
// program cannot do without, a foreign word where the list is stored back or its head demanded).
TEST(DeclaredReads, EveryReadLoadsWhatItsKindReadsAndFailsOnlyOnWhatIsEvident)
{
    for (const ReadSpec& r : declaredReads()) {
        for (const Case& c : casesOf(r)) {
            const ReadAnswer judged = r.declared.judge(c.answer, HttpOutcome::Complete, 200);
            EXPECT_EQ(bool(judged), c.loads) << r.read << ": " << c.what.toStdString() << ": " << c.answer.toStdString()
                                             << " (" << judged.reason().toStdString() << ")";
        }
        const QString whole = answerOf(r, r.records);
        EXPECT_FALSE(r.declared.judge(whole, HttpOutcome::Complete, 500)) << r.read;
        EXPECT_FALSE(r.declared.judge(whole.left(whole.size() / 2), HttpOutcome::Failed, 200)) << r.read;
        EXPECT_FALSE(r.declared.judge(QString(), HttpOutcome::TimedOut, 0)) << r.read;
        for (const QString& error : {QString("<html><body><h1>500 Internal Server Error</h1></body></html>"),
                                    QString("<!DOCTYPE html><title>502 Bad Gateway</title>"),
                                    QString("<br />\n<b>Fatal error</b>:  Uncaught Error in x.php on line 3<br />"),
                                    QString("PARSE ERROR: syntax error, unexpected '}'"), QString("ERROR"),
                                    whole + "<br />\n<b>Warning</b>:  mysqli_query() expects parameter 1<br />"})
            EXPECT_FALSE(r.declared.judge(error, HttpOutcome::Complete, 200)) << r.read << ": " << error.toStdString();
    }
}

// The records a whole answer hands its reader: a value that did not come is unknown, never the
// value of another record, and a record without its key or deciding value is left out alone.
TEST(DeclaredReads, TheRecordsJudgedComeWithTheirValuesPresentOrUnknown)
{
    const auto records = [](const BackendRead& read, const QString& answer) {
        const ReadAnswer judged = read.judge(answer, HttpOutcome::Complete, 200);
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
        EXPECT_TRUE(reads::Settings().judge(blank, HttpOutcome::Complete, 200)) << blank.toStdString();
        // A list that always carries its head (its counter, its total, its completion word).
        for (const BackendRead* headed : {&reads::Reservations(), &reads::MessageHistory(), &reads::MemberCars()})
            EXPECT_FALSE(headed->judge(blank, HttpOutcome::Complete, 200)) << headed->path.toStdString();
    }
    // The member search does not read the text before its first separator; a staff answer without
    // "num[" has no staff; a category or a template, stored back whole, answered with a word failed.
    EXPECT_TRUE(reads::MemberSearch().judge("검색 결과가 없습니다.", HttpOutcome::Complete, 200));
    EXPECT_TRUE(reads::MemberSearch().judge(" totalcount[0]totalcount ", HttpOutcome::Complete, 200));
    EXPECT_FALSE(reads::CannedPhrases().judge("DB connection failed", HttpOutcome::Complete, 200));
    EXPECT_FALSE(reads::MemberSearch().judge("ERROR", HttpOutcome::Complete, 200));
    EXPECT_FALSE(reads::MemberSearch().judge(" totalcount[0", HttpOutcome::Complete, 200));
    EXPECT_TRUE(reads::Staff().judge("점검 중입니다", HttpOutcome::Complete, 200));
    EXPECT_FALSE(reads::KakaoTemplate().judge("등록된 템플릿 없음", HttpOutcome::Complete, 200));
    EXPECT_TRUE(reads::KakaoTemplate().judge("toptext[a]toptext ", HttpOutcome::Complete, 200));
    // A whole answer whose last text closes nothing was cut in a field's opening name.
    EXPECT_FALSE(reads::Settings().judge(" persontype[0]persontype  ZZimSch", HttpOutcome::Complete, 200));
}

