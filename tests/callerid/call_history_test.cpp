/*
 * Drives the caller-ID call history window end to end, with a temporary program folder, a scripted
 * backend, a fake clock and a fake main window. Each test logs calls into the SQLite call log,
 * opens the window and works it the way staff do, by clicking buttons, grid cells and calendar
 * cells. Expectations are read back from the grid, labels, message boxes, the settings file,
 * backend requests and the credit written to the main window. The fixture sets screen scale,
 * settings and window registration before any window is built, and unloads every loaded form
 * afterwards.
 */
#include "callerid/call_history_window.h"

#include "core/screen_values.h"
#include "core/settings.h"
#include "platform/window_registry.h"
#include "server/main_credit_labels.h"
#include "server/message_credit.h"
#include "server/startup_reads.h"
#include "shell/window_makers.h"
#include "support/log_entries.h"
#include "support/program_dir.h"
#include "support/qt_printers.h"
#include "support/seams.h"
#include "support/standin_fixture.h"
#include "support/template_databases.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

const QString kSendPath = QStringLiteral("/program/sendCouponSMS.php");
const QString kCreditPath = QStringLiteral("/program/alramsavingLoading.php");

// The main window as far as the history writes it and lies over it: the credit it was last given,
// and its client area where the main window of 1024 by 768 pixels has it.
class FakeMainWindow : public QWidget, public FormEvents, public MainCreditLabels
{
public:
    // The client child is found by object name, so the history window can be laid exactly over it.
    // Its rectangle is what the modal test expects the window to take.
    FakeMainWindow()
    {
        auto* client = new QWidget(this);
        client->setObjectName(QStringLiteral("MDIClient"));
        client->setGeometry(1, 113, 1022, 654);
    }
    // Every write is kept, so a test can tell a credit of 0 being written from nothing being
    // written at all.
    void WriteCreditLabels(int credit) override { written.append(credit); }
    QList<int> written;
};

// A program folder with the call log and "Frshop.cfg", the stand-in, a fake main window and the
// clock at Wednesday 2026-05-13 14:25:03, which moves on by itself so that pauses end.
class CallHistory : public ::testing::Test
{
protected:
    // Fifteen twips per pixel with a standard form of 1022 by 654 pixels gives the window the size
    // the first test checks. The main window is registered under the name the history window looks
    // it up by.
    CallHistory()
    {
        gIniFrshop.setFileName(program.file("Frshop.cfg"));
        gSkinPath = program.file("skin");
        gTwipsX = gTwipsY = gTwipsX2 = gTwipsY2 = 15;
        gFormStdW = gTwipsX * 1022;
        gFormStdH = gTwipsY * 654;
        EXPECT_TRUE(CopyTemplate(program, "VmrCID.mdb", "VmrCID.mdb"));
        main = new FakeMainWindow;
        main->setGeometry(0, 0, 1024, 768);
        RegisterForm(QStringLiteral("frmMainMDI"), main);
        // A 1 ms timer moves the fake clock 20 ms at a time, so waits measured on that clock run
        // out while the event loop spins.
        QObject::connect(&ticker, &QTimer::timeout, [this] { clock->advance(20); });
        ticker.start(1);
    }
    // Forms are unloaded newest first. Deferred deletes are flushed so no widget outlives the
    // fixture, and the settings file name is cleared so the next test starts without one.
    ~CallHistory() override
    {
        const QStringList names = LoadedFormNames();
        for (auto it = names.crbegin(); it != names.crend(); ++it)
            UnloadForm(*it);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gIniFrshop.setFileName(QString());
    }

    frmB전화수신이력B& window() { return Form<frmB전화수신이력B>(); }
    // Shows the window modelessly with m_FirstActivated set, as the modal test also does before
    // showing it.
    frmB전화수신이력B& open()
    {
        frmB전화수신이력B& history = window();
        history.m_FirstActivated = true;
        ShowFormModeless(history);
        return history;
    }

