#include "window_support/window_fixture.h"

#include "core/login_values.h"
#include "messaging/message_history_window.h"
#include "platform/window_effects.h"
#include "shell/main_window.h"
#include "support/log_entries.h"
#include "support/queued_input.h"
#include "support/seams.h"

#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QString kPath = QStringLiteral("/vbPHP/smsload.php");

QString record(const QString& num, const QString& phone, const QString& regdate, const QString& message)
{
    return "<menubrrs> num[" + num + "]num  Phone[" + phone + "]Phone  regdate[" + regdate + "]regdate  MSG["
           + message + "]MSG </menubrrs>";
}

// A page of the history whose records are dated on the given days, numbered from num.
QString page(const QString& total, const QStringList& days, int num = 1)
{
    QString answer = "<totalrow>" + total + "</totalrow>";
    for (const QString& day : days)
        answer += record(QString::number(num++), "01012345678", day + " 10:00:00", "문자");
    return answer;
}

// The days of count records, one a day from 2024-05-01.
QStringList days(int count)
{
    QStringList list;
    for (int k = 0; k < count; ++k)
        list << QDate(2024, 5, 1).addDays(k).toString("yyyy-MM-dd");
    return list;
}

class MessageHistory : public WindowTest
{
protected:
    MessageHistory() { SetClock(&*clock); }

    // The window opened as the main window opens it, but modeless, so that the test can act on it.
    frmz문자내역& open()
    {
        return openModeless<frmz문자내역>();
    }

    QString body(const QString& day, const QString& day2, int page) const
    {
        return "ID=" + gShopID + "&PassWord=" + gShopPW + "&day=" + day + "&day2=" + day2 + "&page="
               + QString::number(page);
    }

    static QStringList pageItems(const frmz문자내역& window)
    {
        QStringList items;
        for (int i = 0; i < window.cob페이지->count(); ++i)
            items.append(window.cob페이지->itemText(i));
        return items;
    }

    static QStringList column(const frmz문자내역& window, int col)
    {
        QStringList texts;
        for (int row = 1; row <= window.SPR->MaxRows(); ++row)
            texts.append(window.SPR->GetText(col, row));
        return texts;
    }

    // Runs the action once the window is open and its first load is over, inside the modal wait.
    static void whenLoaded(const std::function<void(frmz문자내역&)>& action)
    {
        whenShown(
            "frmz문자내역", [action](QWidget& window) { action(static_cast<frmz문자내역&>(window)); },
            [](QWidget& window) {
                const auto& history = static_cast<frmz문자내역&>(window);
                return !history.m_FirstActivated && !history.picWait->isVisible();
            });
    }

    ScopedFakeClock clock{QDateTime(QDate(2024, 5, 20), QTime(9, 0))};
};

TEST_F(MessageHistory, TheMainWindowsLabelOpensItOnTheLastPageOverTheHalfTransparentMainWindow)
{
    main().lbl현재작업->setText("[ 예약관리 ]");
    backend->scriptSequence(kPath, {StandinReply::text(page("31", {"2024-05-01"})),
                                    StandinReply::text(page("31", {"2024-05-19"}, 31))});
    QString titleMeanwhile;
    int alphaMeanwhile = 0;
    QStringList items;
    int selected = -1;
    QStringList numbers;
    whenLoaded([&](frmz문자내역& window) {
        titleMeanwhile = main().lbl현재작업->text();
        alphaMeanwhile = WindowAlpha(main());
        items = pageItems(window);
        selected = window.cob페이지->currentIndex();
        numbers = column(window, 0);
        ActivateForm(window);
        QTest::mouseClick(window.lblTerminate, Qt::LeftButton);
    });
    QTest::mouseClick(main().lbl문자내역, Qt::LeftButton);

    EXPECT_EQ(bodiesTo(kPath), (QStringList{body("all", "all", 1), body("all", "all", 2)}));
    EXPECT_EQ(titleMeanwhile, "[ 문자내역 ]");
    EXPECT_EQ(alphaMeanwhile, 128);
    EXPECT_EQ(items, (QStringList{"1 페이지", "2 페이지"}));
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(numbers, QStringList{"31"});
    EXPECT_FALSE(IsFormLoaded("frmz문자내역"));
    EXPECT_EQ(main().lbl현재작업->text(), "[ 예약관리 ]");
    EXPECT_EQ(WindowAlpha(main()), 255);
    const QStringList http = httpLog();
    EXPECT_TRUE(http.contains("Load_문자내역() ... " + gServerURL + kPath + "?" + body("all", "all", 1)));
    EXPECT_TRUE(http.contains("Load_문자내역2() ... " + gServerURL + kPath + "?" + body("all", "all", 2)));
    EXPECT_TRUE(http.contains("Load_문자내역2() ... ResponseStr:\r\n" + page("31", {"2024-05-19"}, 31)));
    EXPECT_EQ(mainLog().count("  [frmz문자내역→Form_Activate] Enter"), 1);
    EXPECT_EQ(mainLog().count("  [frmz문자내역→Form_Activate] Quit"), 1);
}

