#include "callerid/callerid_fixture.h"

#include "board/board_window.h"
#include "callerid/caller_id_values.h"
#include "callerid/service_control.h"
#include "callerid/service_controls.h"
#include "callerid/settings_window.h"
#include "customer/entry_member_side.h"
#include "shell/window_makers.h"
#include "core/backend_request.h"
#include "core/date_time.h"
#include "core/jet_database.h"
#include "core/jet_recordset.h"
#include "core/log.h"
#include "core/login_values.h"
#include "core/screen_values.h"
#include "platform/outside_events.h"
#include "platform/panel_button.h"
#include "platform/placeholder_box.h"
#include "platform/spread_grid.h"
#include "platform/twips.h"
#include "server/call_backlog.h"
#include "server/call_log.h"
#include "server/server_globals.h"
#include "server/caller_id_board.h"
#include "shell/main_window.h"
#include "shell/shell_globals.h"
#include "support/database_lock.h"
#include "support/loaded_forms.h"
#include "support/qt_printers.h"
#include "support/queued_input.h"
#include "support/busy_timeout.h"
#include "support/small_disk.h"
#include "support/request_limit.h"
#include "support/scoped_setting.h"
#include "support/seams.h"
#include "support/standin_fixture.h"
#include "support/template_databases.h"

#include <QDateTime>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <atomic>
#include <optional>
#include <thread>
#include <type_traits>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The board's part that caller ID calls, unless the board has it already.
struct NoFurtherBase {};
using CallerIdPart = std::conditional_t<std::is_base_of_v<CallerIdBoard, frmB예약관리>, NoFurtherBase, CallerIdBoard>;

// The board as caller ID sees it, recording what is done to it.
class RecordingBoard : public frmB예약관리, public CallerIdPart
{
public:
    void ShowCall(const CallLogRow& call) override
    {
        calls << "ShowCall " + QString::number(call.id);
        if (duringShowCall)
            std::exchange(duringShowCall, nullptr)();
    }
    void ShowTodaysCalls() override { calls << "ShowTodaysCalls"; }
    bool SearchCaller() override
    {
        calls << "SearchCaller " + search;
        if (duringSearch)
            std::exchange(duringSearch, nullptr)();
        return true;
    }
    bool DrawShedule() override
    {
        calls << "DrawShedule";
        return true;
    }
    QString ShownDay() const override { return day; }
    void ShowCaller(const QString& number) override { search = number; }
    void ShowMemberPanel() override { calls << "picFrame"; }
    void StartBlink(qint32 untilTick) override
    {
        blinkUntil = untilTick;
        calls << "Blink";
    }

    QStringList calls;
    QString day = QStringLiteral("2024-04-26");
    QString search;
    qint32 blinkUntil = 0;
    std::function<void()> duringSearch;
    // Runs inside the next ShowCall, as if the board's read of the call log waited.
    std::function<void()> duringShowCall;
};

struct CallRow {
    QString tel;
    int ch;
    int sId;
    QString seqNo;
    int kind;
    QString status;
    QString rDate;
    QString rTime;
    QString timeModified;
};

class IncomingCall : public CallerIdTest
{
protected:
    IncomingCall()
    {
        EXPECT_TRUE(CopyTemplate(program, "VmrCID.mdb", "VmrCID.mdb"));
        gSkinPath = QStringLiteral(VMR_BUILT_PROGRAM_DIR) + "/skin";
        gCIDktRecentIDs.clear();
        gDeveloperMode = false;
    }
    ~IncomingCall() override { gDeveloperMode = false; }

    frmMainMDI& mainWindow(int width = 1024)
    {
        frmMainMDI& main = Form<frmMainMDI>();
        main.show();
        QCoreApplication::processEvents();
        // Narrower than the window's minimum, as a small screen would make it.
        main.m_EventPrevent = true;
        main.resize(width, 768);
        QCoreApplication::processEvents();
        main.m_EventPrevent = false;
        return main;
    }

    RecordingBoard& board(bool shown)
    {
        auto* board = new RecordingBoard;
        RegisterForm(kCallerIdBoardForm, board);
        if (shown)
            ShowFormModeless(*board);
        return *board;
    }

    void loginKt()
    {
        gCIDUseKT = true;
        gCIDktID = kt().id;
        gCIDktPW = kt().pw;
        CID_ReStart();
        ASSERT_TRUE(waitFor([] { return gCIDktStatus == "로그인"; }));
    }

    // The main window 1024 pixels wide, KT logged in and the board opened (null when it is not).
    frmB예약관리* boardOfWideWindow()
    {
        frmMainMDI& main = mainWindow(1024);
        loginKt();
        main.TopCMD_Click(0);
        return dynamic_cast<frmB예약관리*>(FindForm(kCallerIdBoardForm));
    }

    void loginLg(int line)
    {
        gCIDUseLG = true;
        gCIDlgID[line] = lg(line).id;
        gCIDlgPW[line] = lg(line).pw;
        CID_ReStart();
        ASSERT_TRUE(waitFor([line] { return gCIDlgStatus[line] == "접속 완료"; }));
    }

    QList<CallRow> rows() const
    {
        QList<CallRow> found;
        JetDbPtr db;
        JetRsPtr rs;
        if (!JetOpenDB(db, program.file("VmrCID.mdb")) || !JetOpenRST(*db, rs, "SELECT * FROM cid ORDER BY cid_id", dbOpenDynaset))
            return found;
        for (; !rs->AtEnd(); rs->MoveNext())
            found.append({rs->Field("Tel").toString(), rs->Field("ch").toInt(), rs->Field("S_ID").toInt(),
                          rs->Field("SeqNO").toString(), rs->Field("cid_kind").toInt(), rs->Field("Status").toString(),
                          rs->Field("rDate").toString(), rs->Field("rTime").toString(),
                          rs->Field("time_modified").toString()});
        return found;
    }

    bool waitForRows(int count) const
    {
        return waitFor([&] { return rows().size() == count; });
    }

    // Rings the numbers on KT one after another, gapMs apart, from the event loop, and gives for
    // each how many milliseconds after its ring the board's call list showed it (-1: never, within
    // the rings and five seconds more).
    QList<qint64> ringAndWatchTheCallList(frmB예약관리& board, const QStringList& numbers, int gapMs)
    {
        QElapsedTimer clock;
        clock.start();
        QList<qint64> rungAt(numbers.size(), -1);
        QList<qint64> delays(numbers.size(), -1);
        int next = 0;
        const auto listShows = [&board](const QString& number) {
            const SpreadGrid& calls = *board.SPR[1];
            for (int r = 1; r <= calls.MaxRows(); ++r)
                if (QString(calls.GetText(3, r)).remove(QChar('-')) == number)
                    return true;
            return false;
        };
        QTimer ringer;
        QObject::connect(&ringer, &QTimer::timeout, [&] {
            if (next == numbers.size())
                return;
            rungAt[next] = clock.elapsed();
            services->ring("KT", numbers[next], QString(), -1);
            ++next;
        });
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            for (int i = 0; i < next; ++i)
                if (delays[i] < 0 && listShows(numbers[i]))
                    delays[i] = clock.elapsed() - rungAt[i];
        });
        ringer.start(gapMs);
        watcher.start(10);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !delays.contains(-1); }, numbers.size() * gapMs + 5000));
        return delays;
    }

    static QStringList numbersFrom(int first, int count)
    {
        QStringList numbers;
        for (int i = 0; i < count; ++i)
            numbers << "021234" + QString::number(first + i).rightJustified(4, QChar('0'));
        return numbers;
    }

    // The main-log entries of the dispatch's trace.
    static QStringList traces()
    {
        return mainLog().filter(QRegularExpression("^CID처리2\\("));
    }

    StandinFixture backend;
};

const QString kDate = "\\d{4}-\\d\\d-\\d\\d";

// Another program holds the call log locked until the test lets it go.
using CallLogLock = DatabaseLock;

// The held writes are tried again at a test's pace.
class ScopedHeldCallsRetry : public ScopedSetting<int>
{
public:
    explicit ScopedHeldCallsRetry(int ms) : ScopedSetting(HeldCallsRetryMs, SetHeldCallsRetryMs, ms) {}
};

// The call log as on a full disk: its last page is filled with calls of long ago, and the
// program's connections may not give it another, so that a new row meets SQLite's "full" code.
class FullCallLog
{
public:
    explicit FullCallLog(const QString& path) : m_limit(JetMaxPageCount, SetJetMaxPageCount, fill(path)) {}
    static constexpr const char* kDayOfTheFill = "2000-01-01";

private:
    static int fill(const QString& path)
    {
        int pages = 0;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "filler");
            db.setDatabaseName(path);
            db.open();
            QSqlQuery query(db);
            query.exec("PRAGMA page_count");
            query.next();
            pages = query.value(0).toInt();
            query.exec("PRAGMA max_page_count = " + QString::number(pages));
            query.prepare("INSERT INTO cid (rDate) VALUES (?)");
            query.addBindValue(QString(kDayOfTheFill));
            while (query.exec()) {
            }
            db.close();
        }
        QSqlDatabase::removeDatabase("filler");
        return pages;
    }

    ScopedSetting<int> m_limit;
};


TEST_F(IncomingCall, KtRingsGiveRowsAndTheirStatusOnce)
{
    mainWindow();
    loginKt();
    const std::optional<QString> id = services->ring("KT", "01078411465", QString(), -1);
    ASSERT_TRUE(id.has_value());
    ASSERT_TRUE(waitForRows(1));
    const CallRow row = rows()[0];
    EXPECT_EQ(row.tel, "01078411465");
    EXPECT_EQ(row.ch, 1);
    EXPECT_EQ(row.sId, 0);
    EXPECT_EQ(row.seqNo, *id);
    EXPECT_EQ(row.kind, 1);
    EXPECT_TRUE(row.status.isEmpty());
    EXPECT_EQ(row.rDate, QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(row.rTime).hasMatch());
    EXPECT_EQ(row.timeModified, row.rDate + " " + row.rTime);
    EXPECT_EQ(traces(), (QStringList{"CID처리2(1) ... CH:=1, TEL:=01078411465",
                                     "CID처리2(2) ... 전화번호 교정 ... TEL:=01078411465",
                                     "CID처리2(3) ... CID 받은 폼 := 3(1:최소화, 2:예약확인, 3:예약확인외, 4:미니아이콘)",
                                     "CID처리2(4) ... m_cid_id:=1, gCID_ACT:=False"}));
    EXPECT_EQ(mainLog().filter("KTOpenAPI CID 이벤트 :: 01078411465, vmrkt, 201, " + *id + ", 20").size(), 1);
    const QWidget* opened = FindForm(kCallerIdBoardForm);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());

    for (const QString code : {"200", "407", "300"})
        services->status("KT", *id, code);
    EXPECT_TRUE(waitFor([&] { return mainLog().filter("KTOpenAPI CID 이벤트").size() == 4; }));
    EXPECT_EQ(rows().size(), 1);
    EXPECT_EQ(rows()[0].status, "수신");
}

