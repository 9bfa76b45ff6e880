/*
 * Tests the booking board's command buttons through BoardTest. Each test opens the board against
 * the Standin backend, then presses CMD buttons by index or calls their handlers directly. It
 * checks the board's widgets and dates, the body of the list request sent to zzimorderload.php,
 * the config file and the log. Presses that ask for a new list wait for it in the background
 * before checking, so the assertions see the finished state.
 */
#include "board/board_fixture.h"

#include "board/board_globals.h"
#include "board/fake_windows.h"
#include "platform/window_effects.h"
#include "support/qt_printers.h"

#include <QTest>

namespace {

class BoardCommands : public BoardTest
{
protected:
    frmB예약관리& board() { return Form<frmB예약관리>(); }
    void press(int index) { QTest::mouseClick(board().CMD[index], Qt::LeftButton); }
    // This takes the latest request to the list path; last() needs at least one such request,
    // which open() already causes.
    QString lastListBody() { return QString::fromUtf8(backend->requestsTo("/vbPHP/zzimorderload.php").last().body); }
    // A press whose list comes in the background, and the wait until it has come: the status line,
    // emptied when the list is asked, says so.
    void pressAndAwaitTheList(int index)
    {
        press(index);
        awaitTheBoardsList();
    }
    // A double click as the mouse makes it: a click, then the second press as a double click.
    static void doubleClick(QWidget* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseDClick(button, Qt::LeftButton);
    }
    void showDay(const QString& day)
    {
        // The calendar's tag and the date label together are the day that the day and month
        // buttons step from.
        board().sprCAL->SetTag(day);
        board().날짜라벨_표시(day);
    }
};

TEST_F(BoardCommands, GuardLinesAndADisabledButton)
{
    open();
    press(15);
    const QStringList lines = log().filter("CMD_Click");
    // Only the last two CMD_Click lines are compared, since open() can log earlier ones.
    EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({"CMD_Click Start CMD(15).Enabled := True", "CMD_Click NextStep"}));
    EXPECT_TRUE(board().CMD[15]->isEnabled());
    board().CMD[4]->setEnabled(false);
    // A direct call reaches the handler though the button is disabled; the log records the state
    // as False and the button stays disabled.
    board().CMD_Click(4);
    EXPECT_EQ(log().filter("CMD_Click").last(), "CMD_Click Start CMD(4).Enabled := False");
    EXPECT_FALSE(board().CMD[4]->isEnabled());
}

TEST_F(BoardCommands, DaysAndMonths)
{
    open();
    const struct {
        QString from;
        int button;
        QDate to;
    } steps[] = {{"2024-01-31", 7, QDate(2024, 2, 29)}, {"2024-03-31", 6, QDate(2024, 2, 29)},
                 {"2024-02-29", 14, QDate(2024, 2, 28)}, {"2024-02-29", 16, QDate(2024, 3, 1)},
                 {"2024-02-29", 15, QDate(2024, 5, 7)}};
    for (const auto& s : steps) {
        showDay(s.from);
        pressAndAwaitTheList(s.button);
        const QString day = s.to.toString("yyyy-MM-dd");
        EXPECT_EQ(board().currDate, s.to) << s.button;
        EXPECT_EQ(board().sprCAL->Tag(), day);
        EXPECT_EQ(board().sspDay->tag(), day);
        EXPECT_EQ(board().sspMonth->text(), QString("%1년 %2월").arg(s.to.year()).arg(s.to.month()));
        // A single day is asked as both day and day2.
        EXPECT_TRUE(lastListBody().endsWith("&day=" + day + "&day2=" + day + "&noshowt=N&select=all")) << s.button;
        // The timetable shows the new day, month steps included.
        EXPECT_EQ(board().sprGraph[0]->GetText(2, -1000), s.to.toString("dd") + "일 오전 - AM");
    }
}

TEST_F(BoardCommands, WholeMonthInTheListView)
{
    open();
    showDay("2024-06-12");
    pressAndAwaitTheList(8);
    // Button 8 asks for the whole month of the shown day and hides the timetable layer, while the
    // shown day stays the same; button 9 shows the layer again.
    EXPECT_TRUE(lastListBody().endsWith("&day=2024-06-01&day2=2024-06-30&noshowt=N&select=all"));
    EXPECT_FALSE(board().picLayer[0]->isVisible());
    EXPECT_EQ(board().sspDay->tag(), "2024-06-12");
    press(9);
    EXPECT_TRUE(board().picLayer[0]->isVisible());
}

