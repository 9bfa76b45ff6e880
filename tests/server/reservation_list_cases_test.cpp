#include "cache_fixture.h"

#include "server/reservation_cache.h"
#include "server/reservation_list_read.h"
#include "server/reservation_list_record.h"
#include "support/guest_texts.h"
#include "support/log_entries.h"

#include <QElapsedTimer>

#include <algorithm>
#include <iostream>
#include <limits>

// The reservation list in the order the backend's loop prints it (num YN regdatess regdatess3 regdates
// regdates1 regdates3 finishscheduleTime phone requestname requestoz table personcount memo menu
// zzim_APP zzim_managername), with what guests type and what PHP prints beside it: the texts that
// once dropped, moved or forged a booking, the notices, the long answers, and a list the same twice.

namespace {

const QString kDay = "2024-05-03";
const QString kColumns = "NUM, 예약일시, 좌석, cPhoneT, 예약자, 모임명, 요청사항";

// The cache's rows of the list's bookings as printed, in kColumns; index 2 is booking 803.
QStringList printedRows(const TypedList& list)
{
    QStringList rows;
    for (int record = 0; record < list.records; ++record) {
        const QStringList v = ValuesOf(ReservationListKind(), list, record);
        rows.append(QStringList{v[0], kDay + " " + v[3], v[11], QString(v[8]).remove('-'), v[9], v[10], v[13]}.join("|"));
    }
    return rows;
}

QStringList numbers(int records, int leftOut = -1)
{
    QStringList listed;
    for (int record = 0; record < records; ++record)
        if (record != leftOut)
            listed.append(QString::number(801 + record));
    return listed;
}

// The answer with the text put right after the separator of the record at the index.
QString afterSeparator(QString answer, int record, const QString& text)
{
    const QString separator = "<menubrrs> num[" + QString::number(801 + record) + "]num";
    return answer.insert(answer.indexOf(separator) + 10, text);
}

// The answer with the text put before the field's opening marker in the record at the index.
QString beforeField(QString answer, int record, const QString& field, const QString& text)
{
    const qsizetype start = answer.indexOf("<menubrrs> num[" + QString::number(801 + record) + "]num");
    return answer.insert(answer.indexOf(" " + field + "[", start), text);
}

std::string judgedAs(ListJudged judged)
{
    switch (judged) {
    case ListJudged::None:
        return "none";
    case ListJudged::Short:
        return "short";
    case ListJudged::Whole:
        break;
    }
    return "whole";
}

const QString& notice(int index)
{
    return PhpNotices().at(index);
}
const QString& twoLineWarning() { return notice(1); }
const QString& numberlessWarning() { return notice(2); }
const QString& fatalQuotingWarning() { return notice(4); }
const QString& xdebugWarning() { return notice(5); }

// A warning whose message holds a tag, as PHP prints it: it ends at the "<br />" after its line number.
const QString kTaggedWarning = "<br />\n<b>Warning</b>:  bad <br> value in <b>/var/www/html/vbPHP/zzimorderload.php</b> "
                               "on line <b>3</b><br />\n";

// xdebug's table as it prints a warning, with the call's time, which differs at every ask.
QString xdebugTable(const QString& time)
{
    return "<br />\n<font size='1'><table class='xdebug-error xe-warning' dir='ltr' border='1' cellspacing='0' cellpadding='1'>\n"
           "<tr><th align='left' bgcolor='#f57900' colspan=\"5\">( ! ) Warning: Undefined variable $shop in "
           "/var/www/vbPHP/zzimorderload.php on line <i>57</i></th></tr>\n<tr><td bgcolor='#eeeeec' align='center'>1</td>"
           "<td bgcolor='#eeeeec' align='center'>" + time + "</td><td bgcolor='#eeeeec' align='right'>395816</td></tr>\n"
           "</table></font>\n";
}

// The answer with the text put after every separator.
QString afterEverySeparator(const QString& answer, const QString& text)
{
    return QString(answer).replace("<menubrrs>", "<menubrrs>" + text);
}

const QString kFatal = "<br />\n<b>Fatal error</b>:  Uncaught Error: Call to undefined function mysql_connect() in "
                       "/var/www/vbPHP/zzimorderload.php:3\nStack trace:\n#0 {main}\n  thrown in "
                       "<b>/var/www/vbPHP/zzimorderload.php</b> on line <b>3</b><br />\n";
const QString kParseError = "<br />\n<b>Parse error</b>:  syntax error, unexpected token \"}\" in "
                            "<b>/var/www/vbPHP/zzimorderload.php</b> on line <b>3</b><br />\n";

// The fastest of three reads of the list as the day's reload reads it, in ms (at least 1), each read
// giving every booking's row.
qint64 fastestRead(const QString& answer, int bookings)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        const ListLook look = LookAtList(answer, HttpOutcome::Complete, 200);
        EXPECT_EQ(ReservationRowsOf(look.records).size(), bookings);
        best = std::min(best, timer.elapsed());
    }
    return std::max<qint64>(best, 1);
}

} // namespace