TEST_F(IncomingCall, TheFirstActivationLogsTheServicesInAndCallsRingThrough)
{
    gCIDUseKT = true;
    gCIDUseLG = true;
    gCIDktID = kt().id;
    gCIDktPW = kt().pw;
    gCIDlgID[1] = lg(1).id;
    gCIDlgPW[1] = lg(1).pw;
    frmMainMDI& main = mainWindow(1024);
    main.m_FirstActivated = true;
    ActivateForm(main);
    EXPECT_TRUE(mainLog().contains("CID 기동: CID_ReStart() ... KT"));
    EXPECT_TRUE(mainLog().contains("LGUBaseOpenApiX(1).LoginServer .. vmrlg2, lg2222, "));
    EXPECT_EQ(services->ktAccountsLoggedIn(), QStringList{kt().id});
    EXPECT_EQ(services->lgLinesLoggedIn(), QList<int>{1});

    services->ring("LG", "01078411465", "LG0000012024042614XYZ", -1);
    ASSERT_TRUE(waitForRows(1));
    EXPECT_EQ(rows()[0].kind, 2);
    auto* board = dynamic_cast<frmB예약관리*>(FindForm(kCallerIdBoardForm));
    ASSERT_NE(board, nullptr);
    // The member search took the number and, once answered, emptied the search box.
    EXPECT_TRUE(waitFor([&] { return board->txtS[0]->text().isEmpty(); }));
    EXPECT_EQ(QString(board->txtA[1]->text()).remove(QChar('-')), "01078411465");
}

TEST_F(IncomingCall, KtStatusOfAnUnseenOrOlderCall)
{
    frmMainMDI& main = mainWindow();
    const QString a = "KT0001202404261405A1";
    const QString b = "KT0002202404261405B2";
    main.KTOpenAPIX_CIDEvent("01011112222", "vmrkt", "404", "KT-NEVER-SEEN-000001", "x");
    main.KTOpenAPIX_CIDEvent("01011112222", "vmrkt", "201", a, "x");
    main.KTOpenAPIX_CIDEvent("01033334444", "vmrkt", "201", b, "x");
    main.KTOpenAPIX_CIDEvent("01011112222", "vmrkt", "407", a, "x");
    main.KTOpenAPIX_CIDEvent("01011112222", "vmrkt", "200", QString(), "x");
    main.KTOpenAPIX_CIDEvent("01011112222", "vmrkt", "300", b, "x");

    const QList<CallRow> all = rows();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].seqNo, "KT-NEVER-SEEN-000001");
    EXPECT_TRUE(all[0].status.isEmpty());
    EXPECT_EQ(all[1].status, "부재중");
    EXPECT_TRUE(all[2].status.isEmpty());
    EXPECT_EQ(gCIDktRecentIDs, (QStringList{"KT-NEVER-SEEN-000001", a, b}));
    main.KTOpenAPIX_CTCEvent("1", "2", "3", "4");
    EXPECT_EQ(mainLog().last(), "KTOpenAPI CTC 이벤트 :: 1, 2, 3, 4");
}

TEST_F(IncomingCall, ALongNumberIsLoggedWholeAndCut)
{
    mainWindow();
    RecordingBoard& shown = board(true);
    Form<frmMainMDI>().CID처리2(1, 1, "0101234567890123", "KT-LONG");
    EXPECT_EQ(traces().mid(0, 2), (QStringList{"CID처리2(1) ... CH:=1, TEL:=0101234567890123",
                                              "CID처리2(2) ... 전화번호 교정 ... TEL:=01012345678901"}));
    EXPECT_EQ(rows().value(0).tel, "01012345678901");
    EXPECT_EQ(shown.search, "01012345678901");
}

TEST_F(IncomingCall, LgRingsAndTheirStatus)
{
    frmMainMDI& main = mainWindow();
    loginLg(3);
    const std::optional<QString> id = services->ring("LG", "0212345678", QString(), 3);
    ASSERT_TRUE(id.has_value());
    ASSERT_TRUE(waitForRows(1));
    EXPECT_EQ(rows()[0].kind, 2);
    EXPECT_EQ(rows()[0].ch, 1);
    EXPECT_EQ(rows()[0].seqNo, id->left(17));
    EXPECT_TRUE(mainLog().contains("【LGU+】(3) [SendRingEvent] CALLERID:0212345678|UNIQUEID:" + *id + "|"));

    services->status("LG", *id, "missed");
    services->status("LG", *id, "answered");
    EXPECT_TRUE(waitFor([] { return mainLog().filter("[SendChannelListEvent]").size() == 1; }));
    EXPECT_EQ(rows()[0].status, "부재중");

    main.LGUBaseOpenApiX_SendRingEvent(0, "UNIQUEID:LG0000012024042614|CALLERID:0212345678|");
    main.LGUBaseOpenApiX_SendRingEvent(0, "CALLERID:1|UNIQUEID:LG0000022024042614|");
    main.LGUBaseOpenApiX_SendRingEvent(1, "callerid:01090554833|uniqueid:LG0000032024042614XYZ|");
    ASSERT_EQ(rows().size(), 2);
    EXPECT_EQ(rows()[1].tel, "01090554833");
    EXPECT_EQ(rows()[1].seqNo, "LG000003202404261");
}

TEST_F(IncomingCall, AMinimisedWindowIsRestoredAndOpensTheBoard)
{
    frmMainMDI& main = mainWindow(800);
    main.showMinimized();
    main.CID처리2(1, 1, "01078411465", "KT-MIN");
    EXPECT_FALSE(main.isMinimized());
    EXPECT_TRUE(traces().contains("CID처리2(3) ... CID 받은 폼 := 1(1:최소화, 2:예약확인, 3:예약확인외, 4:미니아이콘)"));
    ASSERT_NE(FindForm(kCallerIdBoardForm), nullptr);
    EXPECT_TRUE(FindForm(kCallerIdBoardForm)->isVisible());
}

TEST_F(IncomingCall, AShownBoardGetsTheCaller)
{
    frmMainMDI& main = mainWindow(1024);
    RecordingBoard& shown = board(true);
    const qint32 before = GetTickCountMS();
    main.CID처리2(1, 1, "01078411465", "KT-BOARD");
    EXPECT_EQ(shown.search, "01078411465");
    // The call is on the list before the member search, which follows on its own.
    EXPECT_EQ(shown.calls.last(), "ShowCall 1");
    ASSERT_TRUE(waitFor([&] { return shown.calls.contains("Blink"); }));
    // What the board's own first activation does comes before.
    const QStringList handOver = shown.calls.mid(shown.calls.indexOf("ShowCall 1"));
    EXPECT_EQ(handOver, (QStringList{"ShowCall 1", "SearchCaller 01078411465", "picFrame", "DrawShedule", "Blink"}));
    EXPECT_GE(shown.blinkUntil - before, 7000);
    EXPECT_LT(shown.blinkUntil - before, 8000);

    // A status shows its own row; one that changes nothing shows nothing.
    shown.calls.clear();
    main.OpenAPI_UpdateResult("KT-BOARD", "수신");
    main.OpenAPI_UpdateResult("KT-BOARD", "부재중");
    main.OpenAPI_UpdateResult("KT-NEVER", "수신");
    EXPECT_EQ(shown.calls, QStringList{"ShowCall 1"});
}

TEST_F(IncomingCall, TheBoardTakesTheCaller)
{
    frmMainMDI& main = mainWindow(1024);
    main.TopCMD_Click(0);
    auto* board = dynamic_cast<frmB예약관리*>(FindForm(kCallerIdBoardForm));
    ASSERT_NE(board, nullptr);
    board->picFrame[1]->show();
    const qint32 before = GetTickCountMS();
    main.CID처리2(1, 1, "01078411465", "KT-REAL-BOARD");
    ASSERT_TRUE(waitFor([&] { return board->Blink->isActive(); }));
    EXPECT_EQ(QString(board->txtA[1]->text()).remove(QChar('-')), "01078411465");
    EXPECT_EQ(board->txtS[0]->text(), "");
    EXPECT_FALSE(board->picFrame[0]->isHidden());
    EXPECT_TRUE(board->picFrame[1]->isHidden());
    EXPECT_TRUE(board->Blink->isActive());
    EXPECT_GE(board->m_Blink_TickCount - before, 7000);
    EXPECT_EQ(board->ShownDay(), board->sspDay->tag());
}

