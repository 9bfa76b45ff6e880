#include "board/board_fixture.h"

#include "board/booking_list.h"
#include "core/backend_reads.h"
#include "core/log.h"
#include "support/log_entries.h"
#include "support/qt_printers.h"

#include <QFontMetrics>
#include <QTest>

namespace {

using Fields = QList<std::pair<QString, QString>>;

// One record as the backend writes it: " name[value]name " per field.
QString record(const Fields& fields)
{
    QString text;
    for (const auto& [name, value] : fields)
        text += " " + name + "[" + value + "]" + name + " ";
    return text;
}

// With an empty counters string the answer has no head at all, which the no-head and failure cases
// below rely on.
QString answer(const QString& counters, const QList<Fields>& records)
{
    QString text = counters;
    for (const Fields& r : records)
        text += "<menubrrs>" + record(r);
    return text;
}

// A record carrying every field the reader is checked on. In table, names and values alternate
// between semicolons, which is why "A 1;2;B2;3" shows as "A1 B2" in column 7.
Fields booking(const QString& num, const QString& state, const QString& name, const QString& phone,
               const QString& table = "A1;2", const QString& day = "2024-05-07", const QString& time = "18:00")
{
    return {{"num", num},          {"regdatess", day},    {"regdatess3", time}, {"requestname", name},
            {"requestoz", ""},     {"phone", phone},      {"table", table},     {"memo", "창가"},
            {"menu", ""},          {"zzim_APP", "웹주문"}, {"zzim_managername", "김민준"},
            {"YN", state},         {"personcount", "<persontype>0</persontype><totalcount>4</totalcount>"}};
}

// Works on a copy. Every field with that name gets the value, and a name that is not present
// leaves the copy unchanged rather than adding a field.
Fields with(Fields fields, const QString& name, const QString& value)
{
    for (auto& [n, v] : fields)
        if (n == name)
            v = value;
    return fields;
}

// The answer as the board's search takes it: loaded, a doubtful one as it loads when it comes twice.
ReadAnswer loaded(const QString& text)
{
    const ReadAnswer judged = reads::Reservations().judge(text, HttpOutcome::Complete, 200);
    // A doubtful judgement is settled against an identical second answer, so each test sees the
    // list the board would load after asking twice and getting the same text.
    return judged.doubtful() ? SettleAgain(judged, judged) : judged;
}

// Each counter has a distinct number, so the status line test can tell their places apart;
// allcount 1024 also checks thousands grouping as "1,024".
const QString kCounters = "allcount[1024]allcount scount[3]scount ycount[900]ycount ncount[1]ncount "
                          "editcount[0]editcount xcount[100]xcount fcount[20]fcount ";

TEST(BookingListReader, RecordsToCells)
{
    const Fields base = booking("501", "Y", "김철수", "010-1234-5678");
    // Each case changes one field of a full record and checks one cell. A leading 010- is dropped
    // in column 5 but other numbers stay whole, and column 12 keeps the full phone. Visit
    // 2024-05-07 with "9:05" shows as "05.07 09:05", and a day that is not a date shows empty. For
    // party size, type 0 shows the total, where 0 shows empty. Type 1 shows male / female, with an
    // empty count shown as 0. Type 2 shows big / small. An unknown type shows empty.
    const struct {
        Fields fields;
        int col;
        QString shown;
    } cases[] = {
        {base, 1, "501"},
        {base, 2, "05.07 18:00"},
        {with(base, "regdatess3", "9:05"), 2, "05.07 09:05"},
        {with(base, "regdatess", "어제"), 2, ""},
        {base, 5, "1234-5678"},
        {with(base, "phone", "02-3141-5926"), 5, "02-3141-5926"},
        {base, 12, "010-1234-5678"},
        {with(base, "table", "A 1;2;B2;3"), 7, "A1 B2"},
        {with(base, "table", ""), 7, ""},
        {base, 15, "A1;2"},
        {base, 8, "4"},
        {with(base, "personcount", "<persontype>0</persontype><totalcount>0</totalcount>"), 8, ""},
        {with(base, "personcount", "<persontype>1</persontype><sexmale>2</sexmale><sexfemale></sexfemale>"), 8, "2 / 0"},
        {with(base, "personcount", "<persontype>2</persontype><big>3</big><small>1</small>"), 8, "3 / 1"},
        {with(base, "personcount", "<persontype>7</persontype>"), 8, ""},
        {base, 6, "웹"},
        {with(base, "zzim_APP", "앱주문"), 6, "앱"},
        {with(base, "zzim_APP", "수기입력"), 6, "수기"},
        {with(base, "zzim_APP", "전화"), 6, "전화"},
        {with(base, "menu", "점심 특선<menuliner>"), 9, ""},
        {with(base, "menu", "점심 특선"), 9, "점심 특선"},
        {with(base, "requestoz", "%EB%8F%99%EC%B0%BD%ED%9A%8C"), 4, "동창회"},
        {with(base, "requestoz", "동창회"), 4, "동창회"},
        {base, 10, "확정"},
        {with(base, "YN", "S"), 10, "대기"},
        {with(base, "YN", "N"), 10, "거절"},
        {with(base, "YN", "X"), 10, "취소"},
        {with(base, "YN", "noshow"), 10, "노쇼"},
        {with(base, "YN", "finish"), 10, "완료"},
        {with(base, "YN", "?"), 10, ""},
        {base, 11, "2024-05-07 18:00"},
        {base, 13, "김민준"},
        {base, 14, "창가"},
    };
    for (const auto& c : cases) {
        // Every case is read as a one-record answer under the same head, so only the checked cell
        // differs. On failure the message names the column and the record text.
        const BookingList list = ReadBookingList(loaded(answer(kCounters, {c.fields})), false, QString());
        ASSERT_EQ(list.rows.size(), 1);
        EXPECT_EQ(list.rows[0].cells[c.col], c.shown) << c.col << " " << record(c.fields).toStdString();
    }
    // A record that lacks a field shows it empty, never the previous record's value.
    Fields bare = {{"num", "502"}, {"YN", "S"}};
    // The bare record comes after a full one, so a value carried over from the first record would
    // show in its phone (12) or name (3) cell.
    const BookingList two = ReadBookingList(loaded(answer(kCounters, {base, bare})), false, QString());
    ASSERT_EQ(two.rows.size(), 2);
    EXPECT_EQ(two.rows[1].cells[12], "");
    EXPECT_EQ(two.rows[1].cells[3], "");
}

TEST(BookingListReader, LooksByState)
{
    const Fields base = booking("1", "Y", "가", "010-1111-2222");
    // State picks the look: X is Cancelled and noshow is NoShow. S with an empty table is NoTable,
    // while a confirmed booking with a table is Plain.
    const std::pair<Fields, BookingListRow::Look> looks[] = {
        {with(base, "YN", "X"), BookingListRow::Cancelled},
        {with(base, "YN", "noshow"), BookingListRow::NoShow},
        {with(with(base, "YN", "S"), "table", ""), BookingListRow::NoTable},
        {base, BookingListRow::Plain},
    };
    for (const auto& [fields, look] : looks)
        EXPECT_EQ(ReadBookingList(loaded(answer("", {fields})), false, "").rows[0].look, look);
}

TEST(BookingListReader, SearchOverAllDaysFiltersAndLowersTheCounts)
{
    const QList<Fields> records{
        booking("1", "S", "김철수", "010-1234-5678"),
        booking("2", "S", "이영희", "010-9999-0000"),
        booking("3", "S", "박1234", "02-555-0000"),
        booking("4", "noshow", "최민수", "010-8888-7777"),
        booking("5", "Y", "", ""),
        booking("6", "?", "정", "010-5555-4444"),
    };
    const QString counters = "allcount[6]allcount scount[3]scount ycount[1]ycount ncount[0]ncount "
                             "editcount[0]editcount xcount[0]xcount fcount[0]fcount ";
    // Reading over all days with "1234" keeps record 1, matched in its phone, and record 3,
    // matched in its name. The counts are expected to drop from the head's {6, 3, 1, ...} to {4,
    // 2, 0, ...}.
    const BookingList found = ReadBookingList(loaded(answer(counters, records)), true, "1234");
    QStringList numbers;
    for (const BookingListRow& row : found.rows)
        numbers << row.cells[1];
    EXPECT_EQ(numbers, QStringList({"1", "3"}));
    EXPECT_EQ(found.counts, (BookingCounts{4, 2, 0, 0, 0, 0, 0}));

    // "010" appears only in the leading part of the mobile numbers, and it finds no booking.
    EXPECT_TRUE(ReadBookingList(loaded(answer(counters, records)), true, "010").rows.isEmpty());
    // The whole number, with or without its hyphens, finds its booking.
    const struct {
        QString search;
        QStringList found;
    } whole[] = {{"01088887777", {"4"}}, {"010-8888-7777", {"4"}}, {" 010-9999-0000 ", {"2"}}, {"025550000", {"3"}},
                 {"0108888777", {}}};
    // Whole numbers find their booking with or without hyphens and with spaces around them, but
    // "0108888777", one digit short, finds nothing.
    for (const auto& w : whole) {
        QStringList found;
        for (const BookingListRow& row : ReadBookingList(loaded(answer(counters, records)), true, w.search).rows)
            found << row.cells[1];
        EXPECT_EQ(found, w.found) << w.search.toStdString();
    }
    // An empty search over all days lists five of the six records and expects the ycount at index
    // 2 to be 0.
    const BookingList all = ReadBookingList(loaded(answer(counters, records)), true, "");
    EXPECT_EQ(all.rows.size(), 5);
    EXPECT_EQ(all.counts[2], 0);
    // No head and no match leave every count at zero.
    const BookingList none = ReadBookingList(loaded(answer("", records)), true, "없음");
    EXPECT_EQ(none.counts, (BookingCounts{0, 0, 0, 0, 0, 0, 0}));
}

TEST(BookingListReader, StatusLineAndOddAnswers)
{
    // The status line lists the seven counters in head order, with thousands grouping.
    EXPECT_EQ(ReadBookingList(loaded(kCounters), false, "").statusLine(),
              "전체: 1,024, 대기: 3, 확정: 900, 거절: 1, 수정: 0, 취소: 100, 완료: 20");
    const BookingList empty = ReadBookingList(loaded(""), false, "");
    EXPECT_TRUE(empty.rows.isEmpty());
    EXPECT_EQ(empty.statusLine(), "전체: 0, 대기: 0, 확정: 0, 거절: 0, 수정: 0, 취소: 0, 완료: 0");
    // Without its "<menubrrs>" separator the record text only follows the head and is not read as
    // a row.
    EXPECT_TRUE(ReadBookingList(loaded(kCounters + record(booking("1", "Y", "a", "b"))), false, "").rows.isEmpty());
}

// The counts are the head's: a guest's text that writes a counter the head left out counts nothing,
// and is shown as typed.
TEST(BookingListReader, CountsAreTheHeadsNeverAGuestsText)
{
    const Fields base = booking("1", "S", "김철수", "010-1234-5678");
    const QString head = "allcount[1]allcount scount[1]scount ";
    // Three attacks: a memo writing editcount after a head, a name writing allcount and ycount
    // with no head, and a memo that closes itself early and then writes counters. Each expects the
    // head's counts, or zeros without a head, and the name and memo cells equal to the typed text.
    const QList<std::pair<QString, Fields>> answers{
        {head, with(base, "memo", "editcount[5]editcount")},
        {"", with(base, "requestname", "allcount[9]allcount ycount[9]ycount")},
        {head, with(base, "memo", "]memo scount[99]scount xcount[7]xcount memo[")},
    };
    // Every name looked up here is present in each case's fields.
    const auto typed = [](const Fields& fields, const QString& name) {
        return std::find_if(fields.cbegin(), fields.cend(), [&](const auto& f) { return f.first == name; })->second;
    };
    for (const auto& [counters, fields] : answers) {
        const BookingList list = ReadBookingList(loaded(answer(counters, {fields})), false, "");
        // The head used sets allcount and scount to 1, and an empty head gives zeros.
        const int counted = counters.isEmpty() ? 0 : 1;
        EXPECT_EQ(list.counts, (BookingCounts{counted, counted, 0, 0, 0, 0, 0})) << record(fields).toStdString();
        ASSERT_EQ(list.rows.size(), 1);
        EXPECT_EQ(list.rows[0].cells[3], typed(fields, "requestname"));
        EXPECT_EQ(list.rows[0].cells[14], typed(fields, "memo"));
    }
}

// Across a year's end the January booking follows the December ones; a record without a valid
// visit comes first.
TEST(BookingListReader, FilledSortedByVisitWithTheFirstRowActive)
{
    SpreadGrid grid;
    grid.SetMaxCols(15);
    // Rows sort by visit day and then time. 9:30 on 30 December comes before 11:00 and 18:00, 2
    // January comes last, and the record with empty day and time comes first.
    const QList<Fields> records{
        booking("1", "Y", "가", "", "A1;2", "2024-12-30", "18:00"),
        booking("2", "X", "나", "", "A1;2", "2025-01-02", "12:00"),
        booking("3", "noshow", "다", "", "", "2024-12-30", "11:00"),
        booking("4", "Y", "라", "", "A1;2", "2024-12-30", "9:30"),
        booking("5", "Y", "마", "", "A1;2", "", ""),
    };
    // The column count passed here matches the grid's 15 columns.
    FillBookingList(grid, ReadBookingList(loaded(answer("", records)), false, ""), 15);
    EXPECT_EQ(grid.MaxRows(), 5);
    QStringList numbers;
    for (int row = 1; row <= grid.MaxRows(); ++row)
        numbers << grid.GetText(1, row);
    EXPECT_EQ(numbers, QStringList({"5", "4", "3", "1", "2"}));
    // The last row, the January booking, shows its visit as month.day time.
    EXPECT_EQ(grid.GetText(2, 5), "01.02 12:00");
    // After a fill the active cell is row 1, column 3.
    EXPECT_EQ(grid.ActiveRow(), 1);
    EXPECT_EQ(grid.ActiveCol(), 3);
    // Row 2 is expected to be 35 * 15 high.
    EXPECT_EQ(grid.RowHeight(2), 35 * 15);
    // Row 5 is the cancelled booking, in grey italic. Row 3 is the no-show, in magenta italic. Row
    // 4 is confirmed, with colour 0 and upright text. Columns 2 and 10 are checked for each.
    const struct {
        int row;
        OleColor fore;
        bool italic;
    } looks[] = {{5, OleColor(VbRGB(170, 170, 170)), true}, {3, OleColor(VbRGB(255, 0, 255)), true}, {4, 0, false}};
    for (const auto& l : looks) {
        for (int col : {2, 10}) {
            EXPECT_EQ(grid.CellAt(col, l.row)->foreColor, l.fore) << l.row;
            EXPECT_EQ(grid.CellAt(col, l.row)->fontItalic, l.italic) << l.row;
        }
    }
    // Filling with an empty list clears the grid to zero rows.
    FillBookingList(grid, ReadBookingList(loaded(""), false, ""), 15);
    EXPECT_EQ(grid.MaxRows(), 0);
}

class BookingSearch : public BoardTest
{
};

TEST_F(BookingSearch, BodiesLogLinesAndTheStatusLine)
{
    frmB예약관리& board = open();
    // Opening the board asks for the list once, with the clock's day as both day and day2 and with
    // noshowt=N.
    const QList<StandinRequest> first = backend->requestsTo("/vbPHP/zzimorderload.php");
    ASSERT_EQ(first.size(), 1);
    const QString account = "ID=" + backend.shopId() + "&PassWord=" + backend.shopPassword();
    EXPECT_EQ(first[0].body, account + "&day=2024-05-07&day2=2024-05-07&noshowt=N&select=all");
    // The _WinHttp log holds two lines for the search: the full URL with the body as its query,
    // then the response.
    const QStringList lines = LogEntries("_WinHttp").filter("예약_검색() ... ");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "예약_검색() ... " + backend->baseUrl() + "/vbPHP/zzimorderload.php?" + first[0].body);
    EXPECT_TRUE(lines[1].startsWith("예약_검색() ... ResponseStr:\r\n"));
    EXPECT_TRUE(board.lb건수->text().startsWith("전체: "));

