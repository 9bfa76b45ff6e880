// The customer statistics over a day that the board has shown since the start: its lists replace
// the day's cached rows, and the figures the full rebuild worked out for them stay.
#include "window_support/window_fixture.h"

#include "board/board_window.h"
#include "core/phone.h"
#include "server/reservation_cache.h"
#include "server/server_globals.h"
#include "stats/statistics_test_data.h"
#include "stats/statistics_window.h"
#include "support/qt_printers.h"
#include "support/seams.h"
#include "support/template_databases.h"

#include <QMap>
#include <QTest>

namespace {

const QString kReservations = QStringLiteral("/vbPHP/zzimorderload.php");

// The sample shop's today, as its reservations were dated when it was loaded.
QDate SampleToday(const ShopState& shop)
{
    for (const StandinRecord& r : shop.reservations)
        if (r.value("num") == "20116")
            return QDate::fromString(r.value("regdatess"), "yyyy-MM-dd");
    return {};
}

class StatisticsBoardDays : public WindowTest
{
protected:
    StatisticsBoardDays()
    {
        SetClock(&*clock);
        gSchHour = {9, 22};
        gRequireTime = 60;
        EXPECT_TRUE(CopyTemplate(program, "VmrBooking.0.mdb", "VmrBooking.mdb"));
        EXPECT_TRUE(CopyTemplate(program, "VmrCID.mdb", "VmrCID.mdb"));
    }

    // The period search over today: per row its phone, new or returning, its visits in the period
    // and in all, and whether the two are painted as differing; then the six figures.
    QStringList periodSearch(frmz통계B& window) const
    {
        window.기간[0]->setDate(today);
        window.기간[1]->setDate(today);
        QTest::mouseClick(window.CMD[3], Qt::LeftButton);
        SpreadGrid& grid = *window.SPR[0];
        QStringList shown;
        for (int row = 1; row <= grid.MaxRows(); ++row) {
            grid.SetCol(10);
            grid.SetRow(row);
            const QString painted = quint32(grid.ForeColor()) == VbRGB(192, 0, 192) ? "purple" : "black";
            shown.append(QStringList{grid.GetText(5, row), grid.GetText(9, row), grid.GetText(10, row),
                                     grid.GetText(11, row), painted}.join('|'));
        }
        return shown + FigureTexts(window);
    }

    // What the full rebuild works out for each phone of today's bookings, as the period search
    // shows it: from the backend's confirmed and finished bookings of every day, in the grid's order.
    QStringList workedOut()
    {
        const QString day = today.toString("yyyy-MM-dd");
        struct Visits {
            QString first;
            int count = 0;
            int today = 0;
        };
        QMap<QString, Visits> phones;
        for (const StandinRecord& r : backend.shop().reservations) {
            if (r.value("YN") != "Y" && r.value("YN") != "finish")
                continue;
            Visits& visits = phones[QString(r.value("phone")).remove('-')];
            if (visits.count++ == 0 || r.value("regdatess") < visits.first)
                visits.first = r.value("regdatess");
            visits.today += r.value("regdatess") == day;
        }
        QStringList rows;
        for (auto it = phones.cbegin(); it != phones.cend(); ++it) {
            const Visits& v = *it;
            if (v.today > 0)
                rows.append(QStringList{FormatPhoneMasked(it.key(), false), v.first == day ? "" : "O",
                                        QString::number(v.today), QString::number(v.count),
                                        v.today == v.count ? "black" : "purple"}.join('|'));
        }
        return rows;
    }

    const QDate today = SampleToday(backend.shop());
    ScopedFakeClock clock{QDateTime(today, QTime(12, 0))};
};

// After the start, today's customers whose first visit is today count as new, the others as
// returning with their visits in all. The board's list of today and the overlap check's reload of
// it replace today's rows: the statistics count the day just as before.
TEST_F(StatisticsBoardDays, ADayTheBoardShowedCountsAsAfterTheStart)
{
    ASSERT_TRUE(today.isValid());
    ASSERT_TRUE(Load_예약_전체());
    frmz통계B::m_Kind = "예약";
    frmz통계B& window = openModeless<frmz통계B>();
    const QStringList atStart = periodSearch(window);
    const QStringList rows = atStart.mid(0, atStart.size() - 6);
    EXPECT_EQ(rows, workedOut());
    // Some of today's customers come for the first time, some again.
    EXPECT_FALSE(rows.filter("||").isEmpty());
    EXPECT_FALSE(rows.filter("|O|").isEmpty());

    frmB예약관리& board = openModeless<frmB예약관리>();
    // Its first list, of today, comes in the background.
    ASSERT_TRUE(QTest::qWaitFor([&board] { return !board.lb건수->text().isEmpty(); }, 10000));
    const QString day = today.toString("yyyy-MM-dd");
    EXPECT_TRUE(bodiesTo(kReservations).contains("ID=" + backend.shopId() + "&PassWord=" + backend.shopPassword()
                                                 + "&day=" + day + "&day2=" + day + "&noshowt=N&select=all"));
    EXPECT_EQ(periodSearch(window), atStart);

    EXPECT_TRUE(Load_예약_DAY(day));
    EXPECT_EQ(periodSearch(window), atStart);
}

} // namespace
