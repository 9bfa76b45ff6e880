/*
 * Checks the tables window against scripted backend answers: which fields and grid columns show
 * for each POS/QR switch, which tables are listed from the list answer, and the bodies sent when a
 * table is added, edited or hidden. It also covers what a failed reload keeps and that presses
 * during a running action are ignored. Every test opens the window through openTables. Request
 * labels are logged in order, and newRequests slices them so each check sees only what one action
 * caused. The fixture's data shows in the counts: adding one table gives 12 and hiding one gives
 * 10.
 */
#include "config/tables_fixture.h"

#include "core/screen_values.h"
#include "platform/message_box.h"
#include "server/server_globals.h"
#include "server/startup_reads.h"
#include "support/seams.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// The account prefix that every expected request body starts with.
const QString kAccount = QStringLiteral("ID=vmrdemo&PassWord=demo1234");

// One record of a list answer, its fields in the backend's order; a field given as "-" is left out.
QString Record(const QString& nums, const QString& group, const QString& name, const QString& info,
               const QString& active)
{
    // The registration day is built from the last digit of nums, so nums 12 and 2 would share a
    // day.
    QString record = " nums[" + nums + "]nums  tableqr[QR" + nums + "]tableqr ";
    // "-" leaves the group field out entirely, while "" sends it empty. The listing test uses both
    // and expects an empty group cell either way.
    if (group != "-")
        record += " tableqroup[" + group + "]tableqroup ";
    return record + " tablenum[" + name + "]tablenum  tableinfo[" + info + "]tableinfo  tableregdate[2024-01-0"
           + nums.right(1) + " 10:00:00]tableregdate  tableYN[" + active + "]tableYN ";
}

// The width of a column in pixels.
int Width(const GridModel& grid, int col)
{
    // ColWidth is in twips; dividing by gTwipsX gives pixels, truncated by integer division.
    return int(grid.ColWidth(col)) / gTwipsX;
}

bool Hidden(GridModel& grid, int col)
{
    // ColHidden reads the grid's current column, so the column is selected first; this moves the
    // grid's current column.
    grid.SetCol(col);
    return grid.ColHidden();
}

class TablesWindow : public TablesTest
{
protected:
    // The request labels logged since the last call.
    QStringList newRequests()
    {
        // m_seen remembers how many labels were already returned. The first call after opening
        // therefore discards the window's own loads, and each later call returns only what the
        // action in between caused.
        const QStringList all = requestLabels();
        const QStringList fresh = all.mid(m_seen);
        m_seen = int(all.size());
        return fresh;
    }

    int m_seen = 0;
};

} // namespace

