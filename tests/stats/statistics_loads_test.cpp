/*
 * Exercises the statistics window's loads against a cache of visits and the backend's member list:
 * the full load joining both, the period search, the members-only load, the figures and how they
 * are grouped and fitted, broken member answers, the window's layout, reopening from the main
 * window, template reloads and credit figures. The fixture fixes the clock at 2024-03-10 09:00
 * through SetClock, sets the base count to 3, copies an empty booking cache and scripts the member
 * answer. Tests that need visits write them with cache() before opening. Two tests set
 * gStartLoaded to open the window from the main window, so the destructor resets it.
 */
#include "window_support/window_fixture.h"

#include "core/login_values.h"
#include "platform/message_box.h"
#include "server/server_globals.h"
#include "server/startup_reads.h"
#include "shell/main_window.h"
#include "shell/shell_globals.h"
#include "stats/statistics_test_data.h"
#include "stats/statistics_window.h"
#include "support/qt_printers.h"
#include "support/seams.h"
#include "support/template_databases.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>

namespace {

// The member search path; its request bodies are counted to show which loads ask for members.
const QString kMembers = QStringLiteral("/program/SearchMember1.php");

// 010-3333-4444 came on 03-01 as "옛이름" and on 03-06 as "새이름"; 010-1111-2222, without a name,
// came first on 03-10 (today); 010-9999-8888 once on 03-04, the day before a 03-05 to 03-10 period.
const QList<CachedVisit> kVisits{{"01033334444", "2024-03-01", "옛이름", "2024-03-01", 2},
                                 {"01099998888", "2024-03-04", "박하루", "2024-03-04", 1},
                                 {"01033334444", "2024-03-06", "새이름", "2024-03-01", 2},
                                 {"01011112222", "2024-03-10", "", "2024-03-10", 1}};

// A header before the first record, then one member whose phone is in the cache and one without.
const QString kMemberAnswer = QStringLiteral(
    " totalcount[2]totalcount name[머리]name "
    "<menubrrs> num[7]num name[회원갑]name name2[]name2 phone[010-3333-4444]phone birthday[0505]birthday sex[M]sex memo[갑]memo "
    "<menubrrs> num[8]num name[준회원]name name2[]name2 phone[01066667777]phone birthday[]birthday sex[]sex memo[을]memo ");

class StatisticsLoads : public WindowTest
{
protected:
    StatisticsLoads()
    {
        // clock is a member and is built before this body runs, so its address is valid here.
        SetClock(&*clock);
        gUnregCallerCnt = 3;
        EXPECT_TRUE(CopyTemplate(program, "VmrBooking.0.mdb", "VmrBooking.mdb"));
        backend->script(kMembers, StandinReply::text(kMemberAnswer));
    }

    // Resets the start flag that the main-window tests set, so no later test inherits it.
    ~StatisticsLoads() override { gStartLoaded = false; }

    // Writes the given visits into the copied cache file; it must run before the load that reads
    // them.
    void cache(const QList<CachedVisit>& visits) { CacheVisits(program.file("VmrBooking.mdb"), visits); }

    frmz통계B& open()
    {
        frmz통계B::m_Kind = "예약";
        return openModeless<frmz통계B>();
    }

    static OleColor colour(SpreadGrid& grid, int col, int row)
    {
        // ForeColor reads the current cell, so the column and row are picked first.
        grid.SetCol(col);
        grid.SetRow(row);
        return grid.ForeColor();
    }

