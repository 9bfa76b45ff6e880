#include "core/backend_request.h"
#include "core/text_escapes.h"
#include "core/log.h"
#include "core/login_values.h"
#include "support/program_dir.h"
#include "support/standin_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QStringList logLines(const QString& suffix)
{
    QFile file(LogFilePath(suffix));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // The timestamp prefix at the start of every line is removed so that lines can be compared
    // exactly. Lines are split on CRLF, so an answer that holds "\r\n" spans two entries.
    text.remove(QRegularExpression("^\\[\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d\\]", QRegularExpression::MultilineOption));
    return text.split("\r\n");
}

} // namespace

TEST(BackendRequest, BuildsTheBodyFromTheAccountAndThePairs)
{
    StandinFixture backend;   // restores the login values afterwards
    gServerURL = "http://host:1";
    gShopID = "shop&1";
    gShopPW = "p+w%";
    BackendRequest request("Read_직원() ... ", "/program/shopmanagerloading.php");
    // add escapes its value, so "A&B+C" becomes "A%26B%2BC". addEscaped keeps its text exactly as
    // given, including the "%EC..." sequences.
    request.add("name", "A&B+C").addEscaped("memo", "%EC%95%88!줄!").add("day", "2024-04-26");
    EXPECT_EQ(request.url(), "http://host:1/program/shopmanagerloading.php");
    EXPECT_EQ(request.body(),
              "ID=shop%261&PassWord=p%2Bw%25&name=A%26B%2BC&memo=%EC%95%88!줄!&day=2024-04-26");

    BackendRequest admin("Load_포스종류() ... ", "/bestAdmin/memberloading.php");
    // withAccount puts the given account in place of the shop's ID and password, and the body then
    // holds only those two pairs.
    EXPECT_EQ(admin.withAccount("admin", "zotrex4").body(), "ID=admin&PassWord=zotrex4");
}

TEST(BackendRequest, SendLogsRequestAndAnswerAroundTheTransport)
{
    TempProgramDir dir;
    StandinFixture backend;
    backend->script("/program/test.php", StandinReply::text("num[1]num\r\nname[가]name"));
    const QString answer = BackendRequest("Read_직원() ... ", "/program/test.php").add("q", "a&b").send();

    EXPECT_EQ(answer, "num[1]num\r\nname[가]name");
    const QString url = gServerURL + "/program/test.php";
    const QString body = "ID=" + backend.shopId() + "&PassWord=" + backend.shopPassword() + "&q=a%26b";
    const QStringList lines = logLines("_WinHttp");
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], "Read_직원() ... " + url + "?" + body);
    EXPECT_TRUE(lines[1].startsWith("GetWinHttp ... 성공: "));
    EXPECT_EQ(lines[2], "Read_직원() ... ResponseStr:");
    // The answer holds "\r\n", so the two split log lines have to be rejoined before comparing
    // them with it.
    EXPECT_EQ(lines[3] + "\r\n" + lines[4], answer);
    EXPECT_EQ(backend->requests()[0].form().value("q"), "a&b");
}

TEST(BackendRequest, SuffixAndOnceVariant)
{
    TempProgramDir dir;
    StandinFixture backend;
    backend->script("/program/test.php", StandinReply::text("ok"));
    BackendRequest("문자발송() ... ", "/program/test.php").withSuffix("_SMS").sendOnce();

    const QStringList sms = logLines("_SMS");
    ASSERT_GE(sms.size(), 3);
    EXPECT_TRUE(sms[0].startsWith("문자발송() ... http://127.0.0.1:"));
    EXPECT_EQ(sms[1], "문자발송() ... ResponseStr:");
    // The once variant names itself in the _WinHttp log even though the request itself was logged
    // under _SMS.
    EXPECT_TRUE(logLines("_WinHttp")[0].startsWith("GetWinHttpOnce ... 성공: "));
}

TEST(BackendRequest, AHugeAnswerIsCutInTheLogOnly)
{
    TempProgramDir dir;
    StandinFixture backend;
    // 10 MB of text; a Korean syllable (3 bytes) straddles the 256 KiB mark.
    const QString huge = QString(262143, 'a') + "가" + QString(10 * 1024 * 1024 - 262146, 'b');
    backend->script("/program/test.php", StandinReply::text(huge));
    EXPECT_EQ(BackendRequest("Read_직원() ... ", "/program/test.php").send(), huge);

    // The log file stays within the 256 KiB answer cap plus about 1 KiB for the other lines.
    EXPECT_LT(QFileInfo(LogFilePath("_WinHttp")).size(), 262144 + 1024);
    const QStringList lines = logLines("_WinHttp");
    ASSERT_GE(lines.size(), 4);
    // The 3-byte syllable would end past 262144 bytes, so the cut falls before it, leaving 262143
    // 'a's. The total is 262143 + 3 + (10485760 − 262146) = 10485760 bytes.
    EXPECT_EQ(lines[3], QString(262143, 'a') + " … (10485760 bytes)");

    EXPECT_EQ(LoggedAnswer(QString(262144, 'a')), QString(262144, 'a'));
    EXPECT_EQ(LoggedAnswer(QString(262145, 'a')), QString(262144, 'a') + " … (262145 bytes)");
    // 87382 syllables × 3 = 262146 bytes. Only 87381 of them (262143 bytes) fit under the cap.
    EXPECT_EQ(LoggedAnswer(QString(87382, u'가')), QString(87381, u'가') + " … (262146 bytes)");
}

// A PHP notice beside the answer's records is read past and named once in the main log for the
// read, however often the read asked: without its tags, on one line.
TEST(BackendRequest, AReadNamesAPhpNoticeOnceInTheMainLog)
{
    TempProgramDir dir;
    StandinFixture backend;
    const QString warning = "<br />\n<b>Warning</b>:  Undefined array key \"point\" in <b>/var/www/program/a.php</b> on line "
                            "<b>12</b><br />\n";
    const QString named = "Read_잔액() ... PHP 경고를 건너뛰고 읽음: /program/alramsavingLoading.php (Warning: Undefined "
                          "array key \"point\" in /var/www/program/a.php on line 12)";
    struct Case {
        QString answer;
        int asks;          // a blank answer beside the notice is asked once more
        QString loaded;    // what is read, the notice blanked out
    };
    for (const Case& c : {Case{warning + " smsPoint[1250]smsPoint ", 1, "smsPoint[1250]smsPoint"}, Case{warning, 2, ""}}) {
        // The main log is removed before each case so that the filter sees only this case's notice
        // lines.
        QFile::remove(LogFilePath(QString()));
        backend->script(reads::Credit().path, StandinReply::text(c.answer));
        const qsizetype before = backend->requestsTo(reads::Credit().path).size();
        const ReadAnswer read = BackendRequest("Read_잔액() ... ", reads::Credit()).read();
        ASSERT_TRUE(read);
        EXPECT_EQ(read->trimmed(), c.loaded);
        EXPECT_EQ(backend->requestsTo(reads::Credit().path).size() - before, c.asks);
        // Exactly one line is expected, even in the case that asks twice.
        EXPECT_EQ(logLines(QString()).filter("PHP 경고").join("\n"), named);
    }
}
