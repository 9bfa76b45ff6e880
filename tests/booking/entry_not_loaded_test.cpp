#include "booking/entry_fixture.h"

#include "core/backend_request.h"
#include "platform/message_box.h"
#include "platform/panel_button.h"
#include "platform/picture_label.h"
#include "platform/spread_grid.h"
#include "server/reservation_cache.h"
#include "support/seams.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>

// A booking that did not load: staff are told, the reservation panel stays closed and no way to a
// save sends anything until a load works.

namespace {

const QString kLoad = "/Admin/zzimstateload.php";
const QString kNotLoaded = "예약정보를 불러오지 못했습니다!\r\n\r\n예약을 다시 열어주세요.";
const QString kMemberPhone = "01054787890";

class EntryNotLoaded : public EntryWindowTest
{
protected:
    EntryNotLoaded() { copyCache(); }
    // The requests that write a reservation or a member.
    QStringList writes()
    {
        QStringList list;
        for (const QString& path : paths())
            if (path.startsWith("/Admin/zzimedit") || path == "/vbPHP/zzimorder.php"
                || path == "/Admin/zzimstatechangeYN.php" || path == "/program/MemberInfoEdit.php"
                || (path.startsWith("/vbPHP/MemberCar") && path != "/vbPHP/MemberCarLoad.php"))
                list.append(path);
        return list;
    }
    QString storedStart(const QString& num)
    {
        for (const StandinRecord& r : backend.shop().reservations)
            if (r.value("num") == num)
                return r.value("regdatess") + " " + r.value("regdatess3");
        return QString();
    }
    int historyRow(frmB예약_등록B& w, const QString& num)
    {
        for (int r = 1; r <= w.SPR[1]->MaxRows(); ++r)
            if (w.SPR[1]->GetText(1, r) == num)
                return r;
        return 0;
    }
};

// Each way staff can reach the save after an edit's load failed: the member label, member panel B's
// close button, or the save itself.
TEST_F(EntryNotLoaded, AFailedLoadIsToldAndNoPathToASaveSendsAnything)
{
    const QString before = storedStart("20094");
    const QList<std::pair<QString, std::function<void(frmB예약_등록B&)>>> paths{
        {"member label", [](frmB예약_등록B& w) { QTest::mouseClick(w.lblCMD, Qt::LeftButton); }},
        {"member edit, then close",
         [](frmB예약_등록B& w) {
             QTest::mouseClick(w.CMD2[3], Qt::LeftButton);
             QTest::mouseClick(w.CMD[3], Qt::LeftButton);
         }},
        {"the save alone", [](frmB예약_등록B&) {}},
    };
    for (const auto& [name, path] : paths) {
        SCOPED_TRACE(name.toStdString());
        backend->script(kLoad, StandinReply::text(""));
        MessageBoxes().clear();
        frmB예약_등록B& w = open(1, "20094", kMemberPhone);
        EXPECT_EQ(messages(), QStringList{kNotLoaded});
        EXPECT_TRUE(w.picFrame[3]->isHidden());
        EXPECT_TRUE(w.picFrame[4]->isHidden());
        backend->clearRequests();
        MessageBoxes().clear();
        path(w);
        EXPECT_TRUE(w.picFrame[3]->isHidden());
        w.CMD_Click(4);
        EXPECT_FALSE(messages().isEmpty());
        EXPECT_EQ(messages().filter(kNotLoaded), messages());
        EXPECT_EQ(writes(), QStringList());
        EXPECT_FALSE(w.isHidden());
    }
    EXPECT_EQ(storedStart("20094"), before);
}

// A history row whose load fails leaves the inputs of the booking before it, which no longer count as
// loaded; a later load that works opens the panel and the save again.
TEST_F(EntryNotLoaded, AHistoryRowThatDidNotLoadIsNotSavedUntilItLoads)
{
    frmB예약_등록B& w = open(1, "20044", kMemberPhone);
    ASSERT_FALSE(w.picFrame[3]->isHidden());
    const int row = historyRow(w, "20094");
    ASSERT_GT(row, 0);
    backend->script(kLoad, StandinReply::text("no such reservation"));
    w.SPR[1]->Click(2, row);
    EXPECT_EQ(messages(), QStringList{kNotLoaded});
    EXPECT_TRUE(w.picFrame[3]->isHidden());
    EXPECT_EQ(w.txt성함Box->text(), "한주원");

    w.txt모임명Box->setText("다른 모임");
    backend->clearRequests();
    MessageBoxes().clear();
    QTest::mouseClick(w.lblCMD, Qt::LeftButton);
    QTest::mouseClick(w.lblCMD, Qt::LeftButton);
    w.CMD_Click(4);
    EXPECT_EQ(writes(), QStringList());
    EXPECT_EQ(messages().filter(kNotLoaded).size(), messages().size());
    EXPECT_GE(messages().size(), 2);

    backend->clearScripts();
    w.SPR[1]->Click(2, row);
    EXPECT_FALSE(w.picFrame[3]->isHidden());
    w.txt모임명Box->setText("다른 모임");
    backend->clearRequests();
    MessageBoxes().clear();
    w.CMD_Click(4);
    EXPECT_EQ(writes(), QStringList{"/Admin/zzimedit.php"});
    EXPECT_TRUE(w.isHidden());
}

// An answer that failed or came cut short (inside a field, or before the booking's last field) is
// told; a staff button and the save then send nothing, and the cached row keeps what it held.
TEST_F(EntryNotLoaded, AnAnswerCutShortIsNotLoadedSavedOrCached)
{
    frmB예약_등록B& loaded = open(1, "20044", kMemberPhone);
    Load_예약_DAY(loaded.예약일().toString("yyyy-MM-dd"));
    const QString columns = "NUM, 예약일시, 종료일시, 예약자, 모임명, 좌석, 인원, 요청사항";
    const QStringList rows = cacheRows(columns);
    ASSERT_EQ(rows.filter("20044|").size(), 1);
    const QString whole = BackendRequest("t() ... ", kLoad).add("zzimnum", "20044").send();
    ASSERT_TRUE(whole.contains("]zzim_managername"));
    const auto text = [](const QString& body) { return StandinReply::text(body); };
    const std::pair<QString, StandinReply> cases[] = {
        {"500", StandinReply::text("<html>500 Internal Server Error</html>", 500)},
        {"dropped", StandinReply::drop()},
        {"closed early", StandinReply::cutOff(whole)},
        {"empty", text("")},
        {"blanks", text(" \r\n ")},
        {"error text", text("DB error")},
        {"cut inside the day", text(whole.left(whole.indexOf(" day[") + 8))},
        {"cut after the start", text(whole.left(whole.indexOf("]time ") + 6))},
        {"cut inside the last field", text(whole.left(whole.indexOf("]zzim_managername")))},
        {"without the last field", text(whole.left(whole.indexOf("zzim_managername[")))},
    };
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name.toStdString());
        backend->script(kLoad, reply);
        MessageBoxes().clear();
        frmB예약_등록B& w = open(1, "20044", kMemberPhone);
        EXPECT_EQ(messages(), QStringList{kNotLoaded});
        EXPECT_TRUE(w.picFrame[3]->isHidden());
        backend->clearRequests();
        MessageBoxes().clear();
        MessageBoxes().answer(MsgResult::Yes);
        QTest::mouseClick(w.CMD3[0], Qt::LeftButton);
        QTest::mouseClick(w.CMD[4], Qt::LeftButton);
        EXPECT_EQ(messages(), QStringList{kNotLoaded});
        EXPECT_EQ(writes(), QStringList());
        EXPECT_EQ(cacheRows(columns), rows);
    }
    backend->clearScripts();
    MessageBoxes().clear();
    frmB예약_등록B& w = open(1, "20044", kMemberPhone);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_FALSE(w.picFrame[3]->isHidden());
    EXPECT_EQ(w.txt성함Box->text(), "한주원");
}

