#include "cache_fixture.h"

#include "core/login_values.h"
#include "core/text_escapes.h"
#include "core/jet_engine_statement.h"
#include "core/jet_sql.h"
#include "server/cache_row.h"
#include "server/cache_writer.h"
#include "server/cached_list_shop.h"
#include "server/login_bookings.h"
#include "server/reservation_cache.h"
#include "server/reservation_list_check.h"
#include "server/reservation_list_read.h"
#include "server/reservation_list_record.h"
#include "server/server_globals.h"
#include "server/startup_reads.h"
#include "support/busy_timeout.h"
#include "support/database_lock.h"
#include "support/log_entries.h"
#include "support/request_limit.h"
#include "support/scoped_setting.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

// A confirmed reservation with every field the cache reads; the overrides replace or (with a
// null value) remove fields.
QString Reservation(const QString& num, const QList<std::pair<QString, QString>>& overrides = {})
{
    QList<std::pair<QString, QString>> fields{
        {"num", num},
        {"YN", "Y"},
        {"regdatess", "2024-05-03"},
        {"regdatess3", "18:30"},
        {"regdates", "2024-04-20"},
        {"regdates1", "2024-04-20"},
        {"regdates3", "09:15"},
        {"finishscheduleTime", "2024-05-03 20:00"},
        {"phone", "010-1234-" + num.rightJustified(4, '0')},
        {"requestname", "손님" + num},
        {"requestoz", "모임" + num},
        {"table", "A1;2;B2;3"},
        {"personcount", PartyBlockOf("0", {{"totalcount", 5}})},
        {"memo", "메모"},
    };
    for (const auto& [name, value] : overrides) {
        const auto at = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; });
        if (value.isNull())
            fields.erase(at);
        else if (at != fields.end())
            at->second = value;
        else
            fields.append({name, value});
    }
    return ListRecord(fields);
}

// A long list is read in parts at once; the rows are those one reader gives reading it in order:
// a record that repeats the number of the record before it (across a part's start too) is dropped,
// and so is a number stored further up, in an earlier part or the same one.
TEST(ReservationRows, AListReadInPartsGivesTheRowsOfOneReader)
{
    QStringList records;
    const QStringList states{"Y", "N", "finish", "Y", "X"};
    quint32 dice = 7;
    int num = 1;
    for (int k = 0; k < 12000; ++k) {
        dice = dice * 1103515245u + 12345u;
        if ((dice >> 16) % 10 >= 7)
            num = 1 + int((dice >> 8) % 3000);   // a number met before, or a new one
        records.append(Reservation(QString::number(num), {{"YN", states.at(int((dice >> 20) % 5))},
                                                          {"requestname", "손님" + QString::number(k)}}));
        if ((dice >> 12) % 10 < 3)
            ++num;                                // else the next record repeats this number
    }
    const QString answer = ListAnswer(records);
    ASSERT_GT(answer.size(), 4 << 20);
    QStringList expected;
    ReservationListReader reader;
    for (const AnswerRecord& record : AnswerRecords::Separated(answer, "<menubrrs>"))
        if (const auto row = reader.read(record))
            expected.append(QString::number(row->num) + "|" + row->예약자);
    QStringList read;
    for (const CacheRow& row : ReservationRowsOf(LookAtList(answer, HttpOutcome::Complete, 200).records))
        read.append(QString::number(row.num) + "|" + row.예약자);
    EXPECT_EQ(read, expected);
}

// The whole list's rows are made for the engine beforehand and written by a statement of their own:
// every column of each stands as the one record set of the table writes it, its kind (text, integer,
// null for a column left to its default) and its value.
TEST(CacheRows, ARowMadeBeforehandIsWrittenAsTheRecordSetWritesIt)
{
    CacheRow full{70, "2024-05-03", "01012340070", "2024-04-20 09:15", "2024-05-03 18:30", "2024-05-03 20:00",
                  "김하나 \"조용히\" 🙂", "모임'70 café", "A1;2;B2;3", {"T;5", 5}, "창가\r\n100%", "김하나", "2024-01-02", 3};
    CacheRow blank{kUnnumberedBooking, QString(), "", QString(), "", QString(), "", QString(), "", {QString(), 0}, "",
                   QString(), QString(""), 0};
    CacheRow defaults = full;
    defaults.cNameT.reset();
    defaults.최초방문일.reset();
    defaults.총방문수.reset();
    CacheRow nameOnly = blank;
    nameOnly.최초방문일.reset();
    nameOnly.총방문수.reset();
    const QList<CacheRow> rows{full, blank, defaults, nameOnly};

    TempProgramDir dir;
    ASSERT_TRUE(CopyTemplate(dir, "VmrBooking.0.mdb", "VmrBooking.mdb"));
    JetDbPtr db;
    ASSERT_TRUE(JetOpenDB(db, dir.file("VmrBooking.mdb")));
    {
        JetRsPtr table;
        ASSERT_TRUE(JetOpenRST(*db, table, "예약", dbAppendOnly));
        for (const CacheRow& row : rows)
            ASSERT_TRUE(AddCacheRow(*table, row));
    }
    EngineRows made;
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const int given = AddEngineCacheRow(made, rows.at(k));
        JetError failure;
        JetEngineStatement insert(db->sql(), JetInsertSql("예약", CacheRowColumns(given)), failure);
        ASSERT_TRUE(insert.run(made, k, failure)) << failure.description.toStdString();
    }
    const QString kinds = "SELECT typeof(%1) || ':' || ifnull(%1, '') AS v FROM 예약 ORDER BY rowid";
    for (const QString& column : QStringList{"cKindT"} + CacheRowColumns()) {
        JetRsPtr values;
        ASSERT_TRUE(JetOpenRST(*db, values, kinds.arg(column), dbOpenDynaset));
        QStringList written;
        for (values->MoveFirst(); !values->AtEnd(); values->MoveNext())
            written.append(values->Field("v").toString());
        ASSERT_EQ(written.size(), 2 * rows.size());
        EXPECT_EQ(written.mid(rows.size()), written.first(rows.size())) << column.toStdString();
    }
}

TEST_F(CacheTest, RebuildKeepsConfirmedAndFinished)
{
    serveList(ListAnswer({
        Reservation("57", {{"YN", "N"}}), Reservation("58"), Reservation("60", {{"YN", "S"}}),
        Reservation("61", {{"YN", "X"}}), Reservation("62", {{"YN", "noshow"}}),
        Reservation("63", {{"YN", "finish"}}), Reservation("64", {{"YN", "y"}}),
        Reservation("65", {{"regdatess", ""}}), Reservation("66", {{"regdatess", QString()}}),
        Reservation("67", {{"regdatess", "5월 3일"}}),
    }));
    EXPECT_TRUE(Load_예약_전체());
    EXPECT_EQ(rows("NUM"), (QStringList{"58", "63"}));
    const auto request = backend->requestsTo("/vbPHP/zzimorderload.php").value(0);
    EXPECT_TRUE(request.body.endsWith("&day=all&day2=all&noshowt=N&select=all")) << request.body.toStdString();
}

// Both loaders take a list as it comes: a record that repeats the one right before it is dropped,
// whether that one was stored or not, and a reservation already stored further up is not stored
// again.
TEST_F(CacheTest, RepeatedReservationsAreStoredOnce)
{
    serveList(ListAnswer({
        Reservation("57", {{"YN", "N"}}), Reservation("57"),             // repeat of a refused one: none
        Reservation("58"), Reservation("58", {{"YN", "N"}}),             // one
        Reservation("59"), Reservation("60", {{"YN", "S"}}), Reservation("59"), // stored further up: one
        Reservation("61", {{"YN", "N"}}), Reservation("62"), Reservation("61"), // refused further up: one
    }));
    EXPECT_TRUE(Load_예약_전체());
    EXPECT_EQ(rows("NUM"), (QStringList{"58", "59", "61", "62"}));
    EXPECT_TRUE(Load_예약_DAY("2024-05-03"));
    EXPECT_EQ(rows("NUM"), (QStringList{"58", "59", "61", "62"}));
}

TEST_F(CacheTest, RebuildFillsEveryColumnFromItsField)
{
    // The record without some fields does not come last, where it would look cut short.
    serveList(ListAnswer({
        Reservation("70", {{"memo", VmrEncodeAA("창가 자리 \"조용히\"\r\n100%")}}),
        Reservation("72", {{"phone", QString()}, {"requestoz", QString()}, {"memo", QString()}}),
        Reservation("71", {{"phone", ""}, {"regdates", ""}, {"regdates1", "2024-04-21"}, {"regdatess3", ""},
                           {"finishscheduleTime", " 2024-05-03 21:00 "}}),
    }));
    EXPECT_TRUE(Load_예약_전체());
    EXPECT_EQ(rows("NUM, 방문일, cPhoneT, 접수일시, 예약일시, 종료일시, 예약자, 모임명, 좌석, 인원, 인원N, 요청사항, cNameT"),
              (QStringList{
                  "70|2024-05-03|01012340070|2024-04-20 09:15|2024-05-03 18:30|2024-05-03 20:00|손님70|모임70|A1;2;B2;3|T;5|5|"
                  "창가 자리 \"조용히\"\r\n100%|손님70",
                  "71|2024-05-03|71|2024-04-21 09:15|2024-05-03|2024-05-03 21:00|손님71|모임71|A1;2;B2;3|T;5|5|메모|손님71",
                  // A missing field is empty, never the record before's value.
                  "72|2024-05-03|72|2024-04-20 09:15|2024-05-03 18:30|2024-05-03 20:00|손님72||A1;2;B2;3|T;5|5||손님72",
              }));
}