// Closed by its ✕ or by the window manager while its load waits for a slow answer, the window ends
// at once, through its one set of end steps: it is gone and the main window is given back. The list's
// first request is all that went out, its answer is dropped, and no box tells of the load given up.
TEST_F(MessageHistory, ClosedWhileItsLoadWaitsItEndsAtOnce)
{
    const QList<std::pair<const char*, std::function<void(frmz문자내역&)>>> closes{
        {"its ✕", [](frmz문자내역& window) { QueueClick(*window.lblTerminate); }},
        {"the window manager", [](frmz문자내역& window) { QueueClose(window); }},
    };
    main().lbl현재작업->setText("[ 예약관리 ]");
    int given = 1;
    for (const auto& [how, close] : closes) {
        SCOPED_TRACE(how);
        backend->clearRequests();
        MessageBoxes().clear();
        // Far longer than the test runs: only the close can end the wait.
        backend->script(kPath, StandinReply::text(page("31", {"2024-05-01"})).after(600000));
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&, close = close] {
            auto* window = static_cast<frmz문자내역*>(FindForm("frmz문자내역"));
            if (!window || backend->requestsTo(kPath).isEmpty())
                return;
            closer.stop();
            close(*window);
        });
        closer.start(10);
        QTest::mouseClick(main().lbl문자내역, Qt::LeftButton);

        EXPECT_FALSE(closer.isActive());
        EXPECT_FALSE(IsFormLoaded("frmz문자내역"));
        EXPECT_EQ(bodiesTo(kPath), QStringList{body("all", "all", 1)});
        EXPECT_TRUE(MessageBoxes().texts().isEmpty());
        EXPECT_EQ(main().lbl현재작업->text(), "[ 예약관리 ]");
        EXPECT_EQ(WindowAlpha(main()), 255);
        EXPECT_EQ(mainLog().count("Load_문자내역() ... 읽지 못함: " + kPath + " (중단)"), given++);
    }
}

// While a load waits, staff's other input waits for its answer: a click on 검색하기 made meanwhile
// asks nothing until the page has loaded, and then searches.
TEST_F(MessageHistory, OtherInputWhileALoadWaitsComesInAfterIt)
{
    frmz문자내역& window = open();   // the sample shop: three pages
    backend->clearRequests();
    backend->script(kPath, StandinReply::text(page("31", days(30))).after(300));
    qsizetype requestsMeanwhile = 0;
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        if (backend->requestsTo(kPath).isEmpty())
            return;
        clicker.stop();
        QueueClick(*window.CMD[0]);
        QTimer::singleShot(100, [&] { requestsMeanwhile = backend->requestsTo(kPath).size(); });
    });
    clicker.start(10);
    window.cob페이지->setCurrentIndex(1);
    emit window.cob페이지->activated(1);

    EXPECT_EQ(requestsMeanwhile, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend->requestsTo(kPath).size() == 3; }, 5000));
    EXPECT_EQ(bodiesTo(kPath), (QStringList{body("all", "all", 2), body("all", "all", 1), body("all", "all", 2)}));
}

