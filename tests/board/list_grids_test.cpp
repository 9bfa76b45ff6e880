/*
 * Tests the board's grids other than the booking list. They cover the call list read from the
 * VmrCID.mdb call log and its in-place updates through ShowCall. They also cover the errors for a
 * missing or unreadable log, row clicks that search a customer or open a booking, and the header
 * colour. The ListGrids fixture writes call rows straight into the SQLite file before open() shows
 * the board that reads them. Each database use gets a fresh, uniquely named connection, which is
 * removed once its handles have gone out of scope.
 */
#include "board/board_fixture.h"

#include "board/fake_windows.h"
#include "support/qt_printers.h"

#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

namespace {

class ListGrids : public BoardTest
{
protected:
    frmB예약관리& board() { return Form<frmB예약관리>(); }

    // A logged call: kind, seconds before the clock's now, status, number.
    void addCall(int kind, int secondsAgo, const QString& status, const QString& tel, const QString& day = "2024-05-07")
    {
        const QDateTime at = clock->now().addSecs(-secondsAgo);
        // A new uuid per call means a connection name is never reused while an earlier one is
        // still registered.
        const QString connection = QUuid::createUuid().toString();
        {
            // The inner block ends db and query before removeDatabase, so no live handle to the
            // connection remains.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
            db.setDatabaseName(program.file("VmrCID.mdb"));
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            query.prepare("INSERT INTO cid (time_modified, rDate, rTime, Tel, cid_kind, Status) VALUES (?, ?, ?, ?, ?, ?)");
            // A null status binds a null QVariant and stores NULL, while "" stores empty text. The
            // busy-rule test tells these apart.
            for (const QVariant& v : QVariantList{at.toString("yyyy-MM-dd HH:mm:ss"), day, at.toString("HH:mm:ss"), tel,
                                                  kind, status.isNull() ? QVariant() : QVariant(status)})
                query.addBindValue(v);
            ASSERT_TRUE(query.exec());
        }
        QSqlDatabase::removeDatabase(connection);
    }
    QStringList storedStatuses()
    {
        QStringList statuses;
        const QString connection = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
            db.setDatabaseName(program.file("VmrCID.mdb"));
            db.open();
            QSqlQuery query("SELECT Status FROM cid ORDER BY cid_id", db);
            while (query.next())
                statuses << query.value(0).toString();
        }
        QSqlDatabase::removeDatabase(connection);
        return statuses;
    }
    void clickRow(int grid, int col, int row) { board().SPR_Click(grid, col, row); }
};

TEST_F(ListGrids, CallListNewestFirstWithTheBusyRule)
{
    // The call 46 seconds back shows as 14:24:17, so the clock stands at 14:25:03. Of the two
    // kind-2 calls with NULL status, only this 46-second-old one becomes "통화중", both on screen and
    // in the file. The 45-second one, the empty-string one and the kind-1 one stay empty.
    addCall(2, 46, QString(), "01012345678");
    addCall(2, 45, QString(), "0212345678");
    addCall(2, 10, "", "01011112222");
    addCall(1, 3600, QString(), "01033334444");
    addCall(2, 3600, "수신", "01055556666");
    addCall(2, 3600, QString(), "01077778888", "2024-05-06");
    frmB예약관리& b = open();
    SpreadGrid& calls = *b.SPR[1];
    // The call dated 2024-05-06 is left out, so five of the six rows are listed.
    ASSERT_EQ(calls.MaxRows(), 5);
    // Column 1 numbers rows from the count down: the newest is 5 and the oldest is 1.
    EXPECT_EQ(calls.GetText(1, 1), "5");
    EXPECT_EQ(calls.GetText(1, 5), "1");
    // Mobile and 02 numbers both get hyphens, after their two- or three-digit prefix.
    EXPECT_EQ(calls.GetText(3, 5), "010-1234-5678");
    EXPECT_EQ(calls.GetText(3, 4), "02-1234-5678");
    EXPECT_EQ(calls.GetText(2, 5), "14:24:17");
    EXPECT_EQ(calls.GetText(5, 5), "2024-05-07 14:24:17");
    EXPECT_EQ(calls.GetText(6, 5), "→");
    const QStringList shown{calls.GetText(4, 1), calls.GetText(4, 2), calls.GetText(4, 3), calls.GetText(4, 4),
                            calls.GetText(4, 5)};
    EXPECT_EQ(shown, QStringList({"수신", "", "", "", "통화중"}));
    EXPECT_EQ(storedStatuses(), QStringList({"통화중", "", "", "", "수신", ""}));
    EXPECT_EQ(calls.ActiveRow(), 1);
    EXPECT_EQ(calls.ActiveCol(), 3);
}