TEST_F(CacheTest, PartyBlocksBecomeCodeAndTotal)
{
    serveList(ListAnswer({
        Reservation("1", {{"personcount", PartyBlockOf("0", {{"totalcount", 4}})}}),
        Reservation("2", {{"personcount", PartyBlockOf("1", {{"sexmale", 2}, {"sexfemale", 3}})}}),
        Reservation("3", {{"personcount", PartyBlockOf("2", {{"big", 3}, {"small", 1}})}}),
        Reservation("4", {{"personcount", "<persontype>0</persontype><totalcount>많이</totalcount>"}}),
        Reservation("5", {{"personcount", PartyBlockOf("7", {{"totalcount", 9}})}}),
    }));
    EXPECT_TRUE(Load_예약_전체());
    EXPECT_EQ(rows("NUM, 인원, 인원N"), (QStringList{"1|T;4|4", "2|M;2;F;3|5", "3|B;3;S;1|4", "4|T;0|0", "5||0"}));
}

TEST_F(CacheTest, FirstVisitAndCountPerPhone)
{
    serveList(ListAnswer({
        Reservation("1", {{"phone", "010-5555-0001"}, {"regdatess", "2024-03-01"}}),
        Reservation("2", {{"phone", "010-5555-0001"}, {"regdatess", "2024-01-05"}}),
        Reservation("3", {{"phone", "01055550001"}, {"regdatess", "2024-02-10"}}),
        Reservation("4", {{"phone", "010-5555-0001"}, {"regdatess", "2023-12-24"}, {"YN", "X"}}),
        Reservation("5", {{"phone", "02-777-0002"}, {"regdatess", "2024-4-9"}}),
    }));
    EXPECT_TRUE(Load_예약_전체());
    EXPECT_EQ(rows("NUM, cPhoneT, 방문일, 최초방문일, 총방문수"),
              (QStringList{"1|01055550001|2024-03-01|2024-01-05|3", "2|01055550001|2024-01-05|2024-01-05|3",
                           "3|01055550001|2024-02-10|2024-01-05|3", "5|027770002|2024-04-09|2024-04-09|1"}));
    // The template's default kind makes every cached phone an unregistered caller.
    EXPECT_EQ(gUnregCallerCnt, 2);
}

// A long list is stored a part at a time: the cache holds every row one reader gives reading it in
// order, each with the first visit and visit count of its phone among them all, whatever parts its
// phone's other records fall in.
TEST_F(CacheTest, ALongListStoredInPartsGivesEveryRowItsPhonesFiguresAcrossTheParts)
{
    QStringList records;
    quint32 dice = 11;
    int num = 1;
    for (int k = 0; k < 12000; ++k) {
        dice = dice * 1103515245u + 12345u;
        if ((dice >> 16) % 10 >= 8)
            num = 1 + int((dice >> 8) % 3000); // a number met before
        const QDate visit = QDate(2024, 1, 1).addDays(int((dice >> 4) % 400));
        records.append(Reservation(QString::number(num), {{"phone", "010-7000-" + QString::number((dice >> 10) % 700)},
                                                          {"regdatess", visit.toString("yyyy-MM-dd")},
                                                          {"YN", (dice >> 20) % 4 == 0 ? "N" : "Y"}}));
        ++num;
    }
    const QString answer = ListAnswer(records);
    ReservationListReader reader;
    QList<CacheRow> read;
    for (const AnswerRecord& record : AnswerRecords::Separated(answer, "<menubrrs>"))
        if (const auto row = reader.read(record))
            read.append(*row);
    std::sort(read.begin(), read.end(), [](const CacheRow& a, const CacheRow& b) { return a.num < b.num; });
    QHash<QString, std::pair<QString, int>> phones;
    for (const CacheRow& row : read) {
        auto& [first, count] = phones[row.cPhoneT];
        if (count++ == 0 || row.방문일 < first)
            first = row.방문일;
    }
    QStringList expected;
    for (const CacheRow& row : read)
        expected.append(QString("%1|%2|%3|%4|%5").arg(row.num).arg(row.cPhoneT, row.방문일, phones[row.cPhoneT].first)
                            .arg(phones[row.cPhoneT].second));

    serveList(answer);
    ASSERT_TRUE(Load_예약_전체());
    EXPECT_EQ(rows("NUM, cPhoneT, 방문일, 최초방문일, 총방문수"), expected);
}

TEST_F(CacheTest, UnregisteredCallersFollowTheKindOfTheRows)
{
    exec({"CREATE TRIGGER kind AFTER INSERT ON 예약 WHEN NEW.NUM = 2 BEGIN "
          "UPDATE 예약 SET cKindT = '회원' WHERE rowid = NEW.rowid; END"});
    serveList(ListAnswer({Reservation("1", {{"phone", "010-1"}}), Reservation("2", {{"phone", "010-2"}}),
                          Reservation("3", {{"phone", "010-1"}}), Reservation("4", {{"phone", "010-4"}})}));
    EXPECT_TRUE(Load_예약_전체());
    EXPECT_EQ(gUnregCallerCnt, 2);
}

const QString kShort = "예약 수가 allcount보다 적어 목록을 다시 받음: allcount %1, 예약 %2";
const QString kSameAgain = "다시 받은 목록이 같음: 목록대로 캐시를 바꿈";
// The whole rebuild's notes: a short list put in place, and confirmed by the next rebuild.
const QString kShortInPlace = "예약 수가 allcount보다 적어 목록대로 캐시를 바꾸고 다시 받아 확인함: allcount %1, 예약 %2";
const QString kConfirmed = "다시 받은 목록이 같음: 캐시의 목록이 맞음";
// The rows of the cache before a short list that stay beside it, and go once it is confirmed.
const QString kKeptBeside = "목록이 확인될 때까지 이전 캐시의 예약 %1건을 함께 둠";
const QString kConfirmedKeptGone = "다시 받은 목록이 같음: 목록이 맞아 함께 둔 이전 캐시의 예약을 지움";

// The main log's notes on the count of a list and on a list asked for again, since the mark.
QStringList countNotes(qsizetype mark)
{
    return LogEntries().mid(mark).filter(
        QRegularExpression("^libz_Vmr_BK->\\S+ (예약 수가|다시 받은 목록|목록이 확인될 때까지)"));
}

// What the rebuild refuses, and what it takes although it is odd; the day reload follows the same
// rule on the rows of its day.
class ListRule : public CacheTest
{
protected:
    // A cached row of the day that a refused answer keeps.
    void SetUp() override
    {
        CacheTest::SetUp();
        exec({"INSERT INTO 예약 (NUM, cPhoneT, 예약일시) VALUES (9, '0109', '2024-05-03 12:00')"});
    }
    void serve(const StandinReply& reply)
    {
        backend->clearScripts();
        serveList(QString());
        backend->script("/vbPHP/zzimorderload.php", reply);
    }

    const QStringList records{Reservation("1"), Reservation("2"), Reservation("3")};
    const QString list = ListAnswer(records);
};