TEST_F(IncomingCall, ANarrowWindowBecomesTheCallerCard)
{
    frmMainMDI& main = mainWindow(1023);
    main.CID처리2(1, 1, "01078411465", "KT-CARD-1");
    ASSERT_TRUE(waitFor([&] { return main.sspTEL->caption() == "김민수\n010-7841-1465"; }));
    EXPECT_EQ(main.size(), QSize(350, 81));
    EXPECT_EQ(main.BG[0]->height(), 81);
    EXPECT_FALSE(main.mask().contains(QPoint(0, 40)));
    EXPECT_FALSE(main.mask().contains(QPoint(2, 2)));
    EXPECT_TRUE(main.mask().contains(QPoint(1, 40)));
    EXPECT_TRUE(main.mask().contains(QPoint(349, 40)));
    EXPECT_TRUE(main.mask().contains(QPoint(175, 80)));
    EXPECT_EQ(main.BG[0]->pixmap().toImage(), main.ImgIcon.Item(2).toImage());
    EXPECT_EQ(main.sspTEL->caption(), "김민수\n010-7841-1465");
    EXPECT_EQ(main.sspTEL->tag(), "01078411465");
    EXPECT_EQ(main.sspTEL->font().pointSize(), 20);
    EXPECT_EQ(backend->requestsTo("/program/SearchMember1DetailPhone.php").size(), 1);
    EXPECT_EQ(FindForm(kCallerIdBoardForm), nullptr);

    backend->clearRequests();
    main.CID처리2(1, 1, "0233334444", "KT-CARD-2");
    EXPECT_EQ(main.size(), QSize(350, 81));
    EXPECT_EQ(main.sspTEL->caption(), "02-3333-4444");
    main.CID처리2(1, 1, "12345", "KT-CARD-3");
    EXPECT_TRUE(main.sspTEL->caption().isEmpty());
    EXPECT_EQ(main.sspTEL->tag(), "12345");
    // No member has the number: the backend's word is asked once more, and the same word twice is
    // nobody.
    main.CID처리2(1, 1, "01099990000", "KT-CARD-4");
    ASSERT_TRUE(waitFor([&] { return backend->requestsTo("/program/SearchMember1DetailPhone.php").size() == 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(main.sspTEL->caption(), "010-9999-0000");
    EXPECT_EQ(backend->requestsTo("/program/SearchMember1DetailPhone.php").size(), 2);
    EXPECT_EQ(rows().size(), 4);
}

TEST_F(IncomingCall, TheCardsButtonBringsBackTheWindowAndTheBoard)
{
    frmMainMDI& main = mainWindow(1024);
    main.lbMiniView_DblClick();
    EXPECT_EQ(main.width(), 72);
    RecordingBoard& hidden = board(false);
    main.CID처리2(1, 1, "01090554833", "KT-MINI");
    EXPECT_EQ(main.size(), QSize(350, 81));
    ASSERT_TRUE(waitFor([&] { return main.sspTEL->caption() == "이지우\n010-9055-4833"; }));

    QTest::mousePress(main.CMD[0], Qt::LeftButton);
    EXPECT_EQ(main.CMD[0]->picture().toImage(), main.ImgIcon.Item(5).toImage());
    QTest::mouseRelease(main.CMD[0], Qt::LeftButton);
    EXPECT_EQ(main.CMD[0]->picture().toImage(), main.ImgIcon.Item(6).toImage());
    EXPECT_TRUE(mainLog().contains("CMD_Click Start CMD(0).Enabled := True"));
    EXPECT_GE(main.width(), 1024);
    EXPECT_TRUE(hidden.isVisible());
    EXPECT_EQ(hidden.search, "01090554833");
    EXPECT_TRUE(hidden.calls.contains("Blink"));

    // After a table-request notice the button opens the board and searches nothing.
    main.lbMiniView_DblClick();
    main.sspTEL->setTag("REQ");
    hidden.hide();
    hidden.calls.clear();
    QTest::mouseClick(main.CMD[0], Qt::LeftButton);
    EXPECT_GE(main.width(), 1024);
    EXPECT_TRUE(hidden.isVisible());
    EXPECT_TRUE(hidden.calls.filter("SearchCaller").isEmpty());

    main.lbMiniView_DblClick();
    QTest::mousePress(main.CMD[0], Qt::LeftButton);
    EXPECT_EQ(main.CMD[0]->picture().toImage(), main.ImgIcon.Item(7).toImage());
    QTest::mouseRelease(main.CMD[0], Qt::LeftButton);
    EXPECT_EQ(main.CMD[0]->picture().toImage(), main.ImgIcon.Item(4).toImage());
    main.lbMiniView_DblClick();
    QTest::mousePress(main.CMD[0], Qt::LeftButton);
    main.CMD[0]->setEnabled(false);
    QTest::mouseRelease(main.CMD[0], Qt::LeftButton);
    EXPECT_EQ(main.CMD[0]->picture().toImage(), main.ImgIcon.Item(7).toImage());
}

// A slow member look-up: the card shows the number meanwhile and takes the name when it answers.
// Nothing of the top bar (shop name, version, credit, the mini icon's features) shows on it.
TEST_F(IncomingCall, TheCardShowsTheNumberAtOnceAndTheNameWhenTheLookupAnswers)
{
    gEzPosCheck = true;
    frmMainMDI& main = mainWindow(1024);
    main.lbl버전->setText("Ver 6.0.0");
    main.lbMiniView_DblClick();
    EXPECT_EQ(main.sspTel_Info->text(), "EZ");
    board(false);
    backend->scriptSequence("/program/SearchMember1DetailPhone.php",
                            {StandinReply::text(" name[김민수]name ").after(1500)});
    QSize sizeDuring;
    QString captionDuring;
    QTimer::singleShot(300, [&] {
        sizeDuring = main.size();
        captionDuring = main.sspTEL->caption();
    });
    main.CID처리2(1, 1, "01078411465", "KT-SLOW");
    EXPECT_EQ(main.size(), QSize(350, 81));
    ASSERT_TRUE(waitFor([&] { return main.sspTEL->caption() == "김민수\n010-7841-1465"; }));
    gEzPosCheck = false;

    EXPECT_EQ(sizeDuring, QSize(350, 81));
    EXPECT_EQ(captionDuring, "010-7841-1465");
    QList<QWidget*> topBar{main.lbl상호, main.lbl버전, main.sspTel_Info};
    for (QLabel* credit : main.lbl남은문자)
        topBar.append(credit);
    for (QWidget* part : topBar) {
        const QRect place(part->mapTo(&main, QPoint(0, 0)), part->size());
        EXPECT_FALSE(part->isVisible() && main.rect().intersects(place)) << place;
    }

    QTest::mouseClick(main.CMD[0], Qt::LeftButton);
    EXPECT_GE(main.width(), 1024);
    EXPECT_TRUE(main.lbl버전->isVisible());
    EXPECT_TRUE(main.lbl상호->isVisible());
}

// A ring that comes while the first one's member look-up waits is handled at once; the card ends
// on the later caller, and the first look-up's answer, overtaken, is dropped.
TEST_F(IncomingCall, ASecondRingDuringTheFirstOnesLookupOvertakesIt)
{
    frmMainMDI& main = mainWindow(1023);
    loginKt();
    backend->scriptSequence("/program/SearchMember1DetailPhone.php",
                            {StandinReply::text(" name[김민수]name ").after(1500)});
    services->ring("KT", "01078411465", "KT-FIRST", -1);
    // The second ring comes while the first one's look-up waits for its answer, however long a busy
    // machine took to send it.
    ASSERT_TRUE(waitFor([this] { return backend->requestsTo("/program/SearchMember1DetailPhone.php").size() == 1; }));
    services->ring("KT", "0212345678", "KT-SECOND", -1);
    // Before the first look-up answers, the second call is written and on the card (looked at as soon
    // as its row is there, so that a busy machine's slower ring handling is no failure).
    ASSERT_TRUE(waitFor([this] { return rows().size() == 2; }));
    EXPECT_EQ(main.sspTEL->tag(), "0212345678");
    ASSERT_TRUE(waitFor([] { return traces().size() == 8; }));
    Delay(500);

    ASSERT_EQ(rows().size(), 2);
    EXPECT_EQ(rows()[1].seqNo, "KT-SECOND");
    const QStringList trace = traces();
    EXPECT_TRUE(trace[3].startsWith("CID처리2(4) ... m_cid_id:=1"));
    EXPECT_EQ(trace[4], "CID처리2(1) ... CH:=1, TEL:=0212345678");
    EXPECT_TRUE(trace[7].startsWith("CID처리2(4) ... m_cid_id:=2"));
    EXPECT_EQ(backend->requestsTo("/program/SearchMember1DetailPhone.php").size(), 1);
    EXPECT_EQ(main.sspTEL->caption(), "02-1234-5678");
    EXPECT_EQ(main.sspTEL->tag(), "0212345678");
}

// With nobody logged in (after a logout) a ring is written and shown, on the card or on the board's
// list, and the backend is asked nothing: without an account it would refuse every look-up. The next
// login's rings are looked up again.
TEST_F(IncomingCall, ARingWhileNobodyIsLoggedInIsShownWithoutALookUp)
{
    for (const bool card : {true, false}) {
        SCOPED_TRACE(card ? "caller card" : "board shown");
        frmMainMDI& main = mainWindow(card ? 1023 : 1024);
        main.ShowLoginLink(true);
        MessageBoxes().answer(MsgResult::Yes);
        main.lbl로그아웃_Click();
        ASSERT_TRUE(gShopID.isEmpty());
        RecordingBoard* shown = card ? nullptr : &board(true);
        // The card asks the backend itself; the board searches on its own.
        const auto lookedUp = [&] {
            return card ? !backend->requestsTo("/program/SearchMember1DetailPhone.php").isEmpty()
                        : shown->calls.contains("SearchCaller 01078411465");
        };
        backend->clearRequests();
        const qsizetype before = rows().size();

        main.CID처리2(1, 1, "01078411465", "KT-NOBODY");
        QTest::qWait(200);
        ASSERT_EQ(rows().size(), before + 1);
        EXPECT_EQ(rows().last().tel, "01078411465");
        if (card) {
            EXPECT_EQ(main.sspTEL->caption(), "010-7841-1465");
        } else {
            EXPECT_EQ(shown->search, "01078411465");
            EXPECT_TRUE(shown->calls.contains("ShowCall " + QString::number(before + 1)));
        }
        EXPECT_FALSE(lookedUp());
        EXPECT_TRUE(backend->requests().isEmpty()) << backend->requests().value(0).path.toStdString();

        gShopID = backend.shopId();
        gShopPW = backend.shopPassword();
        main.CID처리2(1, 1, "01078411465", "KT-SOMEBODY");
        EXPECT_TRUE(waitFor(lookedUp));
        UnloadAllForms();
    }
}

// Without the call log the call is still shown (card, board's list) and held back with a line
// naming the number, the service and the cause; the staff are told once, after the ring's
// handling; its status finds it; once the file is back, the retry timer writes the held row with
// its status and the list is read again, and the next ring is written at once.
TEST_F(IncomingCall, ACallThatCannotBeWrittenIsShownAndWrittenLater)
{
    const ScopedHeldCallsRetry retry(50);
    const QString saved = program.file("VmrCID.saved");
    ASSERT_TRUE(QFile::rename(program.file("VmrCID.mdb"), saved));
    frmMainMDI& main = mainWindow(1023);
    RecordingBoard& hidden = board(false);
    main.CID처리2(2, 1, "0212345678", "LG-HELD");
    EXPECT_TRUE(MessageBoxes().shown().isEmpty());
    EXPECT_EQ(main.size(), QSize(350, 81));
    EXPECT_EQ(main.sspTEL->caption(), "02-1234-5678");
    EXPECT_EQ(hidden.calls, QStringList{"ShowCall -1"});
    EXPECT_EQ(traces().size(), 3);
    EXPECT_TRUE(mainLog().contains("통화 기록 보류 ... TEL:=0212345678, 서비스:=LG U+, 원인:=(7001) 파일이 없습니다: "
                                   + program.file("VmrCID.mdb")));
    QCoreApplication::processEvents();
    ASSERT_EQ(MessageBoxes().shown().size(), 1);
    EXPECT_EQ(MessageBoxes().shown()[0].text, "데이터베이스 '" + program.file("VmrCID.mdb")
                                                  + "'에 접근할 수 없습니다.파일이 없거나, 네트웍이 끊긴 상태입니다.");

    hidden.calls.clear();
    EXPECT_TRUE(main.OpenAPI_UpdateResult("LG-HELD", "부재중"));
    EXPECT_EQ(hidden.calls, QStringList{"ShowCall -1"});
    Delay(200);
    EXPECT_EQ(MessageBoxes().shown().size(), 1);

    ASSERT_TRUE(QFile::rename(saved, program.file("VmrCID.mdb")));
    hidden.calls.clear();
    ASSERT_TRUE(waitForRows(1));
    EXPECT_TRUE(mainLog().contains("통화 기록 보류분 기록 ... m_cid_id:=1, TEL:=0212345678"));
    EXPECT_EQ(hidden.calls, QStringList{"ShowTodaysCalls"});
    hidden.calls.clear();
    main.CID처리2(1, 1, "01078411465", "KT-AFTER");
    const QList<CallRow> written = rows();
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written[0].seqNo, "LG-HELD");
    EXPECT_EQ(written[0].status, "부재중");
    EXPECT_EQ(written[0].kind, 2);
    EXPECT_EQ(written[1].seqNo, "KT-AFTER");
    EXPECT_TRUE(traces().contains("CID처리2(4) ... m_cid_id:=2, gCID_ACT:=False"));
    EXPECT_EQ(hidden.calls, QStringList{"ShowCall 2"});
    EXPECT_TRUE(errorLog().isEmpty());
}

// At the program's end the calls still queued get their rows, and the held rows are written.
TEST_F(IncomingCall, NoRingIsLeftUnwrittenAtTheEnd)
{
    frmMainMDI& main = mainWindow(1024);
    const QString saved = program.file("VmrCID.saved");
    ASSERT_TRUE(QFile::rename(program.file("VmrCID.mdb"), saved));
    main.CID처리2(1, 1, "0211112222", "KT-HELD");
    ASSERT_TRUE(QFile::rename(saved, program.file("VmrCID.mdb")));
    for (const QString id : {"KT-QUEUED-1", "KT-QUEUED-2"})
        QueueOutsideEvent(&main, [&main, id] { main.KTOpenAPIX_CIDEvent("0233334444", "vmrkt", "201", id, "x"); });
    ExitRequests().clear();
    main.mnuExit_Click();
    EXPECT_EQ(ExitRequests().count(), 1);
    const QList<CallRow> written = rows();
    ASSERT_EQ(written.size(), 3);
    EXPECT_EQ(written[0].seqNo, "KT-HELD");
    EXPECT_EQ(written[1].seqNo, "KT-QUEUED-1");
    EXPECT_EQ(written[2].seqNo, "KT-QUEUED-2");
}

TEST_F(IncomingCall, AStatusThatCannotBeWrittenGoesToTheErrorLog)
{
    frmMainMDI& main = mainWindow(1024);
    RecordingBoard& hidden = board(false);
    main.CID처리2(1, 1, "01078411465", "KT-LOCKED");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "locking");
        db.setDatabaseName(program.file("VmrCID.mdb"));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("CREATE TRIGGER locked BEFORE UPDATE ON cid BEGIN SELECT RAISE(ABORT, 'locked'); END");
        db.close();
    }
    QSqlDatabase::removeDatabase("locking");
    hidden.calls.clear();

    EXPECT_FALSE(main.OpenAPI_UpdateResult("KT-LOCKED", "수신"));
    EXPECT_TRUE(errorLog().contains("]e)frmMainMDI->OpenAPI_UpdateResult[Erl:=3, Eno:=")) << errorLog().toStdString();
    EXPECT_TRUE(errorLog().contains("locked"));
    EXPECT_TRUE(hidden.calls.isEmpty());
    EXPECT_TRUE(rows()[0].status.isEmpty());
}