    // A call of the given day and time, logged at that moment.
    void addCall(const QString& day, const QString& time, const QString& tel, const QString& status = QString(),
                 int kind = 1) const
    {
        // A fresh connection name per call keeps each insert apart from the connection the window
        // holds open on the same file.
        const QString connection = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
            db.setDatabaseName(program.file("VmrCID.mdb"));
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            query.prepare("INSERT INTO cid (time_modified, rDate, rTime, ch, Tel, S_ID, SeqNO, cid_kind, Status)"
                          " VALUES (?, ?, ?, 1, ?, 0, '', ?, ?)");
            // time_modified joins day and time, for example "2026-05-13 09:00:01". The channel,
            // S_ID and SeqNO columns are fixed.
            for (const QVariant& value : QVariantList{day + " " + time, day, time, tel, kind, status})
                query.addBindValue(value);
            EXPECT_TRUE(query.exec());
        }
        QSqlDatabase::removeDatabase(connection);
    }
    void addFiveCalls() const
    {
        // The times run 10:00:00 to 14:00:00, one hour apart, all on the fixture's today.
        const QStringList tels{"01011112222", "0212345678", "01033334444", "01055556666", "01077778888"};
        for (int i = 0; i < tels.size(); ++i)
            addCall("2026-05-13", QStringLiteral("1%1:00:00").arg(i), tels[i]);
    }

    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // A real double click sends a click first and then the double-click event, so a button that
    // repeats on double click acts twice.
    static void doubleClick(QWidget* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseDClick(button, Qt::LeftButton);
    }
    // GetCellPos reports twips, so the centre of the cell is divided by 15 to get the viewport
    // pixel to click.
    static void clickCell(SpreadGrid& grid, int col, int row)
    {
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(grid.GetCellPos(col, row, &x, &y, &w, &h));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint((x + w / 2) / 15, (y + h / 2) / 15));
    }
    // Row 0 is the heading row, so the data rows are read from 1 to MaxRows.
    QStringList column(int col)
    {
        QStringList texts;
        for (int r = 1; r <= window().SPR[0]->MaxRows(); ++r)
            texts.append(window().SPR[0]->GetText(col, r));
        return texts;
    }

    TempProgramDir program;
    StandinFixture backend;
    ScopedFakeClock clock{QDateTime(QDate(2026, 5, 13), QTime(14, 25, 3))};
    QTimer ticker;
    FakeMainWindow* main = nullptr;
};

// The 2026-05-12 call is left out because only the shown day is listed. The call logged last, row
// id 3, comes before row id 1 even though its time of 08:30:00 is earlier.
TEST_F(CallHistory, OpensOnTodaysCallsNewestFirst)
{
    addCall("2026-05-13", "09:00:01", "01012345678");
    addCall("2026-05-12", "10:00:00", "0212345678");
    addCall("2026-05-13", "08:30:00", "0212345678", "부재중");
    frmB전화수신이력B& history = open();

    EXPECT_EQ(history.size(), QSize(1022, 654));
    EXPECT_EQ(history.lblTitle->text(), "전화 수신 이력");
    EXPECT_EQ(history.sspDay->caption(), "26.05.13 (수)");
    EXPECT_EQ(history.sspDay->tag(), "2026-05-13");
    EXPECT_EQ(column(3), QStringList({"08:30:00", "09:00:01"}));
    EXPECT_EQ(column(4), QStringList({"02-1234-5678", "010-1234-5678"}));
    EXPECT_EQ(column(5), QStringList({"부재중", ""}));
    EXPECT_EQ(column(1), QStringList({"3", "1"}));
    // Both the received count and the "/2" after the tick count come from the two listed rows. The
    // active cell starts on the first row's phone column.
    EXPECT_EQ(history.lbInfoCID[0]->text(), "수신: 2");
    EXPECT_EQ(history.전송건수->text(), "/2");
    EXPECT_EQ(history.SPR[0]->ActiveCol(), 4);
    EXPECT_EQ(history.SPR[0]->ActiveRow(), 1);
    EXPECT_EQ(history.글자크기->text(), "- SMS");
    EXPECT_TRUE(history.picCalcBack->isHidden());
    EXPECT_TRUE(LogEntries().contains("  [frmB전화수신이력B→Form_Activate] Enter"));

    // An empty day.
    click(history.CMD[2]);
    // CMD[2] steps one day forward, to Thursday 2026-05-14, which has no calls. The labels then go
    // blank instead of showing 0.
    EXPECT_EQ(history.sspDay->caption(), "26.05.14 (목)");
    EXPECT_EQ(history.SPR[0]->MaxRows(), 0);
    EXPECT_EQ(history.lbInfoCID[0]->text(), "");
    EXPECT_EQ(history.전송건수->text(), "/");

    // Activating the window again logs Quit instead of Enter, so the activation work runs only on
    // the first activation.
    ActivateForm(history);
    EXPECT_EQ(LogEntries().last(), "  [frmB전화수신이력B→Form_Activate] Quit");
}

