#include "requests/requests_fixture.h"

#include "core/settings.h"
#include "core/win_http.h"
#include "platform/window_registry.h"
#include "requests/request_confirm_window.h"
#include "support/log_entries.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

const QString kFailed = QStringLiteral("완료 처리 실패했습니다!");

// The confirmation window while it is shown; nullptr otherwise.
frmz승인_고객요청_승인* confirmation()
{
    auto* window = static_cast<frmz승인_고객요청_승인*>(FindForm(frmz승인_고객요청_승인::FormName()));
    return window && window->isVisible() ? window : nullptr;
}

// Acts on the confirmation window once it is shown (the tile click lets events run before it
// shows the window).
void whenShown(const std::function<void(frmz승인_고객요청_승인&)>& act)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (frmz승인_고객요청_승인* confirm = confirmation()) {
            poll->stop();
            poll->deleteLater();
            act(*confirm);
        }
    });
    poll->start();
}

} // namespace

TEST_F(RequestsTest, TheTileButtonCompletesItsRequestAndReloadsOrReportsTheFailure)
{
    frmz승인_고객요청& w = open();
    QTest::mouseClick(w.CmdTBL[0], Qt::LeftButton);
    EXPECT_EQ(lastBodyTo(kCompletePath), "ID=vmrdemo&PassWord=demo1234&numt=5003");
    const QString log = completionLog();
    EXPECT_TRUE(log.contains("]Check_고객요청() ... " + backend->baseUrl()
                             + "/program/qrtablememoOK.php?ID=vmrdemo&PassWord=demo1234&numt=5003\r\n"));
    EXPECT_TRUE(log.contains("]Check_고객요청() ... ResponseStr:\r\n성공\r\n"));
    EXPECT_EQ(requestsTo(kListPath), 2);
    EXPECT_EQ(w.lb테이블[0]->text(), "룸-룸2");
    EXPECT_TRUE(MessageBoxes().shown().isEmpty());
    EXPECT_TRUE(w.CmdTBL[0]->isEnabled());

    backend->script(kCompletePath, StandinReply::text("처리 오류"));
    QTest::mouseClick(w.CmdTBL[1], Qt::LeftButton);
    EXPECT_EQ(lastBodyTo(kCompletePath), "ID=vmrdemo&PassWord=demo1234&numt=5005");
    ASSERT_EQ(MessageBoxes().shown().size(), 1);
    EXPECT_EQ(MessageBoxes().shown()[0].text, kFailed);
    EXPECT_EQ(MessageBoxes().shown()[0].buttons(), 0);
    EXPECT_EQ(requestsTo(kListPath), 2);
    EXPECT_FALSE(w.picShadow->isVisible());
    EXPECT_TRUE(w.CmdTBL[1]->isEnabled());
}