TEST_F(IncomingCall, TheClockGivesTestCallsOnlyInDeveloperMode)
{
    frmMainMDI& main = mainWindow(1024);
    QTest::mouseDClick(main.lblClock, Qt::LeftButton);
    EXPECT_TRUE(rows().isEmpty());
    gDeveloperMode = true;
    QTest::mouseClick(main.lblClock, Qt::LeftButton);
    QTest::mouseDClick(main.lblClock, Qt::LeftButton);
    ASSERT_EQ(rows().size(), 2);
    EXPECT_EQ(rows()[0].tel, "01078411465");
    EXPECT_EQ(rows()[1].tel, "01090554833");
    EXPECT_EQ(traces().size(), 8);
}

// The user's road: the board open behind the modal settings window, a ring and its status arrive
// while that window waits; the board's call list shows the call and then its status.
TEST_F(IncomingCall, ARingDuringAModalWindowReachesTheBoardsCallList)
{
    RegisterWindowMakers();
    frmB예약관리* board = boardOfWideWindow();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->isVisible());
    frmMainMDI& main = Form<frmMainMDI>();
    SpreadGrid& calls = *board->SPR[1];
    int rowsMeanwhile = -1;
    QString statusMeanwhile;
    QTimer::singleShot(0, &main, [&] {
        auto* window = dynamic_cast<frmzCID_설정*>(FindForm(frmzCID_설정::FormName()));
        ASSERT_NE(window, nullptr);
        const std::optional<QString> id = services->ring("KT", "01078411465", QString(), -1);
        ASSERT_TRUE(id.has_value());
        waitFor([&] { return calls.MaxRows() == 1; });
        services->status("KT", *id, "407");
        waitFor([&] { return calls.GetText(4, 1) == "부재중"; });
        rowsMeanwhile = calls.MaxRows();
        statusMeanwhile = calls.GetText(4, 1);
        QTest::mouseClick(window->lblTerminate, Qt::LeftButton);
    });
    main.lblCID설정_Click();
    EXPECT_EQ(rowsMeanwhile, 1);
    EXPECT_EQ(statusMeanwhile, "부재중");
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows()[0].status, "부재중");
    EXPECT_EQ(calls.GetText(3, 1), "010-7841-1465");
    EXPECT_EQ(QString(board->txtA[1]->text()).remove(QChar('-')), "01078411465");
}

// A burst of rings at once on three connections, many arriving in one read of each connection while
// the first ones are handled: each is handled in its turn, never inside another's handling (whose
// member look-up for the caller card waits for the backend), and every call reaches the call log
// and the call list of the board behind the card.
TEST_F(IncomingCall, ABurstOfRingsOnThreeConnectionsIsHandledOneAtATime)
{
    frmMainMDI& main = mainWindow(1024);
    ASSERT_TRUE(startServices(true, {0, 1}));
    main.TopCMD_Click(0);
    auto* board = dynamic_cast<frmB예약관리*>(FindForm(kCallerIdBoardForm));
    ASSERT_NE(board, nullptr);
    main.lbMiniView_DblClick();

    int depth = 0;
    int deepest = 0;
    const auto counted = [&depth, &deepest](auto handler) {
        return [&depth, &deepest, handler](const auto&... args) {
            deepest = std::max(deepest, ++depth);
            handler(args...);
            --depth;
        };
    };
    KTOpenAPIX().CIDEvent = counted(KTOpenAPIX().CIDEvent);
    for (int line : {0, 1})
        LGUBaseOpenApiX(line).SendRingEvent = counted(LGUBaseOpenApiX(line).SendRingEvent);

    constexpr int kRingsEach = 40;
    for (int i = 0; i < kRingsEach; ++i) {
        const QString number = "0101" + QString::number(1000000 + i);
        ASSERT_TRUE(services->ring("KT", number, QString(), -1).has_value());
        ASSERT_TRUE(services->ring("LG", number, QString(), 0).has_value());
        ASSERT_TRUE(services->ring("LG", number, QString(), 1).has_value());
    }
    SpreadGrid& calls = *board->SPR[1];
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls.MaxRows() == 3 * kRingsEach; }, 60000)) << calls.MaxRows();
    EXPECT_EQ(deepest, 1);
    const QList<CallRow> logged = rows();
    ASSERT_EQ(logged.size(), 3 * kRingsEach);
    QSet<QString> ids;
    for (const CallRow& row : logged)
        ids.insert(row.seqNo);
    EXPECT_EQ(ids.size(), 3 * kRingsEach);
    for (int r = 1; r <= calls.MaxRows(); ++r)
        ASSERT_EQ(calls.GetText(1, r), QString::number(calls.MaxRows() + 1 - r)) << r;
}

// The member search is slow; the latest caller ends in the member panel: of two rings 20 ms apart
// (the first one's look-up given up, its answer, should it come, dropped), and over a search of the
// user's own (a click on a call) that a ring overtakes.
TEST_F(IncomingCall, TheLatestCallerWinsTheMemberPanel)
{
    frmB예약관리* board = boardOfWideWindow();
    ASSERT_NE(board, nullptr);
    const auto searchAnswer = [](const QString& text) {
        return BackendRequest("test", "/program/SearchMember1.php").add("textz", text).send();
    };
    const QString minsu = searchAnswer("01078411465");
    const QString jiwoo = searchAnswer("01090554833");
    const auto shownPhone = [board] { return QString(board->txtA[1]->text()).remove(QChar('-')); };

    backend->clearRequests();
    backend->delayServed("/program/SearchMember1.php", 300);
    services->ring("KT", "01078411465", QString(), -1);
    QTimer::singleShot(20, [this] { services->ring("KT", "01090554833", QString(), -1); });
    ASSERT_TRUE(waitFor([&] { return traces().size() == 8 && board->SPR[1]->MaxRows() == 2; }));
    ASSERT_TRUE(waitFor([&] { return backend->requestsTo("/program/SearchZZimLoading.php").size() == 1; }));
    Delay(400);
    EXPECT_EQ(backend->requestsTo("/program/SearchMember1Detail2.php").size(), 1);
    EXPECT_EQ(backend->requestsTo("/program/SearchZZimLoading.php").size(), 1);
    EXPECT_EQ(board->txtA[0]->text(), "이지우");
    EXPECT_EQ(shownPhone(), "01090554833");

    // A click on the first call searches 김민수 slowly; a ring of 이지우 comes meanwhile.
    backend->clearScripts();
    backend->clearRequests();
    backend->scriptSequence("/program/SearchMember1.php",
                            {StandinReply::text(minsu).after(500), StandinReply::text(jiwoo)});
    QTimer::singleShot(100, [this] { services->ring("KT", "01090554833", QString(), -1); });
    board->SPR_Click(1, 3, 2);
    ASSERT_TRUE(waitFor([&] { return board->SPR[1]->MaxRows() == 3; }));
    Delay(300);
    EXPECT_EQ(backend->requestsTo("/program/SearchMember1.php").size(), 2);
    EXPECT_EQ(board->txtA[0]->text(), "이지우");
    EXPECT_EQ(shownPhone(), "01090554833");
    EXPECT_EQ(backend->requestsTo("/program/SearchMember1Detail2.php").size(), 1);
}

// The call log keeps each field within its declared size: a KT call id of 60,000 characters is
// stored as its first 30, and its status still finds the row.
TEST_F(IncomingCall, AnOversizedCallIdIsStoredWithinItsField)
{
    mainWindow(1024);
    loginKt();
    const QString id = "KT" + QString(59998, QChar('7'));
    ASSERT_TRUE(services->ring("KT", "0212345678", id, -1).has_value());
    ASSERT_TRUE(waitForRows(1));
    EXPECT_EQ(rows()[0].seqNo, id.left(30));
    services->status("KT", id, "407");
    ASSERT_TRUE(waitFor([&] { return rows()[0].status == "부재중"; }));
}

// The call log stays locked for longer than any wait of the program while calls ring, statuses
// come (for a written call, a held one, one still unknown) and the retry timer fires again and
// again: each call is written once, in the order of the rings, each status on its own row, and
// the board's list ends as the log.
TEST_F(IncomingCall, ALongLockOfTheCallLogWritesEachCallOnceInOrder)
{
    const ScopedHeldCallsRetry retry(250);
    frmB예약관리* board = boardOfWideWindow();
    ASSERT_NE(board, nullptr);
    const std::optional<QString> before = services->ring("KT", "01078411465", QString(), -1);
    ASSERT_TRUE(waitForRows(1));

    CallLogLock lock(program.file("VmrCID.mdb"));
    services->status("KT", *before, "407");
    const QStringList numbers = numbersFrom(1, 4);
    const QList<qint64> delays = ringAndWatchTheCallList(*board, numbers, 100);
    const QString second = gCIDktRecentIDs.value(2);
    services->status("KT", second, "200");
    ASSERT_TRUE(waitFor([] { return mainLog().filter("KTOpenAPI CID 이벤트").size() == 7; }));
    // Several turns of the retry timer meet the lock.
    Delay(600);
    lock.release();

    ASSERT_TRUE(waitForRows(5));
    Delay(200);
    const QList<CallRow> written = rows();
    ASSERT_EQ(written.size(), 5);
    EXPECT_EQ(written[0].status, "부재중");
    for (int i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(written[i + 1].tel, numbers[i]);
        EXPECT_EQ(written[i + 1].seqNo, gCIDktRecentIDs.value(i + 1));
        EXPECT_EQ(written[i + 1].status, i == 1 ? "수신" : "") << i;
        EXPECT_TRUE(QRegularExpression("^" + kDate + " \\d\\d:\\d\\d:\\d\\d$").match(written[i + 1].timeModified).hasMatch());
    }
    for (qint64 delay : delays)
        EXPECT_TRUE(delay >= 0 && delay < 1000) << delay;
    // The lock is logged once, by the status that met it first; the calls behind it name it.
    const QStringList held = mainLog().filter("통화 기록 보류 ... ");
    ASSERT_EQ(held.size(), 5) << held.join("\n").toStdString();
    EXPECT_TRUE(held[0].startsWith("통화 기록 보류 ... SeqNO:=" + *before + ", Status:=부재중, 원인:=(5) "))
        << held[0].toStdString();
    for (int i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(held[i + 1], "통화 기록 보류 ... TEL:=" + numbers[i] + ", 서비스:=KT, 원인:=앞선 통화가 아직 기록되지 않음");
    EXPECT_EQ(mainLog().filter("통화 기록 보류분 기록 ... ").size(), 4);
    // The staff are told once.
    EXPECT_EQ(MessageBoxes().texts().filter("통화 기록을 저장할 수 없어").size(), 1);
    const SpreadGrid& calls = *board->SPR[1];
    ASSERT_TRUE(waitFor([&] { return calls.MaxRows() == 5 && calls.GetText(1, 1) == "5"; }));
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(calls.GetText(1, r), QString::number(6 - r));
    EXPECT_EQ(calls.GetText(4, 3), "수신");
    EXPECT_EQ(calls.GetText(4, 5), "부재중");
}

// The writer never runs the event loop while it writes, so nothing (a timer, a status event, a
// reload) can run inside its work: not while the lock holds the calls back, nor when it writes them.
TEST_F(IncomingCall, NothingRunsInsideTheWritersWork)
{
    CallLogLock lock(program.file("VmrCID.mdb"));
    int fired = 0;
    QTimer::singleShot(0, [&fired] { ++fired; });
    EXPECT_FALSE(RecordCall(QDate::currentDate(), 1, "0211112222", "KT-INSIDE", 1).written);
    EXPECT_EQ(SetCallStatus("KT-INSIDE", "수신").outcome, CallStatusResult::Done);
    EXPECT_EQ(WriteHeldCalls(), 0);
    EXPECT_EQ(fired, 0);
    lock.release();
    QTimer::singleShot(0, [&fired] { ++fired; });
    EXPECT_EQ(WriteHeldCalls(), 1);
    EXPECT_EQ(fired, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 2);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows()[0].status, "수신");
}

