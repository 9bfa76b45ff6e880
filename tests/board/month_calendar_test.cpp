#include "board/board_fixture.h"

#include "board/board_globals.h"
#include "core/login_values.h"
#include "platform/twips.h"
#include "server/startup_reads.h"
#include "support/busy_timeout.h"
#include "support/database_lock.h"
#include "support/qt_printers.h"
#include "support/template_databases.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

class MonthCalendar : public BoardTest
{
protected:
    QString text(int col, int row) { return board().sprCAL->GetText(col, row); }
    frmB예약관리& board() { return Form<frmB예약관리>(); }
    void click(int col, int row)
    {
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(board().sprCAL->GetCellPos(col, row, &x, &y, &w, &h));
        QTest::mouseClick(board().sprCAL->viewport(), Qt::LeftButton, {}, QPoint((x + w / 2) / 15, (y + h / 2) / 15));
    }
    // The cells of the calendar holding " 오늘".
    int todayMarks()
    {
        int marks = 0;
        for (int row = 1; row <= board().sprCAL->MaxRows(); ++row)
            for (int col = 1; col <= 7; ++col)
                marks += text(col, row).endsWith(" 오늘");
        return marks;
    }
};

TEST_F(MonthCalendar, WeeksDaysAndToday)
{
    open();
    const struct {
        QDate date;
        int rows;
    } months[] = {{QDate(2026, 2, 10), 8}, {QDate(2025, 3, 1), 12}, {QDate(2024, 11, 5), 10}, {QDate(2024, 5, 7), 10}};
    for (const auto& m : months) {
        board().CalcDraw(m.date);
        EXPECT_EQ(board().sprCAL->MaxRows(), m.rows) << m.date.toString().toStdString();
        EXPECT_EQ(board().sprCAL->MaxCols(), 8);
    }
    // May 2024 starts on a Wednesday; today is the 7th.
    EXPECT_EQ(text(4, 1), "1");
    EXPECT_EQ(text(3, 1), "");
    EXPECT_EQ(text(3, 3), "7 오늘");
    EXPECT_EQ(text(6, 9), "31");
    EXPECT_EQ(text(7, 9), "");
    EXPECT_EQ(text(8, 1), "1\r\n주차");
    EXPECT_EQ(todayMarks(), 1);
    EXPECT_EQ(board().sDate, QDate(2024, 5, 1));
    EXPECT_EQ(board().eDate, QDate(2024, 5, 31));
    EXPECT_EQ(board().sspMonth->text(), "2024년 5월");

    board().CalcDraw(QDate(2025, 3, 1));
    EXPECT_EQ(text(7, 1), "1");
    EXPECT_EQ(text(6, 1), "");
    board().CalcDraw(QDate(2024, 6, 15));
    EXPECT_EQ(todayMarks(), 0);
    EXPECT_EQ(board().sspDay->text(), "06.15(토)");
    EXPECT_EQ(board().sprCAL->Tag(), "2024-06-15");
}

TEST_F(MonthCalendar, GeometryEndsAtTheGridsEdge)
{
    open();
    SpreadGrid& g = *board().sprCAL;
    EXPECT_FALSE(g.DisplayRowHeaders());
    EXPECT_FALSE(g.DisplayColHeaders());
    EXPECT_DOUBLE_EQ(g.ColWidth(1), 41.625 * 15);
    EXPECT_DOUBLE_EQ(g.ColWidth(8), 41 * 15);
    EXPECT_DOUBLE_EQ(g.RowHeight(1), 200);
    EXPECT_DOUBLE_EQ(g.RowHeight(2), 42.8 * 15 - 200);
    // Each row is drawn a whole number of pixels high; together they end at H - 2w.
    int rows = 0;
    for (int row = 1; row <= g.MaxRows(); ++row)
        rows += TwipsToPixels(g.RowHeight(row));
    EXPECT_EQ(rows, 225 - 10);
    // The ring round today's cells: a column wide, a day and its counts high, hollow.
    QWidget* ring = board().picCalBorder;
    EXPECT_NEAR(ring->width(), 42, 1);
    EXPECT_NEAR(ring->height(), 43, 1);
    EXPECT_TRUE(ring->mask().contains(QPoint(1, ring->height() / 2)));
    EXPECT_FALSE(ring->mask().contains(QPoint(ring->width() / 2, ring->height() / 2)));
}