TEST_F(MessageHistory, ThePageCountIsTheTotalDividedBy30RoundedUp)
{
    // Each page answer holds what the total leaves for the last page (two where it leaves fewer).
    struct Case {
        QString total;
        int pages;
        int records;
    };
    const QList<Case> cases{{"0", 1, 2},  {"29", 1, 29}, {"30", 1, 30}, {"31", 2, 2},
                            {"60", 2, 30}, {"61", 3, 2},  {"", 0, 2},   {"many", 0, 2}};
    for (const Case& c : cases) {
        backend->clearRequests();
        backend->script(kPath, StandinReply::text(page(c.total, days(c.records))));
        frmz문자내역& window = open();
        EXPECT_EQ(bodiesTo(kPath), (QStringList{body("all", "all", 1), body("all", "all", c.pages)})) << c.total.toStdString();
        EXPECT_EQ(window.cob페이지->count(), c.pages);
        EXPECT_EQ(window.cob페이지->currentIndex(), c.pages - 1);
        const int first = qMax(0, c.pages - 1) * 30;
        QStringList numbers;
        for (int k = c.records; k >= 1; --k)
            numbers << QString::number(first + k);
        EXPECT_EQ(column(window, 0), numbers);
        UnloadAllForms();
    }
    backend->script(kPath, StandinReply::text("<totalrow>5</totalrow>"));
    frmz문자내역& window = open();
    EXPECT_EQ(window.SPR->MaxRows(), 0);
}

// A PHP notice before the total ends at its own end (xdebug's table's close, its "<br />" without a
// line number, a line of the error log, one glued to nothing before it): the total after it is read,
// and the pages with it.
TEST_F(MessageHistory, ANoticeBeforeTheTotalLeavesTheTotalRead)
{
    const QStringList notices{
        "<br />\n<font size='1'><table class='xdebug-error xe-warning' dir='ltr' border='1' cellspacing='0' cellpadding='1'>\n"
        "<tr><th align='left' bgcolor='#f57900' colspan=\"5\">( ! ) Warning: Undefined variable $day in /var/www/vbPHP/smsload.php "
        "on line <i>7</i></th></tr>\n</table></font>\n",
        "<br />\n<b>Warning</b>:  Undefined variable $day<br />\n",
        "<b>Warning</b>:  Undefined variable $day in <b>/var/www/vbPHP/smsload.php</b> on line <b>7</b><br />\n",
        "[15-Dec-2026 06:10:00 Asia/Seoul] PHP Warning:  Undefined variable $day\n",
    };
    for (const QString& notice : notices) {
        SCOPED_TRACE(notice.toStdString());
        backend->clearRequests();
        backend->script(kPath, StandinReply::text(notice + page("61", days(1), 61)));
        frmz문자내역& window = open();
        EXPECT_EQ(bodiesTo(kPath), (QStringList{body("all", "all", 1), body("all", "all", 3)}));
        EXPECT_EQ(pageItems(window), (QStringList{"1 페이지", "2 페이지", "3 페이지"}));
        EXPECT_EQ(column(window, 0), QStringList{"61"});
        UnloadAllForms();
    }
}

TEST_F(MessageHistory, RowsShowRecipientsAndTextsAndStandNewestFirst)
{
    const QString answer = "<totalrow>4</totalrow>"
                           + record("7", "a[01011112222]a a[01033334444]a a[0255556666]a ", "2024-05-02 09:00:00", "첫째\r\n둘째")
                           + record("8", "a[01077778888]a ", "2024-05-04 09:00:00", "%EA%B0%80%0D%0A%EB%82%98")
                           + record("9", "010-1234-5678", "2024-05-03 09:00:00", "50% 할인")
                           + "<menubrrs> num[10]num  regdate[2024-05-01 09:00:00]regdate </menubrrs>";
    backend->script(kPath, StandinReply::text(answer));
    frmz문자내역& window = open();
    EXPECT_EQ(column(window, 3),
              (QStringList{"2024-05-04 09:00:00", "2024-05-03 09:00:00", "2024-05-02 09:00:00", "2024-05-01 09:00:00"}));
    EXPECT_EQ(column(window, 1), (QStringList{"8", "9", "7", "10"}));
    EXPECT_EQ(column(window, 2), (QStringList{"01077778888", "010-1234-5678", "01011112222\r\n외 2", ""}));
    EXPECT_EQ(column(window, 4), (QStringList{"가\r\n나", "50% 할인", "첫째↘둘째", ""}));
    EXPECT_EQ(window.SPR->ActiveCol(), 2);
    EXPECT_EQ(window.SPR->ActiveRow(), 1);
    EXPECT_EQ(window.SPR->GetText(2, 0), "수신자");
}