TEST_F(ListRule, AnEvidentlyBrokenAnswerKeepsTheCachedRows)
{
    struct Case {
        StandinReply reply;
        QString reason;
    };
    QByteArray nulInLastRecord = list.toUtf8();
    nulInLastRecord.replace("손님3", QByteArray("손\0님3", 8));
    QString cutCounter = ListRecord({{"allcount", "2"}});
    cutCounter.remove("]allcount");
    const QString head = list.left(list.indexOf("<menubrrs>"));
    // A byte that is no UTF-8 at the start of every value: of the records, or of the head as well.
    QByteArray notUtf8Values = list.toUtf8();
    notUtf8Values.replace("[", "[\x9c");
    const QByteArray notUtf8RecordValues = head.toUtf8() + notUtf8Values.mid(notUtf8Values.indexOf("<menubrrs>"));
    const QString lastRecord = list.mid(list.lastIndexOf("<menubrrs>"));
    const QList<Case> cases = {
        {StandinReply::text(""), "빈 응답"},
        {StandinReply::text("<html>Internal Server Error</html>", 500), "HTTP 500"},
        {StandinReply::text(list, 500), "HTTP 500"},
        {StandinReply::text("result[오류]result msg[점검 중]msg"), "알 수 없는 응답"},
        {StandinReply::bytes(QByteArray(100000, '\x9c')), "알 수 없는 응답"},
        {StandinReply::bytes(QByteArray(100000, '\x9c') + "<menubrrs>" + Reservation("1").toUtf8()), "알 수 없는 응답"},
        {StandinReply::text(cutCounter), "필드 중간에서 끊김"},
        {StandinReply::text(cutCounter + "<menubrrs>" + Reservation("1")), "필드 중간에서 끊김"},
        {StandinReply::text(QString(list).replace("allcount[3]", "allcount[셋]")), "알 수 없는 응답"},
        {StandinReply::text(list.mid(list.indexOf("<menubrrs>"))), "알 수 없는 응답"},
        {StandinReply::bytes(notUtf8Values), "알 수 없는 응답"},
        {StandinReply::bytes(notUtf8RecordValues), "번호를 읽을 수 없는 항목"},
        {StandinReply::text(ListAnswer({Reservation("1"), Reservation("x2"), Reservation("3")})), "번호를 읽을 수 없는 항목"},
        {StandinReply::text(ListAnswer({Reservation("1"), Reservation("", {{"num", QString()}})})), "번호를 읽을 수 없는 항목"},
        {StandinReply::text(ListAnswer({Reservation("1"), Reservation("")})), "번호를 읽을 수 없는 항목"},
        {StandinReply::text(list + "<menubrrs>"), "번호를 읽을 수 없는 항목"},
        {StandinReply::text(list.left(list.lastIndexOf(" requestoz["))), "꼭 오는 필드가 없는 항목"},
        {StandinReply::text(list.left(list.lastIndexOf(" requestoz[") + 6)), "표시 중간에서 끊김"},
        // A reservation without its tables, party or times, in a list of one as in a longer one.
        {StandinReply::text(ListAnswer({Reservation("1")}).section(" requestoz[", 0, 0)), "꼭 오는 필드가 없는 항목"},
        {StandinReply::text(ListAnswer({Reservation("1")}).section(" requestname[", 0, 0)), "꼭 오는 필드가 없는 항목"},
        {StandinReply::text(list.chopped(6)), "필드 중간에서 끊김"},
        {StandinReply::bytes(nulInLastRecord), "필드 중간에서 끊김"},
        {StandinReply::text(list.left(list.indexOf("<menubrrs>")) + " scount[0"), "필드 중간에서 끊김"},
        {StandinReply::cutOff(list), "응답이 중간에 끊김"},
        {StandinReply::drop(), "응답 없음"},
        {StandinReply::text(list).after(3000), "시간 초과"},
        {StandinReply::drip(list, 100), "시간 초과"},
    };
    ShortRequestLimit limit(500);
    for (const Case& c : cases) {
        for (const QString& procedure : QStringList{"Load_예약_전체", "Load_예약_DAY"}) {
            const std::string label = c.reason.toStdString() + " " + procedure.toStdString();
            serve(c.reply);
            EXPECT_FALSE(procedure == "Load_예약_DAY" ? Load_예약_DAY("2024-05-03") : Load_예약_전체()) << label;
            EXPECT_EQ(rows("NUM"), QStringList{"9"}) << label;
            EXPECT_EQ(LogEntries().value(LogEntries().size() - 1).toStdString(), (
                      "e)libz_Vmr_BK->" + procedure + "[Erl:=6, Eno:=0]\r\n"
                      "   예약 목록을 받지 못해 예약 캐시를 그대로 둡니다. (" + c.reason + ")").toStdString()) << label;
        }
    }
    EXPECT_FALSE(QFile::exists(dir.file("VmrBooking.mdb.new")));
}

TEST_F(ListRule, EveryOtherAnswerIsAListThatReplacesTheCache)
{
    struct Case {
        StandinReply reply;
        QStringList rows;
        QStringList countNotes; // the main log's notes on the count, if any, without the procedure
        // A list short of its count: allcount and the records, noted by each procedure in its way.
        std::optional<std::pair<int, int>> shortOfCount = std::nullopt;
    };
    QByteArray nulBeforeSecond = list.toUtf8();
    nulBeforeSecond.insert(nulBeforeSecond.indexOf("<menubrrs>" + Reservation("2").toUtf8()), '\0');
    QByteArray notUtf8 = list.toUtf8();
    notUtf8.replace("손님2", "\xbc\xd5\xb4\xd4" "2");   // the name in the Korean ANSI code page
    const QList<Case> cases = {
        {StandinReply::text(list), {"1", "2", "3"}, {}},
        {StandinReply::text(ListRecord({{"allcount", "0"}, {"scount", "0"}})), {}, {}},
        // Fewer reservations than allcount counts, the same list each time it is asked for: the
        // backend's list, taken as it is, and the cached row of a reservation it does not carry is
        // gone.
        {StandinReply::text(list.left(list.lastIndexOf("<menubrrs>"))), {"1", "2"}, {}, std::pair{3, 2}},
        {StandinReply::bytes(nulBeforeSecond), {"1"}, {}, std::pair{3, 1}},
        {StandinReply::text(list + list), {"1", "2", "3"}, {"예약 수가 allcount와 다름: allcount 3, 예약 6"}},
        {StandinReply::text(ListAnswer(records + records)), {"1", "2", "3"}, {}},
        {StandinReply::text(ListAnswer({Reservation("1"), Reservation("2"), Reservation("1", {{"YN", "N"}})})),
         {"1", "2"}, {}},
        {StandinReply::text(QString(list).replace("allcount[3]", "allcount[2]")), {"1", "2", "3"},
         {"예약 수가 allcount와 다름: allcount 2, 예약 3"}},
        {StandinReply::text(QString(list).replace("allcount[3]", "allcount[0]")), {"1", "2", "3"},
         {"예약 수가 allcount와 다름: allcount 0, 예약 3"}},
        {StandinReply::bytes(notUtf8), {"1", "2", "3"}, {}},
        {StandinReply::text(QString(list).replace("손님2", "손\uFFFD2")), {"1", "2", "3"}, {}},
        {StandinReply::text(QString(list).replace("scount[0]", "scount[\uFFFD]")), {"1", "2", "3"}, {}},
        // A field that not every reservation before carries may be missing from the last one.
        {StandinReply::text(ListAnswer({Reservation("1", {{"memo", QString()}}), Reservation("2"),
                                        Reservation("3", {{"memo", QString()}, {"extra", "x"}})})),
         {"1", "2", "3"}, {}},
        // An optional field left out of the last reservation, with the fields after it: no cut.
        {StandinReply::text(ListAnswer({Reservation("1"), Reservation("2"), Reservation("3", {{"requestoz", QString()}})})),
         {"1", "2", "3"}, {}},
        {StandinReply::text(ListAnswer({Reservation("1", {{"requestoz", QString()}, {"phone", QString()}})})), {"1"}, {}},
    };
    for (const Case& c : cases) {
        for (const QString& procedure : QStringList{"Load_예약_전체", "Load_예약_DAY"}) {
            const std::string label = c.reply.body.left(60).toStdString() + " " + procedure.toStdString();
            const bool day = procedure == "Load_예약_DAY";
            const qsizetype mark = LogEntries().size();
            serve(c.reply);
            EXPECT_TRUE(day ? Load_예약_DAY("2024-05-03") : Load_예약_전체()) << label;
            // The whole rebuild confirms a short list by the next rebuild; the day reload asks at once.
            if (c.shortOfCount && !day) {
                EXPECT_TRUE(Load_예약_전체()) << label;
            }
            EXPECT_EQ(rows("NUM"), c.rows) << label;
            QStringList noted = c.countNotes;
            if (c.shortOfCount) {
                const auto [counted, carried] = *c.shortOfCount;
                noted = day ? QStringList{kShort.arg(counted).arg(carried), kSameAgain}
                            : QStringList{kShortInPlace.arg(counted).arg(carried), kKeptBeside.arg(1), kConfirmedKeptGone};
            }
            QStringList notes;
            for (const QString& note : noted)
                notes.append("libz_Vmr_BK->" + procedure + " " + note);
            EXPECT_EQ(countNotes(mark), notes) << label;
            exec({"DELETE FROM 예약", "INSERT INTO 예약 (NUM, cPhoneT, 예약일시) VALUES (9, '0109', '2024-05-03 12:00')"});
        }
    }
    serve(StandinReply::bytes(notUtf8));
    EXPECT_TRUE(Load_예약_전체());
    EXPECT_TRUE(rows("예약자").value(1).contains(QChar::ReplacementCharacter)) << rows("예약자").value(1).toStdString();
}

// A list whose allcount counts more reservations than its whole records carry (the shop's total
// counts bookings the list leaves out), at start-up and in the day reload: it replaces the cache,
// or the day's rows, as any list does, and asked for once more it comes again the same. The rows
// of the reservations it lacks are gone (one left out, one moved to another day, one cancelled),
// and so are the rows without a number it replaces; the day reload leaves the other days' rows.
// At start-up they go once the list is confirmed: until then those it carries in no record stay
// beside it (not the cancelled one, which it carries). The rebuild counts the visits over the list
// alone.
TEST_F(CacheTest, AListBelowItsAllcountReplacesTheRowsItLacks)
{
    QStringList cached;
    for (const char* num : {"1", "2", "3", "4", "5", "6"})
        cached.append(Reservation(num));
    const QString list =
        QString(ListAnswer({Reservation("1"), Reservation("3", {{"YN", "X"}}), Reservation("5", {{"requestname", "바뀐손님"}}),
                            Reservation("4", {{"phone", "010-1234-0001"}})}))
            .replace("allcount[4]", "allcount[6]");
    for (const QString& procedure : {QString("Load_예약_전체"), QString("Load_예약_DAY")}) {
        const std::string label = procedure.toStdString();
        const bool day = procedure == "Load_예약_DAY";
        serveList(ListAnswer(cached));
        ASSERT_TRUE(Load_예약_전체()) << label;
        exec({"INSERT INTO 예약 (NUM, 예약일시) VALUES (7, '2024-05-04 18:30')",
              "INSERT INTO 예약 (NUM, 예약일시) VALUES (-1, '2024-05-03 18:30')",
              "INSERT INTO 예약 (NUM, 예약일시) VALUES (-1, '2024-05-04 12:00')"});
        serveList(list);

        EXPECT_TRUE(day ? Load_예약_DAY("2024-05-03") : Load_예약_전체()) << label;
        // The whole rebuild puts the list in place at once; the next one confirms it.
        if (!day) {
            EXPECT_TRUE(ReservationListUnconfirmed());
            EXPECT_EQ(rows("NUM"), (QStringList{"-1", "-1", "1", "2", "4", "5", "6", "7"}));
            EXPECT_TRUE(LogEntries().contains("libz_Vmr_BK->Load_예약_전체 " + kKeptBeside.arg(5)));
            EXPECT_TRUE(Load_예약_전체());
            EXPECT_FALSE(ReservationListUnconfirmed());
        }

        const QStringList listed{"1|손님1", "4|손님4", "5|바뀐손님"};
        EXPECT_EQ(rows("NUM, 예약자"), day ? QStringList{"-1|-"} + listed + QStringList{"7|-"} : listed) << label;
        EXPECT_TRUE(LogEntries().contains("libz_Vmr_BK->" + procedure + " " + (day ? kShort : kShortInPlace).arg(6).arg(4))) << label;
        EXPECT_TRUE(LogEntries().contains("libz_Vmr_BK->" + procedure + " " + (day ? kSameAgain : kConfirmedKeptGone))) << label;
        if (!day) {
            EXPECT_EQ(rows("NUM, cPhoneT, 총방문수"), (QStringList{"1|01012340001|2", "4|01012340001|2", "5|01012340005|1"}));
        }
    }
}