TEST_F(MonthCalendar, CountsOfTheMonthOnly)
{
    addBooking("2024-05-03 12:00", "", "가", "A1;2", 1, "", "T;2", 2);
    addBooking("2024-05-03 18:00", "", "나", "A2;3", 2, "", "T;3", 3);
    addBooking("2024-05-04 12:00", "", "다", "A1;2", 3, "", "T;0", 0);
    addBooking("2024-05-01 12:00", "", "라", "A1;2", 4, "", "T;4", 4);
    addBooking("2024-05-31 12:00", "", "마", "A1;2", 5, "", "T;5", 5);
    addBooking("2024-04-30 12:00", "", "바", "A1;2", 6, "", "T;6", 6);
    addBooking("2024-06-01 12:00", "", "사", "A1;2", 7, "", "T;7", 7);
    open();
    EXPECT_EQ(text(6, 2), "2-5");
    EXPECT_EQ(text(7, 2), "");
    EXPECT_EQ(text(4, 2), "1-4");
    EXPECT_EQ(text(6, 10), "1-5");
    EXPECT_EQ(text(3, 2), "");
    board().CalcDraw(QDate(2024, 6, 1));
    EXPECT_EQ(text(7, 2), "1-7");
}

TEST_F(MonthCalendar, PickingDaysWeeksAndBlanks)
{
    open();
    click(6, 2);
    EXPECT_EQ(board().sprCAL->Tag(), "2024-05-03");
    EXPECT_EQ(board().sspDay->tag(), "2024-05-03");
    EXPECT_EQ(board().sspDay->text(), "05.03(금)");
    EXPECT_EQ(board().mListDay[0], QDate(2024, 5, 3));
    EXPECT_EQ(board().mListDay[1], QDate(2024, 5, 3));
    EXPECT_EQ(board().sprGraph[0]->GetText(2, -1000), "03일 오전 - AM");

    click(1, 1);
    EXPECT_EQ(board().sprCAL->Tag(), "2024-05-03");

    click(8, 2);
    EXPECT_EQ(board().mListDay[0], QDate(2024, 5, 1));
    EXPECT_EQ(board().mListDay[1], QDate(2024, 5, 4));
    EXPECT_EQ(board().sprCAL->Tag(), "2024-05-01");

    click(8, 3);
    EXPECT_EQ(board().mListDay[0], QDate(2024, 5, 5));
    EXPECT_EQ(board().mListDay[1], QDate(2024, 5, 11));

    click(3, 3);
    EXPECT_EQ(board().sprCAL->Tag(), "2024-05-07");

    // The list view stays the list view.
    board().시간대_리스트_토글(1);
    click(6, 1);
    EXPECT_FALSE(board().picLayer[0]->isVisible());
    EXPECT_EQ(board().sprCAL->Tag(), "2024-05-03");
}

TEST_F(MonthCalendar, MonthCaptionGoesBackToTodayAndRedrawsTheDay)
{
    open();
    board().CalcDraw(QDate(2024, 8, 20));
    board().DrawShedule();
    QTest::mouseClick(board().sspMonth, Qt::LeftButton);
    EXPECT_EQ(board().sprCAL->Tag(), "2024-05-07");
    EXPECT_EQ(board().sspMonth->text(), "2024년 5월");
    EXPECT_EQ(text(3, 3), "7 오늘");
}

// The cache's bookings asked for again (held rows that have reached it) while the board draws the
// day and waits for the locked file are drawn once that drawing has ended, never inside it.
TEST_F(MonthCalendar, CachedBookingsAskedForWhileTheDayIsDrawnAreDrawnAfterIt)
{
    const ScopedBusyTimeout shortWait(20);
    open();
    DatabaseLock lock(program.file("VmrBooking.mdb"));
    QString countWhileDrawing = "<not asked>";
    QTimer::singleShot(0, [&] {
        lock.release();
        addBooking("2024-05-07 18:00", "", "가", "A1;2", 1);
        board().ShowCachedBookings();
        countWhileDrawing = text(3, 4);
        clock->advance(1000);
    });

    EXPECT_TRUE(board().DrawShedule());

    EXPECT_EQ(countWhileDrawing, "");
    EXPECT_EQ(text(3, 4), "1-2");
}

