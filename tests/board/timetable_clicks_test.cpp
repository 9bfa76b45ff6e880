#include "board/board_fixture.h"

#include "board/fake_windows.h"
#include "core/date_time.h"
#include "support/qt_printers.h"
#include "support/queued_input.h"
#include "support/request_limit.h"
#include "support/silent_backend.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace {

class TimetableClicks : public BoardTest
{
protected:
    TimetableClicks() { clock->set(QDateTime(QDate(2024, 5, 7), QTime(9, 0))); }

    frmB예약관리& board() { return Form<frmB예약관리>(); }
    SpreadGrid& graph() { return *board().sprGraph[0]; }
    QPoint centre(int col, int row)
    {
        int x = 0, y = 0, w = 0, h = 0;
        EXPECT_TRUE(graph().GetCellPos(col, row, &x, &y, &w, &h)) << col << "," << row;
        return {(x + w / 2) / 15, (y + h / 2) / 15};
    }
    void click(int col, int row) { QTest::mouseClick(graph().viewport(), Qt::LeftButton, {}, centre(col, row)); }
    void hover(int col, int row)
    {
        const QPoint p = centre(col, row);
        board().sprGraph_MouseMove(0, 0, p.x() * 15, p.y() * 15);
    }

    FakeEntryWindows entry;
};

TEST_F(TimetableClicks, FreeCellsOpenANewBooking)
{
    open();
    click(2, 1);
    click(13, 2);
    board().txtA[1]->setText("010-1234-5678");
    click(14, 4);
    ASSERT_EQ(entry.openings.size(), 3);
    const EntryOpening& first = entry.openings[0];
    EXPECT_EQ(first.mode, 0);
    EXPECT_EQ(first.bkNum, "");
    EXPECT_EQ(first.phone, "");
    EXPECT_EQ(first.when, "2024-05-07 09:00:00");
    EXPECT_EQ(first.seat, "A1");
    EXPECT_TRUE(first.veiled);
    EXPECT_EQ(entry.openings[1].when, "2024-05-07 10:50:00");
    EXPECT_EQ(entry.openings[1].seat, "A2");
    EXPECT_EQ(entry.openings[2].when, "2024-05-07 11:00:00");
    EXPECT_EQ(entry.openings[2].phone, "01012345678");
    EXPECT_TRUE(board().picShadow->isHidden());
    EXPECT_FALSE(board().m_EventPrevent);
}

TEST_F(TimetableClicks, BookedCellsOpenTheirBooking)
{
    addBooking("2024-05-07 10:00", "2024-05-07 11:00", "김철수", "A1;2", 123);
    open();
    // A booking saved without its number since the board's list of the day came, clicked before
    // the next list (read once the entry window closes) replaces the day's rows.
    addBooking("2024-05-07 12:00", "2024-05-07 13:00", "새손님", "B1;2", -1);
    board().DrawShedule();
    click(20, 3);
    click(12, 1);
    ASSERT_EQ(entry.openings.size(), 2);
    EXPECT_EQ(entry.openings[0].bkNum, "-1");
    EXPECT_EQ(entry.openings[1].mode, 1);
    EXPECT_EQ(entry.openings[1].bkNum, "123");
    EXPECT_EQ(entry.openings[1].phone, "01098765432");
    EXPECT_EQ(entry.openings[1].when, "");
    EXPECT_EQ(entry.openings[1].seat, "");
}

// A stay past midnight whose end was stored with its start's date covers the grid to its end:
// every cell of it opens the stay, none a new booking.
TEST_F(TimetableClicks, AStayStoredWithItsEndOnItsStartsDateOpensFromEveryCell)
{
    addBooking("2024-05-07 21:00", "2024-05-07 01:00", "심야손님", "A2;2", 321);
    open();
    for (int col : {74, 77, 79})
        click(col, 2);
    ASSERT_EQ(entry.openings.size(), 3);
    for (const EntryOpening& opening : entry.openings) {
        EXPECT_EQ(opening.mode, 1);
        EXPECT_EQ(opening.bkNum, "321");
        EXPECT_EQ(opening.when, "");
    }
}

