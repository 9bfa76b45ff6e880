#include "booking/entry_fixture.h"

#include "platform/message_box.h"
#include "platform/panel_button.h"
#include "server/cache_writer.h"
#include "server/reservation_cache.h"
#include "server/reservation_list_read.h"
#include "server/server_globals.h"
#include "server/startup_reads.h"
#include "support/busy_timeout.h"
#include "support/database_lock.h"
#include "support/qt_printers.h"
#include "support/request_limit.h"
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
    // The days of the day lists asked for since the last clear, in order (not the whole list, "all").
    QStringList askedDays()
    {
        QStringList days;
        for (const StandinRequest& request : backend->requestsTo(kDay))
            if (request.form().value("day") != "all")
                days.append(request.form().value("day") + (request.form().value("day2") == request.form().value("day") ? "" : " ..."));
        return days;
    }
    // Whether the whole list was asked for since the last clear, or is to be asked for.
    bool wholeListAsked()
    {
        const auto lists = backend->requestsTo(kDay);
        return StartupDataAskedAgain(StartupRead::Reservations)
            || std::any_of(lists.cbegin(), lists.cend(), [](const StandinRequest& request) { return request.form().value("day") == "all"; });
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
        EXPECT_EQ(askedDays(), QStringList({day.toString("yyyy-MM-dd"), day.addDays(-1).toString("yyyy-MM-dd")})) << label;
        EXPECT_EQ(paths(), QStringList({kDay, kDay})) << label;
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

// A booking the cache holds that has since become a no-show: the day's list counts it in its
// allcount and lists nothing. Asked once more and the same, it is the backend's list of the day (a
// list with its records: none), and the table is free, whether the cache can be read or another
// program holds it.
TEST_F(EntryOverlapLock, ADayListCountingANoShowWithNoRecordIsAskedTwiceAndFreesTheTable)
{
    int offset = 40;
    for (const bool locked : {false, true}) {
        const std::string label = locked ? "the cache locked" : "the cache readable";
        const QDate day = QDate::currentDate().addDays(++offset);
        EXPECT_EQ(saveAtA1(day), QStringList({kConfirm})) << label;
        ASSERT_EQ(backend->requestsTo(kOrder).size(), 1) << label;
        std::optional<DatabaseLock> lock;
        if (locked)
            lock.emplace(lockedCache(), "BEGIN IMMEDIATE");
        backend->script(kDay, StandinReply::text(" allcount[1]allcount ncount[1]ncount "));
        EXPECT_EQ(saveAtA1(day), QStringList({kConfirm})) << label;
        EXPECT_EQ(backend->requestsTo(kOrder).size(), 1) << label;
        const QString asked = day.toString("yyyy-MM-dd");
        const QString before = day.addDays(-1).toString("yyyy-MM-dd");
        EXPECT_EQ(askedDays(), QStringList({asked, asked, before, before})) << label;
        backend->clearScripts();
    }
}

// A stay that meets a booking starting on another day, while the cache can or cannot be read. Every
// day a meeting stay can start on is read fresh from the backend (the day list is by start day),
// stored only for the start's day: a booking made elsewhere after the cache was filled (stale)
// stands in the way as one the cache holds, and so it does with the cache locked by another program
// or its file damaged; a damaged file is then to be rebuilt from the backend. Booking 140 holds A1
// from 23:00 the evening before to 01:00, and a booking of the next day holds A1 from 00:30: a new
// stay at A1 inside either is refused, the same stay at a free table is saved.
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
    enum Cache { Readable, Stale, Locked, NoDatabase, DamagedPages };
    const QList<std::pair<Cache, const char*>> caches{{Readable, "readable"},
                                                      {Stale, "readable, filled before the booking was made"},
                                                      {Locked, "locked"},
                                                      {NoDatabase, "no database"},
                                                      {DamagedPages, "damaged pages"}};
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
                if (cache != Stale)
                    Load_예약_DAY(start.left(10));
                std::optional<DatabaseLock> lock;
                if (cache == Locked)
                    lock.emplace(lockedCache(), "BEGIN EXCLUSIVE");
                else if (cache == NoDatabase || cache == DamagedPages)
                    damageCache(cache == DamagedPages);
                gRequireTime = side.length;

                const QStringList shown = save(moment(day, side.start), table);

                const bool taken = table == "A1";
                EXPECT_EQ(shown, QStringList({taken ? kOverlap : kConfirm})) << label;
                EXPECT_EQ(backend->requestsTo(kOrder).size(), taken ? 0 : 1) << label;
                QStringList days{day.toString("yyyy-MM-dd")};
                for (const int other : side.otherDays)
                    days.append(day.addDays(other).toString("yyyy-MM-dd"));
                EXPECT_EQ(askedDays(), days) << label;
                // A damaged cache is to be rebuilt from the backend's whole list; the next case
                // starts from a fresh cache of its own.
                EXPECT_EQ(wholeListAsked(), cache == NoDatabase || cache == DamagedPages) << label;
                ForgetStartupData();
            }
        }
    }
}