// The day reload asks at once for a list short of its count once more. A list cut at a record
// boundary and then whole: the whole one replaces the day's rows. The same short list twice is the
// backend's list: it replaces them, and the stale row goes. Two short lists that differ, or a short
// one and then no list, mean a list was cut: the day's rows stay as they were, and the overlap
// check counts the bookings of every list that came. A list that carries its count is asked for
// once.
TEST_F(CacheTest, ADayListShortOfItsCountIsAskedForOnceMore)
{
    const QString whole = ListAnswer({Reservation("1"), Reservation("2"), Reservation("3")});
    const QString cutAfterTwo = whole.left(whole.lastIndexOf("<menubrrs>"));
    const QString cutAfterOne = whole.left(whole.indexOf("<menubrrs>" + Reservation("2")));
    const QString countsANoShow = QString(ListAnswer({Reservation("1"), Reservation("3")})).replace("allcount[2]", "allcount[3]");
    struct Case {
        const char* label;
        QList<StandinReply> replies;
        QStringList stored;  // the list's rows that replace the cached ones; none: the day stays
        QStringList counted; // the numbers the overlap check counts, in the lists' order
        bool whole;          // whether they stand for the whole day
        QStringList notes;   // the main log's notes on the count, without the procedure
    };
    const QList<Case> cases{
        {"whole", {StandinReply::text(whole)}, {"1", "2", "3"}, {"1", "2", "3"}, true, {}},
        {"cut at a record boundary, then whole",
         {StandinReply::text(cutAfterTwo), StandinReply::text(whole)},
         {"1", "2", "3"}, {"1", "2", "1", "2", "3"}, true,
         {kShort.arg(3).arg(2),
          "다시 받은 목록이 다름(allcount 3, 예약 3): 앞의 목록이 잘린 것으로 보고 다시 받은 목록대로 캐시를 바꿈"}},
        {"the same short list twice", {StandinReply::text(countsANoShow), StandinReply::text(countsANoShow)},
         {"1", "3"}, {"1", "3"}, true, {kShort.arg(3).arg(2), kSameAgain}},
        {"cut at two record boundaries", {StandinReply::text(cutAfterTwo), StandinReply::text(cutAfterOne)},
         {}, {"1", "2", "1"}, false,
         {kShort.arg(3).arg(2), "다시 받은 목록이 다름(allcount 3, 예약 1): 목록이 잘린 것으로 보고 예약 캐시를 그대로 둠"}},
        {"cut, then no list", {StandinReply::text(cutAfterTwo), StandinReply::drop()}, {}, {"1", "2"}, false,
         {kShort.arg(3).arg(2)}},
    };
    const QString cached = "INSERT INTO 예약 (NUM, 예약일시) VALUES (4, '2024-05-03 12:00'), (9, '2024-05-04 12:00')";
    for (const Case& c : cases) {
        exec({"DELETE FROM 예약", cached});
        backend->clearRequests();
        backend->scriptSequence("/vbPHP/zzimorderload.php", c.replies);
        const qsizetype mark = LogEntries().size();
        std::optional<ListedBookings> fetched;

        EXPECT_EQ(Load_예약_DAY("2024-05-03", &fetched), !c.stored.isEmpty()) << c.label;

        const QStringList expected = c.stored.isEmpty() ? QStringList{"4", "9"} : c.stored + QStringList{"9"};
        EXPECT_EQ(rows("NUM"), expected) << c.label;
        EXPECT_EQ(backend->requestsTo("/vbPHP/zzimorderload.php").size(), c.replies.size()) << c.label;
        QStringList notes;
        for (const QString& note : c.notes)
            notes.append("libz_Vmr_BK->Load_예약_DAY " + note);
        EXPECT_EQ(countNotes(mark), notes) << c.label;
        ASSERT_TRUE(fetched) << c.label;
        QStringList counted;
        for (const CacheRow& row : fetched->rows)
            counted.append(QString::number(row.num));
        EXPECT_EQ(counted, c.counted) << c.label;
        EXPECT_EQ(fetched->whole, c.whole) << c.label;
    }
    EXPECT_EQ(LogEntries().filter("(응답 없음)").size(), 1);
}

// The list asked again to confirm a short one is judged once, as every other answer: the same text
// hands its reader the records that judgement read, for the rebuild to store, and the notes of the
// verdict are those of the same list.
TEST_F(CacheTest, TheSameListAgainHandsItsReaderTheRecordsItsJudgementRead)
{
    const QString shortList = QString(ListAnswer({Reservation("1"), Reservation("3")})).replace("allcount[2]", "allcount[3]");
    const ListReader reader{"CacheTest", "again", true};
    QString counts;
    ListLook look{QString(), ReservationRecords(QString()), QString()};
    ASSERT_EQ(JudgeAgain(reader, {shortList, false}, shortList, HttpOutcome::Complete, 200, &counts, &look),
              AgainJudged::Same);
    EXPECT_TRUE(look.refusal.isEmpty());
    QStringList judged;
    for (const CacheRow& row : ReservationRowsOf(look.records))
        judged.append(QString::number(row.num));
    EXPECT_EQ(judged, (QStringList{"1", "3"}));
    EXPECT_EQ(ListCountsShown(look.records), "allcount 3, 예약 2");
}

// The whole rebuild puts a list short of its count in place at once and leaves it to the next
// rebuild to confirm it; until then the rows of the cache before it that it does not carry stay
// beside its own (4 and the row without a number; not the earlier row of reservation 1, which the
// list carries). The same list again confirms it, and the earlier rows go; a list that carries its
// count replaces it; another short list (a list was cut) leaves the cache as it is and waits to be
// confirmed in its turn, and the same one again then replaces the cache; no list keeps the one
// waiting, and the next answer is judged beside it. A list that carries its count waits for
// nothing.
TEST_F(CacheTest, AWholeListShortOfItsCountIsPutInPlaceAndConfirmedByTheNextRebuild)
{
    const QString whole = ListAnswer({Reservation("1"), Reservation("2"), Reservation("3")});
    const QString cutAfterTwo = whole.left(whole.lastIndexOf("<menubrrs>"));
    const QString cutAfterOne = whole.left(whole.indexOf("<menubrrs>" + Reservation("2")));
    const QString countsANoShow = QString(ListAnswer({Reservation("1"), Reservation("3")})).replace("allcount[2]", "allcount[3]");
    const QString differs = "다시 받은 목록이 다름(allcount 3, 예약 %1): ";
    struct Case {
        const char* label;
        QList<StandinReply> replies;  // one per rebuild
        QList<bool> results;          // of each rebuild
        QList<QStringList> rows;      // the cache after each rebuild
        QStringList notes;            // the main log's notes on the count, without the procedure
        bool emptyBefore = false;     // the cache before holds no row
    };
    const QList<Case> cases{
        {"whole", {StandinReply::text(whole)}, {true}, {{"1", "2", "3"}}, {}},
        {"the same short list twice, nothing cached before",
         {StandinReply::text(countsANoShow), StandinReply::text(countsANoShow)}, {true, true}, {{"1", "3"}, {"1", "3"}},
         {kShortInPlace.arg(3).arg(2), kConfirmed}, true},
        {"the same short list twice", {StandinReply::text(countsANoShow), StandinReply::text(countsANoShow)},
         {true, true}, {{"-1", "1", "3", "4"}, {"1", "3"}},
         {kShortInPlace.arg(3).arg(2), kKeptBeside.arg(2), kConfirmedKeptGone}},
        {"cut, then whole", {StandinReply::text(cutAfterTwo), StandinReply::text(whole)}, {true, true},
         {{"-1", "1", "2", "4"}, {"1", "2", "3"}},
         {kShortInPlace.arg(3).arg(2), kKeptBeside.arg(2),
          differs.arg(3) + "앞의 목록이 잘린 것으로 보고 다시 받은 목록대로 캐시를 바꿈"}},
        {"cut at two places, then the second again",
         {StandinReply::text(cutAfterTwo), StandinReply::text(cutAfterOne), StandinReply::text(cutAfterOne)},
         {true, true, true}, {{"-1", "1", "2", "4"}, {"-1", "1", "2", "4"}, {"1"}},
         {kShortInPlace.arg(3).arg(2), kKeptBeside.arg(2),
          differs.arg(1) + "목록이 잘린 것으로 보고 예약 캐시를 그대로 두고 다시 받음", kSameAgain}},
        {"cut, then no list, then the same", {StandinReply::text(cutAfterTwo), StandinReply::drop(), StandinReply::text(cutAfterTwo)},
         {true, false, true}, {{"-1", "1", "2", "4"}, {"-1", "1", "2", "4"}, {"1", "2"}},
         {kShortInPlace.arg(3).arg(2), kKeptBeside.arg(2), kConfirmedKeptGone}},
    };
    for (const Case& c : cases) {
        ForgetUnconfirmedReservationList();
        exec({"DELETE FROM 예약"});
        if (!c.emptyBefore)
            exec({"INSERT INTO 예약 (NUM, 예약일시) VALUES (4, '2024-05-03 12:00')",
                  "INSERT INTO 예약 (NUM, 예약일시) VALUES (1, '2024-05-01 09:00')",
                  "INSERT INTO 예약 (NUM, 예약일시) VALUES (-1, '2024-05-03 13:00')"});
        backend->clearRequests();
        backend->scriptSequence("/vbPHP/zzimorderload.php", c.replies);
        const qsizetype mark = LogEntries().size();
        for (qsizetype i = 0; i < c.replies.size(); ++i) {
            const std::string label = std::string(c.label) + ", rebuild " + std::to_string(i + 1);
            EXPECT_EQ(Load_예약_전체(), c.results[i]) << label;
            EXPECT_EQ(rows("NUM"), c.rows[i]) << label;
            EXPECT_EQ(ReservationListUnconfirmed(), i + 1 < c.replies.size()) << label;
            EXPECT_EQ(backend->requestsTo("/vbPHP/zzimorderload.php").size(), i + 1) << label;
        }
        QStringList notes;
        for (const QString& note : c.notes)
            notes.append("libz_Vmr_BK->Load_예약_전체 " + note);
        EXPECT_EQ(countNotes(mark), notes) << c.label;
        EXPECT_FALSE(QFile::exists(dir.file("VmrBooking.mdb.new"))) << c.label;
    }
    EXPECT_EQ(LogEntries().filter("(응답 없음)").size(), 1);
}