// As the board opens it: modal, in the size it takes itself, over the main window's client area
// (below the top strip, which stays in sight). Its question boxes stand centred on it.
TEST_F(CallHistory, OpensModalOverTheClientAreaWithItsBoxesCentredOnIt)
{
    // With no message box service installed, real QMessageBox windows appear. The inner timer,
    // queued before the send click, runs inside that box's own event loop, reads it and accepts
    // it.
    SetMessageBoxService(nullptr);
    QRect place;
    QRect box;
    QString boxText;
    frmB전화수신이력B& history = window();
    QTimer::singleShot(0, [&] {
        place = history.geometry();
        QTimer::singleShot(0, [&] {
            if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box = shown->geometry();
                boxText = shown->text();
                shown->accept();
            }
        });
        // Sending with nothing ticked raises the warning box. CMD[0] must then end the modal call,
        // or ShowFormModal would never return.
        click(history.CMD[13]);
        click(history.CMD[0]);
    });
    history.m_FirstActivated = true;
    ShowFormModal(history);
    SetMessageBoxService(&MessageBoxes());

    EXPECT_EQ(place, QRect(1, 113, 1022, 654));
    EXPECT_EQ(boxText, "선택된 회원이 없습니다!");
    EXPECT_LE(std::abs(box.center().x() - place.center().x()), 1) << box;
    EXPECT_LE(std::abs(box.center().y() - place.center().y()), 1) << box;
}

TEST_F(CallHistory, MissingCallLogLeavesTheListEmpty)
{
    // Without the call log file the window logs the open error, leaves the list empty and does not
    // create the file again.
    QFile::remove(program.file("VmrCID.mdb"));
    frmB전화수신이력B& history = open();
    EXPECT_EQ(history.SPR[0]->MaxRows(), 0);
    EXPECT_EQ(history.전송건수->text(), "/");
    EXPECT_TRUE(LogEntries().contains("E)frmB전화수신이력B->Load_CID DB OPEN Error: '" + program.file("VmrCID.mdb") + "'"))
        << LogEntries().join("\n").toStdString();
    EXPECT_FALSE(QFile::exists(program.file("VmrCID.mdb")));
}