TEST_F(MessageHistory, APickedPageIsOneRequestAndKeepsTheList)
{
    frmz문자내역& window = open();   // the sample shop: three pages
    ASSERT_EQ(pageItems(window), (QStringList{"1 페이지", "2 페이지", "3 페이지"}));
    backend->clearRequests();
    window.cob페이지->setCurrentIndex(1);
    emit window.cob페이지->activated(1);
    EXPECT_EQ(bodiesTo(kPath), QStringList{body("all", "all", 2)});
    EXPECT_EQ(window.cob페이지->count(), 3);
    EXPECT_EQ(window.SPR->MaxRows(), 30);
    QStringList numbers = column(window, 0);
    numbers.sort();
    EXPECT_EQ(numbers.first(), "31");
    EXPECT_EQ(numbers.last(), "60");
}

// A page that did not load (an error page, an error of the backend's, an answer cut inside a record
// or in its transfer) is told, by a new search as by a picked page, and the grid and the page list
// keep what they showed.
TEST_F(MessageHistory, APageThatFailsIsToldAndTheListStays)
{
    frmz문자내역& window = open();   // the sample shop: three pages
    const QStringList items = pageItems(window);
    const QStringList rows = column(window, 1);
    ASSERT_FALSE(rows.isEmpty());
    const QString whole = page("31", {"2024-05-01"});
    const QList<QList<StandinReply>> failures{
        {StandinReply::text("<html>500 Internal Server Error</html>", 500)},
        {StandinReply::text(whole, 500)},
        {StandinReply::text("ERROR")},
        {StandinReply::text(whole.chopped(14))},
        {StandinReply::text(whole.chopped(12))},
        {StandinReply::cutOff(whole)},
        {StandinReply::drop()},
        {StandinReply::text(whole), StandinReply::text(whole.chopped(14))},
    };
    for (const QList<StandinReply>& replies : failures) {
        SCOPED_TRACE(replies.last().body.toStdString());
        backend->clearScripts();
        backend->scriptSequence(kPath, replies.mid(0, replies.size() - 1));
        backend->script(kPath, replies.last());
        MessageBoxes().clear();
        QTest::mouseClick(window.CMD[0], Qt::LeftButton);
        window.cob페이지->setCurrentIndex(1);
        emit window.cob페이지->activated(1);
        EXPECT_EQ(MessageBoxes().texts(), QStringList(2, "문자 내역을 불러오지 못했습니다!"));
        EXPECT_EQ(pageItems(window), items);
        EXPECT_EQ(column(window, 1), rows);
        // The page box names the page whose rows are shown, not the one asked for.
        EXPECT_EQ(window.cob페이지->currentIndex(), items.size() - 1);
    }
}