// A short list beside the cache before it: an earlier row stays only when no record of the list
// carries its number, a cancelled one included (5), and a row saved without its number stays only
// when no record of the list carries a booking of its day, start and tables: not the row at 18:30
// (reservation 2), nor those at 20:00 and 17:00, whose bookings the list carries as cancelled (5,
// and 6 with its tables written otherwise). The same list again confirms it, and the earlier rows
// go.
TEST_F(CacheTest, AShortListKeepsBesideItOnlyTheEarlierRowsNoneOfItsRecordsCarries)
{
    exec({"INSERT INTO 예약 (NUM, 방문일, 예약일시, 좌석) VALUES (4, '2024-05-03', '2024-05-03 12:00', 'A1;2')",
          "INSERT INTO 예약 (NUM, 방문일, 예약일시, 좌석) VALUES (5, '2024-05-03', '2024-05-03 20:00', 'A1;2')",
          "INSERT INTO 예약 (NUM, 방문일, 예약일시, 좌석) VALUES (-1, '2024-05-03', '2024-05-03 18:30', 'A1;2;B2;3')",
          "INSERT INTO 예약 (NUM, 방문일, 예약일시, 좌석) VALUES (-1, '2024-05-03', '2024-05-03 20:00', 'A1;2')",
          "INSERT INTO 예약 (NUM, 방문일, 예약일시, 좌석) VALUES (-1, '2024-05-04', '2024-05-04 17:00', 'C1;4')",
          "INSERT INTO 예약 (NUM, 방문일, 예약일시, 좌석) VALUES (-1, '2024-05-03', '2024-05-03 13:00', 'C1;4')"});
    QString list = ListAnswer({Reservation("1", {{"regdatess3", "17:00"}, {"table", "C9;1"}}), Reservation("2"),
                               Reservation("5", {{"YN", "X"}, {"regdatess3", "20:00"}, {"table", "A1;2"}}),
                               Reservation("6", {{"YN", "X"}, {"regdatess", "2024-05-04"}, {"regdatess3", "17:00"}, {"table", "C1;04"}})});
    list.replace("allcount[4]", "allcount[5]");
    serveList(list);
    const qsizetype mark = LogEntries().size();

    EXPECT_TRUE(Load_예약_전체());
    EXPECT_TRUE(ReservationListUnconfirmed());
    EXPECT_EQ(rows("NUM, 예약일시, 좌석"), (QStringList{"-1|2024-05-03 13:00|C1;4", "1|2024-05-03 17:00|C9;1",
                                                   "2|2024-05-03 18:30|A1;2;B2;3", "4|2024-05-03 12:00|A1;2"}));
    EXPECT_EQ(countNotes(mark).filter("함께 둠"), QStringList{"libz_Vmr_BK->Load_예약_전체 " + kKeptBeside.arg(2)});

    EXPECT_TRUE(Load_예약_전체());
    EXPECT_FALSE(ReservationListUnconfirmed());
    EXPECT_EQ(rows("NUM"), (QStringList{"1", "2"}));
}

// At start the short list is in place as soon as it came, beside the earlier rows it does not carry,
// and staff wait for no more: the read that confirms it is asked at once, in the background, and
// nothing is named missing meanwhile. A list
// cut at another place leaves the cache and is asked again after the pause; the same list then
// replaces the cache, and nothing is asked any more.
TEST_F(CacheTest, AtStartAShortListIsConfirmedByAReadInTheBackground)
{
    SetStartupRetrySchedule({1, {1, 2, 4}});
    const QString whole = ListAnswer({Reservation("1"), Reservation("2"), Reservation("3")});
    const QString cutAfterTwo = whole.left(whole.lastIndexOf("<menubrrs>"));
    const QString cutAfterOne = whole.left(whole.indexOf("<menubrrs>" + Reservation("2")));
    struct Case {
        const char* label;
        QList<StandinReply> replies;
        QStringList rows;   // the cache once nothing is asked any more
    };
    const QList<Case> cases{
        {"the same twice", {StandinReply::text(cutAfterTwo), StandinReply::text(cutAfterTwo)}, {"1", "2"}},
        {"cut at another place, then the same again",
         {StandinReply::text(cutAfterTwo), StandinReply::text(cutAfterOne), StandinReply::text(cutAfterOne)}, {"1"}},
    };
    for (const Case& c : cases) {
        ForgetStartupData();
        exec({"DELETE FROM 예약", "INSERT INTO 예약 (NUM, 예약일시) VALUES (4, '2024-05-03 12:00')"});
        backend->clearRequests();
        backend->scriptSequence("/vbPHP/zzimorderload.php", c.replies);
        const auto asked = [this] { return backend->requestsTo("/vbPHP/zzimorderload.php").size(); };

        EXPECT_TRUE(LoadStartupData(StartupRead::Reservations)) << c.label;

        EXPECT_EQ(asked(), 1) << c.label;
        EXPECT_EQ(rows("NUM"), (QStringList{"1", "2", "4"})) << c.label;
        EXPECT_TRUE(StartupDataAskedAgain(StartupRead::Reservations)) << c.label;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !StartupDataAskedAgain(StartupRead::Reservations); }, 10000)) << c.label;
        EXPECT_EQ(asked(), c.replies.size()) << c.label;
        EXPECT_EQ(rows("NUM"), c.rows) << c.label;
        EXPECT_TRUE(MissingStartupData().isEmpty()) << c.label;
        EXPECT_FALSE(ReservationListUnconfirmed()) << c.label;
    }
}

// A short list keeps beside it only the rows of a list stored for its own shop, also by an earlier
// run: never those of another shop's list, nor of a cache whose shop is not known.
TEST_F(CacheTest, AShortListKeepsBesideItOnlyTheRowsOfAListOfItsShop)
{
    const QString earlier = ListAnswer({Reservation("7"), Reservation("8")});
    const QString shortOne = QString(ListAnswer({Reservation("1")})).replace("allcount[1]", "allcount[2]");
    const QString shop = gShopID;
    struct Case {
        const char* label;
        QString earlierShop;   // the shop logged in when the earlier list was stored
        bool markLost;         // the cache is of a build that did not mark it
        QStringList rows;
    };
    const QList<Case> cases{{"the same shop", shop, false, {"1", "7", "8"}},
                            {"another shop", "secondshop", false, {"1"}},
                            {"a shop not known", shop, true, {"1"}}};
    for (const Case& c : cases) {
        ForgetUnconfirmedReservationList();
        gShopID = c.earlierShop;
        backend->scriptSequence("/vbPHP/zzimorderload.php", {StandinReply::text(earlier), StandinReply::text(shortOne)});
        EXPECT_TRUE(Load_예약_전체()) << c.label;
        if (c.markLost)
            exec({"DROP TABLE 예약목록가게"});
        ASSERT_EQ(rows("NUM"), (QStringList{"7", "8"})) << c.label;

        // A restart, and a login to the shop.
        ForgetLoginBookings();
        gShopID = shop;
        EXPECT_TRUE(Load_예약_전체()) << c.label;
        EXPECT_TRUE(ReservationListUnconfirmed()) << c.label;
        EXPECT_EQ(rows("NUM"), c.rows) << c.label;
        EXPECT_TRUE(CacheHoldsListOf(shop)) << c.label;
    }
}

