#include "booking/entry_fixture.h"

#include "platform/message_box.h"
#include "platform/panel_button.h"
#include "support/qt_printers.h"
#include "support/request_limit.h"
#include "support/seams.h"

#include <QLineEdit>
#include <QTest>

#include <optional>

// A save whose answer was lost may have been stored by the backend: staff are told that its outcome
// is not known, and the booking stands in the overlap check of its day beside the cache until a
// whole list of that day carries it or not. A save the backend refused stands nowhere.

namespace {

const QString kOrder = "/vbPHP/zzimorder.php";
const QString kDay = "/vbPHP/zzimorderload.php";
const QString kConfirm = "예약을 등록하시겠습니까?";
const QString kUnknown = "저장 결과를 확인하지 못했습니다. 예약 현황을 확인해주세요.";
const QString kFailed = "실패! 다시 시도해주세요.";
const QString kOverlap = "중복되었습니다!\r\n\r\n예약정보를 확인해주세요.";

class EntryLostAnswer : public EntryWindowTest
{
protected:
    EntryLostAnswer() { copyCache(); }

    // A new booking of the member at 10:00 on the day, on A1.
    frmB예약_등록B& openOn(const QDate& date)
    {
        frmB예약_등록B& w = open(0, "", "01054787890", date.toString("yyyy-MM-dd") + " 10:00:00", "A1");
        w.txt인원_총인원Box->setText("2");
        return w;
    }
    QStringList save(frmB예약_등록B& w)
    {
        MessageBoxes().clear();
        QTest::mouseClick(w.CMD[4], Qt::LeftButton);
        return messages();
    }
};

// The answer dropped or out of time, after the backend stored the booking or before it did. Pressed
// again while the day's list is lost too, the save is refused as taken and nothing is sent; once the
// day's list answers whole, it decides: the booking it carries is taken, and a day that does not
// carry it is free again.
TEST_F(EntryLostAnswer, TheSaveStandsInTheWayUntilAWholeDayListCarriesItOrNot)
{
    const struct {
        const char* name;
        StandinReply lost;
        bool stored;
        bool outOfTime;
    } cases[] = {{"dropped once stored", StandinReply::drop().served(), true, false},
                 {"out of time once stored", StandinReply::text("").served().after(120000), true, true},
                 {"dropped before it was stored", StandinReply::drop(), false, false}};
    QDate date = QDate::currentDate().addDays(40);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        date = date.addDays(1);
        frmB예약_등록B& w = openOn(date);
        const qsizetype before = backend.shop().reservations.size();
        backend->clearRequests();
        backend->scriptSequence(kOrder, {c.lost});
        {
            std::optional<ShortRequestLimit> limit;
            if (c.outOfTime)
                limit.emplace(3000);
            EXPECT_EQ(save(w), QStringList({kConfirm, kUnknown}));
        }
        EXPECT_FALSE(w.isHidden());
        EXPECT_TRUE(w.CMD[4]->isEnabled());
        ASSERT_EQ(backend.shop().reservations.size(), before + (c.stored ? 1 : 0));
        EXPECT_TRUE(cacheRows("NUM").filter("-1").isEmpty());

        backend->script(kDay, StandinReply::drop());
        EXPECT_EQ(save(w), QStringList({kOverlap}));
        EXPECT_EQ(backend->requestsTo(kOrder).size(), 1);

        backend->clearScripts();
        if (c.stored) {
            EXPECT_EQ(save(w), QStringList({kOverlap}));
            EXPECT_EQ(cacheRows("NUM").filter(backend.shop().reservations.last().value("num")).size(), 1);
            backend->script(kDay, StandinReply::drop());
            EXPECT_EQ(save(w), QStringList({kOverlap}));
            EXPECT_EQ(backend->requestsTo(kOrder).size(), 1);
            backend->clearScripts();
        } else {
            EXPECT_EQ(save(w), QStringList({kConfirm}));
            EXPECT_EQ(backend->requestsTo(kOrder).size(), 2);
            EXPECT_TRUE(w.isHidden());
        }
        EXPECT_EQ(backend.shop().reservations.size(), before + 1);
        UnloadEveryForm();
    }
}

// A save the backend answered with a refusal was not stored: staff are told that it failed, and it
// is sent again when pressed again, the day's list lost or not.
TEST_F(EntryLostAnswer, ASaveTheBackendRefusedStandsNowhere)
{
    frmB예약_등록B& w = openOn(QDate::currentDate().addDays(40));
    backend->scriptSequence(kOrder, {StandinReply::text("실패")});
    EXPECT_EQ(save(w), QStringList({kConfirm, kFailed}));
    EXPECT_FALSE(w.isHidden());

    backend->script(kDay, StandinReply::drop());
    EXPECT_EQ(save(w), QStringList({kConfirm}));
    EXPECT_EQ(backend->requestsTo(kOrder).size(), 2);
    EXPECT_TRUE(w.isHidden());
}

} // namespace
