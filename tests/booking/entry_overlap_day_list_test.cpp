#include "booking/entry_fixture.h"

#include "platform/message_box.h"
#include "platform/panel_button.h"
#include "support/qt_printers.h"
#include "support/seams.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// The overlap check after a day list that is evidently broken, or short of its allcount: the day's
// cached bookings stay and still stand in the way, and so do those of every list that came.

namespace {

const QString kDay = "/vbPHP/zzimorderload.php";
const QString kOverlap = "중복되었습니다!\r\n\r\n예약정보를 확인해주세요.";
const QString kConfirm = "예약을 등록하시겠습니까?";

TEST_F(EntryWindowTest, ABrokenDayListKeepsTheDaysBookingsInTheWay)
{
    copyCache();
    const QString day = QDate::currentDate().addDays(30).toString("yyyy-MM-dd");
    backend.shop().reservations.append({{"num", "70001"}, {"YN", "Y"}, {"regdatess", day}, {"regdatess3", "10:00"},
                                        {"finishscheduleTime", day + " 11:00"}, {"table", "A1;2"},
                                        {"persontype", "0"}, {"totalcount", "2"}});
    frmB예약_등록B& w = open(0, "", "01054787890", day + " 10:00:00", "");
    w.txt인원_총인원Box->setText("2");
    w.예약시Box->setCurrentText("10시");
    w.예약분Box->setCurrentText("00분");
    w.종료시Box->setCurrentText("11시");
    w.종료분Box->setCurrentText("00분");
    w.cob좌석Box[0]->setCurrentText("A1");
    w.txt인원Box[0]->setText("1");
    // The answer ends inside the booking's date: read as it stands, the day would be free.
    const QString cutInField = " allcount[1]allcount <menubrrs> num[70001]num YN[Y]YN regdatess[" + day.left(8);
    const auto save = [this, &w](const std::string& label) {
        MessageBoxes().clear();
        MessageBoxes().answer(MsgResult::No);
        QTest::mouseClick(w.CMD[4], Qt::LeftButton);
        EXPECT_EQ(messages(), QStringList({kOverlap})) << label;
    };
    save("the day list as the backend gives it");
    for (const StandinReply& reply : {StandinReply::text(cutInField), StandinReply::cutOff(cutInField),
                                      StandinReply::drop(), StandinReply::text("<html>Internal Server Error</html>", 500)}) {
        backend->script(kDay, reply);
        save(reply.body.toStdString());
    }
    EXPECT_EQ(cacheRows("NUM, 좌석").filter("70001|A1;2").size(), 1);
}

// A day list short of its allcount before a save is asked for once more. Booking 70001 holds A1 at
// 10:00, made elsewhere since the cache was filled; the first list stops between two records before
// it. It stands in the way when the second list carries it, whole or cut elsewhere: the check counts
// the bookings of both lists. The same stay at a free table is saved.
TEST_F(EntryWindowTest, AShortDayListIsAskedAgainAndTheBookingsOfBothStandInTheWay)
{
    copyCache();
    // The list of the day as the backend sends it, stopped after the first records carried of three.
    const auto list = [](const QString& day, int carried) {
        const auto record = [&day](const QString& num, const QString& start, const QString& table) {
            return " num[" + num + "]num YN[Y]YN regdatess[" + day + "]regdatess regdatess3[" + start + ":00]regdatess3"
                   " finishscheduleTime[" + day + " " + QString::number(start.toInt() + 1) + ":00]finishscheduleTime"
                   " table[" + table + ";2]table  personcount[]personcount  memo[]memo ";
        };
        const QStringList records{record("70002", "12", "B1"), record("70001", "10", "A1"), record("70003", "14", "룸2")};
        return " allcount[3]allcount <menubrrs>" + records.mid(0, carried).join("<menubrrs>");
    };
    struct Case {
        const char* label;
        std::pair<int, int> carried; // by the first list and the second
        QString table;
        QString message;
    };
    const QList<Case> cases{
        {"cut before the booking, then whole", {1, 3}, "A1", kOverlap},
        {"cut before the booking, then after it", {1, 2}, "A1", kOverlap},
        {"cut after the booking, then before it", {2, 1}, "A1", kOverlap},
        {"a free table, cut, then whole", {1, 3}, "A2", kConfirm},
        {"a free table, cut twice", {1, 2}, "A2", kConfirm},
    };
    QDate date = QDate::currentDate().addDays(30);
    for (const Case& c : cases) {
        date = date.addDays(1);
        const QString day = date.toString("yyyy-MM-dd");
        frmB예약_등록B& w = open(0, "", "01054787890", day + " 10:00:00", c.table);
        w.txt인원_총인원Box->setText("2");
        backend->scriptSequence(kDay, {StandinReply::text(list(day, c.carried.first)),
                                       StandinReply::text(list(day, c.carried.second))});
        backend->clearRequests();
        MessageBoxes().clear();
        QTest::mouseClick(w.CMD[4], Qt::LeftButton);
        EXPECT_EQ(messages(), QStringList({c.message})) << c.label;
        // The day twice, then the evening before.
        EXPECT_EQ(backend->requestsTo(kDay).size(), 3) << c.label;
        EXPECT_EQ(backend->requestsTo("/vbPHP/zzimorder.php").size(), c.message == kConfirm ? 1 : 0) << c.label;
        backend->clearScripts();
        UnloadEveryForm();
    }
}

} // namespace