TEST_F(CallHistory, CreditLabels)
{
    // The figure is the credit divided by 20, then the credit divided by 45, both rounded down.
    // For example 45 gives 2/1, and 22499 gives 1124 and 499, shown as "1,124/499".
    const struct {
        int credit;
        QString shown;
    } cases[] = {{0, "0/0"}, {19, "0/0"}, {20, "1/0"}, {45, "2/1"}, {22499, "1,124/499"}, {22500, "1,125/500"}};
    for (const auto& c : cases) {
        backend.shop().credit = c.credit;
        main->written.clear();
        frmB전화수신이력B& history = open();
        EXPECT_EQ(history.전송가능건수->text(), c.shown);
        EXPECT_EQ(main->written, QList<int>{c.credit});
        // Each case unloads the window, so the next open() builds a new window that reads the
        // credit again.
        UnloadForm(frmB전화수신이력B::FormName());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A credit that did not arrive is no credit of 0: the main window's labels are not written.
    backend->script(kCreditPath, StandinReply::text("smsPoint[22,5"));
    // The malformed reply leaves the credit unread. The main window gets no write and the window
    // shows only "/".
    main->written.clear();
    frmB전화수신이력B& history = open();
    EXPECT_TRUE(main->written.isEmpty());
    EXPECT_EQ(history.전송가능건수->text(), "/");
    // The credit that the main window's refresh loads later fills the figure.
    backend->clearScripts();
    // A later credit load through the startup reads fills the window that is already open, as well
    // as the main window.
    backend.shop().credit = 22500;
    LoadStartupData(StartupRead::Credit);
    EXPECT_EQ(history.전송가능건수->text(), "1,125/500");
    EXPECT_EQ(main->written, QList<int>{22500});
}

TEST_F(CallHistory, StepsDaysAcrossMonthAndYearEnds)
{
    addCall("2025-12-30", "10:00:00", "01012345678");
    frmB전화수신이력B& history = open();
    // The day is kept as an ISO date in the label's tag, so setting the tag moves the stepping
    // buttons. 2026 is not a leap year, so the day before March 1 is February 28.
    history.sspDay->setTag("2026-03-01");
    click(history.CMD[1]);
    EXPECT_EQ(history.sspDay->caption(), "26.02.28 (토)");
    history.sspDay->setTag("2026-01-01");
    // Double clicking the back button steps twice, from 2026-01-01 to 2025-12-30, crossing the
    // year end. That day's call is then listed.
    doubleClick(history.CMD[1]);
    EXPECT_EQ(history.sspDay->tag(), "2025-12-30");
    EXPECT_EQ(column(4), QStringList{"010-1234-5678"});
    // 2024 is a leap year, so the day after February 28 is February 29.
    history.sspDay->setTag("2024-02-28");
    click(history.CMD[2]);
    EXPECT_EQ(history.sspDay->caption(), "24.02.29 (목)");

    // The day label goes back to today with its calls.
    addCall("2026-05-13", "11:00:00", "01099998888");
    // Double clicking the day label returns to the clock's today and reloads it, picking up the
    // call added just before.
    QTest::mouseDClick(history.sspDay, Qt::LeftButton);
    EXPECT_EQ(history.sspDay->tag(), "2026-05-13");
    EXPECT_EQ(column(4), QStringList{"010-9999-8888"});

    // Other buttons do not repeat on a double click.
    MessageBoxes().clear();
    // The save button shows its notice once on a double click, unlike the day-step buttons.
    doubleClick(history.CMD[8]);
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"저장되었습니다."});
}

TEST_F(CallHistory, RowButtonsWrapRound)
{
    addFiveCalls();
    frmB전화수신이력B& history = open();
    SpreadGrid& grid = *history.SPR[0];
    // CMD[6] moves up and wraps from row 1 to the last row, 5. CMD[7] moves down and wraps from 5
    // back to 1.
    click(history.CMD[6]);
    EXPECT_EQ(grid.ActiveRow(), 5);
    click(history.CMD[7]);
    EXPECT_EQ(grid.ActiveRow(), 1);
    click(history.CMD[7]);
    EXPECT_EQ(grid.ActiveRow(), 2);
    click(history.CMD[6]);
    EXPECT_EQ(grid.ActiveRow(), 1);
    // After SetRow(0), moving down still lands on row 2, and the phone column stays active.
    grid.SetRow(0);
    click(history.CMD[7]);
    EXPECT_EQ(grid.ActiveRow(), 2);
    EXPECT_EQ(grid.ActiveCol(), 4);

    // On the next, empty day both row buttons do nothing, and ticking all gives "0/0".
    click(history.CMD[2]);
    click(history.CMD[6]);
    click(history.CMD[7]);
    EXPECT_EQ(grid.MaxRows(), 0);
    click(history.Chk전체선택);
    EXPECT_EQ(history.전송건수->text(), "0/0");
}

TEST_F(CallHistory, ChecksCountedByClickAndCheckAll)
{
    addFiveCalls();
    frmB전화수신이력B& history = open();
    SpreadGrid& grid = *history.SPR[0];
    // Clicking a cell in column 2 ticks that row. A click on the phone column or on the heading
    // row leaves the count as it is.
    clickCell(grid, 2, 1);
    EXPECT_EQ(history.전송건수->text(), "1/5");
    clickCell(grid, 2, 3);
    EXPECT_EQ(history.전송건수->text(), "2/5");
    clickCell(grid, 2, 5);
    EXPECT_EQ(history.전송건수->text(), "3/5");
    clickCell(grid, 4, 2);
    clickCell(grid, 3, 0);
    EXPECT_EQ(history.전송건수->text(), "3/5");

    // Check-all ticks every row, and a second click unticks them all. Unticking one row after that
    // clears the check-all box but keeps the other four ticks, and moves the current row to the
    // clicked one.
    click(history.Chk전체선택);
    EXPECT_EQ(history.전송건수->text(), "5/5");
    click(history.Chk전체선택);
    EXPECT_EQ(history.전송건수->text(), "0/5");
    click(history.Chk전체선택);
    clickCell(grid, 2, 2);
    EXPECT_FALSE(history.Chk전체선택->isChecked());
    EXPECT_EQ(history.전송건수->text(), "4/5");
    EXPECT_EQ(grid.Row(), 2);
}

