#include "board/board_fixture.h"

#include "booking/entry_window.h"
#include "core/screen_values.h"
#include "core/date_time.h"
#include "platform/panel_button.h"
#include "platform/placeholder_box.h"
#include "platform/spread_grid.h"
#include "server/cache_writer.h"
#include "server/server_globals.h"
#include "support/busy_timeout.h"
#include "support/database_lock.h"
#include "support/scoped_setting.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <functional>

// The booking road as a user walks it: a free timetable cell opens the real entry window, the
// save reaches the stand-in and the cache, and the board's lists and timetable show the result.

namespace {

const QString kMemberPhone = "01054787890";

class BookingRoad : public BoardTest
{
protected:
    BookingRoad()
    {
        clock->set(QDateTime(QDate(2024, 5, 7), QTime(9, 0)));
        gStaff = {"김민준", "이서연"};
        gStaffCount = int(gStaff.size());
        gPersonType = "0";
        RegisterFormFactory(frmB예약_등록B::FormName(), [] { return new frmB예약_등록B(); });
    }

    frmB예약관리& board() { return Form<frmB예약관리>(); }
    frmB예약_등록B& entry() { return Form<frmB예약_등록B>(); }
    SpreadGrid& graph() { return *board().sprGraph[0]; }
    QPoint centre(int col, int row)
    {
        int x = 0, y = 0, w = 0, h = 0;
        EXPECT_TRUE(graph().GetCellPos(col, row, &x, &y, &w, &h)) << col << "," << row;
        return {(x + w / 2) / 15, (y + h / 2) / 15};
    }
    // Clicks a timetable cell; once the entry window is up, runs the step in it. The board's list of
    // its day, asked once the window has closed, has come when this returns.
    void clickWith(int col, int row, const std::function<void(frmB예약_등록B&)>& step)
    {
        const auto activated = [this] { return log().filter("[frmB예약_등록B→Form_Activate] End").size(); };
        const qsizetype before = activated();
        bool ran = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            const QWidget* shown = FormByName(frmB예약_등록B::FormName());
            if (ran || !shown || !shown->isVisible() || activated() == before)
                return;
            ran = true;
            poll.stop();
            frmB예약_등록B& w = entry();
            step(w);
            if (w.isVisible())
                QTest::mouseClick(w.lblTerminate, Qt::LeftButton);
        });
        poll.start();
        QTest::mouseClick(graph().viewport(), Qt::LeftButton, {}, centre(col, row));
        EXPECT_TRUE(ran);
        awaitTheBoardsList();
    }
    // The reservation numbers of the cache.
    QStringList cachedNumbers() const
    {
        QStringList numbers;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "booking_road");
            db.setDatabaseName(program.file("VmrBooking.mdb"));
            EXPECT_TRUE(db.open());
            QSqlQuery query("SELECT NUM FROM 예약", db);
            while (query.next())
                numbers.append(query.value(0).toString());
        }
        QSqlDatabase::removeDatabase("booking_road");
        return numbers;
    }
    QStringList listColumn(int col)
    {
        QStringList cells;
        for (int r = 1; r <= board().SPR[0]->MaxRows(); ++r)
            cells.append(board().SPR[0]->GetText(col, r));
        return cells;
    }
};

TEST_F(BookingRoad, BookEditAndCancelFromTheTimetable)
{
    open();
    board().txtA[1]->setText(kMemberPhone);
    // 16:00 at A1: a new booking for the member.
    clickWith(44, 1, [](frmB예약_등록B& w) {
        EXPECT_EQ(w.m_ModeA, 0);
        EXPECT_EQ(w.txt성함Box->text(), "한주원");
        w.txt인원_총인원Box->setText("3");
        QTest::mouseClick(w.CMD[4], Qt::LeftButton);
        EXPECT_TRUE(w.isHidden());
    });
    const StandinRecord stored = backend.shop().reservations.last();
    EXPECT_EQ(stored.value("regdatess"), "2024-05-07");
    EXPECT_EQ(stored.value("regdatess3"), "16:00");
    EXPECT_EQ(stored.value("table"), "A1;1");
    EXPECT_EQ(graph().GetText(44, 1), "한주원");
    EXPECT_EQ(board().SPR[0]->MaxRows(), 1);
    EXPECT_TRUE(board().picShadow->isHidden());
    EXPECT_FALSE(board().m_EventPrevent);

    // A click on the booking opens it for editing; a new group name is saved.
    clickWith(45, 1, [&](frmB예약_등록B& w) {
        EXPECT_EQ(w.m_ModeA, 1);
        EXPECT_EQ(w.m_CurBkNumT, stored.value("num"));
        w.txt모임명Box->setText("회식");
        QTest::mouseClick(w.CMD[4], Qt::LeftButton);
        EXPECT_TRUE(w.isHidden());
    });
    EXPECT_EQ(backend.shop().reservations.last().value("requestoz"), "회식");
    EXPECT_TRUE(graph().CellNote().contains("회식") || graph().CellAt(44, 1)->note.contains("회식"));

    // Cancel: the booking leaves the timetable and the cell books again.
    clickWith(44, 1, [&](frmB예약_등록B& w) {
        EXPECT_EQ(w.m_CurBkNumT, stored.value("num"));
        QTest::mouseClick(w.CMD2[1], Qt::LeftButton);
        EXPECT_TRUE(w.isHidden());
    });
    EXPECT_EQ(backend.shop().reservations.last().value("YN"), "X");
    EXPECT_TRUE(graph().CellAt(44, 1)->note.isEmpty());
    EXPECT_NE(graph().GetText(44, 1), "한주원");
}