TEST_F(RequestsTest, TheConfirmationWindowShowsTheRequestAndOnlyItsCompletionReloads)
{
    gIniFrshop.WriteValue("SET", "ConfirmA_Mode", 1);
    frmz승인_고객요청& w = open();
    EXPECT_FALSE(w.CmdTBL[0]->isVisibleTo(w.picA[0]));

    // "닫 기": nothing sent, nothing reloaded.
    QStringList texts;
    QSize size;
    bool shadowShown = false;
    int timeRoom = 0;
    whenShown([&](frmz승인_고객요청_승인& confirm) {
        texts = {confirm.lb이름->text(), confirm.lb시간->text(), confirm.lb테이블->text(), confirm.lb메모->text()};
        timeRoom = confirm.lb시간->contentsRect().width() - confirm.lb시간->fontMetrics().horizontalAdvance(texts[1]);
        size = confirm.size();
        shadowShown = w.picShadow->isVisible();
        QTest::mouseClick(confirm.CMD[1], Qt::LeftButton);
    });
    QTest::mouseClick(w.lb메모[1], Qt::LeftButton);
    EXPECT_EQ(texts[0], "010-****-9012");
    EXPECT_TRUE(texts[1].endsWith(" 12:14:47"));
    EXPECT_GE(timeRoom, 0) << "the time is cut";
    EXPECT_EQ(texts.mid(2), QStringList({"룸-룸2", "공기밥 X 2"}));
    EXPECT_EQ(size, QSize(500, 570));
    EXPECT_TRUE(shadowShown);
    EXPECT_FALSE(w.picShadow->isVisible());
    EXPECT_FALSE(w.m_Confirmed);
    EXPECT_EQ(requestsTo(kCompletePath), 0);
    EXPECT_EQ(requestsTo(kListPath), 1);

    // "완 료" pressed twice while its request runs: one request, then the list reloads.
    whenShown([](frmz승인_고객요청_승인& confirm) {
        QPointer<frmz승인_고객요청_승인> guard(&confirm);
        QTimer::singleShot(0, [guard] {
            QTest::mouseClick(guard->CMD[0], Qt::LeftButton);
            QTest::mouseClick(guard->lblTerminate, Qt::LeftButton);
        });
        QTest::mouseClick(confirm.CMD[0], Qt::LeftButton);
    });
    QTest::mouseClick(w.picA[1], Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_EQ(requestsTo(kCompletePath), 1);
    EXPECT_EQ(lastBodyTo(kCompletePath), "ID=vmrdemo&PassWord=demo1234&numt=5004");
    EXPECT_TRUE(w.m_Confirmed);
    EXPECT_EQ(requestsTo(kListPath), 2);
    EXPECT_EQ(w.lb테이블[1]->text(), "홀-B1");
    EXPECT_EQ(confirmation(), nullptr);
}

// Behind the confirmation the tiles show darkened where they are, down to the window's bottom edge.
TEST_F(RequestsTest, TheShadowBehindTheConfirmationShowsTheWindowInPlace)
{
    gIniFrshop.WriteValue("SET", "ConfirmA_Mode", 1);
    frmz승인_고객요청& w = open();
    const QImage before = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage shadow;
    whenShown([&](frmz승인_고객요청_승인& confirm) {
        shadow = w.picShadow->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        QTest::mouseClick(confirm.CMD[1], Qt::LeftButton);
    });
    QTest::mouseClick(w.lb메모[1], Qt::LeftButton);

    ASSERT_EQ(shadow.size(), before.size());
    const QRgb mask = qRgb(100, 100, 100);
    qsizetype same = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            same += shadow.pixel(x, y) == (before.pixel(x, y) & mask);
    EXPECT_GT(same, qsizetype(before.width()) * before.height() * 98 / 100);
    // The bottom rows too: no band left empty below the picture.
    const int bottom = before.height() - 5;
    for (int x : {40, before.width() / 2, before.width() - 40})
        EXPECT_EQ(shadow.pixel(x, bottom), before.pixel(x, bottom) & mask) << x;
}

TEST_F(RequestsTest, AFailedConfirmationKeepsTheWindowOpenAndEmptyOrCompletedTilesIgnoreClicks)
{
    gIniFrshop.WriteValue("SET", "ConfirmA_Mode", 1);
    frmz승인_고객요청& w = open();
    QTest::mouseClick(w.picA[10], Qt::LeftButton);
    EXPECT_EQ(confirmation(), nullptr);

    backend->script(kCompletePath, StandinReply::text(QString()));
    bool stillOpen = false;
    whenShown([&](frmz승인_고객요청_승인& confirm) {
        QTest::mouseClick(confirm.CMD[0], Qt::LeftButton);
        stillOpen = confirmation() == &confirm && confirm.lb테이블->text() == "홀-A3";
        QTest::mouseClick(confirm.lblTerminate, Qt::LeftButton);
    });
    QTest::mouseClick(w.picA[0], Qt::LeftButton);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(MessageBoxes().texts(), QStringList({kFailed}));
    EXPECT_FALSE(w.m_Confirmed);
    EXPECT_EQ(requestsTo(kListPath), 1);

    QTest::mouseClick(w.optVIEW[1], Qt::LeftButton);
    QTest::mouseClick(w.picA[0], Qt::LeftButton);
    EXPECT_EQ(confirmation(), nullptr);
}

// A list that could not be read (its last request cut inside its number or between its fields, a
// request without its number, an error page, a failed status or transfer) shows no tile of it and
// completes nothing of it: the tiles keep what the last list showed, and their buttons complete the
// requests they show; staff read that the list could not be read, no box interrupts them, and the
// next poll reads the list again.
TEST_F(RequestsTest, AListThatCouldNotBeReadKeepsItsTilesAndNeverCompletesACutRequest)
{
    frmz승인_고객요청& w = open();
    const QString failed = QStringLiteral("고객 요청 목록을 불러오지 못했습니다. 잠시 후 다시 불러옵니다.");
    const QString hint = w.lbConfirmA->text();
    const auto tiles = [&w] {
        QStringList shown;
        for (int i = 0; i < frmz승인_고객요청::kTiles; ++i)
            shown << w.picA[i]->tag() + "|" + w.lb테이블[i]->text() + "|" + w.lb메모[i]->text();
        return shown;
    };
    const QStringList before = tiles();
    ASSERT_EQ(w.picA[0]->tag(), "5003");
    // The stand-in's list, its last request cut two digits into its number.
    const QString whole = GetWinHttp(backend->baseUrl() + kListPath, "ID=vmrdemo&PassWord=demo1234&checked=Y");
    const qsizetype lastNumber = whole.lastIndexOf("<memonum>") + int(std::size("<memonum>")) - 1;
    const QString cutNumber = whole.left(lastNumber + 2);
    const QString partial = whole.mid(lastNumber, 2);
    ASSERT_FALSE(whole.mid(lastNumber).startsWith(partial + "</memonum>"));
    const QString one = "<memochecks><memonum>6001</memonum><memotablename>A1</memotablename>"
                        "<regdatememo>1</regdatememo><memotext>물</memotext><ordercount>1</ordercount>";
    const struct {
        const char* what;
        StandinReply reply;
    } failures[] = {
        {"cut inside the last number", StandinReply::text(cutNumber)},
        {"a piece of a separator after the last request", StandinReply::text(one + "<memoch")},
        {"a lone request cut inside its number", StandinReply::text("<memochecks><memonum>60")},
        {"an error page", StandinReply::text("<html><body><b>Fatal error</b></body></html>")},
        {"a 500", StandinReply::text(one, 500)},
        {"a dropped transfer", StandinReply::drop()},
        {"a transfer cut short", StandinReply::cutOff(whole)},
    };
    Sounds().clear();
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.what);
        backend->script(kListPath, failure.reply);
        poll(w);
        EXPECT_EQ(w.lbConfirmA->text(), failed);
        EXPECT_EQ(tiles(), before);
        EXPECT_TRUE(MessageBoxes().shown().isEmpty());
        EXPECT_TRUE(Sounds().played().isEmpty());
        EXPECT_FALSE(w.m_Loading);
    }
    EXPECT_LE(w.lbConfirmA->fontMetrics().horizontalAdvance(failed), w.lbConfirmA->width());
    EXPECT_EQ(LogEntries().filter("Load_고객요청(2-1) ... 읽지 못함: " + kListPath + " (").size(), qsizetype(std::size(failures)));

    // The tile of the kept first request completes that request, which leaves its tile although
    // the reload fails, so that no second press sends it again; a list asked for before the
    // completion, which still holds it, does not bring it back.
    backend->script(kListPath, StandinReply::text(cutNumber));
    poll(w);
    QTest::mouseClick(w.CmdTBL[0], Qt::LeftButton);
    EXPECT_EQ(backend->requestsTo(kCompletePath).size(), 1);
    EXPECT_EQ(lastBodyTo(kCompletePath), "ID=vmrdemo&PassWord=demo1234&numt=5003");
    EXPECT_EQ(w.lbConfirmA->text(), failed);
    const QStringList left = before.mid(1) << "||";
    EXPECT_EQ(tiles(), left);
    backend->script(kListPath, StandinReply::text(whole));
    poll(w);
    EXPECT_EQ(tiles(), left);
    EXPECT_TRUE(MessageBoxes().shown().isEmpty());

    backend->clearScripts();
    poll(w);
    EXPECT_EQ(w.lbConfirmA->text(), hint);
    EXPECT_EQ(w.lb테이블[0]->text(), "룸-룸2");
    for (int i = 0; i < frmz승인_고객요청::kTiles; ++i)
        EXPECT_NE(w.picA[i]->tag(), partial) << i;
}