// A box that unloads every window while it is open, as a timer that runs in its wait may.
class UnloadingBoxes : public MessageBoxService
{
public:
    int show(const QString& text, const QString&, int) override
    {
        shown.append(text);
        UnloadEveryForm();
        return MsgResult::Ok;
    }
    QStringList shown;
};

// The window unloaded while staff are told that the booking did not load: each way to the
// reservation panel or the save stops there and touches the window no more.
TEST_F(EntryNotLoaded, AWindowUnloadedWhileStaffAreToldGoesNoFurther)
{
    const QList<std::pair<QString, std::function<void(frmB예약_등록B&)>>> paths{
        {"member label", [](frmB예약_등록B& w) { w.lblCMD_Click(); }},
        {"member panel B's close", [](frmB예약_등록B& w) { w.CMD_Click(3); }},
        {"the save", [](frmB예약_등록B& w) { w.CMD_Click(4); }},
    };
    for (const auto& [name, path] : paths) {
        SCOPED_TRACE(name.toStdString());
        backend->script(kLoad, StandinReply::text(""));
        MessageBoxes().clear();
        QPointer<frmB예약_등록B> window(&open(1, "20094", kMemberPhone));
        EXPECT_EQ(messages(), QStringList{kNotLoaded});
        backend->clearRequests();
        UnloadingBoxes boxes;
        SetMessageBoxService(&boxes);
        path(*window);
        SetMessageBoxService(&MessageBoxes());
        EXPECT_TRUE(window.isNull());
        EXPECT_EQ(boxes.shown, QStringList{kNotLoaded});
        EXPECT_EQ(writes(), QStringList());
    }
}

} // namespace
