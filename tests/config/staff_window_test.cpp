/*
 * Tests the staff window against a scripted backend. Opening the window loads the list into grid
 * SPR[0]. The CMD buttons then send add, edit, delete and sort requests, and each test checks the
 * request bodies with bodiesTo. After each change the tests compare the grid rows with gStaff. A
 * row has to be clicked before an edit or delete so the window knows its target, and the helpers
 * read grid rows from 1 up because row 0 holds the column headers.
 */
#include "window_support/window_fixture.h"

#include "config/reservation_settings_window.h"
#include "config/staff_window.h"
#include "core/login_values.h"
#include "server/server_globals.h"
#include "shell/main_window.h"
#include "support/seams.h"

#include <QTest>

namespace {

class StaffWindow : public WindowTest
{
protected:
    // Opening the window runs the list load, so the grid is filled by the time the reference comes
    // back.
    frmB직원등록& open() { return openModeless<frmB직원등록>(); }
    // Every request body starts with this prefix, built from the shop globals each time it is
    // called.
    QString login() const { return "ID=" + gShopID + "&PassWord=" + gShopPW; }

    // Column 2 holds the names and column 1 the numbers; both readers stop at MaxRows.
    static QStringList names(const frmB직원등록& window)
    {
        QStringList result;
        for (int row = 1; row <= window.SPR[0]->MaxRows(); ++row)
            result.append(window.SPR[0]->GetText(2, row));
        return result;
    }
    static QStringList numbers(const frmB직원등록& window)
    {
        QStringList result;
        for (int row = 1; row <= window.SPR[0]->MaxRows(); ++row)
            result.append(window.SPR[0]->GetText(1, row));
        return result;
    }
    // A click on the name of a row, as the grid reports it.
    static void clickRow(frmB직원등록& window, int row)
    {
        // The active cell and the click handler are both set, the same pair a real click on the
        // grid produces.
        window.SPR[0]->SetActiveCell(2, row);
        window.SPR_Click(2, row);
    }
};

TEST_F(StaffWindow, OpensWithTheListAndAddsRenamesAndDeletes)
{
    frmB직원등록& window = open();
    // The row count must equal the backend's staff list before rows are indexed by position below.
    ASSERT_EQ(names(window).size(), backend.shop().staff.size());
    EXPECT_EQ(names(window)[4], "정하늘 ＆ 팀장");
    EXPECT_EQ(window.SPR[0]->GetText(2, 0), "직원명");
    EXPECT_EQ(gStaff.size(), 0) << "the window alone does not reload gStaff";

    window.Text1->setText("A&B \"C\"+ 100%");
    QTest::mouseClick(window.CMD[2], Qt::LeftButton);
    // Worked example of the escaping: "&" is sent as !특문1!, a double quote as !특문3!, "+" as !특문2!
    // and "%" as %25, while spaces are sent unchanged.
    EXPECT_EQ(bodiesTo("/program/shopmanagerADD.php"),
              QStringList{login() + "&managername=A!특문1!B !특문3!C!특문3!!특문2! 100%25"});
    // The grid and gStaff store the ampersand as full-width ＆, not the escaped form, and a
    // successful add empties Text1.
    EXPECT_EQ(names(window).last(), "A＆B \"C\"+ 100%");
    EXPECT_EQ(gStaff.last(), "A＆B \"C\"+ 100%");
    EXPECT_TRUE(window.Text1->text().isEmpty());

    // Clicking row 2 fills Label2 and puts that member's number, 502, into Text2's tag, which the
    // edit request then sends as numt.
    clickRow(window, 2);
    EXPECT_EQ(window.Label2->text(), "이서연");
    EXPECT_EQ(window.text2Tag(), "502");
    window.Text2->setText("이서연 실장");
    QTest::mouseClick(window.CMD[3], Qt::LeftButton);
    EXPECT_EQ(bodiesTo("/program/shopmanagerEdit.php"), QStringList{login() + "&numt=502&managername=이서연 실장"});
    EXPECT_EQ(names(window)[1], "이서연 실장");
    // Both values are cleared after the edit, so the edit and delete that follow have no target
    // until another row is clicked.
    EXPECT_TRUE(window.text2Tag().isEmpty());
    EXPECT_TRUE(window.Label2->text().isEmpty());

    QTest::mouseClick(window.CMD[4], Qt::LeftButton);
    EXPECT_TRUE(bodiesTo("/program/shopmanagerDelete.php").isEmpty()) << "no name chosen since the reload";
    // The number is changed to 007 in the grid and to 7 in the backend record, and the delete body
    // carries numt=7.
    window.SPR[0]->SetText(1, 3, "007");
    backend.shop().staff[2].insert("num", "7");
    clickRow(window, 3);
    QTest::mouseClick(window.CMD[4], Qt::LeftButton);
    EXPECT_EQ(bodiesTo("/program/shopmanagerDelete.php"), QStringList{login() + "&numt=7"});
    EXPECT_FALSE(names(window).contains("박지훈"));
    EXPECT_EQ(gStaff, names(window));
}

TEST_F(StaffWindow, MovesAreSavedAsTheNewOrder)
{
    frmB직원등록& window = open();
    const QStringList before = numbers(window);
    clickRow(window, 1);
    // Pressing up on the first row leaves the order unchanged.
    QTest::mouseClick(window.CMD[0], Qt::LeftButton);
    EXPECT_EQ(numbers(window), before) << "up on the first row does nothing";
    doubleClick(window.CMD[1]);
    // Worked example: with the order [a,b,c,d,e], moving row 1 down twice gives [b,c,a,d,e], and
    // the selected row follows it to row 3.
    EXPECT_EQ(numbers(window).mid(0, 3), (QStringList{before[1], before[2], before[0]})) << "a double click moves twice";
    EXPECT_EQ(window.SPR[0]->SelBlockRow(), 3);

    // Saving sends each number with its 1-based position, so the first entry is " num[b]num
    // sort[1]sort ".
    QTest::mouseClick(window.CMD[5], Qt::LeftButton);
    QString body = login() + "&sort=";
    const QStringList order{before[1], before[2], before[0], before[3], before[4]};
    for (int i = 0; i < order.size(); ++i)
        body += " num[" + order[i] + "]num sort[" + QString::number(i + 1) + "]sort ";
    EXPECT_EQ(bodiesTo("/program/shopmanagersortedit.php"), QStringList{body});
    EXPECT_EQ(numbers(window), order);
}

TEST_F(StaffWindow, EmptyBoxesAndShortListsAreRefusedWithoutARequest)
{
    // A list with one member: this is too short to sort, so CMD[5] must refuse.
    backend->script("/program/shopmanagerloading.php", StandinReply::text(" num[9]num  managername[하나]managername "));
    frmB직원등록& window = open();
    // The add is refused because Text1 is empty, and the edit is refused even though Text2 has a
    // name, because no row has been clicked.
    QTest::mouseClick(window.CMD[2], Qt::LeftButton);
    window.Text2->setText("이름");
    QTest::mouseClick(window.CMD[3], Qt::LeftButton);
    QTest::mouseClick(window.CMD[5], Qt::LeftButton);
    EXPECT_EQ(MessageBoxes().texts(), (QStringList{"빈 직원은 추가가 불가능합니다!", "빈 직원은 수정이 불가능합니다!",
                                                   "순서를 정할 수 없습니다!"}));
    // The only request made is the list load at opening.
    EXPECT_EQ(backend->requests().size(), 1);
}

// A list load that failed (a failed transfer, an answer cut inside a field) is told and leaves the
// list empty: no order of names the backend never sent whole can be saved. A list of one record or
// none (blanks, an answer without numbers, or members whose names did not come, who are left out)
// still loads without a word.
TEST_F(StaffWindow, AFailedLoadIsToldAndLeavesNothingToReorder)
{
    // Each case sets the reply for the loading endpoint and the number of grid rows it should
    // produce.
    const struct {
        StandinReply reply;
        int rows;   // -1: the load failed
    } cases[] = {
        {StandinReply::text("<html>500 Internal Server Error</html>", 500), -1},
        {StandinReply::text("DB connection failed"), 0},
        {StandinReply::cutOff(" num[1]num managername[가]managername  num[2]num managername[나]managername "), -1},
        {StandinReply::drop(), -1},
        {StandinReply::text(" num[1]num managername[김]managername  num[2]num managername[박지"), -1},
        {StandinReply::text(" num[1]num managername[김]managername  num[2]num "), 1},
        {StandinReply::text(" num[9]num "), 0},
        {StandinReply::text(""), 0},
        {StandinReply::text("\r\n"), 0},
        {StandinReply::text(" num[9]num  managername[하나]managername "), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.body.toStdString());
        backend->script("/program/shopmanagerloading.php", c.reply);
        // Requests and message boxes are cleared so each case is checked only against its own
        // load.
        backend->clearRequests();
        MessageBoxes().clear();
        frmB직원등록& window = open();
        // A failed load (-1) must leave zero rows.
        EXPECT_EQ(window.SPR[0]->MaxRows(), std::max(c.rows, 0));
        EXPECT_EQ(MessageBoxes().texts(), c.rows < 0 ? QStringList{"직원 목록을 불러오지 못했습니다!"} : QStringList{});
        // A sort is tried in every case and must never reach the backend, because each list is
        // failed, empty or holds one row.
        QTest::mouseClick(window.CMD[5], Qt::LeftButton);
        EXPECT_TRUE(backend->requestsTo("/program/shopmanagersortedit.php").isEmpty());
        // All forms are closed so the next case's open runs a fresh load.
        UnloadAllForms();
    }
}

// A member whose name did not come is left out of the window alone: the others are listed, and each
// of them is added, renamed and deleted on its own, with the program-wide list reloaded after each
// change.
TEST_F(StaffWindow, OneMemberWithoutANameLocksNoOtherChange)
{
    // The third record has a number but no name.
    backend->script("/program/shopmanagerloading.php",
                    StandinReply::text(" num[1]num managername[김]managername  num[2]num managername[이]managername  num[3]num "));
    frmB직원등록& window = open();
    EXPECT_EQ(names(window), (QStringList{"김", "이"}));
    EXPECT_EQ(numbers(window), (QStringList{"1", "2"}));
    EXPECT_TRUE(MessageBoxes().texts().isEmpty());

    window.Text1->setText("박");
    // The add, the edit of row 2 and the delete of row 1 run one after another, and each sends its
    // own request.
    QTest::mouseClick(window.CMD[2], Qt::LeftButton);
    clickRow(window, 2);
    window.Text2->setText("이 실장");
    QTest::mouseClick(window.CMD[3], Qt::LeftButton);
    clickRow(window, 1);
    QTest::mouseClick(window.CMD[4], Qt::LeftButton);
    EXPECT_EQ(bodiesTo("/program/shopmanagerADD.php"), QStringList{login() + "&managername=박"});
    EXPECT_EQ(bodiesTo("/program/shopmanagerEdit.php"), QStringList{login() + "&numt=2&managername=이 실장"});
    EXPECT_EQ(bodiesTo("/program/shopmanagerDelete.php"), QStringList{login() + "&numt=1"});
    EXPECT_TRUE(MessageBoxes().texts().isEmpty());
    // The program-wide list pairs the names by their order: the member without one repeats the name
    // read before it.
    EXPECT_EQ(gStaff, (QStringList{"김", "이", "이"})) << "the program-wide list was read after each change";
}

TEST_F(StaffWindow, TheSettingsWindowOpensItAndReloadsTheStaffWhenItCloses)
{
    // TopCMD[3] opens the settings window, and its CMD[1] opens the staff window, which the
    // whenShown hook closes as soon as it is shown.
    QTest::mouseClick(main().TopCMD[3], Qt::LeftButton);
    auto& settings = *static_cast<frmB설정*>(FindForm("frmB설정"));
    whenShown("frmB직원등록", [](QWidget& staff) { static_cast<frmB직원등록&>(staff).lblTerminate_Click(); });
    backend->clearRequests();
    QTest::mouseClick(settings.CMD[1], Qt::LeftButton);
    QStringList labels;
    // Only the part before " ... " is kept from each log entry that calls the loading endpoint.
    for (const QString& entry : httpLog())
        if (entry.contains("shopmanagerloading.php?"))
            labels.append(entry.section(" ... ", 0, 0));
    // The last two loads are the staff window's own load and then the gStaff reload that runs
    // after the window closes, in that order.
    EXPECT_EQ(labels.mid(labels.size() - 2), (QStringList{"Load_직원()", "Read_직원()"}));
    EXPECT_EQ(gStaff.size(), backend.shop().staff.size());
    EXPECT_FALSE(IsFormLoaded("frmB직원등록"));
}

} // namespace