TEST_F(CallHistory, MessageBoxAndTemplates)
{
    frmB전화수신이력B& history = open();
    // The size counts two bytes per Hangul character, so 45 characters make 90 bytes, still SMS.
    // One more byte, 91, switches to LMS. "A\r\nB" counts 4.
    history.txt보낼문자->setText(QString(45, QChar(u'가')));
    EXPECT_EQ(history.글자크기->text(), "90 - SMS");
    history.txt보낼문자->setText(QString(45, QChar(u'가')) + "1");
    EXPECT_EQ(history.글자크기->text(), "91 - LMS");
    history.txt보낼문자->setText("A\r\nB");
    EXPECT_EQ(history.글자크기->text(), "4 - SMS");

    QApplication::setActiveWindow(&history);
    history.txt보낼문자->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), history.txt보낼문자);
    // Return in the message box does not add a line; it moves focus away from the box.
    QTest::keyClick(history.txt보낼문자, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(history.txt보낼문자->text(), "A\r\nB");
    EXPECT_NE(QApplication::focusWidget(), history.txt보낼문자);

    history.txt문자[1]->setText("커피&빵\r\n둘째 줄");
    click(history.CMD[9]);
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"저장되었습니다."});
    // In the settings file "&" is stored as !123! and a line break as !줄바꿈!. The second template
    // box is saved as key 문자2.
    EXPECT_TRUE(program.read("Frshop.cfg").contains("문자2=커피!123!빵!줄바꿈!둘째 줄"));
    UnloadForm(frmB전화수신이력B::FormName());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    frmB전화수신이력B& again = open();
    // Loading the template back gives a full-width ampersand in place of "&". Choosing template 2
    // and pressing CMD[12] copies it into the message box.
    EXPECT_EQ(again.txt문자[1]->text(), "커피＆빵\r\n둘째 줄");
    click(again.opt문자[1]);
    click(again.CMD[12]);
    EXPECT_EQ(again.txt보낼문자->text(), "커피＆빵\r\n둘째 줄");
}

TEST_F(CallHistory, CalendarMonths)
{
    frmB전화수신이력B& history = open();
    SpreadGrid& cal = *history.sprCAL;
    // February 2026 starts on a Sunday, the first column, and takes 4 weeks. Each week has a
    // number row and a body row, so there are 8 rows.
    history.CalcDraw(QDate(2026, 2, 10));
    EXPECT_EQ(cal.MaxRows(), 8);
    EXPECT_EQ(cal.GetText(1, 1), "1");
    // August 2026 starts on a Saturday, column 7, and spans 6 weeks, so 12 rows. The start and end
    // dates cover the whole month, and no cell is marked as today in a month other than the
    // clock's.
    history.CalcDraw(QDate(2026, 8, 3));
    EXPECT_EQ(cal.MaxRows(), 12);
    EXPECT_EQ(cal.GetText(6, 1), "");
    EXPECT_EQ(cal.GetText(7, 1), "1");
    EXPECT_EQ(history.sspMonth->caption(), "2026년 8월");
    EXPECT_EQ(history.sDate, QDate(2026, 8, 1));
    EXPECT_EQ(history.eDate, QDate(2026, 8, 31));
    for (int r = 1; r <= cal.MaxRows(); ++r)
        for (int c = 1; c <= 7; ++c)
            EXPECT_FALSE(cal.GetText(c, r).contains("오늘"));

    // CMD[3] opens the calendar on the shown day's month. May 2026 starts on a Friday and its 31st
    // falls in a sixth week, so 12 rows.
    click(history.CMD[3]);
    EXPECT_TRUE(history.picCalcBack->isVisible());
    EXPECT_EQ(cal.MaxRows(), 12);
    EXPECT_EQ(cal.Tag(), "2026-05-13");
    // May 2026 starts on a Friday: the 13th is the Wednesday of week 3.
    EXPECT_EQ(cal.GetText(4, 5), "13 오늘");
    // Widths and heights end at the grid's edges, the last column and row taking the rest.
    double width = 0;
    // Column widths add up to the grid width less 6 pixels, and each column is a seventh of the
    // width less 8. Number rows are 200 twips high. Body rows share the rest of a sixth of the
    // height less 13 pixels, and the last row takes what rounding leaves over.
    for (int c = 1; c <= 7; ++c)
        width += cal.ColWidth(c);
    EXPECT_EQ(qRound(width / 15), cal.width() - 6);
    EXPECT_EQ(qRound(cal.ColWidth(1) / 15 * 100), qRound((cal.width() - 8) / 7.0 * 100));
    const double body = ((cal.height() - 13) / 6.0) * 15 - 200;
    for (int r = 1; r <= 11; ++r)
        EXPECT_DOUBLE_EQ(cal.RowHeight(r), r % 2 == 1 ? 200.0 : body) << r;
    EXPECT_NEAR(cal.RowHeight(12), body, 6 * 15);

    // CMD[4] goes back one month and keeps the day number, giving 2026-04-13. April 2026 starts on
    // a Wednesday and fits in 5 weeks, so 10 rows. Clicking the month label returns to today's
    // month.
    click(history.CMD[4]);
    EXPECT_EQ(cal.Tag(), "2026-04-13");
    EXPECT_EQ(cal.MaxRows(), 10);
    click(history.sspMonth);
    EXPECT_EQ(cal.Tag(), "2026-05-13");
}