    backend->script("/vbPHP/zzimorderload.php",
                    StandinReply::text(answer(kCounters, {booking("7", "Y", "홍길동", "010-2222-3333")})));
    board.txt검색->setText("길동");
    board.activateWindow();
    board.txt검색->setFocus();
    // Return in the search box searches all days with noshowt=Y. It then fills the grid and status
    // line from the scripted answer, clears the box and hides the wait picture.
    QTest::keyClick(board.txt검색, Qt::Key_Return);
    const QList<StandinRequest> all = backend->requestsTo("/vbPHP/zzimorderload.php");
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[1].body, account + "&day=all&day2=all&noshowt=Y&select=all");
    EXPECT_EQ(board.SPR[0]->MaxRows(), 1);
    EXPECT_EQ(board.SPR[0]->GetText(3, 1), "홍길동");
    EXPECT_EQ(board.lb건수->text(), "전체: 1,024, 대기: 3, 확정: 900, 거절: 1, 수정: 0, 취소: 100, 완료: 20");
    EXPECT_EQ(board.txt검색->text(), "");
    EXPECT_FALSE(board.picWait->isVisible());
}

// A list that failed to load is no list: the rows shown stay, the status line says that the list
// could not be read, and the search text stays for another try; no box. A doubtful list (a booking
// without its fields, no head) is asked once more; a second that differs leaves the read failed.
TEST_F(BookingSearch, AFailedListKeepsTheRowsAndSaysSo)
{
    frmB예약관리& board = open();
    const QString one = answer("allcount[1]allcount", {booking("7", "Y", "홍길동", "010-2222-3333")});
    backend->script("/vbPHP/zzimorderload.php", StandinReply::text(one));
    board.예약_검색(false);
    ASSERT_EQ(board.SPR[0]->MaxRows(), 1);
    // Keeps the answer through "]phone" and the one character after it. noHead drops everything
    // before the first separator.
    const StandinReply cutAfterPhone = StandinReply::text(one.left(one.indexOf("]phone") + 7));
    const StandinReply noHead = StandinReply::text(one.mid(one.indexOf("<menubrrs>")));
    // Each failure is a sequence of replies. The two-reply cases cover the second ask made for a
    // doubtful answer, where that second answer differs from the first.
    const QList<std::pair<const char*, QList<StandinReply>>> failures{
        {"the only booking cut after its phone, then no head", {cutAfterPhone, noHead}},
        {"cut inside a field", {StandinReply::text(one.left(one.indexOf("]phone") - 3))}},
        {"no head, then the booking cut after its phone", {noHead, cutAfterPhone}},
        {"error page with the status 200", {StandinReply::text("<html><body>Fatal error</body></html>")}},
        {"500", {StandinReply::text(one, 500)}},
        {"dropped", {StandinReply::drop()}},
    };
    for (const auto& [name, replies] : failures) {
        SCOPED_TRACE(name);
        backend->clearScripts();
        // All replies but the last are served in order, and the last is scripted for any further
        // ask.
        backend->scriptSequence("/vbPHP/zzimorderload.php", replies.mid(0, replies.size() - 1));
        backend->script("/vbPHP/zzimorderload.php", replies.last());
        MessageBoxes().clear();
        board.txt검색->setText("길동");
        board.activateWindow();
        board.txt검색->setFocus();
        QTest::keyClick(board.txt검색, Qt::Key_Return);
        EXPECT_EQ(board.SPR[0]->MaxRows(), 1);
        EXPECT_EQ(board.SPR[0]->GetText(3, 1), "홍길동");
        EXPECT_EQ(board.lb건수->text(), "예약 목록을 불러오지 못했습니다! 다시 검색해주세요.");
        // The failure message must fit inside the label's width in its own font.
        EXPECT_LE(QFontMetrics(board.lb건수->font()).horizontalAdvance(board.lb건수->text()), board.lb건수->width());
        EXPECT_EQ(board.txt검색->text(), "길동");
        EXPECT_TRUE(MessageBoxes().texts().isEmpty());
        EXPECT_FALSE(board.picWait->isVisible());
    }
}

TEST_F(BookingSearch, AStaleAnswerIsDropped)
{
    frmB예약관리& board = open();
    // The first reply arrives 400 ms late. When the list is asked for, whenAsked starts another
    // search whose immediate two-row answer must be what stays on the grid, and the slower answer
    // is dropped.
    backend->scriptSequence("/vbPHP/zzimorderload.php",
                            {StandinReply::text(answer("allcount[9]allcount", {booking("1", "Y", "느린답", "")})).after(400),
                             StandinReply::text(answer("allcount[2]allcount", {booking("2", "Y", "새답", ""), booking("3", "S", "새답2", "")}))});
    backend->whenAsked("/vbPHP/zzimorderload.php", [&board] { board.예약_검색(false); });
    board.예약_검색(false);
    EXPECT_EQ(board.SPR[0]->MaxRows(), 2);
    EXPECT_EQ(board.SPR[0]->GetText(3, 1), "새답");
    EXPECT_TRUE(board.lb건수->text().startsWith("전체: 2,"));
}

} // namespace