// The three cases are no link at all, a POS link, and a QR link without POS. A link hides pF[0]
// and CMD[2] and locks the name field. The visible width always sums to 585: unlinked, 585 - 160 -
// 390 leaves 35 for column 0. With a POS link, 585 - 35 - 120 - 350 leaves 80 for the group
// column.
TEST_F(TablesWindow, ALinkedShopChangesOnlyLocationsAndShowsGroupsOnlyWithAPosLink)
{
    struct Case {
        int posKind;
        bool qr;
        bool linked;
        bool groupShown;
        int nameWidth;
        int locationWidth;
    };
    const QList<Case> cases{{-1, false, false, false, 160, 390}, {1, false, true, true, 120, 350},
                            {-1, true, true, false, 160, 390}};
    for (const Case& c : cases) {
        gPosKind = c.posKind;
        gQRCheckYN = c.qr;
        frmB좌석설정& window = openTables();
        SpreadGrid& grid = *window.SPR[0];
        EXPECT_EQ(window.pF[0]->isHidden(), c.linked) << c.posKind << c.qr;
        EXPECT_EQ(window.좌석이름2->isEnabled(), !c.linked);
        EXPECT_EQ(window.CMD[2]->isHidden(), c.linked);
        EXPECT_FALSE(window.pF[1]->isHidden());
        EXPECT_FALSE(window.CMD[3]->isHidden());
        int shown = Width(grid, 0);
        for (int col = 1; col <= 8; ++col) {
            // Columns 1 and 5 to 8 are always hidden; the group column shows only with a POS link
            // (posKind 1).
            const bool expectHidden = col == 1 || col >= 5 || (col == 2 && !c.groupShown);
            EXPECT_EQ(Hidden(grid, col), expectHidden) << col;
            if (!expectHidden)
                shown += Width(grid, col);
        }
        EXPECT_EQ(Width(grid, 3), c.nameWidth);
        EXPECT_EQ(Width(grid, 4), c.locationWidth);
        EXPECT_EQ(shown, 585);
        EXPECT_EQ(grid.GetText(3, 0), "좌석 이름");
        // Unloading and flushing deletes makes the next case open a new window under the changed
        // switches.
        UnloadForm(frmB좌석설정::FormName());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(TablesWindow, ListsActiveTablesWithTheirLocationAndBillPrinter)
{
    // Only records whose tableYN is exactly Y are listed: 2 (N), 4 (lowercase y) and 7 (empty) are
    // left out, giving 4 rows. The location column takes the tia text and the bill printer column
    // the tib text. A description without those markers shows whole as the location.
    const QString answer = "head" + Record("1", "홀", "A1", " tia[창가 !123! 문]tia tib[카운터]tib ", "Y")
                           + Record("2", "홀", "A2", " tia[x]tia tib[]tib ", "N")
                           + Record("3", "", "B1", "그냥 설명", "Y") + Record("4", "", "B2", "", "y")
                           + Record("5", "룸", "C1", " tia[]tia tib[]tib ", "Y")
                           + Record("6", "-", "C2", " tib[주방]tib ", "Y") + Record("7", "", "C3", "", "");
    backend->script("/program/qrtableloading.php", StandinReply::text(answer));
    frmB좌석설정& window = openTables();
    const SpreadGrid& grid = *window.SPR[0];
    EXPECT_EQ(window.lblInfo[0]->text(), "만들어진 좌석  -  총 4개");
    EXPECT_EQ(ColumnTexts(grid, 1), QStringList({"1", "3", "5", "6"}));
    EXPECT_EQ(ColumnTexts(grid, 2), QStringList({"홀", "", "룸", ""}));
    EXPECT_EQ(ColumnTexts(grid, 3), QStringList({"A1", "B1", "C1", "C2"}));
    EXPECT_EQ(ColumnTexts(grid, 4), QStringList({"창가 !123! 문", "그냥 설명", "", ""}));
    EXPECT_EQ(ColumnTexts(grid, 5), QStringList({"카운터", "", "", "주방"}));
    EXPECT_EQ(ColumnTexts(grid, 6), QStringList({"QR1", "QR3", "QR5", "QR6"}));
    EXPECT_EQ(ColumnTexts(grid, 7).value(0), "2024-01-01 10:00:00");
    EXPECT_EQ(ColumnTexts(grid, 8), QStringList(4, "웹주문 →"));
    // Opening loads once; the listing does not reload the program-wide table list.
    EXPECT_EQ(requestLabels(), QStringList({"Load_설정(1)"}));

    QString many;
    // 1001 tables with one hidden gives a count of 1000, shown with a thousands separator. The
    // empty answer after it gives 0 and leaves no rows.
    for (int i = 1; i <= 1001; ++i)
        many += Record(QString::number(i), "", "T" + QString::number(i), "", i == 500 ? "N" : "Y");
    for (const auto& [text, expected] : {std::pair{many, QString("1,000")}, std::pair{QString(), QString("0")}}) {
        backend->script("/program/qrtableloading.php", StandinReply::text(text));
        // Opened again and back in front after another window.
        window.m_FirstActivated = true;
        ActivateForm(window);
        EXPECT_EQ(window.lblInfo[0]->text(), "만들어진 좌석  -  총 " + expected + "개");
    }
    EXPECT_EQ(grid.MaxRows(), 0);
}

// Both an HTTP 500 page and a dropped connection must produce one notice and leave the rows from
// the last good load.
TEST_F(TablesWindow, AReloadThatFailsKeepsTheRowsShownAndIsTold)
{
    frmB좌석설정& window = openTables();
    const SpreadGrid& grid = *window.SPR[0];
    const QStringList shown = ColumnTexts(grid, 3);
    ASSERT_FALSE(shown.isEmpty());
    for (const StandinReply& failure : {StandinReply::text("<html>500 Internal Server Error</html>", 500),
                                        StandinReply::drop()}) {
        SCOPED_TRACE(failure.body.toStdString());
        backend->script("/program/qrtableloading.php", failure);
        MessageBoxes().clear();
        window.m_FirstActivated = true;
        ActivateForm(window);
        EXPECT_EQ(MessageBoxes().texts(), QStringList{"좌석 목록을 불러오지 못했습니다!"});
        EXPECT_EQ(ColumnTexts(grid, 3), shown);
    }
}

// The name loses its trailing space and its & is sent as %26, so it cannot start a new form field.
// The description uses another escaping and comes back with a full-width ampersand. After the add,
// settings and the program-wide list are reloaded, the count rises to 12 and both input fields are
// emptied.
TEST_F(TablesWindow, AddSendsTheNameAndTheEscapedDescriptionThenReloadsAndClears)
{
    frmB좌석설정& window = openTables();
    newRequests();
    QTest::keyClicks(window.좌석이름1, "A&qrn=5 ");
    window.위치설명1->insertPlainText(" 창가 & 50%+1");
    QTest::mouseClick(window.CMD[0], Qt::LeftButton);

    EXPECT_EQ(onlyBody("/program/qrtableadd.php"),
              kAccount + "&tablename=A%26qrn=5&tableinfo= tia[창가 !123! 50ddee!!ccdd!!1]tia tib[]tib ");
    EXPECT_EQ(newRequests(), QStringList({"좌석_추가()", "Load_설정(1)", "Read_좌석()"}));
    ASSERT_EQ(gSeatCount, 12);
    EXPECT_EQ(gSeat.last().name, "A&qrn=5");
    EXPECT_EQ(gSeat.last().description, " tia[창가 ＆ 50%+1]tia tib[]tib ");
    const SpreadGrid& grid = *window.SPR[0];
    EXPECT_EQ(ColumnTexts(grid, 3).last(), "A&qrn=5");
    EXPECT_EQ(ColumnTexts(grid, 4).last(), "창가 ＆ 50%+1");
    EXPECT_EQ(window.lblInfo[0]->text(), "만들어진 좌석  -  총 12개");
    EXPECT_EQ(window.좌석이름1->text(), "");
    EXPECT_EQ(window.위치설명1->text(), "");
    EXPECT_TRUE(window.CMD[0]->isEnabled());
    EXPECT_TRUE(MessageBoxes().shown().isEmpty());
}

// A row click empties the add field and fills the edit fields, with the table number kept in the
// tag. The bill printer field stays hidden but is filled, and the edit sends it back inside tib
// unchanged.
TEST_F(TablesWindow, RowClickChoosesATableWhoseEditSendsItsBillPrinterBack)
{
    frmB좌석설정& window = openTables();
    SpreadGrid& grid = *window.SPR[0];
    QTest::keyClicks(window.좌석이름1, "typed");
    ClickCell(grid, 3, 2);
    EXPECT_EQ(window.좌석이름1->text(), "");
    EXPECT_EQ(window.좌석이름2->tag(), "102");
    EXPECT_EQ(window.좌석이름2->text(), "A2");
    EXPECT_EQ(window.위치설명2->text(), "창가");
    EXPECT_EQ(window.계산서프린터2->text(), "주방 프린터");
    EXPECT_TRUE(window.계산서프린터2->isHidden());

    newRequests();
    window.좌석이름2->setText("A2-1");
    window.위치설명2->setText(QString());
    window.위치설명2->insertPlainText("새 자리");
    QTest::mouseClick(window.CMD[1], Qt::LeftButton);
    ASSERT_EQ(MessageBoxes().shown().size(), 1);
    EXPECT_EQ(MessageBoxes().shown()[0].text, "좌석을 수정하시겠습니까?");
    EXPECT_EQ(MessageBoxes().shown()[0].style, MsgStyle::YesNo);
    EXPECT_EQ(onlyBody("/program/qrtablenameedit.php"),
              kAccount + "&qrn=102&qrtext=A2-1&tableinfo= tia[새 자리]tia tib[주방 프린터]tib ");
    EXPECT_EQ(newRequests(), QStringList({"좌석_수정()", "Load_설정(1)", "Read_좌석()"}));
    EXPECT_EQ(gSeat[1].name, "A2-1");
    EXPECT_EQ(gSeat[1].description, " tia[새 자리]tia tib[주방 프린터]tib ");
    EXPECT_EQ(ColumnTexts(grid, 4)[1], "새 자리");
    EXPECT_EQ(window.좌석이름2->tag(), "");
    EXPECT_EQ(window.좌석이름2->text(), "");
    EXPECT_EQ(window.계산서프린터2->text(), "");

    // Answered No: nothing is sent, the program-wide list is reloaded all the same.
    ClickCell(grid, 4, 1);
    // Answered No, no edit goes out, yet Read_좌석 still runs.
    MessageBoxes().answer(MsgResult::No);
    QTest::mouseClick(window.CMD[1], Qt::LeftButton);
    EXPECT_EQ(backend->requestsTo("/program/qrtablenameedit.php").size(), 1);
    EXPECT_EQ(newRequests(), QStringList({"Read_좌석()"}));
}

// Hiding sends qryn=N for the chosen table. The reloads then drop it from the grid and from gSeat,
// so 102 becomes the first seat and the count falls to 10.
TEST_F(TablesWindow, HideAsksThenTheTableLeavesBothLists)
{
    frmB좌석설정& window = openTables();
    ClickCell(*window.SPR[0], 3, 1);
    newRequests();
    QTest::mouseClick(window.CMD[2], Qt::LeftButton);
    ASSERT_EQ(MessageBoxes().shown().size(), 1);
    EXPECT_EQ(MessageBoxes().shown()[0].text, "좌석을 삭제하시겠습니까?");
    EXPECT_EQ(MessageBoxes().shown()[0].style, MsgStyle::YesNo);
    EXPECT_EQ(onlyBody("/program/qrtableYNedit.php"), kAccount + "&qrn=101&qryn=N");
    EXPECT_EQ(newRequests(), QStringList({"좌석_삭제()", "Load_설정(1)", "Read_좌석()"}));
    EXPECT_FALSE(ColumnTexts(*window.SPR[0], 1).contains("101"));
    EXPECT_EQ(window.lblInfo[0]->text(), "만들어진 좌석  -  총 10개");
    ASSERT_EQ(gSeatCount, 10);
    EXPECT_EQ(gSeat.first().number, "102");
    EXPECT_EQ(window.좌석이름2->tag(), "");
}

// Clicks on the header row and on column 0 choose no table, so the typed add name survives. With
// nothing chosen, edit and hide ask nothing and send nothing. Each press still runs Read_좌석, which
// refills the cleared gSeat to 11.
TEST_F(TablesWindow, HeaderClicksAndChangesWithoutAChosenTableDoNothingButReloadTheProgramList)
{
    frmB좌석설정& window = openTables();
    SpreadGrid& grid = *window.SPR[0];
    QTest::keyClicks(window.좌석이름1, "typed");
    ClickCell(grid, 3, 0);
    ClickCell(grid, 0, 2);
    EXPECT_EQ(window.좌석이름1->text(), "typed");
    EXPECT_EQ(window.좌석이름2->tag(), "");
    EXPECT_EQ(window.좌석이름2->text(), "");

    newRequests();
    gSeat.clear();
    gSeatCount = 0;
    window.좌석이름2->insert("새 이름");
    QTest::mouseClick(window.CMD[1], Qt::LeftButton);
    EXPECT_EQ(newRequests(), QStringList({"Read_좌석()"}));
    EXPECT_EQ(gSeatCount, 11);
    QTest::mouseClick(window.CMD[2], Qt::LeftButton);
    EXPECT_EQ(newRequests(), QStringList({"Read_좌석()"}));
    EXPECT_TRUE(MessageBoxes().shown().isEmpty());
    EXPECT_TRUE(backend->requestsTo("/program/qrtablenameedit.php").isEmpty());
    EXPECT_TRUE(backend->requestsTo("/program/qrtableYNedit.php").isEmpty());
}

// With one active table and two hidden, the order button refuses with a single OkOnly notice even
// when double-clicked. Its Read_좌석 leaves gSeatCount at 1, and the button is enabled again
// afterwards.
TEST_F(TablesWindow, OrderIsRefusedWithOneActiveTableBesideHiddenOnesAndADoubleClickActsOnce)
{
    setTables({{"1", "A", "Y"}, {"2", "B", "N"}, {"3", "C", "N"}});
    frmB좌석설정& window = openTables();
    newRequests();
    DoubleClick(window.CMD[3]);
    EXPECT_EQ(MessageBoxes().texts(), QStringList({"대상이 없습니다!"}));
    EXPECT_EQ(MessageBoxes().shown()[0].style, MsgStyle::OkOnly);
    EXPECT_EQ(orderWindow(), nullptr);
    EXPECT_EQ(newRequests(), QStringList({"Read_좌석()"}));
    EXPECT_EQ(gSeatCount, 1);
    EXPECT_TRUE(window.CMD[3]->isEnabled());
}

TEST_F(TablesWindow, APressDuringARunningActionDoesNothing)
{
    frmB좌석설정& window = openTables();
    QTest::keyClicks(window.좌석이름1, "A");
    backend->script("/program/qrtableadd.php", StandinReply::text("성공").after(300));
    bool disabledMeanwhile = false;
    // The hook runs while the add request is pending. There the button must already be disabled,
    // and a second click must not send a second add.
    backend->whenAsked("/program/qrtableadd.php", [&] {
        disabledMeanwhile = !window.CMD[0]->isEnabled();
        QTest::mouseClick(window.CMD[0], Qt::LeftButton);
    });
    QTest::mouseClick(window.CMD[0], Qt::LeftButton);
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_EQ(backend->requestsTo("/program/qrtableadd.php").size(), 1);
    EXPECT_TRUE(window.CMD[0]->isEnabled());
}

// A table whose switch did not come is left out alone: the other tables are listed, and each of
// them is added, renamed and hidden on its own.
TEST_F(TablesWindow, OneTableWithoutItsSwitchLocksNoOtherChange)
{
    // Record 202 has neither tableYN nor the other fields. It is left out without a notice, and
    // the two full records stay usable.
    backend->script("/program/qrtableloading.php",
                    StandinReply::text(Record("201", "", "T1", " tia[창가]tia tib[]tib ", "Y")
                                       + " nums[202]nums  tablenum[T2]tablenum "
                                       + Record("203", "", "T3", " tia[안쪽]tia tib[]tib ", "Y")));
    frmB좌석설정& window = openTables();
    SpreadGrid& grid = *window.SPR[0];
    EXPECT_EQ(ColumnTexts(grid, 3), (QStringList{"T1", "T3"}));
    EXPECT_EQ(window.lblInfo[0]->text(), "만들어진 좌석  -  총 2개");
    EXPECT_TRUE(MessageBoxes().texts().isEmpty());

    QTest::keyClicks(window.좌석이름1, "T9");
    QTest::mouseClick(window.CMD[0], Qt::LeftButton);
    // Row 2 is T3 because T2 was never listed; the hide then acts on row 1, table 201.
    ClickCell(grid, 3, 2);
    window.좌석이름2->setText("T3-1");
    QTest::mouseClick(window.CMD[1], Qt::LeftButton);
    ClickCell(grid, 3, 1);
    QTest::mouseClick(window.CMD[2], Qt::LeftButton);
    EXPECT_EQ(onlyBody("/program/qrtableadd.php"), kAccount + "&tablename=T9&tableinfo= tia[]tia tib[]tib ");
    EXPECT_EQ(onlyBody("/program/qrtablenameedit.php"), kAccount + "&qrn=203&qrtext=T3-1&tableinfo= tia[안쪽]tia tib[]tib ");
    EXPECT_EQ(onlyBody("/program/qrtableYNedit.php"), kAccount + "&qrn=201&qryn=N");
    EXPECT_EQ(MessageBoxes().texts(), (QStringList{"좌석을 수정하시겠습니까?", "좌석을 삭제하시겠습니까?"}));
}

// While the shop's switches have not loaded, whether its tables come from a link is unknown: no table
// is added, renamed or hidden, but the location of a listed table, which every shop may change,
// goes out.
TEST_F(TablesWindow, WhileTheSwitchesAreUnknownOnlyALocationGoesOut)
{
    // One retry, a minute away, keeps the switches unloaded for the whole test while memberstate
    // answers 500.
    SetStartupRetrySchedule({1, {60000}});
    backend->script("/bestAdmin/memberstate.php", StandinReply::text("<html>500 Internal Server Error</html>", 500));
    ASSERT_FALSE(LoadStartupData(StartupRead::Switches));
    frmB좌석설정& window = openTables();
    SpreadGrid& grid = *window.SPR[0];
    const QString refused = QStringLiteral("매장 설정(POS·QR 사용 여부)을 아직 불러오지 못해 좌석을 바꿀 수 없습니다.");

    QTest::keyClicks(window.좌석이름1, "B9");
    QTest::mouseClick(window.CMD[0], Qt::LeftButton);
    ClickCell(grid, 3, 2);
    window.좌석이름2->setText("A2-1");
    QTest::mouseClick(window.CMD[1], Qt::LeftButton);
    QTest::mouseClick(window.CMD[2], Qt::LeftButton);
    // Add, rename and hide are each refused with a notice that starts with the same text, and none
    // reaches its path.
    ASSERT_EQ(MessageBoxes().texts().size(), 3);
    for (const QString& text : MessageBoxes().texts())
        EXPECT_TRUE(text.startsWith(refused)) << text.toStdString();
    for (const char* path : {"/program/qrtableadd.php", "/program/qrtablenameedit.php", "/program/qrtableYNedit.php"})
        EXPECT_TRUE(backend->requestsTo(path).isEmpty()) << path;

    MessageBoxes().clear();
    // " A2 " trims to the name the table already has, so only the location changes, and that
    // change is let through.
    window.좌석이름2->setText(" A2 ");
    window.위치설명2->setText("새 자리");
    QTest::mouseClick(window.CMD[1], Qt::LeftButton);
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"좌석을 수정하시겠습니까?"});
    EXPECT_EQ(onlyBody("/program/qrtablenameedit.php"), kAccount + "&qrn=102&qrtext=A2&tableinfo= tia[새 자리]tia tib[주방 프린터]tib ");
}
