#include "core/log.h"
#include "core/login_values.h"
#include "core/raw_http_post.h"
#include "core/win_http.h"
#include "support/program_dir.h"
#include "support/standin_fixture.h"

#include <QFile>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kPath = QStringLiteral("/program/reservationsave.php");
const QString kMoved = QStringLiteral("/program/moved.php");
const QByteArray kBody = "ID=a&memo=1";

// A sender of the program: the answer it returns, empty when it failed.
struct PostSender {
    const char* name;
    std::function<QString(const QString& url)> send;
};

QList<PostSender> postSenders()
{
    return {
        {"GetWinHttp", [](const QString& url) { return GetWinHttp(url, QString::fromUtf8(kBody)); }},
        {"GetWinHttpOnce", [](const QString& url) { return GetWinHttpOnce(url, QString::fromUtf8(kBody)); }},
        {"PostRaw",
         [](const QString& url) {
             return PostRaw(url, kBody, {{"Content-Type", "application/x-www-form-urlencoded"}}, 5000);
         }},
    };
}

QString winHttpLog()
{
    QFile log(LogFilePath("_WinHttp"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

} // namespace

// A server that reads the whole request and closes the connection without an answer: Qt's HTTP
// layer would send the request again on a new connection. Every POST of the program goes out once
// and reports that it was not sent again; so does one whose redirect was followed and then met
// such a server.
TEST(SendOnce, ARequestAnsweredByAClosedConnectionArrivesOnceAndFails)
{
    TempProgramDir dir;
    StandinFixture backend;
    const struct {
        const char* name;
        QList<StandinReply> replies;
        QStringList paths;
    } routes[] = {
        {"dropped", {StandinReply::drop()}, {kPath}},
        {"dropped after a redirect", {StandinReply::redirect(307, kMoved)}, {kPath, kMoved}},
    };
    for (const auto& route : routes) {
        for (const PostSender& sender : postSenders()) {
            SCOPED_TRACE(std::string(route.name) + " " + sender.name);
            backend->clearScripts();
            backend->clearRequests();
            backend->scriptSequence(kPath, route.replies);
            backend->script(kMoved, StandinReply::drop());
            backend->script(kPath, StandinReply::drop());
            EXPECT_EQ(sender.send(gServerURL + kPath), "");
            // A repeat would arrive at once on its new connection; give it the time to.
            QTest::qWait(200);
            ASSERT_EQ(backend->requests().size(), route.paths.size());
            for (qsizetype i = 0; i < route.paths.size(); ++i) {
                EXPECT_EQ(backend->requests()[i].path, route.paths[i]);
                EXPECT_EQ(backend->requests()[i].body, kBody);
            }
        }
    }
    const QString lines = winHttpLog();
    for (const char* name : {"GetWinHttp", "GetWinHttpOnce"})
        EXPECT_EQ(lines.count(QString("e)lib_misc->") + name
                              + "[Erl:=7, Eno:=2]\r\n   응답 없이 연결이 끊겨 요청을 다시 보내지 않았습니다.\r\n"),
                  2)
            << lines.toStdString();
}

// A 307 or 308 asks for the same request at another address: every POST follows it once, with the
// same body, and returns the answer from there.
TEST(SendOnce, ARedirectThatKeepsTheMethodIsFollowedOnceWithTheBody)
{
    TempProgramDir dir;
    StandinFixture backend;
    backend->script(kMoved, StandinReply::text("저장 성공"));
    for (const int status : {307, 308}) {
        for (const PostSender& sender : postSenders()) {
            SCOPED_TRACE(std::to_string(status) + " " + sender.name);
            backend->clearRequests();
            backend->script(kPath, StandinReply::redirect(status, kMoved));
            EXPECT_EQ(sender.send(gServerURL + kPath), "저장 성공");
            QTest::qWait(100);
            ASSERT_EQ(backend->requests().size(), 2);
            EXPECT_EQ(backend->requests()[0].path, kPath);
            EXPECT_EQ(backend->requests()[1].path, kMoved);
            EXPECT_EQ(backend->requests()[1].body, kBody);
        }
    }
    EXPECT_FALSE(winHttpLog().contains("e)")) << winHttpLog().toStdString();
}

// A redirect loop: a POST follows one 307 or 308, and a second redirect of the same request ends it
// as a failure, without an answer and without a third sending.
TEST(SendOnce, ASecondRedirectIsAFailure)
{
    TempProgramDir dir;
    StandinFixture backend;
    const struct {
        const char* name;
        StandinReply first;
        StandinReply second;
        QStringList paths;
    } loops[] = {
        {"307 to itself", StandinReply::redirect(307, kPath), StandinReply::text("저장 성공"), {kPath, kPath}},
        {"308 then 307", StandinReply::redirect(308, kMoved), StandinReply::redirect(307, kPath), {kPath, kMoved}},
    };
    for (const auto& loop : loops) {
        for (const PostSender& sender : postSenders()) {
            SCOPED_TRACE(std::string(loop.name) + " " + sender.name);
            backend->clearScripts();
            backend->clearRequests();
            backend->script(kPath, loop.first);
            backend->script(kMoved, loop.second);
            EXPECT_EQ(sender.send(gServerURL + kPath), "");
            QTest::qWait(100);
            ASSERT_EQ(backend->requests().size(), loop.paths.size());
            for (qsizetype i = 0; i < loop.paths.size(); ++i) {
                EXPECT_EQ(backend->requests()[i].path, loop.paths[i]);
                EXPECT_EQ(backend->requests()[i].body, kBody);
            }
        }
    }
    HttpOutcome outcome = HttpOutcome::Complete;
    int status = -1;
    backend->script(kPath, StandinReply::redirect(307, kPath));
    GetWinHttp(gServerURL + kPath, QString::fromUtf8(kBody), true, &outcome, &status);
    EXPECT_EQ(outcome, HttpOutcome::Failed);
    EXPECT_EQ(status, 0);
    const QString lines = winHttpLog();
    for (const char* name : {"GetWinHttp", "GetWinHttpOnce"})
        EXPECT_TRUE(lines.contains(QString("e)lib_misc->") + name
                                   + "[Erl:=7, Eno:=10]\r\n   요청이 다시 다른 주소로 넘겨져 더 따르지 않았습니다.\r\n"))
            << lines.toStdString();
}