// However long the lock lasts, a ring is taken within a second: its trace, its row on the board's
// list and the caller card.
TEST_F(IncomingCall, ARingDuringALongLockIsTakenWithinASecond)
{
    const ScopedHeldCallsRetry retry(50);
    frmB예약관리* board = boardOfWideWindow();
    ASSERT_NE(board, nullptr);
    frmMainMDI& main = Form<frmMainMDI>();
    main.lbMiniView_DblClick();
    CallLogLock lock(program.file("VmrCID.mdb"));
    QElapsedTimer clock;
    clock.start();
    services->ring("KT", "0212345678", QString(), -1);
    const SpreadGrid& calls = *board->SPR[1];
    ASSERT_TRUE(waitFor([&] {
        return traces().size() == 3 && calls.MaxRows() == 1 && main.sspTEL->tag() == "0212345678";
    }));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(calls.GetText(1, 1), "-1");
    EXPECT_EQ(calls.GetText(3, 1), "02-1234-5678");
    lock.release();
    ASSERT_TRUE(waitForRows(1));
    EXPECT_EQ(rows()[0].tel, "0212345678");
}

// Staff are told of the held calls in a box that waits for nothing: no modal box opens inside the
// ring's member look-up, which goes on while the box is shown.
TEST_F(IncomingCall, TheNoticeOfHeldCallsHoldsNothingBack)
{
    frmB예약관리* board = boardOfWideWindow();
    ASSERT_NE(board, nullptr);
    SetMessageBoxService(nullptr);
    bool modal = false;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&modal] {
        // This folder has no reservation cache: the board's own box about it is closed too.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            modal = modal || box->text().startsWith("통화 기록");
            box->done(0);
        }
    });
    guard.start(20);
    const auto notice = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible() && box->text().startsWith("통화 기록"))
                return box;
        return static_cast<QMessageBox*>(nullptr);
    };
    {
        CallLogLock lock(program.file("VmrCID.mdb"));
        services->ring("KT", "0212345678", QString(), -1);
        EXPECT_TRUE(waitFor([&] { return notice() != nullptr && !backend->requestsTo("/program/SearchMember1.php").isEmpty(); }));
    }
    SetMessageBoxService(&MessageBoxes());
    EXPECT_FALSE(modal);
    if (QMessageBox* box = notice())
        box->close();
}

// Calls that still cannot be written at the end are kept beside the call log and written at the
// next start, with their statuses; when even that file cannot be written, the main log names them.
TEST_F(IncomingCall, CallsHeldAtTheEndAreWrittenAtTheNextStart)
{
    {
        frmMainMDI& main = mainWindow(1024);
        CallLogLock lock(program.file("VmrCID.mdb"));
        main.CID처리2(2, 1, "0211110001", "LG-END-1");
        main.CID처리2(1, 1, "0211110002", "KT-END-2");
        main.CID처리2(1, 1, "0211110003", "KT-END-3");
        main.OpenAPI_UpdateResult("KT-END-2", "수신");
        main.mnuExit_Click();
    }
    EXPECT_EQ(ExitRequests().count(), 1);
    EXPECT_TRUE(mainLog().filter("통화 기록 유실").isEmpty());
    EXPECT_EQ(program.read("VmrCID.held").count('\n'), 3);
    EXPECT_TRUE(rows().isEmpty());

    ForgetCallLogState();
    Form<frmMainMDI>();
    const QList<CallRow> written = rows();
    ASSERT_EQ(written.size(), 3);
    EXPECT_EQ(written[0].seqNo, "LG-END-1");
    EXPECT_EQ(written[0].kind, 2);
    EXPECT_EQ(written[1].seqNo, "KT-END-2");
    EXPECT_EQ(written[1].status, "수신");
    EXPECT_EQ(written[2].tel, "0211110003");
    EXPECT_FALSE(QFile::exists(program.file("VmrCID.held")));
    UnloadForm(frmMainMDI::FormName());

    // The file's place is taken by a folder during the run: the main log keeps the calls.
    frmMainMDI& main = mainWindow(1024);
    ASSERT_TRUE(QDir(program.path()).mkdir("VmrCID.held"));
    CallLogLock lock(program.file("VmrCID.mdb"));
    main.CID처리2(1, 1, "0211110004", "KT-LOST");
    main.mnuExit_Click();
    const QStringList lost = mainLog().filter("통화 기록 유실 ... TEL:=0211110004, 서비스:=KT, 시각:=");
    ASSERT_EQ(lost.size(), 1);
    EXPECT_TRUE(lost[0].contains(", 원인:=파일 이름을 바꿀 수 없음 (")) << lost[0].toStdString();
}

// A kept file that cannot be read at the start is named in the main log and left as it is: the end,
// with no call held, does not remove it. An end with a call held first moves it aside, past the name
// an earlier one took, and keeps its own call, which the next start writes once.
TEST_F(IncomingCall, AKeptFileThatCannotBeReadIsLeftInPlace)
{
    const QString unread = program.file("VmrCID.held");
    ASSERT_TRUE(QDir(program.path()).mkdir("VmrCID.held"));
    mainWindow(1024).mnuExit_Click();
    EXPECT_EQ(mainLog().filter("통화 기록 보류분 파일 읽기 실패 ... " + unread + ", 원인:=").size(), 1);
    EXPECT_EQ(ExitRequests().count(), 1);
    EXPECT_TRUE(QFileInfo(unread).isDir());
    EXPECT_TRUE(mainLog().filter("통화 기록 보류분 파일 삭제 실패").isEmpty());

    ASSERT_TRUE(QDir(program.path()).mkdir("VmrCID.held.unread"));
    ForgetCallLogState();
    {
        frmMainMDI& main = mainWindow(1024);
        CallLogLock lock(program.file("VmrCID.mdb"));
        main.CID처리2(1, 1, "0211110005", "KT-KEPT");
        main.mnuExit_Click();
    }
    EXPECT_EQ(mainLog().filter("읽지 못한 통화 기록 보류분 파일 보관 ... " + unread + ", 새 이름:=" + unread + ".unread2").size(), 1);
    EXPECT_TRUE(QFileInfo(unread + ".unread").isDir());
    EXPECT_TRUE(QFileInfo(unread + ".unread2").isDir());
    EXPECT_TRUE(mainLog().filter("통화 기록 유실").isEmpty());
    EXPECT_EQ(program.read("VmrCID.held").count('\n'), 1);

    ForgetCallLogState();
    Form<frmMainMDI>();
    const QList<CallRow> written = rows();
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].seqNo, "KT-KEPT");
    EXPECT_FALSE(QFile::exists(unread));
    EXPECT_TRUE(QFileInfo(unread + ".unread2").isDir());
}

// A full disk holds the calls as a lock does: shown at once, named in the main log as a full disk,
// the staff told once, kept through the end, and written at the next start once there is room.
TEST_F(IncomingCall, CallsHeldOnAFullDiskAreKeptThroughTheEnd)
{
    {
        const FullCallLog full(program.file("VmrCID.mdb"));
        frmMainMDI& main = mainWindow(1024);
        main.CID처리2(2, 1, "0211110001", "LG-FULL-1");
        main.CID처리2(1, 1, "0211110002", "KT-FULL-2");
        main.OpenAPI_UpdateResult("KT-FULL-2", "부재중");
        main.CID처리2(1, 1, "0211110003", "KT-FULL-3");
        EXPECT_EQ(WriteHeldCalls(), 0);
        QCoreApplication::processEvents();
        const QStringList held = mainLog().filter("통화 기록 보류 ... ");
        ASSERT_EQ(held.size(), 3) << held.join("\n").toStdString();
        EXPECT_TRUE(held[0].startsWith("통화 기록 보류 ... TEL:=0211110001, 서비스:=LG U+, 원인:=디스크 공간 부족 ("))
            << held[0].toStdString();
        const QStringList told = MessageBoxes().texts().filter("통화 기록을 저장할 수 없어");
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].endsWith("\n디스크 공간이 부족합니다.")) << told[0].toStdString();
        main.mnuExit_Click();
    }
    EXPECT_TRUE(mainLog().filter("통화 기록 유실").isEmpty());
    EXPECT_EQ(program.read("VmrCID.held").count('\n'), 3);

    ForgetCallLogState();
    Form<frmMainMDI>();
    QList<CallRow> written;
    for (const CallRow& row : rows())
        if (row.rDate != FullCallLog::kDayOfTheFill)
            written.append(row);
    ASSERT_EQ(written.size(), 3);
    EXPECT_EQ(written[0].seqNo, "LG-FULL-1");
    EXPECT_EQ(written[1].seqNo, "KT-FULL-2");
    EXPECT_EQ(written[1].status, "부재중");
    EXPECT_EQ(written[2].tel, "0211110003");
    EXPECT_FALSE(QFile::exists(program.file("VmrCID.held")));
}