// A day around the stay whose list does not come is read from the cache: booking 150, cached for the
// evening before, stands in the way of A1 while that evening's list is dropped; A2 is saved.
TEST_F(EntryOverlapLock, ADayAroundTheStayThatCannotBeReadFreshFallsBackToTheCache)
{
    gSchHour = {0, 24};
    gRequireTime = 60;
    const QDate day = QDate::currentDate().addDays(50);
    const QString dayText = day.toString("yyyy-MM-dd");
    const QString evening = day.addDays(-1).toString("yyyy-MM-dd");
    backend.shop().reservations.append({{"num", "150"}, {"YN", "Y"}, {"regdatess", evening}, {"regdatess3", "23:00"},
                                        {"finishscheduleTime", dayText + " 01:00"}, {"table", "A1;2"},
                                        {"persontype", "0"}, {"totalcount", "2"}});
    Load_예약_DAY(evening);
    const QString startsDay = AskReservationList("test", dayText, dayText, nullptr);
    for (const QString& table : {QString("A1"), QString("A2")}) {
        backend->scriptSequence(kDay, {StandinReply::text(startsDay), StandinReply::drop()});
        EXPECT_EQ(save(dayText + " 00:30", table), QStringList({table == "A1" ? kOverlap : kConfirm})) << table.toStdString();
        EXPECT_EQ(askedDays(), QStringList({dayText, evening})) << table.toStdString();
        backend->clearScripts();
    }
}