TEST_F(CallHistory, CalendarPicksTheDay)
{
    addCall("2026-05-20", "10:00:00", "01012345678");
    frmB전화수신이력B& history = open();
    SpreadGrid& cal = *history.sprCAL;
    click(history.CMD[3]);
    int x = 0, y = 0, w = 0, h = 0, bodyH = 0, dummy = 0;
    // The frame around the current day covers its number cell plus the body cell below it,
    // converted from twips to pixels.
    cal.GetCellPos(4, 5, &x, &y, &w, &h);
    cal.GetCellPos(4, 6, &dummy, &dummy, &dummy, &bodyH);
    EXPECT_EQ(history.picCalBorder->geometry(), QRect(cal.x() + x / 15, cal.y() + y / 15, qRound(w / 15.0),
                                                      qRound(h / 15.0) + qRound(bodyH / 15.0)));

    // The body cell below the 20th counts for the 20th.
    clickCell(cal, 4, 8);
    // Row 8 is the body row under week 4, whose Wednesday is the 20th. Choosing that day loads its
    // call, hides the calendar and moves the frame to row 7.
    EXPECT_EQ(history.sspDay->caption(), "26.05.20 (수)");
    EXPECT_EQ(column(4), QStringList{"010-1234-5678"});
    EXPECT_TRUE(history.picCalcBack->isHidden());
    cal.GetCellPos(4, 7, &x, &y, &w, &h);
    EXPECT_EQ(history.picCalBorder->pos(), QPoint(cal.x() + x / 15, cal.y() + y / 15));

    // A click on the number; then on an empty cell, which keeps the day and still reloads.
    click(history.CMD[3]);
    // Cell (5, 5) is Thursday of week 3, the 14th. Cell (1, 1) is the Sunday before May begins; it
    // is empty, so the 14th stays, but the list is still reloaded and shows the call added just
    // before.
    clickCell(cal, 5, 5);
    EXPECT_EQ(history.sspDay->tag(), "2026-05-14");
    click(history.CMD[3]);
    addCall("2026-05-14", "10:00:00", "0311234567");
    clickCell(cal, 1, 1);
    EXPECT_EQ(history.sspDay->tag(), "2026-05-14");
    EXPECT_EQ(column(4), QStringList{"031-123-4567"});
    EXPECT_TRUE(history.picCalcBack->isHidden());

    // Another month frames the same day there.
    click(history.CMD[3]);
    // CMD[5] goes forward to June 2026, which starts on a Monday. The 14th is then the Sunday of
    // week 3, and the frame moves there.
    click(history.CMD[5]);
    cal.GetCellPos(1, 5, &x, &y, &w, &h);
    EXPECT_EQ(cal.GetText(1, 5), "14");
    EXPECT_EQ(history.picCalBorder->pos(), QPoint(cal.x() + x / 15, cal.y() + y / 15));
}