// The disk fills while the held calls are kept at the end: the file that could not be written whole
// is not left as if saved, and the main log names each call as lost.
TEST_F(IncomingCall, CallsThatCannotBeKeptOnAFullDiskAreNamedAsLost)
{
    QTemporaryDir logs;
    const SmallDisk disk(program.path(), 512);
    if (!disk.mounted())
        GTEST_SKIP() << "needs a full disk, and none can be made here: " << disk.failure().toStdString();
    // The main log lives off the full disk, so that it can name the calls.
    const QString logName = QDate::currentDate().toString("yyMMdd") + ".log";
    ASSERT_TRUE(QFile::link(logs.filePath(logName), program.file(logName)));
    ASSERT_TRUE(CopyTemplate(program, "VmrCID.mdb", "VmrCID.mdb"));
    const FullCallLog full(program.file("VmrCID.mdb"));
    frmMainMDI& main = mainWindow(1024);
    const QStringList numbers = numbersFrom(1, 40);
    for (const QString& number : numbers)
        main.CID처리2(1, 1, number, "KT-" + number);
    // Room for a part of the file only.
    {
        QFile filler(program.file("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray page(4096, 'x');
        while (filler.write(page) == page.size() && filler.flush()) {
        }
        filler.resize(filler.size() - 2 * page.size());
    }
    main.mnuExit_Click();
    EXPECT_EQ(ExitRequests().count(), 1);
    EXPECT_FALSE(QFile::exists(program.file("VmrCID.held")));
    const QStringList lost = mainLog().filter("통화 기록 유실 ... ");
    ASSERT_EQ(lost.size(), numbers.size());
    for (int i = 0; i < numbers.size(); ++i)
        EXPECT_TRUE(lost[i].startsWith("통화 기록 유실 ... TEL:=" + numbers[i] + ", 서비스:=KT, 시각:=")
                    && lost[i].contains(", 원인:=디스크 공간 부족 ("))
            << lost[i].toStdString();
}

// The calls kept at the last end leave their file as soon as they are written: when the program is
// then killed with a later call held, the next start does not write them again.
TEST_F(IncomingCall, KeptCallsWrittenAtTheStartAreNotWrittenAgainAfterAKill)
{
    {
        frmMainMDI& main = mainWindow(1024);
        CallLogLock lock(program.file("VmrCID.mdb"));
        main.CID처리2(1, 1, "0211110001", "KT-KEPT-1");
        main.CID처리2(1, 1, "0211110002", "KT-KEPT-2");
        main.mnuExit_Click();
    }
    ASSERT_EQ(program.read("VmrCID.held").count('\n'), 2);
    ForgetCallLogState();
    frmMainMDI& main = mainWindow(1024);
    ASSERT_EQ(rows().size(), 2);
    EXPECT_FALSE(QFile::exists(program.file("VmrCID.held")));
    {
        CallLogLock lock(program.file("VmrCID.mdb"));
        main.CID처리2(1, 1, "0211110003", "KT-AFTER");
        EXPECT_TRUE(HasHeldCalls());
    }
    // Killed: no end steps run.
    UnloadForm(frmMainMDI::FormName());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ForgetCallLogState();
    Form<frmMainMDI>();
    QStringList numbers;
    for (const CallRow& row : rows())
        numbers << row.tel;
    EXPECT_EQ(numbers, (QStringList{"0211110001", "0211110002"}));
}

// One notice at a time: each lock of the call log opens one, which names the cause in Korean and
// goes once the held writes are written; a held status is not spoken of as a call.
TEST_F(IncomingCall, EachLockEpisodeHasOneNoticeThatGoesWhenTheWritesAreWritten)
{
    const ScopedHeldCallsRetry retry(50);
    frmMainMDI& main = mainWindow(1024);
    main.CID처리2(1, 1, "0211110001", "KT-FIRST");
    ASSERT_EQ(rows().size(), 1);
    SetMessageBoxService(nullptr);
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->done(0);
    });
    guard.start(20);
    const auto notices = [] {
        QStringList texts;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible() && box->text().startsWith("통화 기록"))
                texts << box->text();
        return texts;
    };
    const auto episode = [&](const std::function<void()>& write) {
        CallLogLock lock(program.file("VmrCID.mdb"));
        write();
        EXPECT_TRUE(waitFor([&] { return !notices().isEmpty(); }));
        Delay(200);
        const QStringList shown = notices();
        EXPECT_EQ(shown.size(), 1);
        return shown.value(0);
    };
    const QString calls = episode([&main] {
        main.CID처리2(1, 1, "0211110002", "KT-SECOND");
        main.CID처리2(1, 1, "0211110003", "KT-THIRD");
    });
    EXPECT_EQ(calls, "통화 기록을 저장할 수 없어 받은 전화를 보류합니다. 저장할 수 있게 되면 차례로 저장합니다.\n"
                     "다른 프로그램이 통화 기록 파일을 사용 중입니다.");
    EXPECT_TRUE(waitFor([&] { return notices().isEmpty() && rows().size() == 3; }));
    const QString status = episode([&main] { main.OpenAPI_UpdateResult("KT-FIRST", "수신"); });
    EXPECT_EQ(status, "통화 기록을 저장할 수 없어 통화 상태를 보류합니다. 저장할 수 있게 되면 차례로 저장합니다.\n"
                      "다른 프로그램이 통화 기록 파일을 사용 중입니다.");
    EXPECT_TRUE(waitFor([&] { return notices().isEmpty() && rows()[0].status == "수신"; }));
    SetMessageBoxService(&MessageBoxes());
}

// The member look-up fails (the board's member search, the caller card's name): unanswered, its
// connection dropped or cut, an error page. Each ring is written and on the call list within a
// second all the same, in order.
TEST_F(IncomingCall, AFailingMemberLookUpDelaysNoCall)
{
    struct Failure {
        const char* name;
        StandinReply reply;
        int settleMs;
    };
    const ShortRequestLimit limit(300);
    const QList<Failure> failures{
        {"unanswered", StandinReply::text("").after(1000), 400},
        {"dropped", StandinReply::drop(), 100},
        {"cut off", StandinReply::cutOff(" name[김민수]name "), 100},
        {"error page", StandinReply::text("<html>Internal Server Error</html>", 500), 100},
    };
    for (const bool card : {false, true}) {
        const QString lookUp = card ? "/program/SearchMember1DetailPhone.php" : "/program/SearchMember1.php";
        for (const Failure& failure : failures) {
            SCOPED_TRACE((lookUp + " " + failure.name).toStdString());
            frmB예약관리* board = boardOfWideWindow();
            ASSERT_NE(board, nullptr);
            frmMainMDI& main = Form<frmMainMDI>();
            if (card)
                main.lbMiniView_DblClick();
            const int first = int(rows().size());
            QStringList numbers;
            for (int i = 0; i < 6; ++i)
                numbers << "0101234" + QString::number(first + i).rightJustified(4, QChar('0'));
            backend->scriptSequence(lookUp, QList<StandinReply>(numbers.size(), failure.reply));
            const QList<qint64> delays = ringAndWatchTheCallList(*board, numbers, 50);
            for (int i = 0; i < numbers.size(); ++i)
                EXPECT_TRUE(delays[i] >= 0 && delays[i] < 1000) << numbers[i].toStdString() << ": " << delays[i];
            ASSERT_TRUE(waitForRows(first + int(numbers.size())));
            for (int i = 0; i < numbers.size(); ++i)
                EXPECT_EQ(rows()[first + i].tel, numbers[i]);
            Delay(failure.settleMs);
            backend->clearScripts();
            if (card)
                main.CMD_Click(0);
        }
    }
}

// A caller whose member search fails (an error page, a dropped or cut answer, none within the limit)
// takes the member panel all the same: the previous caller's name, phone and memo go, the new number
// stands in the phone box, and a text on the panel says that the search failed; no box. A booking
// from that screen looks up the new number, never the previous member.
TEST_F(IncomingCall, ACallerWhoseSearchFailedReplacesThePreviousCallerOnThePanel)
{
    ASSERT_TRUE(CopyTemplate(program, "VmrBooking.0.mdb", "VmrBooking.mdb"));
    const QList<std::pair<const char*, StandinReply>> failures{
        {"500", StandinReply::text("<html>Internal Server Error</html>", 500)},
        {"dropped", StandinReply::drop()},
        {"cut", StandinReply::text(" totalcount[1]totalcount <menubrrs> num[9011]num  name[한주")},
        {"unanswered", StandinReply::text("").after(1000)},
    };
    frmB예약관리* board = boardOfWideWindow();
    ASSERT_NE(board, nullptr);
    const auto shownPhone = [board] { return QString(board->txtA[1]->text()).remove(QChar('-')); };
    int round = 0;
    for (const auto& [name, failure] : failures) {
        SCOPED_TRACE(name);
        const QString caller = "0105555100" + QString::number(++round);
        backend->clearScripts();
        services->ring("KT", "01078411465", QString(), -1);
        ASSERT_TRUE(waitFor([&] { return board->txtA[0]->text() == "김민수" && board->Blink->isActive(); }));
        ASSERT_FALSE(BoxValue(*board->txtA2[0]).isEmpty());
        board->Blink->stop();
        // Short only while the look-ups fail: the one that finds the caller above takes as long as a
        // busy machine needs.
        const ShortRequestLimit limit(300);
        backend->script("/program/SearchMember1.php", failure);
        MessageBoxes().clear();
        services->ring("KT", caller, QString(), -1);
        ASSERT_TRUE(waitFor([&] { return board->Blink->isActive(); }));
        EXPECT_EQ(board->SPR[1]->GetText(3, 1).remove(QChar('-')), caller);
        EXPECT_TRUE(MessageBoxes().texts().isEmpty());
        EXPECT_EQ(board->mCustNumT(), "");
        EXPECT_EQ(BoxValue(*board->txtA[0]), "");
        EXPECT_EQ(shownPhone(), caller);
        EXPECT_EQ(BoxValue(*board->txtA2[0]), "");
        EXPECT_EQ(board->lb직전예약->text(), "회원을 검색하지 못했습니다!");
        EXPECT_LE(QFontMetrics(board->lb직전예약->font()).horizontalAdvance(board->lb직전예약->text()),
                  board->lb직전예약->width());
        EXPECT_EQ(mainLog().filter("회원검색A() ... 회원 검색 실패 ... TEL:=" + caller).size(), 1);

        // 예약하기 looks up the caller's number; while that fails too, staff are told and nothing opens.
        backend->clearRequests();
        QTest::mouseClick(board->CMD[12], Qt::LeftButton);
        const QList<StandinRequest> lookUps = backend->requestsTo("/program/SearchMember1.php");
        ASSERT_EQ(lookUps.size(), 1);
        EXPECT_TRUE(QString::fromUtf8(lookUps[0].body).endsWith("&textz=" + caller));
        EXPECT_EQ(MessageBoxes().texts(), QStringList{reads::MemberSearch().failure});
        EXPECT_EQ(board->mCustNumT(), "");
        EXPECT_TRUE(backend->requestsTo("/program/SearchMember1Detail2.php").isEmpty());
    }
}

// The busy rule reaches the other calls at every ring and status: an LG U+ call without status
// becomes "통화중" on the list and in the call log once 45 seconds have passed, a KT call or one
// with a status never does.
TEST_F(IncomingCall, EveryRingAndStatusMarksTheCallsDueBusy)
{
    ScopedFakeClock clock(QDateTime::currentDateTime());
    frmMainMDI& main = mainWindow(1024);
    main.TopCMD_Click(0);
    auto* board = dynamic_cast<frmB예약관리*>(FindForm(kCallerIdBoardForm));
    ASSERT_NE(board, nullptr);
    SpreadGrid& calls = *board->SPR[1];
    main.CID처리2(2, 1, "0211110001", "LG-A");
    main.CID처리2(1, 1, "0211110002", "KT-B");
    main.CID처리2(2, 1, "0211110003", "LG-C");
    main.OpenAPI_UpdateResult("LG-C", "부재중");
    clock->advance(45000);
    main.CID처리2(2, 1, "0211110004", "LG-D");
    EXPECT_EQ(calls.GetText(4, 4), "");

    clock->advance(1000);
    main.CID처리2(1, 1, "0211110005", "KT-E");
    ASSERT_EQ(calls.MaxRows(), 5);
    const QStringList shown{calls.GetText(4, 1), calls.GetText(4, 2), calls.GetText(4, 3), calls.GetText(4, 4),
                            calls.GetText(4, 5)};
    EXPECT_EQ(shown, QStringList({"", "", "부재중", "", "통화중"}));
    QStringList stored;
    for (const CallRow& row : rows())
        stored << row.status;
    EXPECT_EQ(stored, QStringList({"통화중", "", "부재중", "", ""}));

    clock->advance(45000);
    main.OpenAPI_UpdateResult("KT-NEVER", "수신");
    EXPECT_EQ(calls.GetText(4, 2), "통화중");
    EXPECT_EQ(rows()[3].status, "통화중");
    EXPECT_EQ(rows()[4].status, "");
}