// The cache held by another program while the backend is down: a redraw keeps the day and the
// month it showed, another day is drawn without bookings, and the note says which; once the
// cache is free the board draws again by itself, without staff changing the day.
TEST_F(MonthCalendar, AnUnreadableCacheNeverShowsAnEmptyDayAndIsDrawnAgainOnceReadable)
{
    const ScopedBusyTimeout shortWait(20);
    const int retry = std::exchange(gUnreadBookingsRetryMs, 30);
    const QString backendUrl = std::exchange(gServerURL, QStringLiteral("http://127.0.0.1:1"));
    // The waits for the locked file run on the program's clock.
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [this] { clock->advance(10); });
    ticking.start(1);
    const auto bookingNote = [this](int col) { return board().sprGraph[0]->CellAt(col, 1)->note; };
    const QLabel& note = *board().lblTimetableNote;
    addBooking("2024-05-07 10:00", "", "가", "A1;2", 1);
    open();
    ASSERT_TRUE(bookingNote(8).contains("[1]"));
    ASSERT_TRUE(note.isHidden());

    std::optional<DatabaseLock> lock(std::in_place, program.file("VmrBooking.mdb"));
    board().ShowCachedBookings();
    EXPECT_TRUE(bookingNote(8).contains("[1]"));
    EXPECT_EQ(text(3, 4), "1-2");
    EXPECT_FALSE(note.isHidden());
    EXPECT_TRUE(note.text().contains("마지막으로 읽은 예약을 보여줍니다")) << note.text().toStdString();

    board().CMD_Click(16);   // the next day
    ASSERT_EQ(board().sprCAL->Tag(), "2024-05-08");
    EXPECT_EQ(board().sprGraph[0]->MaxRows(), 4);
    EXPECT_EQ(board().sprGraph[0]->GetText(1, 1), "A1");
    EXPECT_TRUE(bookingNote(8).isEmpty());
    EXPECT_EQ(text(3, 4), "1-2");
    EXPECT_TRUE(note.text().contains("이 날의 예약을 보여줄 수 없습니다")) << note.text().toStdString();
    // The note has a place of its own below the timetable.
    EXPECT_FALSE(note.geometry().intersects(board().sprGraph[0]->geometry()));
    EXPECT_TRUE(board().picLayer[0]->rect().contains(note.geometry()));

    lock.reset();
    addBooking("2024-05-08 11:00", "", "나", "A1;2", 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return note.isHidden(); }, 5000));
    EXPECT_TRUE(bookingNote(14).contains("[2]"));
    EXPECT_EQ(text(3, 4), "1-2");
    EXPECT_EQ(text(4, 4), "1-2");
    EXPECT_EQ(board().sprGraph[0]->height(), board().picLayer[0]->height() - 2);
    gServerURL = backendUrl;
    gUnreadBookingsRetryMs = retry;
}

// The cache file gone (a network drive cut): staff are told once, not at every try again, and the
// board draws by itself once the file is back.
TEST_F(MonthCalendar, AMissingCacheIsToldOnceAndDrawnAgainOnceBack)
{
    const int retry = std::exchange(gUnreadBookingsRetryMs, 30);
    const QString backendUrl = std::exchange(gServerURL, QStringLiteral("http://127.0.0.1:1"));
    addBooking("2024-05-07 10:00", "", "가", "A1;2", 1);
    open();
    const QString cache = program.file("VmrBooking.mdb");
    const QString away = cache + ".away";
    ASSERT_TRUE(QFile::rename(cache, away));
    MessageBoxes().clear();
    board().ShowCachedBookings();
    const QStringList told = MessageBoxes().texts();
    ASSERT_FALSE(told.isEmpty());
    EXPECT_TRUE(told[0].contains("에 접근할 수 없습니다.")) << told[0].toStdString();
    EXPECT_FALSE(board().lblTimetableNote->isHidden());
    QTest::qWait(300);
    EXPECT_EQ(MessageBoxes().texts(), told);

    ASSERT_TRUE(QFile::rename(away, cache));
    EXPECT_TRUE(QTest::qWaitFor([&] { return board().lblTimetableNote->isHidden(); }, 5000));
    EXPECT_TRUE(board().sprGraph[0]->CellAt(8, 1)->note.contains("[1]"));
    EXPECT_EQ(MessageBoxes().texts(), told);
    gServerURL = backendUrl;
    gUnreadBookingsRetryMs = retry;
}

// Staff pick the next day while the shown day's bookings wait on the locked file: the day they
// left is not drawn over the one they picked, whether its read then comes or gives up.
TEST_F(MonthCalendar, ADayLeftWhileItsReadWaitsOnTheFileIsNotDrawnOverTheDayPicked)
{
    const ScopedBusyTimeout shortWait(20);
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [this] { clock->advance(10); });
    ticking.start(1);
    const auto bookingNote = [this](int col) { return board().sprGraph[0]->CellAt(col, 1)->note; };
    addBooking("2024-05-07 10:00", "", "가", "A1;2", 1);
    addBooking("2024-05-08 11:00", "", "나", "A1;2", 2);
    open();
    ASSERT_TRUE(bookingNote(8).contains("[1]"));
    for (const int releasedAfterMs : {40, 100000}) {
        SCOPED_TRACE(releasedAfterMs);
        board().CalcDraw(QDate(2024, 5, 7));
        std::optional<DatabaseLock> lock(std::in_place, program.file("VmrBooking.mdb"));
        QTimer::singleShot(5, [this] { board().CMD_Click(16); });   // the next day
        QTimer::singleShot(releasedAfterMs, [&lock] { lock.reset(); });

        board().DrawShedule();
        lock.reset();

        ASSERT_EQ(board().sprCAL->Tag(), "2024-05-08");
        EXPECT_TRUE(QTest::qWaitFor([&] { return bookingNote(14).contains("[2]"); }, 5000));
        EXPECT_TRUE(bookingNote(8).isEmpty());
    }
}

