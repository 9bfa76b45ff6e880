#include "core/answer_grammar.h"
#include "core/login_values.h"
#include "core/win_http.h"
#include "support/program_dir.h"
#include "support/standin_fixture.h"
#include "standin/http_message.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Posts through the program's own GetWinHttp to gServerURL. The default body carries only an ID.
QString post(const QString& path, const QString& body = "ID=x")
{
    return GetWinHttp(gServerURL + path, body);
}

} // namespace

TEST(Standin, SequencesThenFixedAnswersThenTheShop)
{
    TempProgramDir dir;
    StandinFixture backend;
    // The sequence answers successive requests in order: a text, a dropped connection that comes
    // back as an empty string, and a 500 reply whose body "three" is still returned.
    backend->scriptSequence("/program/zzimloading.php",
                            {StandinReply::text("one"), StandinReply::drop(), StandinReply::text("three", 500)});
    EXPECT_EQ(post("/program/zzimloading.php", "ID=1"), "one");
    EXPECT_EQ(post("/program/zzimloading.php", "ID=2"), "");
    EXPECT_EQ(post("/program/zzimloading.php", "ID=3"), "three");
    // Once the sequence is used up, the request falls through to the shop, which gives ID=4
    // without a password no persontype answer.
    EXPECT_FALSE(post("/program/zzimloading.php", "ID=4").contains("persontype["));   // wrong account

    // A fixed script answers every request to the path until clearScripts runs.
    backend->script("/program/zzimloading.php", StandinReply::text("fixed"));
    EXPECT_EQ(post("/program/zzimloading.php", "ID=5"), "fixed");
    EXPECT_EQ(post("/program/zzimloading.php", "ID=6"), "fixed");
    backend->clearScripts();
    const QString shop = "ID=" + backend.shopId() + "&PassWord=" + backend.shopPassword();
    EXPECT_TRUE(post("/program/zzimloading.php", shop).contains("persontype["));
    EXPECT_EQ(post("/program/nothing.php"), "Not Found");

    QStringList bodies;
    // requestsTo records each request to the path in arrival order, whether it was scripted,
    // dropped or answered by the shop. requests() counts eight because the nothing.php request is
    // included.
    for (const StandinRequest& request : backend->requestsTo("/program/zzimloading.php"))
        bodies << QString::fromUtf8(request.body);
    EXPECT_EQ(bodies, QStringList({"ID=1", "ID=2", "ID=3", "ID=4", "ID=5", "ID=6", shop}));
    EXPECT_EQ(backend->requests().size(), 8);
}

// A served reply lets the shop serve the request first, as unscripted: the booking is stored, and
// its answer is then lost as the reply ends, the connection dropped or the answer cut short.
TEST(Standin, AServedReplyStoresTheWriteAndLosesItsAnswer)
{
    TempProgramDir dir;
    StandinFixture backend;
    const qsizetype before = backend.shop().reservations.size();
    // served() lets the shop handle the order first, and then the drop or the empty cutOff loses
    // the answer. Each attempt therefore stores a reservation, yet GetWinHttp reports Failed.
    backend->scriptSequence("/vbPHP/zzimorder.php", {StandinReply::drop().served(), StandinReply::cutOff("").served()});
    const QString order = "ID=" + backend.shopId() + "&PassWord=" + backend.shopPassword()
                          + "&day=2024-05-07&time=오후 6시 30분&finishscheduleTime=2024-05-07 19:30:00&table=A1;1"
                            "&personcount=<persontype>0</persontype><totalcount>2</totalcount>";
    for (int k = 0; k < 2; ++k) {
        HttpOutcome outcome = HttpOutcome::Complete;
        GetWinHttp(gServerURL + "/vbPHP/zzimorder.php", order, true, &outcome);
        EXPECT_EQ(outcome, HttpOutcome::Failed) << k;
        // The count grows by k+1, so the first attempt adds one reservation and the second adds
        // two in total. The spoken time "오후 6시 30분" is stored as "18:30" each time.
        EXPECT_EQ(backend.shop().reservations.size(), before + k + 1) << k;
        EXPECT_EQ(backend.shop().reservations.last().value("regdatess3"), "18:30");
    }
    EXPECT_EQ(backend->requestsTo("/vbPHP/zzimorder.php").size(), 2);
}

TEST(Standin, ParsesTheFormAsAFormParserDoes)
{
    // %26 becomes &, %2B becomes +, a plus sign becomes a space, and the three escaped UTF-8 bytes
    // become one Hangul character. "empty=" and "bare" both count as present, and the repeated x
    // keeps its last value.
    const FormFields form("ID=a%26b&PassWord=p%2Bw&memo=two+words%21&name=%ED%99%8D&empty=&bare&x=1&x=2");
    EXPECT_EQ(form.value("ID"), "a&b");
    EXPECT_EQ(form.value("PassWord"), "p+w");
    EXPECT_EQ(form.value("memo"), "two words!");
    EXPECT_EQ(form.value("name"), "홍");
    EXPECT_TRUE(form.contains("empty"));
    EXPECT_TRUE(form.contains("bare"));
    EXPECT_EQ(form.value("x"), "2");
}

TEST(Standin, KeepsAPercentSignWithoutTwoHexDigitsAfterIt)
{
    // A staff name escaped for the backend keeps its "%" raw; form parsers leave such a sign alone.
    const FormFields form("a=100%&b=50%할인&c=%zz%4&d=%41%4g%2b");
    EXPECT_EQ(form.value("a"), "100%");
    EXPECT_EQ(form.value("b"), "50%할인");
    EXPECT_EQ(form.value("c"), "%zz%4");
    EXPECT_EQ(form.value("d"), "A%4g+");
}