// A list the backend sent shows whatever its requests carried: a request without its number is
// left out alone, one without its count or its other fields shows what came, and an answer without
// requests that is not blank has none pending. A doubtful answer is settled by the next round of the
// poll, which says the same.
TEST_F(RequestsTest, RequestsWithoutSomeFieldsShowWhatCameAndOneWithoutItsNumberIsLeftOut)
{
    frmz승인_고객요청& w = open();
    const QString one = "<memochecks><memonum>6001</memonum><memotablename>A1</memotablename>"
                        "<regdatememo>1</regdatememo><memotext>물</memotext><ordercount>1</ordercount>";
    const struct {
        const char* what;
        QString answer;
        QStringList numbers;
    } cases[] = {
        {"cut between the last request's fields", one + "<memochecks><memonum>6002</memonum><memotext>컵</memotext>", {"6002", "6001"}},
        {"a request without its number", "<memochecks><memotablename>A2</memotablename><ordercount>1</ordercount>" + one, {"6001"}},
        {"requests without their count", QString(one).remove("<ordercount>1</ordercount>"), {"6001"}},
        {"no request, answered with a word", QStringLiteral("요청 없음"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        backend->script(kListPath, StandinReply::text(c.answer));
        poll(w);
        poll(w);
        QStringList numbers;
        for (int i = 0; i < frmz승인_고객요청::kTiles; ++i)
            if (!w.picA[i]->tag().isEmpty())
                numbers << w.picA[i]->tag();
        EXPECT_EQ(numbers.join(",").toStdString(), c.numbers.join(",").toStdString());
        EXPECT_NE(w.lbConfirmA->text(), QStringLiteral("고객 요청 목록을 불러오지 못했습니다. 잠시 후 다시 불러옵니다."));
    }
}