// A reservation cache damaged in one of the ways a file gets damaged.
class DamagedCache : public MonthCalendar, public ::testing::WithParamInterface<const char*>
{
protected:
    // The cache made large (3,000 bookings of April, then some of the shown day, stored last), then
    // damaged as the case says.
    void damageCache()
    {
        const QString path = program.file("VmrBooking.mdb");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "damaged_cache");
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            QSqlQuery fill(db);
            ASSERT_TRUE(fill.exec("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 3050) "
                                  "INSERT INTO 예약 (NUM, 방문일, 예약일시, 좌석, 인원N, 요청사항) SELECT k, "
                                  "CASE WHEN k <= 3000 THEN '2024-04-' || printf('%02d', 1 + k % 28) ELSE '2024-05-07' END, "
                                  "'2024-04-01 12:00', 'A2;2', 2, printf('%.200c', 'x') FROM n"));
        }
        QSqlDatabase::removeDatabase("damaged_cache");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QString damage = GetParam();
        if (damage == "cut short") {
            ASSERT_TRUE(file.resize(file.size() / 2));
        } else {
            const qint64 kept = damage == "pages overwritten" ? 100 : 0;
            file.seek(kept);
            file.write(QByteArray(file.size() - kept, '\xab'));
        }
    }
};

// A damaged cache is said to be damaged, not unreadable for a while, and is rebuilt from the
// backend's full list as at a start, in the background: when that list fails, it is asked again
// after its pause, the damage said once; once it comes, the board draws the day's bookings from the
// rebuilt cache by itself and the note goes.
TEST_P(DamagedCache, IsSaidSoAndRebuiltFromTheBackend)
{
    const int retry = std::exchange(gUnreadBookingsRetryMs, 30);
    const StartupRetrySchedule schedule = StartupRetries();
    SetStartupRetrySchedule({1, {300}});
    ForgetStartupData();
    const QString list = "/vbPHP/zzimorderload.php";
    backend.shop().reservations.append({{"num", "90001"}, {"YN", "Y"}, {"regdatess", "2024-05-07"},
                                        {"regdatess3", "10:00"}, {"finishscheduleTime", "2024-05-07 11:00"},
                                        {"table", "A1;2"}, {"persontype", "0"}, {"totalcount", "2"}});
    backend->script(list, StandinReply::drop());
    ASSERT_TRUE(CopyTemplate(program, "VmrBooking.0.mdb", "VmrBooking.0.mdb"));
    damageCache();
    const qsizetype mark = log().size();
    open();
    const QLabel& note = *board().lblTimetableNote;
    // The full list's ask fails (the board's own day list may have been asked first).
    const auto wholeListsAsked = [&] {
        qsizetype asked = 0;
        for (const StandinRequest& request : backend->requestsTo(list))
            asked += request.form().value("day") == "all";
        return asked;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return wholeListsAsked() > 0; }, 5000));
    EXPECT_EQ(note.text(), "예약 파일이 손상되어 이 날의 예약을 보여줄 수 없습니다. 서버에서 예약 목록을 다시 받는 중입니다.");
    EXPECT_EQ(board().sprGraph[0]->CellAt(8, 1)->note, "");

    backend->clearScripts();
    EXPECT_TRUE(QTest::qWaitFor([&] { return note.isHidden(); }, 5000));
    EXPECT_TRUE(board().sprGraph[0]->CellAt(8, 1)->note.contains("[90001]"));
    EXPECT_EQ(text(3, 4), "1-2");
    // The failed read and the one that rebuilt the cache asked for every day's list (the sample
    // shop's list is short of its count, so one more confirms it).
    ASSERT_TRUE(QTest::qWaitFor([] { return !StartupDataAskedAgain(StartupRead::Reservations); }, 5000));
    EXPECT_GE(wholeListsAsked(), 2);
    const QStringList said = log().mid(mark).filter("예약 캐시 파일이 손상됨");
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.first().endsWith("서버에서 예약 목록을 다시 받아 새로 만듦")) << said.first().toStdString();
    SetStartupRetrySchedule(schedule);
    gUnreadBookingsRetryMs = retry;
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedCache, ::testing::Values("no database", "pages overwritten", "cut short"));

TEST_F(MonthCalendar, MissingCacheDrawsWithoutCounts)
{
    QFile::remove(program.file("VmrBooking.mdb"));
    open();
    EXPECT_EQ(text(3, 3), "7 오늘");
    EXPECT_TRUE(log().contains("E)frmB예약관리->Load_MonthData DB OPEN Error: '" + program.file("VmrBooking.mdb") + "'"));
}

} // namespace