TEST(Standin, ReadsARequestThatArrivesInPiecesAndClosesTlsAtOnce)
{
    StandinFixture backend;
    QTcpSocket plain;
    plain.connectToHost(QHostAddress::LocalHost, backend.port());
    ASSERT_TRUE(plain.waitForConnected(2000));
    // The header promises 12 body bytes but only 5 come first. The server must wait for the 7
    // bytes of "&Pass=1" before it records the request as one body.
    plain.write("POST /program/logins.php HTTP/1.1\r\nHost: x\r\nContent-Length: 12\r\n\r\nID=ab");
    plain.flush();
    QTest::qWait(50);
    plain.write("&Pass=1");
    QByteArray answer;
    // readAll is appended to until the end of the reply headers has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (answer += plain.readAll()).contains("\r\n\r\n"); }, 2000));
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n"));
    ASSERT_EQ(backend->requests().size(), 1);
    EXPECT_EQ(backend->requests()[0].body, "ID=ab&Pass=1");

    QTcpSocket tls;
    tls.connectToHost(QHostAddress::LocalHost, backend.port());
    ASSERT_TRUE(tls.waitForConnected(2000));
    // The server closes this connection without answering, and the request count stays at one, so
    // nothing from it is recorded.
    tls.write(QByteArray("\x16\x03\x01\x00\x05hello", 10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tls.state() == QAbstractSocket::UnconnectedState; }, 2000));
    EXPECT_EQ(backend->requests().size(), 1);
}

TEST(Standin, AnswersAScriptedRedirectWithItsLocation)
{
    StandinFixture backend;
    // Each pass replaces the script on the same path. The reply has an empty body and Connection:
    // close, so the socket closing marks its end.
    for (const int status : {307, 308}) {
        backend->script("/cc/old.exe", StandinReply::redirect(status, "/dl/new.exe"));
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, backend.port());
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write("GET /cc/old.exe HTTP/1.1\r\nHost: x\r\n\r\n");
        ASSERT_TRUE(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 2000));
        const QByteArray answer = socket.readAll();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 " + QByteArray::number(status) + " "
                                      + (status == 307 ? "Temporary Redirect" : "Permanent Redirect") + "\r\n"))
            << answer.constData();
        EXPECT_TRUE(answer.contains("\r\nLocation: /dl/new.exe\r\n")) << answer.constData();
        EXPECT_TRUE(answer.endsWith("\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")) << answer.constData();
    }
}

TEST(Standin, RefusesABodyLengthItCannotAccept)
{
    struct Case {
        QByteArray length;
        HttpParse parse;
    };
    // A length of 5 matches the five bytes of "ID=ab", so the request is Complete. A length of
    // 67108864 is accepted but the body is short, so it is Incomplete. One more than that, a
    // negative value, a non-number, the largest signed 64-bit value and anything beyond it are all
    // TooLarge.
    const QList<Case> cases = {
        {"5", HttpParse::Complete},
        {"67108864", HttpParse::Incomplete},
        {"67108865", HttpParse::TooLarge},
        {"-1", HttpParse::TooLarge},
        {"five", HttpParse::TooLarge},
        {"9223372036854775807", HttpParse::TooLarge},
        {"99999999999999999999999", HttpParse::TooLarge},
    };
    StandinFixture backend;
    for (const Case& c : cases) {
        const QByteArray request = "POST /program/logins.php HTTP/1.1\r\nContent-Length: " + c.length + "\r\n\r\nID=ab";
        HttpRequestHead head;
        EXPECT_EQ(ParseHttpRequest(request, head), c.parse) << c.length.constData();
        // Only refused lengths go to the live server. It answers 413 and closes, and no such
        // request is recorded.
        if (c.parse != HttpParse::TooLarge)
            continue;
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, backend.port());
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(request);
        ASSERT_TRUE(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 2000));
        const QByteArray answer = socket.readAll();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 413 Payload Too Large\r\n")) << c.length.constData();
    }
    EXPECT_TRUE(backend->requests().isEmpty());
}

TEST(Standin, RunsAloneAsAChildProcess)
{
    QProcess standin;
    // Port 0 for all three ports leaves the choice to the process, and the port in use is read
    // back from the URL it prints on stdout.
    standin.start(VMR_STANDIN_EXECUTABLE, {"--port", "0", "--kt-port", "0", "--lg-port", "0"});
    ASSERT_TRUE(standin.waitForStarted(5000));
    QString line;
    // Output keeps accumulating in line, and the wait ends as soon as anything has arrived, so
    // that first output must already hold the URL.
    const auto readLine = [&] { return !(line += QString::fromUtf8(standin.readAllStandardOutput())).isEmpty(); };
    ASSERT_TRUE(QTest::qWaitFor(readLine, 5000));
    const QRegularExpressionMatch url = QRegularExpression("http://127\\.0\\.0\\.1:(\\d+)").match(line);
    ASSERT_TRUE(url.hasMatch()) << line.toStdString();

    TempProgramDir dir;
    const QString answer = GetWinHttp(url.captured(0) + "/program/logins.php", "ID=vmrdemo&PassWord=demo1234");
    EXPECT_TRUE(IsSuccessAnswer(answer));
    standin.kill();
    standin.waitForFinished(5000);

    QProcess wrongData;
    wrongData.start(VMR_STANDIN_EXECUTABLE, {"--port", "0", "--data", dir.path()});
    ASSERT_TRUE(wrongData.waitForFinished(5000));
    EXPECT_EQ(wrongData.exitCode(), 1);
    EXPECT_TRUE(wrongData.readAllStandardError().contains("shop.json"));
}