// A page that holds fewer records than its total and the page size leave for it may be cut short:
// it is asked once more. The same page twice is the backend's and is shown; another short one the
// second time is a failed read: told, named in the main log, and the grid and the page box keep the
// page they showed. A page that holds what is left for it, or more, loads at once.
TEST_F(MessageHistory, APageShortOfItsRecordsIsAskedAgainAndShownWhenTheSame)
{
    struct Case {
        const char* what;
        QString total;
        int page;      // picked in the page box; 0: a new search (its last page)
        int records;   // on that page
    };
    const QList<Case> shortPages{
        {"10 of 23 on the only page, by a new search", "23", 0, 10},
        {"29 of 30 on a first page", "53", 1, 29},
        {"22 of 23 on the last of two", "53", 2, 22},
    };
    frmz문자내역& window = open();   // the sample shop: three pages
    const QStringList items = pageItems(window);
    const QStringList rows = column(window, 1);
    // The page asked for answered with the given pages in turn, then with the last of them.
    const auto ask = [&](const Case& c, const QList<int>& records) {
        backend->clearScripts();
        MessageBoxes().clear();
        QList<StandinReply> replies;
        if (c.page == 0)
            replies.append(StandinReply::text(page(c.total, days(30))));
        for (const int held : records)
            replies.append(StandinReply::text(page(c.total, days(held))));
        backend->scriptSequence(kPath, replies.mid(0, replies.size() - 1));
        backend->script(kPath, replies.last());
        if (c.page == 0) {
            QTest::mouseClick(window.CMD[0], Qt::LeftButton);
            return;
        }
        window.cob페이지->setCurrentIndex(c.page - 1);
        emit window.cob페이지->activated(c.page - 1);
    };
    for (const Case& c : shortPages) {
        SCOPED_TRACE(c.what);
        const qsizetype logged = LogEntries().filter("읽지 못함: " + kPath + " (").size();
        ask(c, {c.records, c.records - 1});
        EXPECT_EQ(MessageBoxes().texts(), QStringList{"문자 내역을 불러오지 못했습니다!"});
        EXPECT_EQ(LogEntries().filter("읽지 못함: " + kPath + " (").size(), logged + 1);
        EXPECT_EQ(pageItems(window), items);
        EXPECT_EQ(column(window, 1), rows);
        EXPECT_EQ(window.cob페이지->currentIndex(), items.size() - 1);
    }
    for (const Case& c : shortPages) {
        SCOPED_TRACE(std::string(c.what) + ", the same twice");
        backend->clearRequests();
        ask(c, {c.records});
        EXPECT_TRUE(MessageBoxes().texts().isEmpty());
        EXPECT_EQ(window.SPR->MaxRows(), c.records);
        EXPECT_EQ(backend->requestsTo(kPath).size(), c.page == 0 ? 3 : 2);
        // Back to the page shown at first.
        ask({"", "31", 0, 31}, {31});
    }
    for (const Case& c : {Case{"23 of 23 on the last of two", "53", 2, 23}, Case{"more than the total leaves", "31", 1, 31}}) {
        SCOPED_TRACE(c.what);
        ask(c, {c.records});
        EXPECT_TRUE(MessageBoxes().texts().isEmpty());
        EXPECT_EQ(window.SPR->MaxRows(), c.records);
        EXPECT_EQ(window.cob페이지->currentIndex(), c.page - 1);
    }
}

TEST_F(MessageHistory, APeriodSearchSendsThePickersDaysAndTheCheckBoxLoadsNothing)
{
    frmz문자내역& window = open();
    EXPECT_TRUE(window.chk전체->isChecked());
    EXPECT_FALSE(window.기간[0]->isEnabled());
    EXPECT_EQ(window.기간[1]->date(), QDate(2024, 5, 20));
    backend->clearRequests();

    QTest::mouseClick(window.chk전체, Qt::LeftButton);
    EXPECT_TRUE(window.기간[0]->isEnabled());
    EXPECT_TRUE(window.기간[1]->isEnabled());
    EXPECT_TRUE(backend->requests().isEmpty());

    window.기간[0]->setDate(QDate(2024, 5, 3));
    window.기간[1]->setDate(QDate(2024, 5, 3));
    backend->script(kPath, StandinReply::text(page("0", {})));
    QTest::mouseClick(window.CMD[0], Qt::LeftButton);
    EXPECT_EQ(bodiesTo(kPath), (QStringList{body("2024-05-03", "2024-05-03", 1), body("2024-05-03", "2024-05-03", 1)}));
    EXPECT_EQ(pageItems(window), QStringList{"1 페이지"});
    EXPECT_TRUE(window.CMD[0]->isEnabled());
    EXPECT_TRUE(mainLog().contains("CMD_Click Start CMD(0).Enabled := True"));

    backend->clearRequests();
    ActivateForm(window);
    EXPECT_TRUE(backend->requests().isEmpty());
}

} // namespace