// Another program holds the cache for longer than a write waits: the saved booking's row is held,
// the main log says so, and once the lock goes the row reaches the cache and the board.
TEST_F(BookingRoad, ABookingSavedUnderAShortCacheLockReachesTheBoard)
{
    const ScopedBusyTimeout shortWait(20);
    const ScopedSetting<int> retry(HeldCacheWritesRetryMs, SetHeldCacheWritesRetryMs, 50);
    // The short waits between a statement's tries run on the program's clock.
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [this] { clock->advance(20); });
    ticks.start(20);
    open();
    board().txtA[1]->setText(kMemberPhone);
    DatabaseLock lock(program.file("VmrBooking.mdb"), "BEGIN IMMEDIATE");
    clickWith(44, 1, [](frmB예약_등록B& w) {
        w.txt인원_총인원Box->setText("3");
        QTest::mouseClick(w.CMD[4], Qt::LeftButton);
        EXPECT_TRUE(w.isHidden());
    });
    EXPECT_EQ(backend.shop().reservations.last().value("regdatess3"), "16:00");
    EXPECT_NE(graph().GetText(44, 1), "한주원");
    EXPECT_EQ(log().filter(QRegularExpression("^예약 캐시 기록 보류 \\.\\.\\. MDB_Update_예약, Num:=\\d+, "
                                              "예약일시:=2024-05-07 16:00, 원인:=")).size(), 1)
        << log().join("\n").toStdString();

    lock.release();
    EXPECT_TRUE(QTest::qWaitFor([this] { return graph().GetText(44, 1) == "한주원"; }, 5000));
    EXPECT_FALSE(HasHeldCacheWrites());
    EXPECT_EQ(log().filter("예약 캐시 보류분 기록 ... MDB_Update_예약").size(), 1);
}

// The backend stores a booking and its answer is lost: staff are told that its outcome is not known.
// Pressed again, the save meets the booking in the overlap check, whether the day's list answers
// then or is lost too (the save stands in the check beside the cache), and is refused: the backend
// keeps one booking. Once the window closes, the board's list brings it to the cache and the
// timetable.
TEST_F(BookingRoad, ASavedBookingWhoseAnswerWasLostIsCachedAndNotBookedTwice)
{
    const QString order = "/vbPHP/zzimorder.php";
    const QString dayList = "/vbPHP/zzimorderload.php";
    const struct {
        const char* name;
        int col;
        int row;
        bool listLostAtRetry;
    } cases[] = {{"the day list answers at the second press", 44, 1, false},
                 {"the day list is lost at the second press", 56, 3, true}};
    // The close label's short wait runs on the program's clock.
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [this] { clock->advance(20); });
    ticks.start(20);
    open();
    board().txtA[1]->setText(kMemberPhone);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = backend.shop().reservations.size();
        backend->clearRequests();
        QString number;
        clickWith(c.col, c.row, [&](frmB예약_등록B& w) {
            w.txt인원_총인원Box->setText("3");
            backend->scriptSequence(order, {StandinReply::drop().served()});
            MessageBoxes().clear();
            QTest::mouseClick(w.CMD[4], Qt::LeftButton);
            EXPECT_EQ(MessageBoxes().texts(),
                      QStringList({"예약을 등록하시겠습니까?", "저장 결과를 확인하지 못했습니다. 예약 현황을 확인해주세요."}));
            ASSERT_EQ(backend.shop().reservations.size(), before + 1);
            number = backend.shop().reservations.last().value("num");
            EXPECT_FALSE(w.isHidden());

            if (c.listLostAtRetry)
                backend->script(dayList, StandinReply::drop());
            MessageBoxes().clear();
            QTest::mouseClick(w.CMD[4], Qt::LeftButton);
            EXPECT_EQ(MessageBoxes().texts(), QStringList({"중복되었습니다!\r\n\r\n예약정보를 확인해주세요."}));
            EXPECT_FALSE(w.isHidden());
            backend->clearScripts();
        });
        EXPECT_EQ(backend->requestsTo(order).size(), 1);
        EXPECT_EQ(backend.shop().reservations.size(), before + 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return graph().GetText(c.col, c.row) == "한주원"; }, 10000));
        EXPECT_EQ(cachedNumbers().count(number), 1);
    }
}

