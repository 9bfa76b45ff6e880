#include "booking/entry_fixture.h"

#include "platform/message_box.h"
#include "platform/panel_button.h"
#include "server/cache_writer.h"
#include "server/reservation_cache.h"
#include "server/reservation_list_read.h"
#include "server/server_globals.h"
#include "support/busy_timeout.h"
#include "support/database_lock.h"
#include "support/qt_printers.h"
#include "support/seams.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <optional>

// The overlap check while another program holds the reservation cache or its file is damaged: a
// booking the backend has accepted stands in the way whether the cache could take it or not, the
// days around the new stay are read from the backend, and a check that could read nothing refuses
// the save.

namespace {

const QString kOrder = "/vbPHP/zzimorder.php";
const QString kDay = "/vbPHP/zzimorderload.php";
const QString kOverlap = "중복되었습니다!\r\n\r\n예약정보를 확인해주세요.";
const QString kConfirm = "예약을 등록하시겠습니까?";
const QString kUnchecked = "예약 중복을 확인하지 못했습니다!\r\n\r\n잠시 후 다시 저장해주세요.";

class EntryOverlapLock : public EntryWindowTest
{
protected:
    EntryOverlapLock() { copyCache(); }
    ~EntryOverlapLock() override { ForgetHeldCacheWrites(); }

    // A new booking of the member at A1, 10:00, on the day, saved; the messages it showed.
    QStringList saveAtA1(const QDate& day)
    {
        frmB예약_등록B& w = open(0, "", "01054787890", day.toString("yyyy-MM-dd") + " 10:00:00", "A1");
        w.txt인원_총인원Box->setText("2");
        backend->clearRequests();
        MessageBoxes().clear();
        QTest::mouseClick(w.CMD[4], Qt::LeftButton);
        return messages();
    }
    QString lockedCache() { return program.file("VmrBooking.mdb"); }