// A backend that does not answer is waited for once: after a day's list has run out of time, the
// days left are not asked for and the cache stands for them. A cached booking holds A1 from 00:30
// on the end's day; the new stay runs from 23:00 to 01:00.
TEST_F(EntryOverlapLock, AfterADayListRanOutOfTimeTheDaysLeftComeFromTheCache)
{
    gSchHour = {0, 24};
    gRequireTime = 120;
    const ShortRequestLimit limit(300);
    int number = 160;
    QDate day = QDate::currentDate().addDays(90);
    for (const bool startsDayAnswers : {false, true}) {
        for (const QString& table : {QString("A1"), QString("A2")}) {
            const std::string label = std::string(startsDayAnswers ? "the evening before" : "the start's day")
                                      + " runs out of time, " + table.toStdString();
            day = day.addDays(4);
            const QString dayText = day.toString("yyyy-MM-dd");
            const QString endsDay = day.addDays(1).toString("yyyy-MM-dd");
            backend.shop().reservations.append({{"num", QString::number(number++)}, {"YN", "Y"},
                                                {"regdatess", endsDay}, {"regdatess3", "00:30"},
                                                {"finishscheduleTime", endsDay + " 01:30"}, {"table", "A1;2"},
                                                {"persontype", "0"}, {"totalcount", "2"}});
            Load_예약_DAY(endsDay);
            const StandinReply silent = StandinReply::text(" allcount[0]allcount ").after(5000);
            if (startsDayAnswers)
                backend->scriptSequence(kDay, {StandinReply::text(AskReservationList("test", dayText, dayText, nullptr)), silent});
            else
                backend->script(kDay, silent);

            const QStringList shown = save(dayText + " 23:00", table);

            EXPECT_EQ(shown, QStringList({table == "A1" ? kOverlap : kConfirm})) << label;
            const QStringList asked = startsDayAnswers ? QStringList{dayText, day.addDays(-1).toString("yyyy-MM-dd")}
                                                       : QStringList{dayText};
            EXPECT_EQ(askedDays(), asked) << label;
            backend->clearScripts();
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

// A day list short of its allcount, the booking on A1 left out, on the evening before or on the
// start's day; the second ask answers 500, drops the connection, gives another short list or the
// same one. Unless the same list came twice, the short list is not the whole day: the cache's
// bookings of that day still stand in the way, and with the cache locked by another program nothing
// vouches for the day and the save is refused, at a free table too. The same short list twice is
// the backend's list of the day, cache or not.
TEST_F(EntryOverlapLock, AShortListNotConfirmedTwiceNeverStandsForTheWholeDay)
{
    gSchHour = {0, 24};
    gRequireTime = 60;
    const QString error500 = "<html>Internal Server Error</html>";
    // The list of the day without the records of the numbers given, its head as it came.
    const auto without = [](const QString& list, const QStringList& numbers) {
        QStringList pieces = list.split("<menubrrs>");
        pieces.removeIf([&numbers](const QString& piece) {
            return std::any_of(numbers.cbegin(), numbers.cend(),
                               [&piece](const QString& n) { return piece.contains("num[" + n + "]num"); });
        });
        return pieces.join("<menubrrs>");
    };
    enum Second { Error500, Dropped, Different, Identical };
    const QList<std::pair<Second, const char*>> seconds{
        {Error500, "second ask 500"}, {Dropped, "second ask dropped"}, {Different, "another short list"}, {Identical, "the same short list"}};
    int number = 170;
    QDate day = QDate::currentDate().addDays(200);
    for (const bool eveningBefore : {true, false}) {
        for (const bool cacheReadable : {true, false}) {
            for (const auto& [second, secondLabel] : seconds) {
                for (const QString& table : {QString("A1"), QString("A2")}) {
                    const std::string label = std::string(eveningBefore ? "the evening before, " : "the start's day, ")
                                              + (cacheReadable ? "cache readable, " : "cache locked, ") + secondLabel
                                              + ", " + table.toStdString();
                    day = day.addDays(4);
                    const QDate listed = eveningBefore ? day.addDays(-1) : day;
                    const QString listedText = listed.toString("yyyy-MM-dd");
                    const QString onA1 = QString::number(number++);
                    const QString onB1 = QString::number(number++);
                    const auto booking = [&](const QString& num, const QString& start, const QString& end, const QString& tables) {
                        backend.shop().reservations.append({{"num", num}, {"YN", "Y"}, {"regdatess", listedText},
                                                            {"regdatess3", start}, {"finishscheduleTime", end},
                                                            {"table", tables}, {"persontype", "0"}, {"totalcount", "2"}});
                    };
                    booking(onA1, eveningBefore ? "23:30" : "00:00", day.toString("yyyy-MM-dd") + " 01:00", "A1;2");
                    booking(onB1, "05:00", listedText + " 06:00", "B1;2");
                    booking(QString::number(number++), "07:00", listedText + " 08:00", "룸2;2");
                    Load_예약_DAY(listedText);
                    const QString whole = AskReservationList("test", listedText, listedText, nullptr);
                    const QString shortList = without(whole, {onA1});
                    const StandinReply again = second == Error500  ? StandinReply::text(error500, 500)
                                             : second == Dropped   ? StandinReply::drop()
                                             : second == Different ? StandinReply::text(without(whole, {onA1, onB1}))
                                                                   : StandinReply::text(shortList);
                    QList<StandinReply> replies{StandinReply::text(shortList), again};
                    if (eveningBefore) {
                        const QString dayText = day.toString("yyyy-MM-dd");
                        replies.prepend(StandinReply::text(AskReservationList("test", dayText, dayText, nullptr)));
                    }
                    backend->scriptSequence(kDay, replies);
                    std::optional<DatabaseLock> lock;
                    if (!cacheReadable)
                        lock.emplace(lockedCache(), "BEGIN EXCLUSIVE");

                    const QStringList shown = save(day.toString("yyyy-MM-dd") + " 00:30", table);

                    const QString expected = second == Identical ? kConfirm
                                           : !cacheReadable      ? kUnchecked
                                           : table == "A1"       ? kOverlap
                                                                 : kConfirm;
                    EXPECT_EQ(shown, QStringList({expected})) << label;
                    EXPECT_EQ(backend->requestsTo(kOrder).size(), expected == kConfirm ? 1 : 0) << label;
                    EXPECT_EQ(askedDays().count(listedText), 2) << label;
                    backend->clearScripts();
                    ForgetHeldCacheWrites();
                }
            }
        }
    }
}

} // namespace