// The first panel holds today's calls, whatever day the board shows. A call shows its own row
// without the day being read again: a new call on top, a known one changed in place, a call of
// another day not at all. The day buttons leave the list alone, and after midnight a call or a
// day button brings today's calls.
TEST_F(ListGrids, TheCallListHoldsTodaysCalls)
{
    addCall(1, 600, QString(), "01033334444");
    addCall(2, 300, QString(), "01055556666");
    frmB예약관리& b = open();
    SpreadGrid& calls = *b.SPR[1];
    ASSERT_EQ(calls.MaxRows(), 2);
    // The marker shows whether ShowCall moves or keeps rows rather than reading the day again.
    calls.SetText(2, 2, "untouched");
    const auto call = [](qint64 id, const QString& day, const QString& tel, const QString& status = QString()) {
        CallLogRow row;
        row.id = id;
        row.day = day;
        row.time = "14:25:03";
        row.tel = tel;
        row.status = status;
        row.modified = day + " 14:25:03";
        row.kind = 2;
        return row;
    };

    // A new id goes on top as 3, which pushes the marked row down to row 3.
    b.ShowCall(call(3, "2024-05-07", "0212345678"));
    ASSERT_EQ(calls.MaxRows(), 3);
    EXPECT_EQ(calls.GetText(1, 1), "3");
    EXPECT_EQ(calls.GetText(3, 1), "02-1234-5678");
    EXPECT_EQ(calls.GetText(6, 1), "→");
    EXPECT_EQ(calls.GetText(1, 3), "1");
    EXPECT_EQ(calls.GetText(2, 3), "untouched");
    EXPECT_EQ(calls.ActiveRow(), 1);

    // Id 2 is already listed, so its row changes in place and the count stays at 3.
    b.ShowCall(call(2, "2024-05-07", "01055556666", "수신"));
    ASSERT_EQ(calls.MaxRows(), 3);
    EXPECT_EQ(calls.GetText(1, 2), "2");
    EXPECT_EQ(calls.GetText(4, 2), "수신");
    // A call dated another day adds no row.
    b.ShowCall(call(4, "2024-05-06", "01099990000"));
    EXPECT_EQ(calls.MaxRows(), 3);

    // The board on tomorrow: the day buttons and a call keep today's list, the call on top.
    b.CMD_Click(16);
    // Button 16 moves the shown day forward by one day.
    ASSERT_EQ(b.ShownDay(), "2024-05-08");
    EXPECT_EQ(calls.MaxRows(), 3);
    b.ShowCall(call(5, "2024-05-07", "01011112222"));
    ASSERT_EQ(calls.MaxRows(), 4);
    EXPECT_EQ(calls.GetText(3, 1), "010-1111-2222");
    b.CMD_Click(15);
    b.CMD_Click(14);
    EXPECT_EQ(calls.MaxRows(), 4);
    EXPECT_EQ(calls.GetText(2, 4), "untouched");

    // After midnight.
    clock->set(QDateTime(QDate(2024, 5, 8), QTime(0, 0, 10)));
    // With the clock on the 8th, a call of the 7th makes the list read the log again, and the
    // log's only call of the 8th is what is listed.
    addCall(1, 0, QString(), "01099990000", "2024-05-08");
    b.ShowCall(call(4, "2024-05-07", "01088887777"));
    ASSERT_EQ(calls.MaxRows(), 1);
    EXPECT_EQ(calls.GetText(3, 1), "010-9999-0000");
    // A day later button 16 reads again, and there are no calls for the 9th, so the list empties.
    clock->set(QDateTime(QDate(2024, 5, 9), QTime(0, 0, 10)));
    b.CMD_Click(16);
    EXPECT_EQ(calls.MaxRows(), 0);
}

TEST_F(ListGrids, MissingCallLog)
{
    // With the file removed, the open error is logged with the path, a message box names the file,
    // and the list stays empty.
    QFile::remove(program.file("VmrCID.mdb"));
    frmB예약관리& b = open();
    EXPECT_EQ(b.SPR[1]->MaxRows(), 0);
    EXPECT_TRUE(log().contains("E)frmB예약관리->Load_CID DB OPEN Error: '" + program.file("VmrCID.mdb") + "'"));
    EXPECT_FALSE(MessageBoxes().texts().filter("VmrCID.mdb").isEmpty());
}

TEST_F(ListGrids, UnreadableCallLogLogsItsQuery)
{
    // With the cid table hidden, the failed query is logged in full: the shown day's rows, newest
    // id first.
    hideTable("VmrCID.mdb", "cid");
    frmB예약관리& b = open();
    EXPECT_EQ(b.SPR[1]->MaxRows(), 0);
    EXPECT_TRUE(log().contains("E)frmB예약관리->Load_CID RS OPEN Error: \r\n"
                               "SELECT * FROM cid WHERE rDate = #2024-05-07# ORDER BY cid_id Desc"));
}