    ScopedFakeClock clock{QDateTime(QDate(2024, 3, 10), QTime(9, 0))};
};

TEST_F(StatisticsLoads, EachRowTakesTheFirstCountedReservationOfItsPhone)
{
    cache(kVisits);
    frmz통계B& window = open();
    SpreadGrid& grid = *window.SPR[0];
    QTest::mouseClick(window.CMD[4], Qt::LeftButton);
    // Cached phones come first in phone order, then the member whose phone is not cached;
    // 010-3333-4444 is both cached and a member and appears once.
    EXPECT_EQ(GridColumn(grid, 5), QStringList({"010-1111-2222", "010-3333-4444", "010-9999-8888", "010-6666-7777"}));
    // A blank cached name shows "-", and 010-3333-4444 takes 옛이름 from its first visit of 03-01,
    // not the later 새이름 or the member's name.
    EXPECT_EQ(GridColumn(grid, 3), QStringList({"-", "옛이름", "박하루", "준회원"}));
    // Cached rows show "c" and the last four digits; the member-only row shows its member number.
    EXPECT_EQ(GridColumn(grid, 1), QStringList({"c2222", "c4444", "c8888", "8"}));
    EXPECT_EQ(GridColumn(grid, 4), QStringList({"단골", "단골", "단골", ""}));
    EXPECT_EQ(GridColumn(grid, 9), QStringList({"", "", "", ""}));
    EXPECT_EQ(GridColumn(grid, 10), QStringList({"1", "2", "1", ""}));
    EXPECT_EQ(GridColumn(grid, 12), QStringList({"예약메모", "예약메모", "예약메모", "을"}));
    // With a base of 3, the four cached visits give 4/3 = 133.3% and the three cached phones 3/3 =
    // 100%.
    EXPECT_EQ(FigureTexts(window), QStringList({"1명", "1명", "4 명", "4회 (133.3%)", "3명 (100%)", "0명 (0%)"}));
    for (int col = 1; col <= 12; ++col)
        EXPECT_EQ(GridColumn(*window.SPR[1], col), GridColumn(grid, col)) << col;
    const QString body = "ID=" + backend.shopId() + "&PassWord=" + backend.shopPassword() + "&textz=";
    // The member request goes out with an empty search text, and the raw answer is logged whole.
    EXPECT_TRUE(httpLog().contains("Load_회원검색() ... " + gServerURL + kMembers + "?" + body));
    EXPECT_TRUE(httpLog().contains("Load_회원검색() ... ResponseStr:\r\n" + kMemberAnswer));

    // The period counts from its first day to its last, both included, and takes the name of the
    // first reservation inside it; the first visit before it makes a returning customer.
    window.기간[0]->setDate(QDate(2024, 3, 5));
    window.기간[1]->setDate(QDate(2024, 3, 10));
    QTest::mouseClick(window.CMD[3], Qt::LeftButton);
    // 010-9999-8888 came only on 03-04, a day before the period, so it drops out.
    EXPECT_EQ(GridColumn(grid, 5), QStringList({"010-1111-2222", "010-3333-4444"}));
    EXPECT_EQ(GridColumn(grid, 3), QStringList({"-", "새이름"}));
    EXPECT_EQ(GridColumn(grid, 9), QStringList({"", "O"}));
    EXPECT_EQ(GridColumn(grid, 10), QStringList({"1", "1"}));
    // Column 10 counts visits inside the period and column 11 in all: 1 and 2 for 010-3333-4444,
    // whose row is painted purple because the two differ.
    EXPECT_EQ(GridColumn(grid, 11), QStringList({"1", "2"}));
    for (int col : {10, 11}) {
        EXPECT_EQ(colour(grid, col, 1), VbRGB(0, 0, 0)) << col;
        EXPECT_EQ(colour(grid, col, 2), VbRGB(192, 0, 192)) << col;
    }
    // Over the base of 3: 2 visits give 66.7%, and the one new and the one returning customer give
    // 33.3% each; the second figure shows the base itself.
    EXPECT_EQ(FigureTexts(window), QStringList({"0 명", "3 명", "2 명", "2회 (66.7%)", "1명 (33.3%)", "1명 (33.3%)"}));
    EXPECT_EQ(window.lblInfo->text(), "검색된 회원 (확정, 완료 중): 2명");
    // The period search leaves the full copy of four rows and sends no second member request.
    EXPECT_EQ(window.SPR[1]->MaxRows(), 4);
    EXPECT_EQ(bodiesTo(kMembers).size(), 1);
}

TEST_F(StatisticsLoads, FiguresAreGroupedAndFitTheirBoxes)
{
    QList<CachedVisit> visits;
    for (int i = 0; i < 450; ++i)
        visits.append({"0101234567" + QString::number(i % 3), "2024-03-08", "손님", "2024-03-08", 150});
    cache(visits);
    frmz통계B& window = open();
    // A large shop: more than ten thousand members without reservations.
    QString manyMembers;
    for (int i = 0; i < 12345; ++i)
        manyMembers += QStringLiteral("<menubrrs> num[%1]num name[회원]name name2[]name2 phone[0105%2]phone "
                                      "birthday[]birthday sex[]sex memo[]memo ")
                           .arg(i)
                           .arg(i, 7, 10, QLatin1Char('0'));
    // Per case, the base, the button, the member answer and the six expected figures.
    const struct {
        int base;
        int button;
        QString members;
        QStringList figures;
    } cases[] = {{120, 4, kMemberAnswer, {"1명", "1명", "5 명", "450회 (375%)", "3명 (2.5%)", "0명 (0%)"}},
                 {1500, 3, kMemberAnswer, {"0 명", "1,500 명", "3 명", "450회 (30%)", "3명 (0.2%)", "0명 (0%)"}},
                 {0, 3, kMemberAnswer, {"0 명", "0 명", "3 명", "450회 ( 0% )", "3명 ( 0% )", "0명 ( 0% )"}},
                 {15000, 4, manyMembers, {"12,345명", "0명", "12,348 명", "450회 (3%)", "3명 (0%)", "0명 (0%)"}}};
    for (const auto& c : cases) {
        // The base is read at each click, so changing it between cases changes the percentages.
        gUnregCallerCnt = c.base;
        backend->script(kMembers, StandinReply::text(c.members));
        QTest::mouseClick(window.CMD[c.button], Qt::LeftButton);
        EXPECT_EQ(FigureTexts(window), c.figures) << c.base;
        for (QLabel* figure : window.lblNO)
            for (QLabel* text : figure->parentWidget()->findChildren<QLabel*>()) {
                // Each label beside a figure must be wide enough for its text, and a wrapping
                // label tall enough at its width, even with grouped thousands.
                EXPECT_LE(text->minimumSizeHint().width(), text->width()) << text->text().toStdString();
                if (text->wordWrap()) {
                    EXPECT_LE(text->heightForWidth(text->width()), text->height()) << text->text().toStdString();
                }
            }
    }
}

TEST_F(StatisticsLoads, MembersOnlyLeavesTheVisitFiguresAndTheFullCopy)
{
    cache(kVisits);
    frmz통계B& window = open();
    QTest::mouseClick(window.CMD[4], Qt::LeftButton);
    const QStringList before = FigureTexts(window);
    // The members-only load lists just the two members, with the member list's own names, sex and
    // blank visit columns.
    QTest::mouseClick(window.CMD[5], Qt::LeftButton);
    SpreadGrid& grid = *window.SPR[0];
    EXPECT_EQ(GridColumn(grid, 5), QStringList({"010-3333-4444", "010-6666-7777"}));
    EXPECT_EQ(GridColumn(grid, 3), QStringList({"회원갑", "준회원"}));
    EXPECT_EQ(GridColumn(grid, 6), QStringList({"M", ""}));
    EXPECT_EQ(GridColumn(grid, 4), QStringList({"", ""}));
    EXPECT_EQ(GridColumn(grid, 7), QStringList({"", ""}));
    // Only the first two figures are worked out again; the visit figures stay those of the full
    // load.
    EXPECT_EQ(FigureTexts(window), QStringList({"1명", "1명"}) + before.mid(2));
    // The full copy keeps the four rows of the full load.
    EXPECT_EQ(window.SPR[1]->MaxRows(), 4);
    // The members-only load sends the same request body as the full load.
    EXPECT_EQ(bodiesTo(kMembers).value(1), bodiesTo(kMembers).value(0));
}

// A member list broken in transfer, with a member without a number or with a last member cut
// short, or ending in a piece of a marker, leaves neither a list nor figures that look complete; one
// with odd bytes or texts, in the numbers too, a word after its fields, or without a head is still a
// list, and an answer of white space alone lists no member.
TEST_F(StatisticsLoads, ABrokenMemberListShowsTheFailureAndNoFigures)
{
    cache(kVisits);
    frmz통계B& window = open();
    QByteArray notUtf8 = kMemberAnswer.toUtf8();
    notUtf8.replace("회원갑", "\xc8\xb8\xbf\xf8");   // the name in the Korean ANSI code page
    notUtf8.replace("num[8]", "num[\x9c" "8]");
    // Per case, the scripted member answer and whether the window must treat it as broken.
    const struct {
        StandinReply reply;
        bool broken;
    } cases[] = {{StandinReply::drop(), true},
                 {StandinReply::cutOff(kMemberAnswer), true},
                 {StandinReply::text(kMemberAnswer.chopped(6)), true},
                 {StandinReply::text("<html>Internal Server Error</html>", 500), true},
                 {StandinReply::text(kMemberAnswer, 500), true},
                 {StandinReply::text(kMemberAnswer + " <menu"), true},
                 {StandinReply::text(kMemberAnswer.left(kMemberAnswer.lastIndexOf(" birthday[") + 4)), true},
                 {StandinReply::bytes(notUtf8), false},
                 // A word after the last field is no piece of a marker: the list stands.
                 {StandinReply::text(kMemberAnswer + " 오류"), false},
                 {StandinReply::text(kMemberAnswer.mid(kMemberAnswer.indexOf("<menubrrs>"))), false},
                 {StandinReply::text(QString(kMemberAnswer).replace("num[7]", "num[M-7]")), false},
                 {StandinReply::text(QString(kMemberAnswer).replace("totalcount[2]", "totalcount[5]")), false},
                 // The last member ends whole without its birthday, sex and memo.
                 {StandinReply::text(kMemberAnswer.left(kMemberAnswer.lastIndexOf(" birthday["))), false}};
    for (const auto& c : cases) {
        for (int button : {4, 5}) {
            // The first 40 characters of the body and the button name the failing case in test
            // output.
            const std::string label = c.reply.body.left(40).toStdString() + " " + std::to_string(button);
            // Each round starts from a good full load, so a broken answer must clear rows and
            // figures that were there.
            QTest::mouseClick(window.CMD[4], Qt::LeftButton);
            backend->script(kMembers, c.reply);
            MessageBoxes().clear();
            const QStringList before = FigureTexts(window);
            QTest::mouseClick(window.CMD[button], Qt::LeftButton);
            // The good answer is scripted again right away, so the next round's first load gets
            // it.
            backend->script(kMembers, StandinReply::text(kMemberAnswer));
            if (!c.broken) {
                EXPECT_TRUE(MessageBoxes().texts().isEmpty()) << label;
                // Once the list stands, the full load shows three cached phones plus the
                // member-only row, four rows in all, and the members-only load shows the two
                // members.
                EXPECT_EQ(window.SPR[0]->MaxRows(), button == 4 ? 4 : 2) << label;
                EXPECT_EQ(FigureTexts(window).mid(0, 2), QStringList({"1명", "1명"})) << label;
                continue;
            }
            EXPECT_EQ(MessageBoxes().texts(), QStringList({"실패! 다시 시도해주세요."})) << label;
            EXPECT_EQ(window.SPR[0]->MaxRows(), 0) << label;
            EXPECT_EQ(window.lblInfo->text(), "") << label;
            // A broken full load blanks all six figures; a broken members-only load blanks its two
            // and leaves the four visit figures as they were.
            const QStringList left = button == 4 ? QStringList({"", "", "", ""}) : before.mid(2);
            EXPECT_EQ(FigureTexts(window), QStringList({"", ""}) + left) << label;
        }
    }
    for (const QString& blank : {QString(""), QString(" \r\n"), QString("\t\u00A0\uFEFF\r\n")}) {
        for (int button : {4, 5}) {
            backend->script(kMembers, StandinReply::text(blank));
            MessageBoxes().clear();
            QTest::mouseClick(window.CMD[button], Qt::LeftButton);
            EXPECT_TRUE(MessageBoxes().texts().isEmpty()) << button;
            // An answer of white space only means no member: the full load lists the three cached
            // phones, and the members-only load lists nothing, without a message.
            EXPECT_EQ(window.SPR[0]->MaxRows(), button == 4 ? 3 : 0) << button;
            EXPECT_EQ(FigureTexts(window).mid(0, 2), QStringList({"0명", "0명"})) << button;
        }
    }
}

TEST_F(StatisticsLoads, AMissingCacheListsNothingAndAsksNoMembers)
{
    // Removed before opening, so the window opens without the cache.
    QFile::remove(program.file("VmrBooking.mdb"));
    frmz통계B& window = open();
    MessageBoxes().clear();
    QTest::mouseClick(window.CMD[4], Qt::LeftButton);
    EXPECT_EQ(MessageBoxes().texts().size(), 1);
    // The logged error names the full path of the cache file.
    EXPECT_EQ(mainLog().filter("E)frmz통계B->Load_전체예약n회원 DB OPEN Error: '" + program.file("VmrBooking.mdb") + "'").size(), 1);
    EXPECT_EQ(window.SPR[0]->MaxRows(), 0);
    // Every figure reads zero, and the member list is never requested.
    EXPECT_EQ(FigureTexts(window), QStringList({"0명", "0명", "0 명", "0회 (0%)", "0명 (0%)", "0명 (0%)"}));
    EXPECT_EQ(window.lblInfo->text(), "검색된 회원 (확정, 완료 중): 0명");
    EXPECT_TRUE(bodiesTo(kMembers).isEmpty());
}

TEST_F(StatisticsLoads, ControlsSitAtTheirPlacesAndEachPageShowsItsSwitch)
{
    frmz통계B& window = open();
    const struct {
        QWidget* control;
        QRect place;
    } cases[] = {{window.CMD[3], {660, 10, 80, 39}},    {window.CMD[4], {855, 10, 75, 39}},
                 {window.SPR[0], {15, 130, 459, 470}},  {window.SPR[1], {95, 665, 459, 515}},
                 {window.Chk전체선택, {52, 133, 18, 18}}, {window.lblInfo, {14, 100, 461, 30}},
                 {window.picFrame[0], {477, 100, 536, 546}}, {window.picFrame[1], {477, 100, 536, 546}},
                 {window.lblCMD[0], {301, 7, 202, 42}}, {window.CMD[5], {10, 607, 75, 39}},
                 {window.lblTitle, {95, 608, 235, 36}}, {window.lblTerminate, {957, 5, 60, 45}}};
    for (const auto& c : cases)
        EXPECT_EQ(c.control->geometry(), c.place) << c.control->objectName().toStdString();
    EXPECT_EQ(window.lblTitle->text(), "예약 통계");

    // The close label, the members-only button and the title are in view, each on top at its middle.
    EXPECT_EQ(window.size(), QSize(1022, 654));
    for (QWidget* shown : {static_cast<QWidget*>(window.lblTerminate), static_cast<QWidget*>(window.CMD[5]),
                           static_cast<QWidget*>(window.lblTitle)}) {
        EXPECT_TRUE(window.rect().contains(shown->geometry())) << shown->geometry();
        // childAt at the centre must hit the widget or a child of it, so nothing else covers it
        // there.
        QWidget* hit = window.childAt(shown->geometry().center());
        EXPECT_TRUE(hit == shown || shown->isAncestorOf(hit)) << shown->geometry();
    }

    // The lit part of the switch: 카카오톡 on the KakaoTalk page, 문자 on the SMS page.
    const QColor lit(0, 141, 238);
    // Page 0 is shown so that its picture can be grabbed; page 1 is the one shown at opening.
    window.picFrame[0]->show();
    // The same place of the switch is lit on page 1 and unlit on page 0, and page 0 lights the
    // other end.
    EXPECT_EQ(window.picFrame[1]->grab().toImage().pixelColor(310, 12), lit);
    EXPECT_EQ(window.picFrame[0]->grab().toImage().pixelColor(494, 12), lit);
    EXPECT_NE(window.picFrame[0]->grab().toImage().pixelColor(310, 12), lit);

    // Both pages leave their bottom-left corner to the link image box.
    for (int i = 0; i < 2; ++i) {
        QWidget* page = window.picFrame[i];
        page->show();
        window.picFrame[1 - i]->hide();
        const auto onPage = [&window, page](int x, int y) {
            // The pages sit at (477, 100) in the window, so points are given relative to the page.
            QWidget* hit = window.childAt(477 + x, 100 + y);
            return hit == page || page->isAncestorOf(hit);
        };
        // The box takes x 0 to 254 and y 456 to 545 of each page: one step right of it or above it
        // is on the page again.
        EXPECT_FALSE(onPage(254, 456)) << i;
        EXPECT_FALSE(onPage(0, 545)) << i;
        EXPECT_TRUE(onPage(255, 456)) << i;
        EXPECT_TRUE(onPage(254, 455)) << i;
    }

    // The grid's outline, one pixel around it.
    const QImage shown = window.grab().toImage();
    // One pixel just inside the grid's left and top edges differs from a pixel three outside.
    EXPECT_NE(shown.pixelColor(14, 300), shown.pixelColor(11, 300));
    EXPECT_NE(shown.pixelColor(200, 129), shown.pixelColor(200, 126));
}

TEST_F(StatisticsLoads, ASecondPressOnlyActivatesTheOpenWindow)
{
    // Lets the window be opened from the main window's top button.
    gStartLoaded = true;
    frmMainMDI& shell = main();
    // Only requests made from here on are checked.
    backend->clearRequests();
    QTest::mouseClick(shell.TopCMD[4], Qt::LeftButton);
    auto* window = static_cast<frmz통계B*>(FindForm("frmz통계B"));
    ASSERT_NE(window, nullptr);
    // Focus is moved away so that the second press can be seen to set it back.
    window->CMD[4]->setFocus();
    QTest::mouseClick(shell.TopCMD[4], Qt::LeftButton);
    QStringList paths;
    for (const StandinRequest& request : backend->requests())
        paths.append(request.path);
    // The picture only because this program folder has no copy of it yet.
    EXPECT_EQ(paths, QStringList({"/qrmainimg/" + gShopNo + "__a-1.png", "/program/shopkakaotemplateLoad.php",
                                  "/program/alramsavingLoading.php"}));
    // The second press loads nothing: the window is loaded once and activated twice, and focus
    // goes back to the first period box.
    EXPECT_EQ(mainLog().filter("[frmz통계B→Form_Load] Enter").size(), 1);
    EXPECT_EQ(mainLog().filter("[frmz통계B→Form_Activate] Enter").size(), 2);
    EXPECT_EQ(QApplication::focusWidget(), window->기간[0]);
    EXPECT_EQ(window->lblTitle->text(), "예약 통계");
}

// The window stays loaded between openings: a template that failed to load is refused at the save
// until an opening from the main window loads it; one that loaded is not asked for again.
TEST_F(StatisticsLoads, ATemplateThatFailedToLoadIsAskedForAgainAtTheNextOpening)
{
    const QString load = QStringLiteral("/program/shopkakaotemplateLoad.php");
    const QString save = QStringLiteral("/program/shopkakaotemplateEdit.php");
    gStartLoaded = true;
    frmMainMDI& shell = main();
    // The template load fails at the first opening.
    backend->script(load, StandinReply::drop());
    QTest::mouseClick(shell.TopCMD[4], Qt::LeftButton);
    auto* window = static_cast<frmz통계B*>(FindForm("frmz통계B"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(bodiesTo(load).size(), 1);
    window->txt톡[0]->setText("새 머리말");
    // The save is refused with a message and sends nothing, since the template did not load.
    QTest::mouseClick(window->CMD[12], Qt::LeftButton);
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"머리말/꼬리말을 불러오지 못해 저장할 수 없습니다!"});
    EXPECT_TRUE(bodiesTo(save).isEmpty());

    // Opened again while the backend still fails, then once it answers.
    QTest::mouseClick(shell.TopCMD[4], Qt::LeftButton);
    // Each opening asks for the template again while it has not loaded; a failed answer keeps what
    // was typed.
    EXPECT_EQ(bodiesTo(load).size(), 2);
    EXPECT_EQ(window->txt톡[0]->text(), "새 머리말");
    backend->script(load, StandinReply::text(" toptext[머리]toptext bottomtext[11시~22시]bottomtext "));
    QTest::mouseClick(shell.TopCMD[4], Qt::LeftButton);
    EXPECT_EQ(bodiesTo(load).size(), 3);
    // Once the backend answers, the boxes and the composed message take the loaded template, and
    // the window stays the same object.
    EXPECT_EQ(window->txt톡[0]->text(), "머리");
    EXPECT_TRUE(window->txt보낼톡->text().contains("▶ 매장시간안내\r\n11시~22시\r\n"));
    EXPECT_EQ(FindForm("frmz통계B"), window);

    MessageBoxes().clear();
    window->txt톡[1]->setText("10시~23시");
    QTest::mouseClick(window->CMD[12], Qt::LeftButton);
    EXPECT_EQ(MessageBoxes().texts(), QStringList{});
    ASSERT_EQ(bodiesTo(save).size(), 1);
    // The save now goes out, with the loaded header and the typed hours at the end of its body.
    EXPECT_TRUE(bodiesTo(save)[0].endsWith("&toptext=머리&bottomtext=10시~23시"));
    const qsizetype loads = bodiesTo(load).size();
    QTest::mouseClick(shell.TopCMD[4], Qt::LeftButton);
    EXPECT_EQ(bodiesTo(load).size(), loads) << "a template that loaded is not asked for at an opening";
}

TEST_F(StatisticsLoads, TheCloseLabelUnloadsAndTheNextOpeningStartsAfresh)
{
    cache(kVisits);
    QPointer<frmz통계B> window = &open();
    QTest::mouseClick(window->CMD[4], Qt::LeftButton);
    ASSERT_EQ(window->SPR[0]->MaxRows(), 4);
    window->txt검색내검색->setText("새이름");

    QTest::mouseClick(window->lblTerminate, Qt::LeftButton);
    // The unload only deletes the window later, so deferred deletes are run before checking that
    // it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(FindForm("frmz통계B"), nullptr);

    frmz통계B& again = open();
    // A new opening builds a new window: no rows and an empty search box.
    EXPECT_EQ(again.SPR[0]->MaxRows(), 0);
    EXPECT_TRUE(again.txt검색내검색->text().isEmpty());
}

TEST_F(StatisticsLoads, CreditFiguresOfTheWindowAndTheMainWindow)
{
    // Per case, the credit answer, the window's two credit texts, the main window's three labels
    // and their colour.
    const struct {
        StandinReply reply;
        QString sms;
        QString talk;
        QStringList main;
        QColor colour;
    } cases[] = {{StandinReply::text(" smsPoint[11249]smsPoint "), "562/249", "749", {"749", "562", "249"}, QColor(255, 0, 0)},
                 {StandinReply::text(" smsPoint[22500]smsPoint "), "1,125/500", "1,500", {"1,500", "1,125", "500"}, QColor(Qt::black)},
                 // A credit that did not arrive is no credit of 0: the main window keeps the last one.
                 {StandinReply::drop(), "/", "", {"1,500", "1,125", "500"}, QColor(Qt::black)},
                 // A blank answer that comes blank again is the backend's: no credit.
                 {StandinReply::text(""), "0/0", "0", {"0", "0", "0"}, QColor(255, 0, 0)}};
    for (const auto& c : cases) {
        backend->script("/program/alramsavingLoading.php", c.reply);
        frmz통계B& window = open();
        EXPECT_EQ(window.전송가능건수->text(), c.sms) << c.reply.body.toStdString();
        EXPECT_EQ(window.톡가능건수->text(), c.talk);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(main().lbl남은문자[i]->text(), c.main[i]) << i;
            EXPECT_EQ(main().lbl남은문자[i]->palette().color(QPalette::WindowText), c.colour) << i;
        }
        // Each case unloads the window and runs the deferred delete, so the next opening loads the
        // credit again.
        UnloadForm("frmz통계B");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A credit that did not arrive at the opening leaves the figures blank; the credit that the main
// window's refresh loads later fills them.
TEST_F(StatisticsLoads, TheFiguresFillWhenTheCreditLoadsAgain)
{
    // The credit fails at the opening.
    backend->script("/program/alramsavingLoading.php", StandinReply::drop());
    frmz통계B& window = open();
    ASSERT_EQ(window.전송가능건수->text(), "/");
    ASSERT_EQ(window.톡가능건수->text(), "");

    backend->script("/program/alramsavingLoading.php", StandinReply::text(" smsPoint[22500]smsPoint "));
    // The main window's refresh of the credit also fills the open window's figures.
    LoadStartupData(StartupRead::Credit);
    EXPECT_EQ(window.전송가능건수->text(), "1,125/500");
    EXPECT_EQ(window.톡가능건수->text(), "1,500");
    EXPECT_EQ(main().lbl남은문자[0]->text(), "1,500");
}

} // namespace