// Putting a call on the board's list may wait (its read of the call log): staff who log out and in
// meanwhile unload the board and open a new one, which gets the ring's own call.
TEST_F(IncomingCall, TheBoardUnloadedWhileABusyCallIsShownIsNotUsedAfter)
{
    ScopedFakeClock clock(QDateTime::currentDateTime());
    frmMainMDI& main = mainWindow(1023);
    RecordingBoard& first = board(false);
    main.CID처리2(2, 1, "0211110001", "LG-BUSY");
    clock->advance(46000);
    RecordingBoard* second = nullptr;
    first.duringShowCall = [this, &second] {
        UnloadForm(kCallerIdBoardForm);
        second = &board(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    main.CID처리2(2, 1, "0211110002", "LG-AFTER");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->calls, QStringList{"ShowCall 2"});
    EXPECT_EQ(rows()[0].status, "통화중");
}

// A busy mark that the board's list sets while the call log is locked is held like a call, and the
// retry timer writes it once the lock ends, with no ring to start it.
TEST_F(IncomingCall, ABusyMarkHeldByAListIsWrittenAfterTheLock)
{
    const ScopedHeldCallsRetry retry(50);
    frmMainMDI& main = mainWindow(1024);
    main.TopCMD_Click(0);
    auto* board = dynamic_cast<frmB예약관리*>(FindForm(kCallerIdBoardForm));
    ASSERT_NE(board, nullptr);
    {
        // The call came in a minute ago: due as busy by now.
        ScopedFakeClock clock(QDateTime::currentDateTime().addSecs(-60));
        main.CID처리2(2, 1, "0211110001", "LG-LIST");
    }
    ASSERT_TRUE(waitForRows(1));
    {
        CallLogLock lock(program.file("VmrCID.mdb"), "BEGIN IMMEDIATE");
        board->ShowTodaysCalls();
        EXPECT_EQ(board->SPR[1]->GetText(4, 1), "통화중");
        EXPECT_TRUE(HasHeldCalls());
    }
    EXPECT_TRUE(waitFor([this] { return rows().size() == 1 && rows()[0].status == "통화중"; }));
    EXPECT_FALSE(HasHeldCalls());
}

} // namespace

namespace {

// The call list's ids from the top.
QStringList listedIds(const SpreadGrid& calls)
{
    QStringList ids;
    for (int r = 1; r <= calls.MaxRows(); ++r)
        ids << calls.GetText(1, r);
    return ids;
}

// The tables and the hours the board's timetable shows during a test.
class ScopedTimetable
{
public:
    explicit ScopedTimetable(const QStringList& tables) : m_seats(gSeat), m_count(gSeatCount), m_hours(gSchHour)
    {
        gSeat.clear();
        for (const QString& name : tables)
            gSeat.append({QString::number(gSeat.size() + 1), name, QString()});
        gSeatCount = int(gSeat.size());
        gSchHour = {9, 22};
    }
    ~ScopedTimetable()
    {
        gSeat = m_seats;
        gSeatCount = m_count;
        gSchHour = m_hours;
    }

private:
    QList<SeatRecord> m_seats;
    int m_count;
    std::array<int, 2> m_hours;
};

// A lock of the call log fails the list's reads within a fraction of a second.
class BoardCallList : public IncomingCall
{
protected:
    const ScopedBusyTimeout busy{20};

    // Opens the board of a wide window and writes three calls: its call list shows 3, 2, 1.
    void listThreeCalls()
    {
        board = boardOfWideWindow();
        for (int i = 1; i <= 3 && board; ++i)
            Form<frmMainMDI>().CID처리2(1, 1, "021111000" + QString::number(i), "KT-LIST-" + QString::number(i));
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(listedIds(calls()), (QStringList{"3", "2", "1"}));
    }
    const SpreadGrid& calls() const { return *board->SPR[1]; }

    frmB예약관리* board = nullptr;
};

} // namespace

// Staff re-open the board while another program holds the call log longer than any wait: the
// failed read keeps the calls shown and the list's day. The next ring after the lock reads the
// day again: every earlier call is shown with the new one.
TEST_F(BoardCallList, AFailedReadKeepsTheRowsUntilTheNextRing)
{
    const ScopedHeldCallsRetry retry(60000);
    ASSERT_NO_FATAL_FAILURE(listThreeCalls());
    {
        CallLogLock lock(program.file("VmrCID.mdb"));
        Form<frmMainMDI>().TopCMD_Click(2);
        Form<frmMainMDI>().TopCMD_Click(0);
        EXPECT_TRUE(mainLog().contains("E)frmB예약관리->Load_CID DB OPEN Error: '" + program.file("VmrCID.mdb") + "'"));
        EXPECT_EQ(listedIds(calls()), (QStringList{"3", "2", "1"}));
        EXPECT_EQ(calls().GetText(3, 3), "02-1111-0001");
    }
    Form<frmMainMDI>().CID처리2(1, 1, "0211110004", "KT-LIST-4");
    EXPECT_EQ(listedIds(calls()), (QStringList{"4", "3", "2", "1"}));
    EXPECT_EQ(calls().ActiveRow(), 1);
}

// With no ring and no held call, the retry timer reads the day again once the lock is gone: a
// call that another program wrote meanwhile is listed too.
TEST_F(BoardCallList, AFailedReadIsReadAgainFromTheRetryTimer)
{
    const ScopedHeldCallsRetry retry(50);
    ASSERT_NO_FATAL_FAILURE(listThreeCalls());
    {
        CallLogLock lock(program.file("VmrCID.mdb"));
        board->lblCMD_Click(1);
        EXPECT_EQ(listedIds(calls()), (QStringList{"3", "2", "1"}));
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other-program");
        db.setDatabaseName(program.file("VmrCID.mdb"));
        ASSERT_TRUE(db.open());
        QSqlQuery insert(db);
        insert.prepare("INSERT INTO cid (time_modified, rDate, rTime, Tel, cid_kind) VALUES (?, ?, '10:00:00', '0211110004', 1)");
        insert.addBindValue(QDate::currentDate().toString("yyyy-MM-dd") + " 10:00:00");
        insert.addBindValue(QDate::currentDate().toString("yyyy-MM-dd"));
        ASSERT_TRUE(insert.exec());
    }
    QSqlDatabase::removeDatabase("other-program");
    EXPECT_TRUE(waitFor([&] { return listedIds(calls()) == QStringList({"4", "3", "2", "1"}); }));
}

// A read of the list meets a lock of 0.7 s, while a call rung during the lock is held: the list
// keeps its calls with the held one on top, and once the lock is gone the retry timer writes the
// held call and reads the day again, with no ring to start it.
TEST_F(BoardCallList, AReadUnderAShortLockKeepsTheRows)
{
    const ScopedHeldCallsRetry retry(50);
    ASSERT_NO_FATAL_FAILURE(listThreeCalls());
    CallLogLock lock(program.file("VmrCID.mdb"));
    QTimer::singleShot(700, [&lock] { lock.release(); });
    Form<frmMainMDI>().CID처리2(1, 1, "0211110004", "KT-LIST-4");
    EXPECT_EQ(listedIds(calls()), (QStringList{"-1", "3", "2", "1"}));
    int fewest = calls().MaxRows();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { fewest = std::min(fewest, calls().MaxRows()); });
    watch.start(5);
    board->lblCMD_Click(1);
    EXPECT_EQ(listedIds(calls()), (QStringList{"-1", "3", "2", "1"})) << "the read under the lock failed";
    ASSERT_TRUE(waitFor([&] { return listedIds(calls()) == QStringList({"4", "3", "2", "1"}); }));
    EXPECT_GE(fewest, 4);
}

// The board keeps the day staff moved it to across a ring handed to it while it is in front, the
// entry window it opens from a free cell and the call history, both closed with ✕. It goes back to
// today once another work window has been in front.
TEST_F(BoardCallList, TheBoardKeepsItsDayAcrossARingAndTheModalWindowsItOpens)
{
    RegisterWindowMakers();
    const ScopedTimetable timetable({"A1", "A2"});
    board = boardOfWideWindow();
    ASSERT_NE(board, nullptr);
    frmMainMDI& main = Form<frmMainMDI>();
    const QDate today = board->currDate;
    board->CMD_Click(16);
    const QString tomorrow = today.addDays(1).toString("yyyy-MM-dd");
    ASSERT_EQ(board->ShownDay(), tomorrow);
    main.CID처리2(1, 1, "01078411465", "KT-DAY-1");
    EXPECT_EQ(board->ShownDay(), tomorrow);

    // Each modal window is closed with ✕ once its opening has ended (the trace line is written);
    // a second call rings while the entry window is open.
    QString closing;
    QString opened;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* window = FindForm(closing);
        if (!window || !window->isVisible() || !mainLog().contains(opened))
            return;
        if (closing == "frmB예약_등록B")
            main.CID처리2(1, 1, "01078411466", "KT-DAY-2");
        window->close();
    });
    closer.start(20);
    closing = "frmB예약_등록B";
    opened = "  [frmB예약_등록B→Form_Activate] End";
    ASSERT_GE(board->sprGraph[0]->MaxRows(), 1);
    board->sprGraph_Click(2, 1);
    EXPECT_EQ(rows().size(), 2) << "the second call rang while the entry window was open";
    EXPECT_EQ(board->ShownDay(), tomorrow) << "after the entry window";
    EXPECT_EQ(board->currDate, today.addDays(1));
    closing = "frmB전화수신이력B";
    opened = "  [frmB전화수신이력B→Form_Activate] Enter";
    board->CMD_Click(13);
    EXPECT_FALSE(IsFormLoaded(closing));
    EXPECT_EQ(board->ShownDay(), tomorrow) << "after the call history";
    EXPECT_EQ(board->mListDay[0], today.addDays(1));
    EXPECT_TRUE(board->m_FirstActivated);

    main.TopCMD_Click(2);
    main.TopCMD_Click(0);
    EXPECT_EQ(board->ShownDay(), today.toString("yyyy-MM-dd"));
    EXPECT_FALSE(board->m_FirstActivated);
}

namespace {

const QString kEntryWindow = "frmB예약_등록B";
const QString kEntryOpened = "  [frmB예약_등록B→Form_Activate] End";

// The member search asks the backend for this text.
bool searchedFor(StandinFixture& backend, const QString& text)
{
    for (const StandinRequest& request : backend->requestsTo("/program/SearchMember1.php"))
        if (request.form().value("textz") == text)
            return true;
    return false;
}

// Staff's click on today in the month calendar, which reads the day's list.
void clickToday(frmB예약관리& board)
{
    const SpreadGrid& calendar = *board.sprCAL;
    for (int row = 1; row <= calendar.MaxRows(); row += 2)
        for (int col = 1; col <= 7; ++col)
            if (calendar.GetText(col, row).endsWith("오늘")) {
                board.sprCAL_Click(col, row);
                return;
            }
    ADD_FAILURE() << "no today in the calendar";
}

// Staff's clicks: today in the month calendar, then a free cell of the timetable, which opens the
// entry window.
void clickTodayAndACell(frmB예약관리& board)
{
    QPointer<frmB예약관리> alive(&board);
    clickToday(board);
    if (alive)
        board.sprGraph_Click(2, 1);
}

// A point of the timetable's viewport on a free cell of its first table.
std::optional<QPoint> freeCellPoint(SpreadGrid& timetable)
{
    const QRect area = timetable.viewport()->rect();
    for (int y = area.top(); y < area.bottom(); y += 2)
        for (int x = area.left(); x < area.right(); x += 2) {
            int col = 0;
            int row = 0;
            if (!timetable.GetCellFromScreenCoord(&col, &row, int(PixelsToTwips(x)), int(PixelsToTwips(y))) || row != 1
                || col < 2)
                continue;
            const GridCell* cell = timetable.CellAt(col, row);
            if (cell && cell->note.isEmpty())
                return QPoint(x, y);
        }
    return std::nullopt;
}

} // namespace