TEST_F(BoardCommands, ListRowsWrapUpAndDown)
{
    // Seven rows, numbered 1 to 7 and timed 11:00 to 17:00.
    QString answer = "allcount[7]allcount ";
    for (int i = 1; i <= 7; ++i)
        answer += QString("<menubrrs> num[%1]num  regdatess[2024-05-07]regdatess  regdatess3[1%1:00]regdatess3 "
                          " requestname[손님%1]requestname  YN[Y]YN  table[A%1;2]table  personcount[]personcount ").arg(i);
    backend->script("/vbPHP/zzimorderload.php", StandinReply::text(answer));
    open();
    SpreadGrid& list = *board().SPR[0];
    ASSERT_EQ(list.MaxRows(), 7);
    press(4);
    // Button 4 moves up and wraps from the first row to row 7; button 5 moves down and wraps from
    // 7 back to 1.
    EXPECT_EQ(list.ActiveRow(), 7);
    press(5);
    EXPECT_EQ(list.ActiveRow(), 1);
    press(5);
    EXPECT_EQ(list.ActiveRow(), 2);
    EXPECT_EQ(list.ActiveCol(), 3);
    // A double click steps twice on the arrows and the months, once elsewhere.
    doubleClick(board().CMD[5]);
    // The double click on 5 steps twice, from row 2 to row 4.
    EXPECT_EQ(list.ActiveRow(), 4);
    showDay("2024-05-07");
    doubleClick(board().CMD[16]);
    // The day button steps once (05-07 to 05-08); the month button steps twice (05-08 to 07-08).
    EXPECT_EQ(board().currDate, QDate(2024, 5, 8));
    doubleClick(board().CMD[7]);
    EXPECT_EQ(board().currDate, QDate(2024, 7, 8));
}

TEST_F(BoardCommands, ScaleButtonsAndTheTimetableWidth)
{
    open();
    press(11);
    EXPECT_EQ(gSchScaleKind, 0);
    // The scale choice is written to Frshop.cfg as well as to the global.
    EXPECT_TRUE(program.read("Frshop.cfg").contains("SchScaleKind=0"));
    press(10);
    EXPECT_EQ(gSchScaleKind, 1);

    press(18);
    // Button 18 toggles a wide timetable, with the layer at 1012 and the grid at 1010; pressed
    // again, the layer goes back to 665. After a third press, a resize lays the layer out at 665
    // again while the caption still reads "◀".
    EXPECT_EQ(board().CMD[18]->caption(), "◀");
    EXPECT_EQ(board().picLayer[0]->width(), 1012);
    EXPECT_EQ(board().sprGraph[0]->width(), 1010);
    press(18);
    EXPECT_EQ(board().CMD[18]->caption(), "▶");
    EXPECT_EQ(board().picLayer[0]->width(), 665);
    press(18);
    board().resize(1022, 700);
    EXPECT_EQ(board().picLayer[0]->width(), 665);
    EXPECT_EQ(board().CMD[18]->caption(), "◀");
}

TEST_F(BoardCommands, PressedLook)
{
    open();
    board().CMD_MouseDown(19);
    // Pressing swaps the face and text colours and releasing swaps them back; a disabled button
    // shows the face colour (0, 141, 238) when pressed.
    EXPECT_EQ(board().CMD[19]->faceColor(), QColor(Qt::white));
    EXPECT_EQ(board().CMD[19]->textColor(), QColor(79, 129, 189));
    board().CMD_MouseUp(19);
    EXPECT_EQ(board().CMD[19]->faceColor(), QColor(79, 129, 189));
    EXPECT_EQ(board().CMD[19]->textColor(), QColor(Qt::white));
    board().CMD[2]->setEnabled(false);
    board().CMD_MouseDown(2);
    EXPECT_EQ(board().CMD[2]->faceColor(), QColor(0, 141, 238));
}

TEST_F(BoardCommands, CallHistoryOverTheHalfTransparentMainWindow)
{
    auto* main = new QWidget;
    RegisterForm("frmMainMDI", main);
    open();
    {
        // FakeCallHistory records the main window's alpha while the history is open: 128 then,
        // back to 255 afterwards. With the fake gone, button 13 still leaves the alpha at 255 and
        // stays enabled.
        FakeCallHistory history;
        press(13);
        EXPECT_EQ(history.alphaWhileOpen, QList<int>{128});
        EXPECT_EQ(WindowAlpha(*main), 255);
    }
    press(13);
    EXPECT_EQ(WindowAlpha(*main), 255);
    EXPECT_TRUE(board().CMD[13]->isEnabled());
}

TEST_F(BoardCommands, ListPanelHeaders)
{
    open();
    showDay("2024-05-01");
    QTest::mouseClick(board().lblCMD[0], Qt::LeftButton);
    EXPECT_TRUE(board().picFrame[1]->isVisible());
    EXPECT_FALSE(board().picFrame[0]->isVisible());
    // Header 0 shows frame 1; header 2 shows frame 0 and empties the second list, here from 3 rows
    // to 0.
    board().SPR[1]->SetMaxRows(3);
    board().lblCMD_Click(2);
    EXPECT_TRUE(board().picFrame[0]->isVisible());
    EXPECT_FALSE(board().picFrame[1]->isVisible());
    EXPECT_FALSE(board().picFrame[2]->isVisible());
    EXPECT_EQ(board().SPR[1]->MaxRows(), 0);
}

} // namespace