// The cache says whose list it holds: the shop logged in when a list was stored. A list that fails
// leaves the list and its mark; one that answers after its login has ended (another shop logged in
// meanwhile) is not stored, so that no shop's name marks another's list. A file without one whole
// mark, a damaged file and no file hold the list of no shop known.
TEST_F(CacheTest, TheCacheKnowsTheShopWhoseListItHolds)
{
    const QString shop = gShopID;
    serveList(ListAnswer({Reservation("1")}));
    ASSERT_TRUE(Load_예약_전체());
    EXPECT_TRUE(CacheHoldsListOf(shop));
    EXPECT_FALSE(CacheHoldsListOf("secondshop"));
    EXPECT_FALSE(CacheHoldsListOf(QString()));

    backend->script("/vbPHP/zzimorderload.php", StandinReply::text("", 500));
    EXPECT_FALSE(Load_예약_전체());
    EXPECT_TRUE(CacheHoldsListOf(shop));

    backend->script("/vbPHP/zzimorderload.php", StandinReply::text(ListAnswer({Reservation("2")})).after(400));
    QTimer::singleShot(50, [] {
        gShopID = "secondshop";
        AwaitLoginBookings();
    });
    EXPECT_FALSE(Load_예약_전체());
    EXPECT_EQ(rows("NUM"), QStringList{"1"});
    EXPECT_TRUE(CacheHoldsListOf(shop));
    EXPECT_FALSE(CacheHoldsListOf("secondshop"));

    EXPECT_TRUE(Load_예약_전체());
    EXPECT_EQ(rows("NUM"), QStringList{"2"});
    EXPECT_TRUE(CacheHoldsListOf("secondshop"));
    EXPECT_FALSE(CacheHoldsListOf(shop));

    const QString secondShop = gShopID;
    struct Case {
        const char* label;
        std::function<void()> change;
    };
    const QList<Case> cases{
        {"no mark", [&] { exec({"DROP TABLE 예약목록가게"}); }},
        {"two marks", [&] { exec({"INSERT INTO 예약목록가게 (ShopID) SELECT ShopID FROM 예약목록가게"}); }},
        {"a damaged file", [&] { dir.write("VmrBooking.mdb", "an old cache"); }},
        {"no file", [&] { QFile::remove(dir.file("VmrBooking.mdb")); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(CopyTemplate(dir, "VmrBooking.0.mdb", "VmrBooking.mdb"));
        ASSERT_TRUE(Load_예약_전체()) << c.label;
        ASSERT_TRUE(CacheHoldsListOf(secondShop)) << c.label;
        c.change();
        EXPECT_FALSE(CacheHoldsListOf(secondShop)) << c.label;
    }
    gShopID = shop;
}

// Writes held back under another program's lock, then the day reloaded: the list was asked for
// after the backend took them, so the day is replaced as soon as the lock goes, and the held writes
// it carries are dropped (a new row and an edit of a reservation it lists, a row without a number of
// a booking it lists with the same start and tables); a row without a number of another booking, a
// row of another day, a deletion and an edit saved while the list was on its way stay held and land
// later.
TEST_F(CacheTest, TheDayReloadReplacesTheDayAndDropsTheHeldWritesItsListCarries)
{
    const ScopedBusyTimeout shortWait(20);
    const ScopedSetting<int> retry(HeldCacheWritesRetryMs, SetHeldCacheWritesRetryMs, 60000);
    exec({"INSERT INTO 예약 (NUM, 예약일시) VALUES (80, '2024-05-03 12:00')",
          "INSERT INTO 예약 (NUM, 예약일시) VALUES (84, '2024-05-05 12:00')"});
    const auto row = [](qlonglong num, const QString& start, const QString& tables = QString()) {
        CacheRow made;
        made.num = num;
        made.예약일시 = start;
        made.좌석 = tables;
        made.예약자 = "보류";
        return made;
    };
    DatabaseLock lock(dir.file("VmrBooking.mdb"), "BEGIN IMMEDIATE");
    for (const CacheWrite& write : {CacheWrite{CacheWrite::Add, row(81, "2024-05-03 18:30"), "libz_Vmr_BK", "MDB_Update_예약"},
                                    CacheWrite{CacheWrite::Rewrite, row(82, "2024-05-03 18:30"), "libz_Vmr_BK", "MDB_Update_예약"},
                                    CacheWrite{CacheWrite::Add, row(-1, "2024-05-03 19:00", "A1;02;B2;3"), "frmB예약_등록B", "MDB_Update_예약B"},
                                    CacheWrite{CacheWrite::Add, row(-1, "2024-05-03 20:00", "A1;2;B2;3"), "frmB예약_등록B", "MDB_Update_예약B"},
                                    CacheWrite{CacheWrite::Add, row(90, "2024-05-04 18:30"), "libz_Vmr_BK", "MDB_Update_예약"},
                                    CacheWrite{CacheWrite::Delete, row(84, ""), "libz_Vmr_BK", "MDB_Delete_예약"}})
        ASSERT_EQ(WriteToCache(write), CacheWriteOutcome::Held);
    backend->script("/vbPHP/zzimorderload.php",
                    StandinReply::text(ListAnswer({Reservation("81"), Reservation("82"), Reservation("83", {{"regdatess3", "19:00"}})}))
                        .after(200));
    // An edit saved while the list is on its way may be newer than the list: it stays held.
    CacheRow edited = row(82, "2024-05-03 18:30");
    edited.예약자 = "수정";
    QTimer::singleShot(50, [&] { WriteToCache({CacheWrite::Rewrite, edited, "libz_Vmr_BK", "MDB_Update_예약"}); });
    // The lock goes as soon as a statement of the reload has met it and waits to try again.
    QTimer releaseOnRetry;
    QObject::connect(&releaseOnRetry, &QTimer::timeout, [&lock] {
        if (!LogEntries().filter("e)JetExec[1]DELETE").isEmpty())
            lock.release();
    });
    releaseOnRetry.start(5);

    EXPECT_TRUE(Load_예약_DAY("2024-05-03"));
    lock.release();

    EXPECT_EQ(rows("NUM, 예약일시, 예약자"),
              (QStringList{"81|2024-05-03 18:30|손님81", "82|2024-05-03 18:30|손님82", "83|2024-05-03 19:00|손님83",
                           "84|2024-05-05 12:00|-"}));
    const QString dropped = "예약 캐시 보류분 생략 ... %1, 원인:=새로 받은 목록에 있음";
    for (const char* write : {"MDB_Update_예약, Num:=81, 예약일시:=2024-05-03 18:30",
                             "MDB_Update_예약, Num:=82, 예약일시:=2024-05-03 18:30",
                             "MDB_Update_예약B, Num:=-1, 예약일시:=2024-05-03 19:00"})
        EXPECT_TRUE(LogEntries().contains(dropped.arg(write))) << write;
    EXPECT_EQ(LogEntries().filter("보류분 생략").size(), 3);
    EXPECT_TRUE(LogEntries().filter("날짜 교체 생략").isEmpty());
    EXPECT_EQ(WriteHeldCacheWrites(), 4);
    EXPECT_FALSE(HasHeldCacheWrites());
    EXPECT_EQ(rows("NUM, 예약일시, 예약자"),
              (QStringList{"-1|2024-05-03 20:00|보류", "81|2024-05-03 18:30|손님81", "82|2024-05-03 18:30|수정",
                           "83|2024-05-03 19:00|손님83", "90|2024-05-04 18:30|보류"}));
}

// A booking saved while the list is on its way (staff work on during a later read), which the list
// may lack or carry already: the list is put in place, and the write is laid over it, the booking
// once. The list lacks it (77, a row without a number at 19:00), carries it under its number (1, and
// the row without a number at 18:30, which is reservation 2), or is older than an edit or a
// deletion of it (2). A write held under another program's lock is laid over the list as well, and
// held no more. Beside a short list, the row saved meanwhile is in the earlier cache and stays once.
TEST_F(CacheTest, ABookingSavedWhileTheListIsOnItsWayIsLaidOverTheList)
{
    const ScopedBusyTimeout shortWait(20);
    const ScopedSetting<int> retry(HeldCacheWritesRetryMs, SetHeldCacheWritesRetryMs, 60000);
    const auto row = [](qlonglong num, const QString& start, const QString& tables = "A1;2;B2;3") {
        CacheRow made;
        made.num = num;
        made.방문일 = start.left(10);
        made.예약일시 = start;
        made.좌석 = tables;
        made.예약자 = "저장";
        return made;
    };
    const QString whole = ListAnswer({Reservation("1", {{"regdatess3", "17:00"}}), Reservation("2")});
    const QString shortOne = QString(ListAnswer({Reservation("1", {{"regdatess3", "17:00"}})})).replace("allcount[1]", "allcount[2]");
    struct Case {
        const char* label;
        CacheWrite write;
        QStringList rows;   // NUM|예약일시|예약자 once the list is in place
        QString list;
        bool locked = false;
    };
    const QString kept = "9|2024-05-03 12:00|-";
    const QList<Case> cases{
        {"a booking the list lacks", {CacheWrite::Add, row(77, "2024-05-04 18:00"), "libz_Vmr_BK", "MDB_Update_예약"},
         {"1|2024-05-03 17:00|손님1", "2|2024-05-03 18:30|손님2", "77|2024-05-04 18:00|저장"}, whole},
        {"a booking without its number the list lacks",
         {CacheWrite::Add, row(-1, "2024-05-03 19:00"), "frmB예약_등록B", "MDB_Update_예약B"},
         {"-1|2024-05-03 19:00|저장", "1|2024-05-03 17:00|손님1", "2|2024-05-03 18:30|손님2"}, whole},
        {"a booking the list carries", {CacheWrite::Add, row(1, "2024-05-03 17:00"), "libz_Vmr_BK", "MDB_Update_예약"},
         {"1|2024-05-03 17:00|손님1", "2|2024-05-03 18:30|손님2"}, whole},
        {"a booking without its number the list carries under it",
         {CacheWrite::Add, row(-1, "2024-05-03 18:30", "A1;02;B2;3"), "frmB예약_등록B", "MDB_Update_예약B"},
         {"1|2024-05-03 17:00|손님1", "2|2024-05-03 18:30|손님2"}, whole},
        {"an edit", {CacheWrite::Rewrite, row(2, "2024-05-03 18:30"), "libz_Vmr_BK", "MDB_Update_예약"},
         {"1|2024-05-03 17:00|손님1", "2|2024-05-03 18:30|저장"}, whole},
        {"a deletion", {CacheWrite::Delete, row(2, ""), "libz_Vmr_BK", "MDB_Delete_예약"}, {"1|2024-05-03 17:00|손님1"}, whole},
        {"a booking held under a lock", {CacheWrite::Add, row(77, "2024-05-04 18:00"), "libz_Vmr_BK", "MDB_Update_예약"},
         {"1|2024-05-03 17:00|손님1", "2|2024-05-03 18:30|손님2", "77|2024-05-04 18:00|저장"}, whole, true},
        {"beside a short list", {CacheWrite::Add, row(77, "2024-05-04 18:00"), "libz_Vmr_BK", "MDB_Update_예약"},
         {"1|2024-05-03 17:00|손님1", kept, "77|2024-05-04 18:00|저장"}, shortOne},
    };
    for (const Case& c : cases) {
        ForgetUnconfirmedReservationList();
        exec({"DELETE FROM 예약", "INSERT INTO 예약 (NUM, 예약일시) VALUES (9, '2024-05-03 12:00')"});
        backend->clearScripts();
        backend->script("/vbPHP/zzimorderload.php", StandinReply::text(c.list).after(400));
        std::optional<DatabaseLock> lock;
        if (c.locked)
            lock.emplace(dir.file("VmrBooking.mdb"), "BEGIN IMMEDIATE");
        std::optional<CacheWriteOutcome> outcome;
        QTimer::singleShot(50, [&] { outcome = WriteToCache(c.write); });
        const qsizetype mark = LogEntries().size();

        EXPECT_TRUE(Load_예약_전체()) << c.label;
        lock.reset();

        EXPECT_EQ(outcome, c.locked ? CacheWriteOutcome::Held : CacheWriteOutcome::Written) << c.label;
        EXPECT_FALSE(HasHeldCacheWrites()) << c.label;
        EXPECT_EQ(rows("NUM, 예약일시, 예약자", "NUM"), c.rows) << c.label;
        EXPECT_TRUE(LogEntries().mid(mark).filter("예약 목록을 받는 동안").isEmpty()) << c.label;
        EXPECT_FALSE(QFile::exists(dir.file("VmrBooking.mdb.new"))) << c.label;
    }
}

// A booking saved while a day's list is on its way is laid over the day's rows, once: one the list
// lacks stays, one it carries is there once, and an edit newer than the list keeps its values.
TEST_F(CacheTest, ABookingSavedWhileADayListIsOnItsWayStaysOnce)
{
    const auto row = [](qlonglong num, const QString& start) {
        CacheRow made;
        made.num = num;
        made.방문일 = start.left(10);
        made.예약일시 = start;
        made.좌석 = "A1;2";
        made.예약자 = "저장";
        return made;
    };
    const QString whole = ListAnswer({Reservation("1", {{"regdatess3", "17:00"}}), Reservation("2")});
    const struct {
        const char* label;
        CacheWrite write;
        QStringList rows;   // NUM|예약일시|예약자 once the day is replaced
    } cases[] = {
        {"a booking the list lacks", {CacheWrite::Add, row(77, "2024-05-03 20:00"), "libz_Vmr_BK", "MDB_Update_예약"},
         {"1|2024-05-03 17:00|손님1", "2|2024-05-03 18:30|손님2", "77|2024-05-03 20:00|저장"}},
        {"a booking the list carries", {CacheWrite::Add, row(1, "2024-05-03 17:00"), "libz_Vmr_BK", "MDB_Update_예약"},
         {"1|2024-05-03 17:00|손님1", "2|2024-05-03 18:30|손님2"}},
        {"an edit", {CacheWrite::Rewrite, row(2, "2024-05-03 18:30"), "libz_Vmr_BK", "MDB_Update_예약"},
         {"1|2024-05-03 17:00|손님1", "2|2024-05-03 18:30|저장"}},
    };
    for (const auto& c : cases) {
        exec({"DELETE FROM 예약", "INSERT INTO 예약 (NUM, 예약일시) VALUES (2, '2024-05-03 18:30')"});
        backend->script("/vbPHP/zzimorderload.php", StandinReply::text(whole).after(400));
        QTimer::singleShot(50, [&] { WriteToCache(c.write); });
        EXPECT_TRUE(Load_예약_DAY("2024-05-03")) << c.label;
        EXPECT_EQ(rows("NUM, 예약일시, 예약자", "NUM"), c.rows) << c.label;
        EXPECT_FALSE(HasHeldCacheWrites()) << c.label;
    }
}

// An empty list empties the cache, or the day, and the main log says so in one line.
TEST_F(CacheTest, AnEmptyListEmptiesTheCache)
{
    exec({"INSERT INTO 예약 (NUM, cPhoneT, 예약일시) VALUES (9, '0109', '2024-05-03 12:00')"});
    gUnregCallerCnt = 7;
    serveList(ListRecord({{"allcount", "0"}}));
    EXPECT_TRUE(Load_예약_전체());
    EXPECT_TRUE(rows("NUM").isEmpty());
    EXPECT_EQ(gUnregCallerCnt, 0);
    EXPECT_EQ(LogEntries().filter("예약 목록이 비어"),
              QStringList{"libz_Vmr_BK->Load_예약_전체 예약 목록이 비어 있음(allcount 0): 예약 캐시를 비움"});

    // A day the backend lists without reservations is free.
    exec({"INSERT INTO 예약 (NUM, cPhoneT, 예약일시) VALUES (9, '0109', '2024-05-03 12:00')",
          "INSERT INTO 예약 (NUM, cPhoneT, 예약일시) VALUES (10, '0110', '2024-05-04 12:00')"});
    EXPECT_TRUE(Load_예약_DAY("2024-05-03"));
    EXPECT_EQ(rows("NUM"), QStringList{"10"});
    EXPECT_EQ(LogEntries().filter("예약 목록이 비어").value(1),
              "libz_Vmr_BK->Load_예약_DAY 예약 목록이 비어 있음(allcount 0): 2024-05-03 예약을 캐시에서 지움");

    // A list that counts reservations and carries none, the same twice, empties the cache too; the
    // main log names the count it carried.
    exec({"INSERT INTO 예약 (NUM, cPhoneT, 예약일시) VALUES (9, '0109', '2024-05-03 12:00')"});
    serveList(ListRecord({{"allcount", "33"}}));
    const qsizetype mark = LogEntries().size();
    EXPECT_TRUE(Load_예약_전체());
    EXPECT_TRUE(Load_예약_전체());
    EXPECT_TRUE(rows("NUM").isEmpty());
    const QStringList emptied = LogEntries().mid(mark).filter("예약 목록이 비어");
    EXPECT_FALSE(emptied.isEmpty());
    for (const QString& line : emptied)
        EXPECT_EQ(line, "libz_Vmr_BK->Load_예약_전체 예약 목록이 비어 있음(allcount 33): 예약 캐시를 비움");
}

// A guest's web booking may carry any text: words that mark an error page, in a booking's name,
// group or memo, are the booking's own, and the list is stored whole by the rebuild and by the day's
// reload alike.
TEST_F(CacheTest, ABookingsOwnWordsNeverMakeItsListAnErrorPage)
{
    const QStringList marks{"<html>", "<BODY>", "<!DOCTYPE html>", "Fatal error", "PARSE ERROR", "<b>Warning</b>", "ERROR"};
    QStringList records;
    QStringList stored;
    for (qsizetype k = 0; k < marks.size(); ++k) {
        const QString num = QString::number(k + 1);
        records.append(Reservation(num, {{"requestname", marks[k] + " 손님"}, {"requestoz", "모임 " + marks[k]}, {"memo", marks[k]}}));
        stored.append(num + "|" + marks[k] + " 손님|모임 " + marks[k] + "|" + marks[k]);
    }
    serveList(ListAnswer(records));
    EXPECT_TRUE(Load_예약_전체());
    EXPECT_EQ(rows("NUM, 예약자, 모임명, 요청사항"), stored);
    exec({"DELETE FROM 예약"});
    EXPECT_TRUE(Load_예약_DAY("2024-05-03"));
    EXPECT_EQ(rows("NUM, 예약자, 모임명, 요청사항"), stored);
}

TEST_F(CacheTest, TheRebuildStartsFromTheTemplateAndReplacesTheCacheInOneStep)
{
    ASSERT_TRUE(CopyTemplate(dir, "VmrBooking.0.mdb", "VmrBooking.0.mdb"));
    exec({"INSERT INTO 예약 (NUM, 예약일시) VALUES (9, '2024-05-03 12:00')"});
    dir.write("VmrBooking.mdb.new", "left by a rebuild that was cut off");
    dir.write("VmrBooking.mdb-journal", "left by a write that was cut off");
    serveList(ListAnswer({Reservation("1")}));
    EXPECT_TRUE(Load_예약_전체());
    EXPECT_EQ(rows("NUM"), QStringList{"1"});
    EXPECT_FALSE(QFile::exists(dir.file("VmrBooking.mdb.new")));
    EXPECT_FALSE(QFile::exists(dir.file("VmrBooking.mdb-journal")));
}

TEST_F(CacheTest, WithoutAPreviousCacheAFailedListLeavesTheEmptyTemplate)
{
    ASSERT_TRUE(CopyTemplate(dir, "VmrBooking.0.mdb", "VmrBooking.0.mdb"));
    QFile::remove(dir.file("VmrBooking.mdb"));
    serveList("");
    EXPECT_FALSE(Load_예약_전체());
    ASSERT_TRUE(QFile::exists(dir.file("VmrBooking.mdb")));
    EXPECT_TRUE(rows("NUM").isEmpty());

    QFile::remove(dir.file("VmrBooking.mdb"));
    QFile::remove(dir.file("VmrBooking.0.mdb"));
    EXPECT_FALSE(Load_예약_전체());   // nothing to build from: no request either
    EXPECT_FALSE(QFile::exists(dir.file("VmrBooking.mdb")));
    EXPECT_EQ(backend->requestsTo("/vbPHP/zzimorderload.php").size(), 1);
}

// The day's reload writes the cache in place: without the file it names the failure and makes none.
TEST_F(CacheTest, MissingCacheFileIsLogged)
{
    QFile::remove(dir.file("VmrBooking.mdb"));
    serveList(ListAnswer({Reservation("1")}));
    EXPECT_FALSE(Load_예약_DAY("2024-05-03"));
    EXPECT_TRUE(LogEntries().contains("E)libz_Vmr_BK->Load_예약_DAY DB OPEN Error: '" + dir.file("VmrBooking.mdb") + "'"));
    EXPECT_FALSE(QFile::exists(dir.file("VmrBooking.mdb")));
}

TEST_F(CacheTest, FailuresNameTheirStatements)
{
    exec({"INSERT INTO 예약 (NUM, 예약일시) VALUES (9, '2024-05-03 12:00')",
          "CREATE TRIGGER keep BEFORE DELETE ON 예약 BEGIN SELECT RAISE(ABORT, 'kept'); END"});
    serveList(ListAnswer({Reservation("1")}));
    EXPECT_FALSE(Load_예약_전체());
    EXPECT_FALSE(Load_예약_DAY("2024-05-03"));
    EXPECT_TRUE(LogEntries().contains("E)libz_Vmr_BK->Load_예약_전체 SQL EXEC Error: \r\nDELETE * FROM 예약"));
    EXPECT_TRUE(LogEntries().contains(
        "E)libz_Vmr_BK->Load_예약_DAY SQL EXEC Error: \r\nDELETE * FROM 예약 WHERE Left(예약일시, 10) = '2024-05-03'"));

    exec({"DROP TRIGGER keep", "ALTER TABLE 예약 DROP COLUMN cKindT"});
    EXPECT_FALSE(Load_예약_전체());
    EXPECT_TRUE(LogEntries().contains("E)libz_Vmr_BK->Load_예약_전체 RS OPEN Error: \r\n"
                                      "SELECT cPhoneT  FROM 예약 WHERE cKindT = '미등록' GROUP BY cPhoneT"));

    // A table that cannot take the rows fails the list, and the cache keeps what it held: none of its
    // rows is given up for a list stored without them.
    exec({"ALTER TABLE 예약 DROP COLUMN 최초방문일"});
    EXPECT_FALSE(Load_예약_전체());
    EXPECT_TRUE(LogEntries().contains("E)libz_Vmr_BK->Load_예약_전체 RS OPEN Error: \r\n예약"));
    EXPECT_EQ(rows("NUM"), QStringList{"9"});
}

// Another reader of the file keeps its read transaction open while the day's reload commits in
// place: the reload fails, and stores the day once the reader lets go.
TEST_F(CacheTest, ADayWhoseCommitFailsReportsFailure)
{
    const ScopedBusyTimeout shortWait(10);
    serveList(ListAnswer({Reservation("1"), Reservation("2")}));
    {
        QSqlDatabase reader = QSqlDatabase::addDatabase("QSQLITE", "cache_reader");
        reader.setDatabaseName(dir.file("VmrBooking.mdb"));
        ASSERT_TRUE(reader.open());
        QSqlQuery hold(reader);
        ASSERT_TRUE(hold.exec("BEGIN"));
        ASSERT_TRUE(hold.exec("SELECT count(*) FROM 예약") && hold.next());
        hold.finish();

        EXPECT_FALSE(Load_예약_DAY("2024-05-03"));
        EXPECT_TRUE(LogEntries().contains("e)JetExec[1]COMMIT:3 Tries DONE."));

        QTimer::singleShot(0, [&] { QSqlQuery(reader).exec("COMMIT"); });
        EXPECT_TRUE(Load_예약_DAY("2024-05-03"));
        reader.close();
    }
    QSqlDatabase::removeDatabase("cache_reader");
    EXPECT_EQ(rows("NUM"), (QStringList{"1", "2"}));
}

TEST_F(CacheTest, RebuildFromTheSampleShop)
{
    int expected = 0;
    for (const StandinRecord& r : backend.shop().reservations)
        expected += r.value("YN") == "Y" || r.value("YN") == "finish" ? 1 : 0;
    ASSERT_GT(expected, 0);
    EXPECT_TRUE(Load_예약_전체());
    EXPECT_EQ(rows("NUM").size(), expected);
    EXPECT_TRUE(rows("NUM", "NUM").filter("|").isEmpty());
    for (const QString& row : rows("방문일, 예약일시, 인원"))
        EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\d\|\d{4}-\d\d-\d\d \d\d:\d\d\|[TMB];)").match(row).hasMatch())
            << row.toStdString();
}

// A day reload keeps what the full rebuild worked out for the rows it replaces: a booking listed
// again with its phone keeps its first visit and visit count, also with another start or name, or
// when it comes from another day; a booking the cache did not hold, or one whose phone changed,
// takes the table's defaults. A second reload keeps them again.
TEST_F(CacheTest, DayReloadKeepsTheFirstVisitsOfTheBookingsItReplaces)
{
    serveList(ListAnswer({
        Reservation("1", {{"phone", "010-5555-0001"}, {"regdatess", "2024-04-01"}}),
        Reservation("2", {{"phone", "010-5555-0001"}}),
        Reservation("3", {{"phone", "010-5555-0003"}}),
        Reservation("4"),
        Reservation("6", {{"phone", "010-5555-0001"}, {"regdatess", "2024-05-04"}}),
    }));
    ASSERT_TRUE(Load_예약_전체());
    serveList(ListAnswer({
        Reservation("2", {{"phone", "010-5555-0001"}, {"regdatess3", "20:00"}, {"requestname", "바뀐손님"}}),
        Reservation("3", {{"phone", "010-5555-0009"}}),
        Reservation("4"),
        Reservation("5", {{"phone", "010-5555-0001"}}),
        Reservation("6", {{"phone", "010-5555-0001"}, {"regdatess3", "12:00"}}),
    }));
    const QStringList kept{"1|2024-04-01|01055550001|2024-04-01|3", "2|2024-05-03|01055550001|2024-04-01|3",
                           "3|2024-05-03|01055550009||0",           "4|2024-05-03|01012340004|2024-05-03|1",
                           "5|2024-05-03|01055550001||0",           "6|2024-05-03|01055550001|2024-04-01|3",
                           "6|2024-05-04|01055550001|2024-04-01|3"};
    for (int reload = 1; reload <= 2; ++reload) {
        EXPECT_TRUE(Load_예약_DAY("2024-05-03")) << reload;
        EXPECT_EQ(rows("NUM, 방문일, cPhoneT, 최초방문일, 총방문수"), kept) << reload;
    }
}

TEST_F(CacheTest, DayReloadReplacesExactlyThatDay)
{
    exec({"INSERT INTO 예약 (NUM, 예약일시, 최초방문일, 총방문수) VALUES (-1, '2024-05-03 12:00', '', 0)",
          "INSERT INTO 예약 (NUM, 예약일시, 최초방문일, 총방문수) VALUES (80, '2024-05-03 19:00', '2024-01-01', 4)",
          "INSERT INTO 예약 (NUM, 예약일시, 최초방문일, 총방문수) VALUES (81, '2024-05-04 19:00', '2024-01-01', 4)"});
    gUnregCallerCnt = 5;
    serveList(ListAnswer({Reservation("79", {{"regdatess3", "12:00"}}), Reservation("82", {{"YN", "X"}})}));

    EXPECT_TRUE(Load_예약_DAY("2024-05-03"));

    EXPECT_EQ(rows("NUM, 예약일시, 최초방문일, 총방문수"),
              (QStringList{"79|2024-05-03 12:00||0", "81|2024-05-04 19:00|2024-01-01|4"}));
    EXPECT_EQ(gUnregCallerCnt, 5);
    const auto request = backend->requestsTo("/vbPHP/zzimorderload.php").value(0);
    EXPECT_TRUE(request.body.endsWith("&day=2024-05-03&day2=2024-05-03&noshowt=N&select=all"));
}

} // namespace