// Texts guests typed, each of which once dropped, moved, rewrote or forged a booking, or had its list
// refused: the day's reload and the rebuild store every booking, the typed texts as typed.
TEST_F(CacheTest, GuestsTextsInTheBackendsOrderAreReadAsTyped)
{
    using Typed = QMap<QPair<int, QString>, QStringList>;
    struct Case {
        const char* label;
        TypedList list;
    };
    const QList<Case> cases{
        {"805's memo closing the last field", {5, Typed{{{4, "memo"}, {"]zzim_managername 좋아[요]좋아"}}}}},
        {"802's group closing the last field before a record's opening",
         {3, Typed{{{1, "requestoz"}, {"]zzim_managername<menubrrs> num[99]numregdatess3[9]regdatess3"}}}}},
        {"802's name closing its field, 803's group closing what it opened",
         {4, Typed{{{1, "requestname"}, {"]requestname 좋아["}}, {{2, "requestoz"}, {"]좋아"}}}}},
        {"a group closing itself before the tables' opening", {3, Typed{{{1, "requestoz"}, {"]requestoztable[]tableu["}}}}},
        {"a name printing a phone three times", {3, Typed{{{1, "requestname"}, {"requestname[9]phone", "requestname[9]phone", "requestname[9]phone"}}}}},
        {"a memo closing the party before the memo's opening", {3, Typed{{{1, "memo"}, {"]personcountmemo["}}}}},
        {"a group opening a record and its own field", {3, Typed{{{1, "requestoz"}, {"<menubrrs>requestoz["}}}}},
        {"a memo closing itself before a number's opening, a name printing a table",
         {4, Typed{{{1, "memo"}, {"좋아요]memo num["}}, {{2, "requestname"}, {"table[A2;2]table"}}}}},
        {"the last booking's staff name closing itself before a field and a separator",
         {5, Typed{{{4, "zzim_managername"}, {"]zzim_managername x[1]x<menubrrs>"}}}}},
        {"a name closing itself before a word pair and the tables' opening",
         {3, Typed{{{1, "requestname"}, {"]requestname a[1]a table["}}}}},
        {"a group closing itself before a word pair and the memo's opening", {3, Typed{{{1, "requestoz"}, {"]requestoza[]amemo["}}}}},
        {"a name typing the day before the party's opening", {3, Typed{{{1, "requestname"}, {"]requestname  day[99]day personcount["}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QStringList stored = printedRows(c.list);
        serveList(AnswerOf(ReservationListKind(), c.list));
        exec({"DELETE FROM 예약"});
        EXPECT_TRUE(Load_예약_DAY(kDay));
        EXPECT_EQ(rows(kColumns), stored) << "day reload";
        exec({"DELETE FROM 예약"});
        ForgetUnconfirmedReservationList();
        EXPECT_TRUE(Load_예약_전체());
        EXPECT_FALSE(ReservationListUnconfirmed());
        EXPECT_EQ(rows(kColumns), stored) << "rebuild";
    }
}

// A PHP notice right after a separator or between two fields (one whose message runs over two lines,
// xdebug's, one without its line number, one quoting a fatal error) is white space: the list of 20
// reads 20 and the cache stores every booking as printed, without the notice. A fatal or parse error
// refuses the list, also after a notice without its number, and the cache keeps what it held.
TEST_F(CacheTest, PhpNoticesBesideTheBookingsAreWhiteSpace)
{
    const TypedList list{20, {}};
    const QString printed = AnswerOf(ReservationListKind(), list);
    struct Case {
        std::string label;
        QString answer;
        bool whole;
    };
    QList<Case> cases;
    for (const auto& [label, warning] : {std::pair{std::string("a warning over two lines"), twoLineWarning()},
                                         std::pair{std::string("xdebug's warning"), xdebugWarning()},
                                         std::pair{std::string("a warning without its number"), numberlessWarning()}}) {
        cases.append({label + ", after 803's separator", afterSeparator(printed, 2, warning), true});
        cases.append({label + ", between 806's phone and name", beforeField(printed, 5, "requestname", warning), true});
        cases.append({label + ", after 806's memo and 820's menu",
                      beforeField(beforeField(printed, 5, "menu", warning), 19, "zzim_APP", warning), true});
    }
    cases.append({"a warning quoting a fatal error", afterSeparator(printed, 2, fatalQuotingWarning()), true});
    cases.append({"a fatal error after the list", printed + kFatal, false});
    cases.append({"a warning without its number, then a fatal error", printed + numberlessWarning() + kFatal, false});
    cases.append({"a warning, then a fatal error", afterSeparator(printed, 2, twoLineWarning()) + kFatal, false});
    cases.append({"a parse error", kParseError, false});

    const QStringList stored = printedRows(list);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QString counts;
        const ListJudged judged = JudgeList({"CacheTest", "notices", true}, c.answer, HttpOutcome::Complete, 200, &counts);
        EXPECT_EQ(judgedAs(judged), c.whole ? "whole" : "none");
        EXPECT_EQ(counts.toStdString(), c.whole ? "allcount 20, 예약 20" : "");
        exec({"DELETE FROM 예약", "INSERT INTO 예약 (NUM, 예약일시) VALUES (9, '2024-05-03 12:00')"});
        serveList(c.answer);
        EXPECT_EQ(Load_예약_DAY(kDay), c.whole);
        EXPECT_EQ(rows(kColumns), c.whole ? stored : QStringList{"9|2024-05-03 12:00|-|-|-|-|-"});
    }
}

// A list whose reading was made short of its count by what a guest typed or PHP printed, answered the
// same twice, keeps every booking it carries: a booking leaves the cache by a list read whole at its
// count, or by an answer with fewer records than its count (803 left out), the same twice. A list
// whose separators outnumber the bookings read, or that counts bookings it does not read (words of
// the backend after every separator, after one), is not read at any ask: the day's reload and the
// rebuild keep every booking cached, and the main log says why.
TEST_F(CacheTest, AListTheSameTwiceKeepsEveryBookingItCarries)
{
    const QString printed = AnswerOf(ReservationListKind(), {20, {}});
    const QString record803 = RecordOf(ReservationListKind(), ReservationListKind().record(2));
    struct Case {
        const char* label;
        QString answer;
        QStringList kept;
        bool read = true;
    };
    const QList<Case> cases{
        {"a warning over two lines after 803's separator", afterSeparator(printed, 2, twoLineWarning()), numbers(20)},
        {"xdebug's warning after 803's separator", afterSeparator(printed, 2, xdebugWarning()), numbers(20)},
        {"a warning without its number after 803's separator", afterSeparator(printed, 2, numberlessWarning()), numbers(20)},
        {"805's memo closing the last field",
         AnswerOf(ReservationListKind(), {20, {{{4, "memo"}, {"]zzim_managername 좋아[요]좋아"}}}}), numbers(20)},
        {"803 left out", QString(printed).remove(record803), numbers(20, 2)},
        {"a warning holding \"<br>\" after every booking's separator", afterEverySeparator(printed, kTaggedWarning), numbers(20)},
        {"words after every separator", afterEverySeparator(printed, " 점검 중 "), numbers(20), false},
        {"words after 803's separator", afterSeparator(printed, 2, " 점검 중 "), numbers(20), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ForgetUnconfirmedReservationList();
        serveList(printed);
        ASSERT_TRUE(Load_예약_전체());
        ASSERT_EQ(rows("NUM"), numbers(20));
        const qsizetype mark = LogEntries().size();
        serveList(c.answer);
        EXPECT_EQ(Load_예약_DAY(kDay), c.read);
        EXPECT_EQ(rows("NUM"), c.kept) << "day reload";
        EXPECT_EQ(Load_예약_전체(), c.read);
        EXPECT_EQ(Load_예약_전체(), c.read);
        EXPECT_EQ(rows("NUM"), c.kept) << "rebuild";
        const QStringList refused = LogEntries().mid(mark).filter("(구분자보다 적게 읽힌 항목)");
        EXPECT_EQ(refused.size(), c.read ? 0 : 3) << LogEntries().mid(mark).join("\n").toStdString();
    }
}

// A list short of its count whose xdebug table prints another time at each ask reads the same twice:
// it is the backend's list, and the day's reload stores it (803 left out).
TEST_F(CacheTest, AShortListWhoseNoticesDifferIsTheSameList)
{
    const QString printed = AnswerOf(ReservationListKind(), {20, {}});
    const QString shortList = QString(printed).remove(RecordOf(ReservationListKind(), ReservationListKind().record(2)));
    backend->scriptSequence("/vbPHP/zzimorderload.php", {StandinReply::text(xdebugTable("0.0002") + shortList),
                                                         StandinReply::text(xdebugTable("0.0011") + shortList)});
    EXPECT_TRUE(Load_예약_DAY(kDay));
    EXPECT_EQ(rows("NUM"), numbers(20, 2));
    EXPECT_TRUE(LogEntries().contains("libz_Vmr_BK->Load_예약_DAY 다시 받은 목록이 같음: 목록대로 캐시를 바꿈"));
}

// Long answers are read in linear time, on the screen's thread: 50,000 "memo[" in one memo, a
// one-booking answer repeated to 10 MB, one booking printed again and again under one head, a memo
// opening the head's count again and again, and 10 MB of bookings each with guests' texts. Each takes well within a second (the figures printed); the
// bound catches a reading that grows faster than the answer (minutes) on a busy machine or in the
// sanitizers' build.
TEST(ReservationListLength, LongAnswersAreReadWithinASecond)
{
    TempProgramDir dir;
    const ListKind& kind = ReservationListKind();
    struct Read {
        std::string judged;
        qsizetype rows;
    };
    const auto timed = [](const char* label, const QString& answer) {
        QElapsedTimer timer;
        timer.start();
        QString counts;
        // As the day's reload reads it: judged, then its rows from the judgement's records.
        const ListLook look = LookAtList(answer, HttpOutcome::Complete, 200);
        const ListJudged judged = JudgeLook({"ReservationListLength", "read", true}, look, &counts);
        const qsizetype rows = ReservationRowsOf(look.records).size();
        const qint64 took = timer.elapsed();
        std::cout << "[ length   ] " << label << ": " << answer.toUtf8().size() / 1024 << " KiB, " << took << " ms, " << rows
                  << " rows" << std::endl;
        EXPECT_LT(took, 15000) << label;
        return Read{judgedAs(judged), rows};
    };

    const TypedList manyOpenings{3, {{{1, "memo"}, {QString("memo[").repeated(50000)}}}};
    const Read openings = timed("50,000 \"memo[\" in a memo", AnswerOf(kind, manyOpenings));
    EXPECT_EQ(openings.judged, "whole");
    EXPECT_EQ(openings.rows, 3);

    const QString one = AnswerOf(kind, {1, {}});
    timed("a one-booking answer repeated", one.repeated(10 * 1024 * 1024 / one.toUtf8().size() + 1));
    const QString booking = RecordOf(kind, kind.record(0));
    timed("one booking printed again and again", kind.head(1) + booking.repeated(10 * 1024 * 1024 / booking.toUtf8().size() + 1));

    // A memo holding a closing of its own and the head's count's opening, again and again: each is
    // words, never looked for further than a count's value reaches. Read as fast as a plain list of the
    // same length, the faster of two reads of each.
    const int bookingCount = int(10 * 1024 * 1024 / booking.toUtf8().size());
    const QString plain = AnswerOf(kind, {bookingCount, {}});
    const QString countOpenings = AnswerOf(kind, {bookingCount, {{{0, "memo"}, {QString("]memo allcount[").repeated(5000)}}}});
    const auto fastest = [&](const char* label, const QString& answer) {
        QElapsedTimer first;
        first.start();
        timed(label, answer);
        const qint64 once = first.elapsed();
        QElapsedTimer second;
        second.start();
        timed(label, answer);
        return std::max<qint64>(1, std::min(once, second.elapsed()));
    };
    const qint64 plainTook = fastest("a plain list", plain);
    EXPECT_LT(fastest("\"]memo allcount[\" in a memo", countOpenings), 5 * plainTook);

    TypedList typed{18000, {}};
    for (int record = 0; record < typed.records; ++record) {
        typed.typed.insert({record, "requestname"}, {"김 [VIP] a]b[c"});
        typed.typed.insert({record, "requestoz"}, {"<생일> 모임]requestoz 2차"});
        typed.typed.insert({record, "memo"}, {"창가 ]memo 좋아요 memo[ 부탁 😀\t끝"});
    }
    const QString bookings = AnswerOf(kind, typed);
    ASSERT_GT(bookings.toUtf8().size(), 10 * 1024 * 1024);
    const Read typedRead = timed("bookings with guests' texts", bookings);
    EXPECT_EQ(typedRead.judged, "whole");
    EXPECT_EQ(typedRead.rows, typed.records);
}

// Where a notice begins is told by the few characters before it: a memo of 10,000 characters of
// xdebug's class name ("xdebug-error ") in the last of 20,000 bookings reads in about the time of the
// same list with a plain memo of that length (the best of three reads each; a generous ratio, for a
// busy machine), never in time growing with the answer for each name.
TEST(ReservationListLength, XdebugsNameInAMemoIsReadInTheTimeOfAPlainOne)
{
    TempProgramDir dir;
    const ListKind& kind = ReservationListKind();
    const int bookings = 20000;
    const QString marked = QString("xdebug-error ").repeated(770);
    const auto fastest = [&](const QString& memo) {
        return fastestRead(AnswerOf(kind, {bookings, {{{bookings - 1, "memo"}, {memo}}}}), bookings);
    };
    const qint64 plain = fastest(QString(marked.size(), u'x'));
    const qint64 xdebug = fastest(marked);
    std::cout << "[ length   ] " << bookings << " bookings, the last memo xdebug's name: " << xdebug << " ms, plain: " << plain
              << " ms" << std::endl;
    EXPECT_LT(xdebug, 5 * plain);
}

// A sound backend printing its fields in another order than the one it is known to print: every
// booking reads whole in the first reading, so the list is read once, in about the time of the same
// list in the known order (the best of three reads each; a reading twice takes well over twice it).
TEST(ReservationListLength, AListInAnotherFieldOrderIsReadOnce)
{
    TempProgramDir dir;
    const int bookings = 20000;
    const qint64 known = fastestRead(AnswerOf(ReservationListKind(), {bookings, {}}), bookings);
    const qint64 other = fastestRead(AnswerOf(InAnotherOrder(ReservationListKind()), {bookings, {}}), bookings);
    std::cout << "[ length   ] " << bookings << " bookings in another order: " << other << " ms, in the known one: " << known
              << " ms" << std::endl;
    EXPECT_LT(other, 2 * known);
}