TEST_F(CallHistory, SendsOneMessageToTheTickedCallers)
{
    // The 1588 number is ticked but gets no message, so two of three ticked rows are sent.
    // Recipients are listed by row id, newest first.
    addCall("2026-05-13", "09:00:00", "15881234");
    addCall("2026-05-13", "10:00:00", "01012345678");
    addCall("2026-05-13", "11:00:00", "0212345678");
    backend.shop().credit = 1000;
    frmB전화수신이력B& history = open();
    click(history.Chk전체선택);
    history.txt보낼문자->setText("A\r\nB");
    backend->clearRequests();
    MessageBoxes().clear();
    click(history.CMD[13]);

    EXPECT_EQ(MessageBoxes().texts(), QStringList({"전송하시겠습니까?", "성공!"}));
    EXPECT_EQ(MessageBoxes().shown().last().style, 0);
    QStringList paths;
    for (const StandinRequest& request : backend->requests())
        paths.append(request.path);
    // The credit is read before sending and read again afterwards. Two SMS at 20 each take 1000
    // down to 960, which shows as 960/20 = 48 and 960/45 = 21.
    EXPECT_EQ(paths, QStringList({kCreditPath, kSendPath, kCreditPath}));
    const QString body = QString::fromUtf8(backend->requestsTo(kSendPath).value(0).body);
    EXPECT_EQ(body, "ID=" + backend.shopId() + "&PassWord=" + backend.shopPassword() +
                        "&bytec=4&sendphonetext=b[3]ba[0212345678]a b[2]ba[01012345678]a "
                        "&groupText=%41%21%EC%A4%84%21%42&couponNum=X&couponText=&sendTEXT=%41%21%EC%A4%84%21%42");
    EXPECT_EQ(history.전송건수->text(), "2/3");
    EXPECT_EQ(backend.shop().credit, 960);
    EXPECT_EQ(main->written.last(), 960);
    EXPECT_EQ(history.전송가능건수->text(), "48/21");
}

TEST_F(CallHistory, RefusesWithoutRecipientsTextOrCredit)
{
    addCall("2026-05-13", "09:00:00", "15881234");
    for (int i = 0; i < 3; ++i)
        addCall("2026-05-13", "10:00:00", "0101234567" + QString::number(i));
    frmB전화수신이력B& history = open();
    SpreadGrid& grid = *history.SPR[0];
    // Row 4 holds the oldest call, the 1588 number. Ticking only that row leaves no recipients,
    // and the count then reads 0/4.
    clickCell(grid, 2, 4);
    MessageBoxes().clear();
    click(history.CMD[13]);
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"선택된 회원이 없습니다!"});
    EXPECT_EQ(history.전송건수->text(), "0/4");

    click(history.Chk전체선택);
    // Check-all counts 3 of 4, because the 1588 row is not counted. A message of only spaces is
    // refused as empty.
    history.txt보낼문자->setText("  ");
    MessageBoxes().clear();
    click(history.CMD[13]);
    EXPECT_EQ(MessageBoxes().texts(), QStringList{"보낼 문자를 작성해 주세요!"});
    EXPECT_EQ(history.전송건수->text(), "3/4");

    const struct {
        QString text;
        int credit;
        bool enough;
    } cases[] = {{"sms", 59, false}, {"sms", 60, true}, {QString(91, 'x'), 134, false}, {QString(91, 'x'), 135, true}};
    for (const auto& c : cases) {
        // Three recipients need 3 × 20 = 60 for SMS, and 3 × 45 = 135 once the 91-character text
        // makes it LMS. One less than each is refused. Answering No to the confirmation keeps
        // these sends from going out.
        history.txt보낼문자->setText(c.text);
        backend.shop().credit = c.credit;
        MessageBoxes().clear();
        MessageBoxes().answer(MsgResult::No);
        click(history.CMD[13]);
        EXPECT_EQ(MessageBoxes().texts().value(0), c.enough ? "전송하시겠습니까?" : "남은 문자가 모자랍니다!\r\n충전해 주세요.")
            << c.credit;
    }
    // A credit that cannot be read is not taken for 0: staff are told why, and nothing is sent.
    backend.shop().credit = 100000;
    // A dropped credit reply shows the not-loaded notice even with a large credit on the backend,
    // and the send is never requested.
    backend->script(kCreditPath, StandinReply::drop());
    MessageBoxes().clear();
    click(history.CMD[13]);
    EXPECT_EQ(MessageBoxes().texts(), QStringList{kCreditNotLoaded});
    EXPECT_TRUE(backend->requestsTo(kSendPath).isEmpty());
}