TEST_F(ListGrids, RowClicksSearchTheCustomer)
{
    // The list answer puts 010-2222-3333 in row 1. Clicking column 3 there, column 2 of the call
    // list, or column 3 of grid 3 searches the member by that number without hyphens, read from
    // the last body after "&textz=".
    backend->script("/vbPHP/zzimorderload.php",
                    StandinReply::text("allcount[1]allcount <menubrrs> num[7]num  regdatess[2024-05-07]regdatess "
                                       " regdatess3[18:00]regdatess3  requestname[홍길동]requestname  phone[010-2222-3333]phone "
                                       " YN[Y]YN  table[]table  personcount[]personcount  memo[]memo "));
    addCall(1, 30, "수신", "0312345678");
    frmB예약관리& b = open();
    const auto searched = [this] {
        const QList<StandinRequest> searches = backend->requestsTo("/program/SearchMember1.php");
        return searches.isEmpty() ? QString() : QString::fromUtf8(searches.last().body).section("&textz=", 1);
    };
    clickRow(0, 3, 1);
    EXPECT_EQ(searched(), "01022223333");
    clickRow(1, 2, 1);
    EXPECT_EQ(searched(), "0312345678");
    // Grid 3 is filled by hand, with its number in column 2.
    b.SPR[3]->SetMaxRows(1);
    b.SPR[3]->SetText(2, 1, "010-4444-5555");
    clickRow(3, 3, 1);
    EXPECT_EQ(searched(), "01044445555");
    // Row 0, a row past the end and column 16 start no search.
    const int searches = backend->requestsTo("/program/SearchMember1.php").size();
    clickRow(0, 3, 0);
    clickRow(0, 3, 2);
    clickRow(0, 16, 1);
    EXPECT_EQ(backend->requestsTo("/program/SearchMember1.php").size(), searches);
}

TEST_F(ListGrids, HistoryRowsOpenOnlyOpenBookings)
{
    // FakeEntryWindows records each opening of the entry window instead of showing one.
    FakeEntryWindows entry;
    frmB예약관리& b = open();
    SpreadGrid& history = *b.SPR[2];
    // States go into column 11. Only the 대기 and 확정 rows, 801 and 802, open the entry window, in
    // mode 1 and with the board's phone without hyphens.
    const QStringList states{"대기", "확정", "거절", "취소", "노쇼", "완료"};
    history.SetMaxRows(int(states.size()));
    for (int r = 1; r <= states.size(); ++r) {
        history.SetText(1, r, QString::number(800 + r));
        history.SetText(11, r, states[r - 1]);
    }
    b.txtA[1]->setText("010-9876-5432");
    const int searches = backend->requestsTo("/vbPHP/zzimorderload.php").size();
    for (int r = 1; r <= states.size(); ++r)
        b.SPR_Click(2, 2, r);
    ASSERT_EQ(entry.openings.size(), 2);
    EXPECT_EQ(entry.openings[0].mode, 1);
    EXPECT_EQ(entry.openings[0].bkNum, "801");
    EXPECT_EQ(entry.openings[0].phone, "01098765432");
    EXPECT_EQ(entry.openings[1].bkNum, "802");
    // The opening was made with the board veiled, and the shadow is hidden again afterwards.
    EXPECT_TRUE(entry.openings[0].veiled);
    EXPECT_TRUE(b.picShadow->isHidden());
    // Each entry window's close lists its day in the background.
    EXPECT_TRUE(QTest::qWaitFor([&] { return backend->requestsTo("/vbPHP/zzimorderload.php").size() >= searches + 2; }, 5000));
    // The wait allows five seconds for the two background lists, and the exact count then rules
    // out any extra request.
    EXPECT_EQ(backend->requestsTo("/vbPHP/zzimorderload.php").size(), searches + 2);
}

TEST_F(ListGrids, HeadersPaintedLightBlue)
{
    frmB예약관리& b = open();
    for (SpreadGrid* grid : b.SPR) {
        // Each grid is rendered onto black, so an unpainted header would read black.
        QImage image(grid->size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        grid->render(&image);
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(grid->GetCellPos(0, 0, &x, &y, &w, &h));
        // The cell position is divided by 15 to get pixels, and the point two pixels inside the
        // header cell must be (232, 246, 255).
        EXPECT_EQ(QColor(image.pixel(x / 15 + 2, y / 15 + 2)), QColor(232, 246, 255));
    }
}

} // namespace
