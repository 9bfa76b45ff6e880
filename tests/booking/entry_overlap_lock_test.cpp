#include "booking/entry_fixture.h"

#include "platform/message_box.h"
#include "platform/panel_button.h"
#include "server/cache_writer.h"
#include "support/busy_timeout.h"
#include "support/database_lock.h"
#include "support/seams.h"

#include <QLineEdit>
#include <QTest>

#include <optional>

// The overlap check while another program holds the reservation cache: a booking the backend has
// accepted stands in the way whether the cache could take it or not, and a check that could read
// nothing refuses the save.

namespace {

const QString kOrder = "/vbPHP/zzimorder.php";
const QString kDay = "/vbPHP/zzimorderload.php";
const QString kOverlap = "중복되었습니다!\r\n\r\n예약정보를 확인해주세요.";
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

} // namespace