// The backend reads the send and closes the connection without an answer: the message reaches it
// once and the window reports the failure.
TEST_F(CallHistory, ASendAnsweredByAClosedConnectionArrivesOnceAndFails)
{
    addCall("2026-05-13", "10:00:00", "01012345678");
    backend.shop().credit = 100;
    frmB전화수신이력B& history = open();
    click(history.Chk전체선택);
    history.txt보낼문자->setText("안녕하세요");
    backend->script(kSendPath, StandinReply::drop());
    MessageBoxes().clear();
    click(history.CMD[13]);
    // The send request is counted once after the wait, so the failed send is not repeated. The
    // three credit reads are the one at open and the two around the send.
    QTest::qWait(200);   // time enough for a repeat to arrive
    EXPECT_EQ(MessageBoxes().texts(), QStringList({"전송하시겠습니까?", "실패! 다시 시도해주세요."}));
    EXPECT_EQ(backend->requestsTo(kSendPath).size(), 1);
    EXPECT_EQ(backend->requestsTo(kCreditPath).size(), 3);
}

TEST_F(CallHistory, OpenedByNameWithItsButtonLooks)
{
    // Registering the window makers lets the window be built from its name alone.
    RegisterWindowMakers();
    auto* made = dynamic_cast<frmB전화수신이력B*>(FormByName(QStringLiteral("frmB전화수신이력B")));
    ASSERT_NE(made, nullptr);
    frmB전화수신이력B& history = open();
    // Each button's face, text and frame colours are checked at rest and while pressed. Releasing
    // while disabled keeps the pressed look. Releasing outside the button restores the resting
    // look.
    const QColor blue(0, 141, 238);
    const struct {
        int index;
        QColor face, text, pressedFace, pressedText, frame;
    } looks[] = {{3, QColor(172, 221, 255), Qt::white, Qt::white, blue, blue},
                 {13, QColor(240, 240, 240), Qt::black, blue, Qt::white, QColor(240, 240, 240)},
                 {7, blue, Qt::white, Qt::white, blue, blue}};
    for (const auto& look : looks) {
        PanelButton& button = *history.CMD[look.index];
        EXPECT_EQ(button.faceColor(), look.face) << look.index;
        EXPECT_EQ(button.textColor(), look.text) << look.index;
        EXPECT_EQ(button.frameColor(), look.frame) << look.index;
        EXPECT_EQ(button.corner(), 3);
        QTest::mousePress(&button, Qt::LeftButton);
        EXPECT_EQ(button.faceColor(), look.pressedFace) << look.index;
        EXPECT_EQ(button.textColor(), look.pressedText) << look.index;
        button.setEnabled(false);
        QTest::mouseRelease(&button, Qt::LeftButton);
        EXPECT_EQ(button.faceColor(), look.pressedFace) << look.index;
        button.setEnabled(true);
        QTest::mousePress(&button, Qt::LeftButton);
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(-5, -5));
        EXPECT_EQ(button.faceColor(), look.face) << look.index;
    }
}

TEST_F(CallHistory, HeadingRowPaintedInItsFill)
{
    frmB전화수신이력B& history = open();
    int x = 0, y = 0, w = 0, h = 0;
    // The pixel 3 pixels inside the heading cell of column 3 is checked, away from its grid lines.
    ASSERT_TRUE(history.SPR[0]->GetCellPos(3, 0, &x, &y, &w, &h));
    const QImage picture = history.SPR[0]->viewport()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(x / 15 + 3, y / 15 + 3), QColor(232, 246, 255));
}

} // namespace
