#include "core/log.h"
#include "core/login_values.h"
#include "server/member_lookup.h"
#include "server/message_credit.h"
#include "support/program_dir.h"
#include "support/standin_fixture.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

TEST(MessageCredit, TheCreditAndWhetherItArrived)
{
    TempProgramDir dir;
    StandinFixture backend;
    // An answer without the credit's field writes the function's error line to the main log.
    const QString errorLine = "e)libz_VMR->VMR_남은문자[Erl:=6, Eno:=5]";
    // The main log builds up across cases, so each case compares counts from before and after its
    // own call.
    const auto errorLines = [&] { return dir.read(QFileInfo(LogFilePath()).fileName()).count(errorLine); };
    struct Case { const char* name; StandinReply reply; int credit; bool arrived; };
    const Case cases[] = {
        {"whole", StandinReply::text("smsPoint[1,234]smsPoint"), 1234, true},
        {"its success word after the credit", StandinReply::text("smsPoint[1,234]smsPoint 성공"), 1234, true},
        {"empty value", StandinReply::text("smsPoint[]smsPoint"), 0, true},
        {"no credit, the same when asked again", StandinReply::text("point[5]point"), 0, true},
        {"a word after the credit", StandinReply::text("smsPoint[22500]smsPoint OK"), 22500, true},
        {"cut inside the credit", StandinReply::text("smsPoint[1,2"), 0, false},
        {"500", StandinReply::text("smsPoint[1,234]smsPoint", 500), 0, false},
        {"cut in the transfer", StandinReply::cutOff("smsPoint[1,234]smsPoint"), 0, false},
        {"dropped", StandinReply::drop(), 0, false},
    };
    const QString mainLog = QFileInfo(LogFilePath()).fileName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend->script("/program/alramsavingLoading.php", c.reply);
        // arrived starts as the opposite of the expected value, so the check proves that the call
        // set it.
        bool arrived = !c.arrived;
        const int before = errorLines();
        const int namedBefore = dir.read(mainLog).count("VMR_남은문자() ... 읽지 못함: /program/alramsavingLoading.php");
        EXPECT_EQ(VMR_남은문자(&arrived), c.credit);
        EXPECT_EQ(arrived, c.arrived);
        // Exactly one error line and one line naming the path are expected when the credit did not
        // arrive, and none otherwise.
        EXPECT_EQ(errorLines() - before, c.arrived ? 0 : 1);
        const int named = dir.read(mainLog).count("VMR_남은문자() ... 읽지 못함: /program/alramsavingLoading.php");
        EXPECT_EQ(named - namedBefore, c.arrived ? 0 : 1);
    }
}

TEST(MessageCredit, EachCallLogsOneLineWithItsRunningCount)
{
    TempProgramDir dir;
    StandinFixture backend;
    backend->script("/program/alramsavingLoading.php", StandinReply::text("smsPoint[50]smsPoint"));
    const QString today = QDateTime::currentDateTime().toString("yyMMdd");
    VMR_남은문자();
    const QRegularExpression line("\\(([0-9,]+)\\) ");
    // The first call shows the current running count, the number in parentheses with commas
    // removed. The loop then brings it to exactly 1000, which must be printed as "1,000".
    const int before = line.match(dir.read(today + "_WinHttp_1.log")).captured(1).remove(',').toInt();
    for (int i = 0; i < 1000 - before; ++i)
        VMR_남은문자();
    const QStringList lines = dir.read(today + "_WinHttp_1.log").split("\r\n", Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.last().contains("]VMR_남은문자() ... (1,000) " + gServerURL
                                      + "/program/alramsavingLoading.php?ID=" + backend.shopId()
                                      + "&PassWord=" + backend.shopPassword() + " → smsPoint[50]smsPoint"))
        << lines.last().toStdString();
    // The call's line goes only to the "_1" log, never to the plain WinHttp log.
    EXPECT_FALSE(dir.read(today + "_WinHttp.log").contains("VMR_남은문자"));
}

TEST(MessageCredit, ACallDuringTheWaitOfAnotherLogsItsOwnCount)
{
    TempProgramDir dir;
    StandinFixture backend;
    // The reply is held back for 300 ms, so the timer at 50 ms fires while the outer call is still
    // waiting.
    backend->script("/program/alramsavingLoading.php", StandinReply::text("smsPoint[50]smsPoint").after(300));
    QTimer::singleShot(50, [] { VMR_남은문자(); });
    VMR_남은문자();
    const QString today = QDateTime::currentDateTime().toString("yyMMdd");
    const QStringList lines = dir.read(today + "_WinHttp_1.log").split("\r\n", Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    const QRegularExpression count("\\(([0-9,]+)\\) ");
    // The inner call ends first, so its line is second to last; it started later, so its count is
    // one higher than the outer call's.
    const int inner = count.match(lines.at(lines.size() - 2)).captured(1).remove(',').toInt();
    const int outer = count.match(lines.last()).captured(1).remove(',').toInt();
    EXPECT_EQ(inner, outer + 1) << lines.join("\n").toStdString();
}

TEST(MemberLookup, NamesByPhone)
{
    TempProgramDir dir;
    StandinFixture backend;
    const QString path = "/program/SearchMember1DetailPhone.php";
    struct Case { QString answer; QString name; };
    // "임시" is read as "준회원", and an answer without a name field, or an empty answer, gives an
    // empty name.
    const Case cases[] = {
        {"name[홍길동]name memo[단골]memo", "홍길동"},
        {"name[임시]name", "준회원"},
        {"name[임시회원]name", "임시회원"},
        {"nickname[별명]nickname name[홍]name", "별명]nickname "},
        {"memo[없음]memo", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        backend->script(path, StandinReply::text(c.answer));
        EXPECT_EQ(Vmr_회원("010-1234-5678"), c.name) << c.answer.toStdString();
    }
    // The phone is sent as phonet with its dashes removed, as the last field of the body.
    EXPECT_EQ(backend->requestsTo(path).last().form().value("phonet"), "01012345678");
    EXPECT_TRUE(backend->requestsTo(path).last().body.endsWith("&phonet=01012345678"));
}
