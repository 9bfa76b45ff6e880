#include "booking/entry_fixture.h"

#include "core/jet_database.h"
#include "core/login_values.h"
#include "platform/message_box.h"
#include "platform/panel_button.h"
#include "server/cached_list_shop.h"
#include "server/reservation_cache.h"
#include "support/qt_printers.h"
#include "support/seams.h"

#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

// The overlap check while the cache holds a start list short of its allcount that no later read
// has confirmed: the list may have been cut before a booking made elsewhere, so the cache alone
// vouches for no day, and the bookings of the cache before it still stand in the way.

namespace {

const QString kList = "/vbPHP/zzimorderload.php";
const QString kOrder = "/vbPHP/zzimorder.php";
const QString kOverlap = "중복되었습니다!\r\n\r\n예약정보를 확인해주세요.";
const QString kConfirm = "예약을 등록하시겠습니까?";
const QString kUnchecked = "예약 중복을 확인하지 못했습니다!\r\n\r\n잠시 후 다시 저장해주세요.";

// One confirmed booking as the list writes it, from the hour ("10") for an hour.
QString record(const QString& num, const QString& day, const QString& hour, const QString& table)
{
    return " num[" + num + "]num YN[Y]YN regdatess[" + day + "]regdatess regdatess3[" + hour + ":00]regdatess3"
           " finishscheduleTime[" + day + " " + QString::number(hour.toInt() + 1) + ":00]finishscheduleTime"
           " table[" + table + ";2]table  personcount[]personcount  memo[]memo ";
}

// A list whose allcount counts more than it carries.
QString shortList(const QStringList& records, int allcount)
{
    return " allcount[" + QString::number(allcount) + "]allcount <menubrrs>" + records.join("<menubrrs>");
}

class EntryOverlapUnconfirmed : public EntryWindowTest
{
protected:
    EntryOverlapUnconfirmed()
    {
        copyCache();
        ForgetUnconfirmedReservationList();
    }
    ~EntryOverlapUnconfirmed() override { ForgetUnconfirmedReservationList(); }

    // The cache of the last run, a list of this shop, holds booking 70001 at A1, 10:00 on the day,
    // made elsewhere. The start list comes short of its count without it (cut before it), and the
    // read that is to confirm it fails.
    void startWithUnconfirmedList()
    {
        {
            JetDbPtr cache;
            ASSERT_TRUE(JetOpenDB(cache, program.file("VmrBooking.mdb")));
            ASSERT_TRUE(MarkListShop(*cache, "EntryOverlapUnconfirmed", "startWithUnconfirmedList", gShopID));
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "earlier_cache");
            db.setDatabaseName(program.file("VmrBooking.mdb"));
            ASSERT_TRUE(db.open());
            QSqlQuery insert(db);
            ASSERT_TRUE(insert.exec("INSERT INTO 예약 (NUM, 방문일, 예약일시, 종료일시, 좌석) VALUES (70001, '" + day
                                    + "', '" + day + " 10:00', '" + day + " 11:00', 'A1;2')"));
        }
        QSqlDatabase::removeDatabase("earlier_cache");
        backend->scriptSequence(kList, {StandinReply::text(shortList({record("70002", day, "14", "B1")}, 2)),
                                        StandinReply::drop()});
        ASSERT_TRUE(Load_예약_전체());
        ASSERT_FALSE(Load_예약_전체());
        ASSERT_TRUE(ReservationListUnconfirmed());
        backend->clearScripts();
    }

    // A new booking of the member at the table, 10:00 to 11:00 on the day, saved and not confirmed;
    // the messages it showed.
    QStringList saveAt(const QString& table)
    {
        frmB예약_등록B& w = open(0, "", "01054787890", day + " 10:00:00", table);
        w.txt인원_총인원Box->setText("2");
        backend->clearRequests();
        MessageBoxes().clear();
        MessageBoxes().answer(MsgResult::No);
        QTest::mouseClick(w.CMD[4], Qt::LeftButton);
        return messages();
    }

    const QString day = QDate::currentDate().addDays(40).toString("yyyy-MM-dd");
};

// The day lists fail: the cache alone does not stand for the day and the save is refused as
// unchecked. The day lists come cut (short of their count twice, each without booking 70001): the
// cache's earlier booking stands in the way beside them, and the same stay at a free table is saved.
TEST_F(EntryOverlapUnconfirmed, ADayThatCannotBeReadFreshIsUncheckedAndTheEarlierBookingsStandInTheWay)
{
    startWithUnconfirmedList();
    const QString cutOnce = shortList({record("70003", day, "18", "B1")}, 3);
    const QString cutTwice = shortList({record("70003", day, "18", "B1"), record("70004", day, "20", "B1")}, 3);
    struct Case {
        const char* label;
        QList<StandinReply> dayLists;
        QString table;
        QString message;
    };
    const QList<Case> cases{
        {"no day list", {StandinReply::drop()}, "A1", kUnchecked},
        {"an error page", {StandinReply::text("<html>Internal Server Error</html>", 500)}, "A1", kUnchecked},
        {"cut lists", {StandinReply::text(cutOnce), StandinReply::text(cutTwice)}, "A1", kOverlap},
        {"cut lists, a free table", {StandinReply::text(cutOnce), StandinReply::text(cutTwice)}, "A2", kConfirm},
    };
    for (const Case& c : cases) {
        if (c.dayLists.size() == 1)
            backend->script(kList, c.dayLists.first());
        else
            backend->scriptSequence(kList, c.dayLists);
        EXPECT_EQ(saveAt(c.table), QStringList({c.message})) << c.label;
        EXPECT_TRUE(backend->requestsTo(kOrder).isEmpty()) << c.label;
        backend->clearScripts();
        UnloadEveryForm();
    }
    EXPECT_EQ(cacheRows("NUM, 좌석").filter("70001|A1;2").size(), 1);
}

// Once the same short list comes again it is confirmed: the earlier booking leaves the cache, which
// then stands for a day whose list fails.
TEST_F(EntryOverlapUnconfirmed, AConfirmedListStandsAloneForADayThatCannotBeRead)
{
    startWithUnconfirmedList();
    backend->script(kList, StandinReply::text(shortList({record("70002", day, "14", "B1")}, 2)));
    ASSERT_TRUE(Load_예약_전체());
    ASSERT_FALSE(ReservationListUnconfirmed());
    EXPECT_EQ(cacheRows("NUM"), QStringList({"70002"}));
    backend->script(kList, StandinReply::drop());
    EXPECT_EQ(saveAt("A1"), QStringList({kConfirm}));
}

} // namespace