// The backend's list of the day counts three bookings and carries two, the same at every ask: the
// board lists the two, and the cache, which the count says lacks one, keeps every booking of the day.
TEST_F(BookingRoad, ADayListShortOfItsCountDeletesNothingFromTheCache)
{
    addBooking("2024-05-07 10:00", "2024-05-07 11:00", "첫손님", "A1;2", 901);
    addBooking("2024-05-07 12:00", "2024-05-07 13:00", "둘손님", "A2;2", 902);
    addBooking("2024-05-07 15:00", "2024-05-07 16:00", "셋손님", "B1;2", 903);
    const QString record = "<menubrrs> num[%1]num  regdatess[2024-05-07]regdatess  regdatess3[%2]regdatess3 "
                           " requestname[%3]requestname  phone[01098765432]phone  table[%4]table  YN[Y]YN "
                           " personcount[<persontype>0</persontype><totalcount>2</totalcount>]personcount ";
    backend->script("/vbPHP/zzimorderload.php",
                    StandinReply::text("allcount[3]allcount " + record.arg("901", "10:00", "첫손님", "A1;2")
                                       + record.arg("902", "12:00", "둘손님", "A2;2")));
    open();
    EXPECT_EQ(listColumn(3), QStringList({"첫손님", "둘손님"}));
    QStringList cached = cachedNumbers();
    cached.sort();
    EXPECT_EQ(cached, QStringList({"901", "902", "903"}));
}

TEST_F(BookingRoad, ANewCustomerIsRegisteredAndFoundAgain)
{
    open();
    board().txtA[1]->setText("010-7777-6666");
    // 18:00 at B1, for a number the shop does not know.
    clickWith(56, 3, [](frmB예약_등록B& w) {
        ASSERT_TRUE(w.IsNewMember());
        w.txtA[0]->setText("새손님");
        w.txt인원_총인원Box->setText("2");
        QTest::mouseClick(w.CMD[4], Qt::LeftButton);
        EXPECT_TRUE(w.isHidden());
    });
    const StandinRecord stored = backend.shop().reservations.last();
    EXPECT_EQ(stored.value("regdatess3"), "18:00");
    EXPECT_FALSE(stored.value("membernum").isEmpty());
    EXPECT_EQ(graph().GetText(56, 3), "새손님");

    clickWith(57, 3, [&](frmB예약_등록B& w) {
        EXPECT_EQ(w.m_ModeA, 1);
        EXPECT_EQ(w.m_CurBkNumT, stored.value("num"));
        EXPECT_EQ(w.m_MemNumT, stored.value("membernum"));
        EXPECT_FALSE(w.IsNewMember());
        QTest::mouseClick(w.CMD2[2], Qt::LeftButton);
        EXPECT_TRUE(w.isHidden());
    });
    EXPECT_EQ(backend.shop().reservations.last().value("YN"), "noshow");
    EXPECT_TRUE(graph().CellAt(56, 3)->note.isEmpty());
}

TEST_F(BookingRoad, ClicksAndTimersDuringTheWaits)
{
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [this] { clock->advance(20); });
    ticks.start(20);
    open();
    board().txtA[1]->setText(kMemberPhone);
    board().StartBlink(GetTickCountMS() + 7000);
    // The close label and the board's timers while the save waits for the backend.
    clickWith(44, 1, [this](frmB예약_등록B& w) {
        backend->script("/vbPHP/zzimorder.php", StandinReply::text("성공").after(300));
        w.txt인원_총인원Box->setText("2");
        QTimer::singleShot(50, &w, [&w] { QTest::mouseClick(w.lblTerminate, Qt::LeftButton); });
        QTest::mouseClick(w.CMD[4], Qt::LeftButton);
        EXPECT_TRUE(w.isHidden());
    });
    EXPECT_EQ(backend->requestsTo("/vbPHP/zzimorder.php").size(), 1);
    EXPECT_TRUE(board().picShadow->isHidden());
    EXPECT_FALSE(board().m_EventPrevent);

    EXPECT_TRUE(entry().isHidden());
    EXPECT_TRUE(board().picShadow->isHidden());
    EXPECT_FALSE(board().m_EventPrevent);
}

} // namespace