    // A new booking of the member at the table from the start ("yyyy-MM-dd HH:mm") for the shop's
    // usual stay, saved; the messages it showed.
    QStringList save(const QString& start, const QString& table)
    {
        frmB예약_등록B& w = open(0, "", "01054787890", start + ":00", table);
        w.txt인원_총인원Box->setText("2");
        backend->clearRequests();
        MessageBoxes().clear();
        QTest::mouseClick(w.CMD[4], Qt::LeftButton);
        return messages();
    }
    // "+1 00:30": the moment that many days after the day.
    static QString moment(const QDate& day, const QString& relative)
    {
        return day.addDays(relative.section(' ', 0, 0).toInt()).toString("yyyy-MM-dd") + " " + relative.section(' ', 1);
    }
    // The cache file damaged: no database at all, or a database whose pages after its header are.
    void damageCache(bool pagesOnly)
    {
        QFile file(program.file("VmrBooking.mdb"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const qint64 kept = pagesOnly ? 100 : 0;
        file.seek(kept);
        file.write(QByteArray(file.size() - kept, '\xab'));
    }
    // The days of the day lists asked for since the last clear, in order.
    QStringList askedDays()
    {
        QStringList days;
        for (const StandinRequest& request : backend->requestsTo(kDay))
            days.append(request.form().value("day") + (request.form().value("day2") == request.form().value("day") ? "" : " ..."));
        return days;
    }

    const ScopedBusyTimeout shortWait{20};
};

// Two saves of A1 at 10:00 while another program holds the cache from before the first until after
// the second. The first booking stands in the way through the cache, the day list fetched before the
// second save, or the first save's cache write held back by the lock, when the day list fails too.
TEST_F(EntryOverlapLock, TheSecondBookingOfATableAndTimeIsRefusedWhateverLocksTheCache)
{
    struct Case {
        QString begin;
        bool dayListFails;
    };
    int offset = 30;
    for (const Case& c : {Case{"", false}, Case{"BEGIN IMMEDIATE", false}, Case{"BEGIN EXCLUSIVE", false},
                          Case{"BEGIN IMMEDIATE", true}}) {
        const std::string label = (c.begin.isEmpty() ? "no lock" : c.begin.toStdString()) + (c.dayListFails ? ", no day list" : "");
        const QDate day = QDate::currentDate().addDays(++offset);
        std::optional<DatabaseLock> lock;
        if (!c.begin.isEmpty())
            lock.emplace(lockedCache(), c.begin);
        EXPECT_EQ(saveAtA1(day), QStringList({"예약을 등록하시겠습니까?"})) << label;
        EXPECT_EQ(backend->requestsTo(kOrder).size(), 1) << label;
        if (c.dayListFails)
            backend->script(kDay, StandinReply::drop());
        EXPECT_EQ(saveAtA1(day), QStringList({kOverlap})) << label;
        EXPECT_TRUE(backend->requestsTo(kOrder).isEmpty()) << label;
        backend->clearScripts();
    }
}

// Neither the cache nor the day's list can be read: the save is refused and nothing is sent. Once
// either can be read again, the same save goes through.
TEST_F(EntryOverlapLock, ACheckThatReadNothingRefusesUntilEitherCanBeRead)
{
    int offset = 30;
    for (const bool cacheComesBack : {true, false}) {
        const std::string label = cacheComesBack ? "the cache comes back" : "the day list comes back";
        const QDate day = QDate::currentDate().addDays(++offset);
        std::optional<DatabaseLock> lock(std::in_place, lockedCache(), "BEGIN EXCLUSIVE");
        backend->script(kDay, StandinReply::text("<html>Internal Server Error</html>", 500));
        EXPECT_EQ(saveAtA1(day), QStringList({kUnchecked})) << label;
        EXPECT_EQ(paths(), QStringList({kDay})) << label;
        if (cacheComesBack)
            lock.reset();
        else
            backend->clearScripts();
        EXPECT_EQ(saveAtA1(day), QStringList({"예약을 등록하시겠습니까?"})) << label;
        EXPECT_EQ(backend->requestsTo(kOrder).size(), 1) << label;
        backend->clearScripts();
    }
}

// A booking the cache still holds while another program blocks its writers, and that the day's
// list no longer carries (cancelled since): the list is that day's truth, and the table is free.
TEST_F(EntryOverlapLock, ADayListThatCameWholeReplacesTheLockedCachesRowsOfThatDay)
{
    const QDate day = QDate::currentDate().addDays(40);
    EXPECT_EQ(saveAtA1(day), QStringList({"예약을 등록하시겠습니까?"}));
    ASSERT_EQ(backend->requestsTo(kOrder).size(), 1);
    const DatabaseLock lock(lockedCache(), "BEGIN IMMEDIATE");
    backend->script(kDay, StandinReply::text(" allcount[0]allcount "));
    EXPECT_EQ(saveAtA1(day), QStringList({"예약을 등록하시겠습니까?"}));
    EXPECT_EQ(backend->requestsTo(kOrder).size(), 1);
    backend->clearScripts();
}

// A stay that meets a booking starting on another day, while the cache can or cannot be read. The
// day list is by start day: with the cache locked by another program or its file damaged, the check
// reads the evening before and the end's day from the backend, without storing them; a readable
// cache gives them without a request. Booking 140
// holds A1 from 23:00 the evening before to 01:00, and a booking of the next day holds A1 from
// 00:30: a new stay at A1 inside either is refused, the same stay at a free table is saved.
TEST_F(EntryOverlapLock, AStayAcrossMidnightMeetsTheBookingsOfEitherSideWithOrWithoutTheCache)
{
    struct Side {
        const char* label;
        QString stored;   // the booking on A1, "-1 23:00/+0 01:00", relative to the new start's day
        QString start;    // the new start, "+0 00:30"
        int length;       // the new stay in minutes
        QList<int> otherDays; // the days besides the start's that a stay can start on, relative to it
    };
    const QList<Side> sides{{"the evening before", "-1 23:00/+0 01:00", "+0 00:30", 60, {-1}},
                            {"the end's day", "+1 00:30/+1 02:00", "+0 23:00", 120, {-1, 1}}};
    enum Cache { Readable, Locked, NoDatabase, DamagedPages };
    const QList<std::pair<Cache, const char*>> caches{
        {Readable, "readable"}, {Locked, "locked"}, {NoDatabase, "no database"}, {DamagedPages, "damaged pages"}};
    gSchHour = {0, 24};
    int number = 140;
    QDate day = QDate::currentDate().addDays(60);
    for (const Side& side : sides) {
        for (const auto& [cache, cacheLabel] : caches) {
            for (const QString& table : {QString("A1"), QString("A2")}) {
                const std::string label = std::string(side.label) + ", " + cacheLabel + ", " + table.toStdString();
                day = day.addDays(4);
                copyCache();
                const QString start = moment(day, side.stored.section('/', 0, 0));
                backend.shop().reservations.append(
                    {{"num", QString::number(number++)}, {"YN", "Y"}, {"regdatess", start.left(10)},
                     {"regdatess3", start.mid(11)}, {"finishscheduleTime", moment(day, side.stored.section('/', 1))},
                     {"phone", "010-5500-1234"}, {"requestname", "손님"}, {"table", "A1;2"}, {"persontype", "0"},
                     {"totalcount", "2"}, {"membernum", ""}});
                Load_예약_DAY(start.left(10));
                std::optional<DatabaseLock> lock;
                if (cache == Locked)
                    lock.emplace(lockedCache(), "BEGIN EXCLUSIVE");
                else if (cache != Readable)
                    damageCache(cache == DamagedPages);
                gRequireTime = side.length;

                const QStringList shown = save(moment(day, side.start), table);

                const bool taken = table == "A1";
                EXPECT_EQ(shown, QStringList({taken ? kOverlap : kConfirm})) << label;
                EXPECT_EQ(backend->requestsTo(kOrder).size(), taken ? 0 : 1) << label;
                QStringList days{day.toString("yyyy-MM-dd")};
                for (const int other : side.otherDays)
                    if (cache != Readable)
                        days.append(day.addDays(other).toString("yyyy-MM-dd"));
                EXPECT_EQ(askedDays(), days) << label;
            }
        }
    }
}

// The cache locked and the list of the evening before failing while the start's day came: that day
// can be read neither way, and the save is refused with nothing sent.
TEST_F(EntryOverlapLock, ADayAroundTheStayThatCanBeReadNeitherWayRefuses)
{
    gSchHour = {0, 24};
    const QDate day = QDate::currentDate().addDays(50);
    const QString dayText = day.toString("yyyy-MM-dd");
    const QString startsDay = AskReservationList("test", dayText, dayText, nullptr);
    const DatabaseLock lock(lockedCache(), "BEGIN EXCLUSIVE");
    for (const StandinReply& failure : {StandinReply::drop(), StandinReply::text("<html>Internal Server Error</html>", 500)}) {
        backend->scriptSequence(kDay, {StandinReply::text(startsDay), failure});
        EXPECT_EQ(save(dayText + " 00:30", "A2"), QStringList({kUnchecked})) << failure.body.toStdString();
        EXPECT_EQ(askedDays(), QStringList({dayText, day.addDays(-1).toString("yyyy-MM-dd")})) << failure.body.toStdString();
        EXPECT_TRUE(backend->requestsTo(kOrder).isEmpty()) << failure.body.toStdString();
    }
}

} // namespace