// The two ways staff step to the next day: its day in the month calendar and the next-day button.
enum class NextDay { InTheCalendar, ByTheButton };

class SilentDayList : public TimetableClicks, public ::testing::WithParamInterface<NextDay>
{
protected:
    void queueNextDayClick()
    {
        if (GetParam() == NextDay::ByTheButton) {
            QueueClick(*board().CMD[16]);
            return;
        }
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_EQ(board().sprCAL->GetText(4, 3), "8");
        ASSERT_TRUE(board().sprCAL->GetCellPos(4, 3, &x, &y, &w, &h));
        QueueClickAt(*board().sprCAL->viewport(), QPoint((x + w / 2) / 15, (y + h / 2) / 15));
    }
};

// Staff step to the next day while the backend is silent, and click a free cell of its timetable a
// moment later, both queued as the window system queues clicks: the timetable shows the new day at
// once, and the entry window opens at once, on that day, whatever the day's list does; the list
// ends at its limit.
TEST_P(SilentDayList, AFreeCellClickedMeanwhileOpensAtOnceOnTheNewDay)
{
    constexpr int kLimitMs = 3000;
    const ShortRequestLimit limit(kLimitMs);
    open();
    const SilentBackend silent;
    queueNextDayClick();
    QElapsedTimer sinceCellClick;
    qint64 openedAt = -1;
    QString dayShownAtTheCellClick;
    entry.whileOpen = [&] { openedAt = sinceCellClick.elapsed(); };
    QTimer::singleShot(100, [&] {
        dayShownAtTheCellClick = graph().GetText(2, -1000);
        sinceCellClick.start();
        QueueClickAt(*graph().viewport(), centre(2, 1));
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return openedAt >= 0; }, 3 * kLimitMs));
    EXPECT_EQ(dayShownAtTheCellClick, "08일 오전 - AM");
    EXPECT_LT(openedAt, 1000);
    ASSERT_EQ(entry.openings.size(), 1);
    EXPECT_EQ(entry.openings[0].when, "2024-05-08 09:00:00");
    EXPECT_GE(silent.connections(), 1);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return board().lb건수->text() == "예약 목록을 불러오지 못했습니다! 다시 검색해주세요."; }, 3 * kLimitMs));
}

INSTANTIATE_TEST_SUITE_P(Ways, SilentDayList, ::testing::Values(NextDay::InTheCalendar, NextDay::ByTheButton),
                         [](const auto& info) {
                             return info.param == NextDay::ByTheButton ? "ByTheButton" : "InTheCalendar";
                         });

// An entry window closes while the backend is silent, and staff click another free cell a moment
// later: the day's list the closing asks for keeps the click waiting no more than the day steps do.
TEST_F(TimetableClicks, AFreeCellClickedAfterAnEntryWindowDuringASilentDayListOpensAtOnce)
{
    constexpr int kLimitMs = 3000;
    const ShortRequestLimit limit(kLimitMs);
    open();
    const SilentBackend silent;
    QElapsedTimer sinceSecondClick;
    qint64 secondOpenedAt = -1;
    entry.whileOpen = [&] {
        if (entry.openings.size() > 1) {
            secondOpenedAt = sinceSecondClick.elapsed();
            return;
        }
        QTimer::singleShot(100, [&] {
            sinceSecondClick.start();
            QueueClickAt(*graph().viewport(), centre(3, 1));
        });
    };
    QueueClickAt(*graph().viewport(), centre(2, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return secondOpenedAt >= 0; }, 3 * kLimitMs));
    EXPECT_LT(secondOpenedAt, 1000);
    ASSERT_EQ(entry.openings.size(), 2);
    EXPECT_EQ(entry.openings[1].when, "2024-05-07 09:10:00");
    EXPECT_GE(silent.connections(), 1);
}