// Member A's look-up gets no answer within the requests' time limit (shortened here); a stranger B
// rings while it waits, and staff click a day and a free cell of the board, which opens the entry
// window. Whatever became of A's look-up, B's is made while the entry window is open:
// the entry window takes B's number, the member panel ends on B, and A's name is drawn for nobody,
// also when A's answer comes after the limit.
TEST_F(IncomingCall, ARingDuringAFailingLookUpIsLookedUpWhateverStaffOpen)
{
    constexpr int kLimitMs = 2000;
    const ShortRequestLimit limit(kLimitMs);
    RegisterWindowMakers();
    const ScopedTimetable timetable({"A1", "A2"});
    frmB예약관리* board = boardOfWideWindow();
    ASSERT_NE(board, nullptr);
    const QString earlier = "01011110003";
    const QString memberA = "01078411465";
    const QString strangerB = "01099990001";
    const QString answerA = BackendRequest("test", "/program/SearchMember1.php").add("textz", memberA).send();
    ASSERT_TRUE(answerA.contains("김민수"));
    const auto shownPhone = [board] { return QString(board->txtA[1]->text()).remove(QChar('-')); };
    const auto showsStranger = [&](const QString& number) {
        return shownPhone() == number && BoxValue(*board->txtA[0]).isEmpty()
               && board->lb직전예약->text() == "신규 회원";
    };
    struct Case {
        const char* name;
        StandinReply replyToA;
    };
    const QList<Case> cases{
        {"answered", StandinReply::text(answerA).after(kLimitMs / 2)},
        {"error page", StandinReply::text("<html>Internal Server Error</html>", 500).after(kLimitMs / 2)},
        {"silent past the limit", StandinReply::text("").after(3 * kLimitMs)},
        {"answered after the limit", StandinReply::text(answerA).after(kLimitMs + 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend->clearScripts();
        services->ring("KT", earlier, QString(), -1);
        ASSERT_TRUE(waitFor([&] { return showsStranger(earlier); }));
        backend->clearRequests();
        backend->scriptSequence("/program/SearchMember1.php", {c.replyToA});
        const qsizetype before = rows().size();
        const qsizetype openings = mainLog().count(kEntryOpened);

        // Driven from a timer, as rings and clicks come: inside whatever waits meanwhile.
        enum Step { RingB, Click, EntryOpen, Closed } step = RingB;
        QElapsedTimer sinceA;
        QString panelAtClick;
        QString entryPhone;
        QString entryName;
        bool lookedUpUnderEntry = false;
        bool nameOfADrawn = false;
        bool clicked = false;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            nameOfADrawn = nameOfADrawn || (step != RingB && board->txtA[0]->text() == "김민수");
            if (step == RingB && searchedFor(backend, memberA)) {
                services->ring("KT", strangerB, QString(), -1);
                step = Click;
            } else if (step == Click && rows().size() == before + 2) {
                step = EntryOpen;
                panelAtClick = shownPhone();
                QTimer::singleShot(0, [&] {
                    clickTodayAndACell(*board);
                    clicked = true;
                });
            } else if (step == EntryOpen) {
                auto* entry = dynamic_cast<EntryMemberSide*>(FindForm(kEntryWindow));
                if (!entry || mainLog().count(kEntryOpened) == openings)
                    return;
                entryPhone = QString(entry->txtA[1]->text()).remove(QChar('-'));
                entryName = BoxValue(*entry->txtA[0]);
                lookedUpUnderEntry = lookedUpUnderEntry || showsStranger(strangerB);
                // Open past A's answer after the limit, and B's look-up, unless it never comes.
                if ((lookedUpUnderEntry && sinceA.elapsed() > kLimitMs + 800) || sinceA.elapsed() > 4 * kLimitMs) {
                    step = Closed;
                    FindForm(kEntryWindow)->close();
                }
            }
        });
        sinceA.start();
        services->ring("KT", memberA, QString(), -1);
        driver.start(10);
        ASSERT_TRUE(QTest::qWaitFor([&] { return clicked; }, 6 * kLimitMs));
        driver.stop();

        EXPECT_EQ(panelAtClick, strangerB) << "the panel shows the latest ring";
        EXPECT_TRUE(lookedUpUnderEntry) << "B's look-up is made while the entry window is open";
        EXPECT_EQ(entryPhone, strangerB);
        EXPECT_EQ(entryName, "");
        EXPECT_FALSE(nameOfADrawn);
        EXPECT_TRUE(searchedFor(backend, strangerB));
        EXPECT_TRUE(showsStranger(strangerB));
        ASSERT_EQ(rows().size(), before + 2);
        EXPECT_EQ(rows().last().tel, strangerB);
        EXPECT_EQ(board->SPR[1]->GetText(3, 1).remove(QChar('-')), strangerB);
    }
}

// Member A's look-up answers while the day list staff asked for waits, silent past its limit
// (shortened here), and staff click a free cell of the timetable meanwhile. The entry window
// that click opens holds no look-up: a stranger B who rings while it is open is looked up within
// a second and shown on the member panel. The lists of the day end at their limit.
TEST_F(IncomingCall, ARingWhileAnEntryWindowOpenedDuringASilentDayListIsLookedUpAtOnce)
{
    constexpr int kLimitMs = 1500;
    const ShortRequestLimit limit(kLimitMs);
    RegisterWindowMakers();
    const ScopedTimetable timetable({"A1", "A2"});
    frmB예약관리* board = boardOfWideWindow();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->sprGraph[0]->isVisible());
    const std::optional<QPoint> freeCell = freeCellPoint(*board->sprGraph[0]);
    ASSERT_TRUE(freeCell);
    const QString memberA = "01078411465";
    const QString strangerB = "01099990001";
    const QString answerA = BackendRequest("test", "/program/SearchMember1.php").add("textz", memberA).send();
    ASSERT_TRUE(answerA.contains("김민수"));
    backend->scriptSequence("/program/SearchMember1.php", {StandinReply::text(answerA).after(300)});
    backend->script(reads::Reservations().path, StandinReply::text("").after(4 * kLimitMs));
    const qsizetype openings = mainLog().count(kEntryOpened);
    services->ring("KT", memberA, QString(), -1);
    ASSERT_TRUE(waitFor([&] { return searchedFor(backend, memberA); }));

    // Driven from the event loop, as clicks and rings come: inside whatever waits meanwhile.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(100, [&] { QueueClickAt(*board->sprGraph[0]->viewport(), *freeCell); });
        clickToday(*board);
    });
    enum Step { EntryOpen, LookUp, Done } step = EntryOpen;
    QElapsedTimer sinceB;
    qint64 searchedAt = -1;
    qint64 shownAt = -1;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* entry = FindForm(kEntryWindow);
        if (step == EntryOpen && entry && entry->isVisible() && mainLog().count(kEntryOpened) > openings) {
            services->ring("KT", strangerB, QString(), -1);
            sinceB.start();
            step = LookUp;
        } else if (step == LookUp) {
            if (searchedAt < 0 && searchedFor(backend, strangerB))
                searchedAt = sinceB.elapsed();
            const bool shown = QString(board->txtA[1]->text()).remove(QChar('-')) == strangerB
                               && board->lb직전예약->text() == "신규 회원";
            if (shown && entry && entry->isVisible())
                shownAt = sinceB.elapsed();
            if (shownAt >= 0 || sinceB.elapsed() > 3 * kLimitMs) {
                step = Done;
                if (entry)
                    entry->close();
            }
        }
    });
    driver.start(10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return step == Done; }, 12 * kLimitMs));
    driver.stop();

    EXPECT_GE(searchedAt, 0) << "B is looked up while the entry window is open";
    EXPECT_LT(searchedAt, 1000);
    EXPECT_GE(shownAt, 0) << "B's answer is shown while the entry window is open";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return board->lb건수->text() == "예약 목록을 불러오지 못했습니다! 다시 검색해주세요."; }, 4 * kLimitMs));
}

namespace {

// Boxes as staff meet them: a box keeps whoever asked waiting, and a notice stays open, until the
// test lets them go.
class OpenBoxes : public MessageBoxService
{
public:
    OpenBoxes() { SetMessageBoxService(this); }
    ~OpenBoxes() override { SetMessageBoxService(&MessageBoxes()); }

    int show(const QString& text, const QString& title, int style) override
    {
        Q_UNUSED(title);
        told << text;
        if (!m_letGo) {
            QEventLoop open;
            m_open << &open;
            open.exec();
            m_open.removeOne(&open);
        }
        return MsgDefault(style);
    }
    void notice(int number, const QString& text, const QString& title, int style) override
    {
        Q_UNUSED(title);
        Q_UNUSED(style);
        told << text;
        m_notices << number;
    }
    void closeNotice(int number) override { m_notices.removeOne(number); }
    bool noticeOpen(int number) const override { return m_notices.contains(number); }

    void letGo()
    {
        m_letGo = true;
        for (QEventLoop* open : m_open)
            open->quit();
    }
    bool waiting() const { return !m_open.isEmpty(); }

    QStringList told;

private:
    QList<QEventLoop*> m_open;
    QList<int> m_notices;
    bool m_letGo = false;
};

} // namespace

// Without the reservation cache, the redraw of each ring's look-up cannot read the day: staff are
// told so, in a notice that stands until they close it, told once however many rings meet it. While
// it stands, the next rings' member searches go out at once and their callers are shown.
TEST_F(IncomingCall, ARingDuringTheBoxOfThePreviousLookUpIsLookedUpWithinASecond)
{
    RegisterWindowMakers();
    const ScopedTimetable timetable({"A1", "A2"});
    ASSERT_FALSE(QFileInfo::exists(program.file("VmrBooking.mdb")));
    frmB예약관리* board = boardOfWideWindow();
    ASSERT_NE(board, nullptr);
    // The board's own list of the day has come and been drawn.
    ASSERT_TRUE(waitFor([board] { return !board->lb건수->text().isEmpty(); }));
    QCoreApplication::processEvents();
    OpenBoxes boxes;
    const auto toldMissing = [&boxes] {
        return boxes.told.filter("VmrBooking.mdb'에 접근할 수 없습니다.").size();
    };
    const auto shows = [board](const QString& number) {
        return QString(board->txtA[1]->text()).remove(QChar('-')) == number && board->lb직전예약->text() == "신규 회원";
    };
    const QString memberA = "01078411465";
    const QStringList strangers{"01099990001", "01099990002"};

    // Driven from a timer, as rings come: inside whatever waits meanwhile.
    int next = 0;
    QElapsedTimer sinceRing;
    QList<qint64> searchedAt;
    bool done = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (done)
            return;
        if (next == 0 && toldMissing() > 0) {
            services->ring("KT", strangers[0], QString(), -1);
            sinceRing.start();
            next = 1;
        } else if (next > 0 && searchedAt.size() < next && searchedFor(backend, strangers[next - 1])) {
            searchedAt << sinceRing.elapsed();
        } else if (next > 0 && searchedAt.size() == next && shows(strangers[next - 1])) {
            if (next == strangers.size()) {
                done = true;
                return;
            }
            services->ring("KT", strangers[next], QString(), -1);
            sinceRing.start();
            ++next;
        }
        // A box that holds the look-ups is let go late, so that the test ends.
        if (next > 0 && sinceRing.elapsed() > 3000) {
            boxes.letGo();
            done = true;
        }
    });
    driver.start(10);
    services->ring("KT", memberA, QString(), -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 20000));
    driver.stop();
    boxes.letGo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.waiting(); }, 5000));

    ASSERT_EQ(searchedAt.size(), strangers.size()) << "each ring is looked up while the box stands";
    for (const qint64 at : searchedAt)
        EXPECT_LT(at, 1000);
    EXPECT_TRUE(shows(strangers.last()));
    EXPECT_EQ(toldMissing(), 1) << boxes.told.join(" | ").toStdString();
    EXPECT_EQ(rows().size(), 3);
}
