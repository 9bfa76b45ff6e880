#include "core/log.h"
#include "core/login_values.h"
#include "core/raw_http_post.h"
#include "core/reply_wait.h"
#include "core/win_http.h"
#include "support/loopback_port.h"
#include "support/program_dir.h"
#include "support/request_limit.h"
#include "support/standin_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

namespace {

QString httpLog()
{
    // A log that cannot be opened reads as empty text, so an empty expected log also matches a
    // call that wrote nothing.
    QFile file(LogFilePath("_WinHttp"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every log line carries its stamp and the elapsed milliseconds differ from run to run.
QString withoutFigures(QString log)
{
    // Drops stamps of the form [12:34:56.789] entirely.
    log.remove(QRegularExpression("\\[\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d\\]"));
    // An elapsed figure such as "153ms 걸림" becomes "Nms 걸림", the form the expected lines use.
    log.replace(QRegularExpression("\\d+ms 걸림"), "Nms 걸림");
    return log;
}

} // namespace

TEST(WinHttp, AnswersAndOutcomeLinesByStatus)
{
    struct Case {
        StandinReply reply;
        QString answer;
        QString log;
    };
    const QString body = "ID=vmrdemo&PassWord=demo1234&day=all";
    // Only the 200 replies log a success line. 404, 500 and even 204 log a failure line with the
    // status and its reason phrase, then the URL with the body after "?". The answer is the reply
    // body whatever the status. The last reply is built with its length of 31, so the bytes after
    // the embedded NUL are kept, yet the expected answer stops at that NUL.
    const QList<Case> cases = {
        {StandinReply::text("로그인 성공 번호[7]번호"), "로그인 성공 번호[7]번호", "GetWinHttp ... 성공: Nms 걸림.\r\n"},
        {StandinReply::text(""), "", "GetWinHttp ... 성공: Nms 걸림.\r\n"},
        {StandinReply::text("DB error", 500), "DB error",
         "GetWinHttp ... <실패> (500): Nms 걸림. (Internal Server Error)\r\nURL?" + body + "\r\n"},
        {StandinReply::text("missing", 404), "missing",
         "GetWinHttp ... <실패> (404): Nms 걸림. (Not Found)\r\nURL?" + body + "\r\n"},
        {StandinReply::text("", 204), "", "GetWinHttp ... <실패> (204): Nms 걸림. (No Content)\r\nURL?" + body + "\r\n"},
        {StandinReply::bytes(QByteArray("smsPoint[12]smsPoint\0garbage]x", 31)), "smsPoint[12]smsPoint",
         "GetWinHttp ... 성공: Nms 걸림.\r\n"},
    };
    StandinFixture backend;
    const QString url = gServerURL + "/program/test.php";
    for (const Case& c : cases) {
        // A fresh directory per case keeps each case's log apart from the previous one's.
        TempProgramDir dir;
        backend->script("/program/test.php", c.reply);
        EXPECT_EQ(GetWinHttp(url, body, true), c.answer);
        QString expected = c.log;
        // The "URL" placeholder in the expected text is swapped for the real address, and the
        // status printed on failure tells which case broke.
        EXPECT_EQ(withoutFigures(httpLog()), expected.replace("URL", url)) << c.reply.status;
    }
}

TEST(WinHttp, PostsTheBodyAsUtf8TextUnchangedWithTheTwoHeaders)
{
    TempProgramDir dir;
    StandinFixture backend;
    // Hangul, a percent sign and plus signs would all change under form encoding, yet the body is
    // expected byte for byte as its UTF-8.
    const QString body = "ID=vmrdemo&PassWord=demo1234&name=홍길동&memo=50% 할인&x=a+b";
    GetWinHttp(gServerURL + "/program/logins.php", body);
    ASSERT_EQ(backend->requests().size(), 1);
    const StandinRequest& request = backend->requests()[0];
    EXPECT_EQ(request.path, "/program/logins.php");
    EXPECT_EQ(request.body, body.toUtf8());
    const qsizetype type = request.headers.indexOf("Content-Type: application/x-www-form-urlencoded");
    const qsizetype agent = request.headers.indexOf("User-Agent: Firefox 3.6.4");
    EXPECT_GE(type, 0);
    // This also fails when the User-Agent line is missing, since indexOf then gives -1. Otherwise
    // that line must come after the Content-Type line.
    EXPECT_GT(agent, type);
}

TEST(WinHttp, AnswerCutOffReturnsWhatCameAndTheErrorLine)
{
    TempProgramDir dir;
    StandinFixture backend;
    backend->script("/program/test.php", StandinReply::cutOff("storename[가게]storename"));
    // The part of the body that arrived before the cut is returned, with an error line carrying
    // Erl 8 and Eno 2. The single recorded request shows no second attempt.
    EXPECT_EQ(GetWinHttp(gServerURL + "/program/test.php", "ID=a"), "storename[가게]storename");
    EXPECT_TRUE(withoutFigures(httpLog()).startsWith("e)lib_misc->GetWinHttp[Erl:=8, Eno:=2]\r\n   "));
    EXPECT_EQ(backend->requests().size(), 1);
}

TEST(WinHttp, NoAnswerGivesEmptyTextAndTheErrorLine)
{
    TempProgramDir dir;
    // A free loopback port has no listener, so the connection is refused and no backend fixture is
    // needed.
    const QString url = "http://127.0.0.1:" + QString::number(FreeLoopbackPort()) + "/program/logins.php";

    EXPECT_EQ(GetWinHttp(url, "ID=a&PassWord=b"), "");
    EXPECT_EQ(withoutFigures(httpLog()), "e)lib_misc->GetWinHttp[Erl:=7, Eno:=1]\r\n   Connection refused\r\n");

    // Removing the log lets the second call's lines be compared alone. GetWinHttpOnce writes the
    // same kind of error line under its own name, then a "<실패2>" line that shows "<params>"
    // instead of the body.
    QFile::remove(LogFilePath("_WinHttp"));
    EXPECT_EQ(GetWinHttpOnce(url, "ID=a&PassWord=b"), "");
    EXPECT_EQ(withoutFigures(httpLog()), "e)lib_misc->GetWinHttpOnce[Erl:=7, Eno:=1]\r\n   Connection refused\r\n"
                                         "GetWinHttpOnce ... <실패2>: Nms 걸림. " + url + "?<params>\r\n");
}

TEST(WinHttp, DroppedConnectionAndTlsAttemptGiveEmptyText)
{
    TempProgramDir dir;
    StandinFixture backend;
    // The request is recorded and then the connection is dropped. The answer is empty, and only
    // the Erl 7 part of the error line is fixed.
    backend->script("/program/logins.php", StandinReply::drop());
    EXPECT_EQ(GetWinHttp(gServerURL + "/program/logins.php", "ID=a"), "");
    EXPECT_TRUE(httpLog().contains("e)lib_misc->GetWinHttp[Erl:=7, Eno:="));
    EXPECT_EQ(backend->requests().size(), 1);

    backend->clearRequests();
    // An https address on the plain backend's port: the call still gives empty text, and the
    // backend records no request.
    const QString https = "https://127.0.0.1:" + QString::number(backend.port()) + "/program/logins.php";
    EXPECT_EQ(GetWinHttp(https, "ID=a"), "");
    EXPECT_TRUE(backend->requests().isEmpty());
}

TEST(WinHttp, OnceLogsItsOwnSuccessLine)
{
    TempProgramDir dir;
    StandinFixture backend;
    backend->script("/program/test.php", StandinReply::text("발송 성공"));
    // The success line names GetWinHttpOnce rather than GetWinHttp.
    EXPECT_EQ(GetWinHttpOnce(gServerURL + "/program/test.php", "ID=a"), "발송 성공");
    EXPECT_EQ(withoutFigures(httpLog()), "GetWinHttpOnce ... 성공: Nms 걸림.\r\n");
}

// Background work that was given up sends nothing more: its later requests fail at once.
TEST(WinHttp, ARequestOfCancelledBackgroundWorkDoesNotGoOut)
{
    TempProgramDir dir;
    StandinFixture backend;
    backend->script("/program/test.php", StandinReply::text("목록"));
    QString first;
    std::optional<HttpOutcome> outcome;
    RunInBackground([&] {
        BackgroundWork work;
        first = GetWinHttp(gServerURL + "/program/test.php", "ID=a");
        // Cancelling inside the same BackgroundWork scope makes the next call fail without
        // sending, while the call made before it got its answer.
        work.cancel();
        // Starting from Complete proves the call itself wrote Failed.
        HttpOutcome second = HttpOutcome::Complete;
        EXPECT_EQ(GetWinHttp(gServerURL + "/program/test.php", "ID=b", true, &second), "");
        outcome = second;
    });
    // The work runs elsewhere, so the test waits up to 5000 ms for it to store its outcome.
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 5000));
    EXPECT_EQ(first, "목록");
    EXPECT_EQ(*outcome, HttpOutcome::Failed);
    EXPECT_EQ(backend->requests().size(), 1);
}

// No request goes out with an empty login, whichever way it is sent and to whichever path, the
// login's included; a body that carries no account, or an account, goes out.
TEST(WinHttp, ARequestWithAnEmptyLoginDoesNotGoOutWhateverItsPath)
{
    TempProgramDir dir;
    StandinFixture backend;
    backend->script("/program/test.php", StandinReply::text("목록"));
    backend->script("/program/logins.php", StandinReply::text("로그인 실패"));
    const QString url = gServerURL + "/program/test.php";
    struct Case {
        QString path;
        QByteArray body;
        bool sent;
    };
    // An empty ID blocks the request on either path, with or without a password. An ID with an
    // empty password, or a multipart body with no ID field, is sent.
    const QList<Case> cases = {
        {"/program/test.php", "ID=&PassWord=&textz=010", false},
        {"/program/test.php", "ID=", false},
        {"/program/test.php", "ID=vmrdemo&PassWord=", true},
        {"/program/test.php", "--boundary\r\nContent-Disposition: form-data", true},
        {"/program/logins.php", "ID=&PassWord=", false},
        {"/program/logins.php", "ID=&PassWord=demo1234", false},
        {"/program/logins.php", "ID=vmrdemo&PassWord=demo1234", true},
    };
    for (const Case& c : cases) {
        backend->clearRequests();
        HttpOutcome outcome = HttpOutcome::Complete;
        // Each body goes out twice, once through GetWinHttp and once through PostRaw, hence 2
        // recorded requests when it is sent.
        const QString answer = GetWinHttp(gServerURL + c.path, QString::fromUtf8(c.body), true, &outcome);
        // Starting at -1 shows that PostRaw itself reported status 0 for a blocked request.
        int status = -1;
        PostRaw(gServerURL + c.path, c.body, {}, 5000, &status);
        EXPECT_EQ(backend->requests().size(), c.sent ? 2 : 0) << c.body.constData();
        if (!c.sent) {
            EXPECT_EQ(answer, "");
            EXPECT_EQ(outcome, HttpOutcome::Failed);
            EXPECT_EQ(status, 0);
        }
    }
    // Two blocked cases per path, each blocked by both calls, give 4 log lines for each address.
    EXPECT_EQ(httpLog().count("로그인하지 않아 보내지 않음: " + url), 4);
    EXPECT_EQ(httpLog().count("로그인하지 않아 보내지 않음: " + gServerURL + "/program/logins.php"), 4);
}

TEST(WinHttp, RequestFromATimerDuringTheWaitCompletes)
{
    TempProgramDir dir;
    StandinFixture backend;
    backend->script("/program/slow.php", StandinReply::text("slow answer").after(400));
    backend->script("/program/fast.php", StandinReply::text("fast answer"));
    QString inner;
    // The timer fires 50 ms into the 400 ms wait for the slow answer. Its request runs inside that
    // wait and completes before the outer call returns, and the outer call still returns its own
    // answer.
    QTimer::singleShot(50, [&] { inner = GetWinHttp(gServerURL + "/program/fast.php", "ID=b"); });

    EXPECT_EQ(GetWinHttp(gServerURL + "/program/slow.php", "ID=a"), "slow answer");
    EXPECT_EQ(inner, "fast answer");
    ASSERT_EQ(backend->requests().size(), 2);
    // The slow request was recorded first, so the timer's request is the second.
    EXPECT_EQ(backend->requests()[1].path, "/program/fast.php");
}

TEST(WinHttp, AnswerLaterThanTheTimeOutIsNoAnswer)
{
    TempProgramDir dir;
    StandinFixture backend;
    backend->script("/program/slow.php", StandinReply::text("too late").after(12000));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(GetWinHttp(gServerURL + "/program/slow.php", "ID=a"), "");
    // The bounds put the give-up between 9.5 s and 11.9 s, before the reply scripted for 12 s. Eno
    // 5 marks the time-out.
    EXPECT_GE(clock.elapsed(), 9500);
    EXPECT_LT(clock.elapsed(), 11900);
    EXPECT_TRUE(withoutFigures(httpLog()).startsWith("e)lib_misc->GetWinHttp[Erl:=7, Eno:=5]\r\n   "));
}

TEST(WinHttp, ATrickleEndsAtTheTotalLimitAsATimeOutDoes)
{
    TempProgramDir dir;
    StandinFixture backend;
    // The total limit is set to 1500 for as long as limit lives.
    ShortRequestLimit limit(1500);
    backend->script("/program/drip.php", StandinReply::drip("a slow answer", 200));
    QElapsedTimer clock;
    clock.start();
    HttpOutcome outcome = HttpOutcome::Complete;
    // The answer keeps arriving in pieces, yet the call ends between 1.4 s and 5 s. It reports
    // TimedOut and writes the same Eno 5 line as a plain time-out.
    EXPECT_EQ(GetWinHttp(gServerURL + "/program/drip.php", "ID=a", true, &outcome), "");
    EXPECT_GE(clock.elapsed(), 1400);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(outcome, HttpOutcome::TimedOut);
    EXPECT_EQ(withoutFigures(httpLog()), "e)lib_misc->GetWinHttp[Erl:=7, Eno:=5]\r\n   Operation canceled\r\n");

    clock.restart();
    // PostRaw is given 10000, yet it also ends within 5 s, so the shortened total limit bounds it
    // too.
    EXPECT_EQ(PostRaw(gServerURL + "/program/drip.php", "ID=a", {}, 10000), "");
    EXPECT_GE(clock.elapsed(), 1400);
    EXPECT_LT(clock.elapsed(), 5000);

    // A short answer that drips in within the limit comes back whole, and Complete, from both
    // calls.
    backend->script("/program/drip.php", StandinReply::drip("ok", 10));
    EXPECT_EQ(GetWinHttp(gServerURL + "/program/drip.php", "ID=a", true, &outcome), "ok");
    EXPECT_EQ(outcome, HttpOutcome::Complete);
    EXPECT_EQ(PostRaw(gServerURL + "/program/drip.php", "ID=a", {}, 10000), "ok");
}