TEST_F(TimetableClicks, HeadersAndTableNamesOpenNothing)
{
    open();
    for (const auto& [col, row] : {std::pair{1, 1}, std::pair{5, -999}, std::pair{5, -1000}})
        board().sprGraph_Click(col, row);
    click(1, 2);
    board().sprGraph_Click(80, 1);
    board().sprGraph_Click(3, 5);
    EXPECT_TRUE(entry.openings.isEmpty());
    EXPECT_TRUE(board().picShadow->isHidden());
    EXPECT_FALSE(board().m_EventPrevent);
}

TEST_F(TimetableClicks, TheBoardIsRedrawnAfterTheEntryWindow)
{
    open();
    const int searches = backend->requestsTo("/vbPHP/zzimorderload.php").size();
    entry.whileOpen = [this] {
        addBooking("2024-05-07 10:00", "2024-05-07 11:00", "방금예약", "A2;2", 900, "", "T;3", 3);
        EXPECT_TRUE(board().m_EventPrevent);
    };
    click(8, 2);
    // What the entry window wrote is drawn at once; the day's list is asked beside it.
    EXPECT_EQ(graph().GetText(8, 2), "방금예약");
    EXPECT_EQ(board().sprCAL->GetText(3, 4), "1-3");
    awaitTheBoardsList();
    EXPECT_EQ(backend->requestsTo("/vbPHP/zzimorderload.php").size(), searches + 1);
}

TEST_F(TimetableClicks, WithoutAnEntryWindowTheBoardStillRefreshes)
{
    RegisterFormFactory(kReservationEntryForm, nullptr);
    open();
    board().sprGraph_Click(3, 1);
    EXPECT_TRUE(board().picShadow->isHidden());
    EXPECT_FALSE(board().m_EventPrevent);
}

TEST_F(TimetableClicks, HoverPanelTipAndCloseTimer)
{
    addBooking("2024-05-07 10:00", "2024-05-07 11:00", "김철수", "A1;2", 123);
    open();
    hover(5, 2);
    EXPECT_TRUE(board().picDummy->isVisible());
    EXPECT_EQ(board().picDummy->text(), "A2\n09:30:00");
    const QPoint p = centre(5, 2);
    EXPECT_EQ(board().picDummy->pos(), graph().pos() + board().picLayer[0]->pos() + p + QPoint(5, 5));

    hover(9, 1);
    EXPECT_FALSE(board().picDummy->isVisible());
    int multiLine = 0, width = 1000;
    QString text;
    bool show = false;
    board().sprGraph_TextTipFetch(9, 1, multiLine, width, text, show);
    EXPECT_TRUE(show);
    EXPECT_EQ(multiLine, 2);
    EXPECT_EQ(width, 1150);
    EXPECT_TRUE(text.contains("   [123]"));
    show = false;
    text.clear();
    board().sprGraph_TextTipFetch(5, 2, multiLine, width, text, show);
    EXPECT_FALSE(show);
    EXPECT_EQ(text, "");

    hover(5, 2);
    clock->advance(1000);
    board().Close_Timer();
    EXPECT_TRUE(board().picDummy->isVisible());
    clock->advance(1);
    board().Close_Timer();
    EXPECT_FALSE(board().picDummy->isVisible());

    // No hover while a click runs.
    board().m_EventPrevent = true;
    hover(5, 2);
    EXPECT_FALSE(board().picDummy->isVisible());
    board().m_EventPrevent = false;
}

TEST_F(TimetableClicks, ThePhoneBoxBlinksUntilItsDeadline)
{
    frmB예약관리& b = open();
    b.m_Blink_TickCount = GetTickCountMS() + 7000;
    b.Blink->start();
    QList<bool> shown;
    while (b.Blink->isActive() && shown.size() < 40) {
        clock->advance(500);
        b.Blink_Timer();
        shown << !b.txtA[1]->isHidden();
    }
    ASSERT_EQ(shown.size(), 15);
    for (int i = 1; i < 14; ++i)
        EXPECT_NE(shown[i], shown[i - 1]) << i;
    EXPECT_TRUE(shown.last());

    b.m_Blink_TickCount = GetTickCountMS() - 1;
    b.Blink->start();
    b.Blink_Timer();
    EXPECT_FALSE(b.Blink->isActive());
    EXPECT_FALSE(b.txtA[1]->isHidden());
}

} // namespace
