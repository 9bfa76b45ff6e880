#include "core/backend_return.h"

#include "core/backend_reads.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

namespace {

int g_backHeard = 0;

void heardBack()
{
    ++g_backHeard;
}

// A long reservation list that counts its bookings, with a text at its start and at its end: a
// booking's memo in its first and last record, or words outside any field.
QString longList(const QString& firstMemo, const QString& lastMemo, const QString& before = {}, const QString& after = {})
{
    const QString record = QStringLiteral("<menubrrs> num[7]num requestname[손님]requestname memo[창가]memo ");
    return before + " allcount[3002]allcount <menubrrs> num[1]num memo[" + firstMemo + "]memo " + record.repeated(3000)
         + "<menubrrs> num[9]num memo[" + lastMemo + "]memo " + after;
}

} // namespace

// Two paths answer so, and then a third answers whole: the backend was down when that whole answer
// says it is back. A status other than 200 fails whatever its body (a plain text too), and so does
// an error page where a page stands, at either end of a long answer; a booking's own words in a
// field never make the path fail.
TEST(BackendReturn, AFailureIsAStatusOtherThan200OrAnErrorPageNeverABookingsWords)
{
    struct Case {
        const char* label;
        int status;
        QString answer;
        bool outage;
    };
    const QList<Case> cases{
        {"a 500 with a plain text", 500, "Internal Server Error", true},
        {"a 503 with no body", 503, "", true},
        {"a 200 error page", 200, "<html><body><h1>Error</h1></body></html>", true},
        {"a script's fatal error before a long list", 200, longList("a", "b", "<br />\n<b>Fatal error</b>: x<br />"), true},
        {"a script's error after a long list", 200, longList("a", "b", {}, "<br />\n<b>Parse error</b>: y in z.php"), true},
        {"a script's warning after a long list", 200,
         longList("a", "b", {}, "<br />\n<b>Warning</b>:  Undefined array key \"y\" in <b>z.php</b> on line <b>4</b><br />"), false},
        {"a long list whose bookings hold the marks", 200, longList("<html><body> Fatal error", "<!DOCTYPE x> Parse error"), false},
        {"a short list whose booking holds a mark", 200, " allcount[1]allcount <menubrrs> num[1]num memo[<b>Notice</b>]memo ", false},
    };
    SetBackendBackListener(heardBack);
    for (const Case& c : cases) {
        ForgetBackendAnswers();
        g_backHeard = 0;
        NoteBackendAnswer("/a.php", HttpOutcome::Complete, c.status, c.answer);
        NoteBackendAnswer("/b.php", HttpOutcome::Complete, c.status, c.answer);
        NoteBackendAnswer("/c.php", HttpOutcome::Complete, 200, u" smsPoint[1]smsPoint ");
        EXPECT_EQ(g_backHeard, c.outage ? 1 : 0) << c.label;
    }
    SetBackendBackListener(nullptr);
    ForgetBackendAnswers();
}

// A guest's request and a phrase are written "<name>value</name>": the marks in their texts are
// theirs, and their paths answered whole; a page in place of either answer still fails it. Their
// answers are told by their judgement: the transport leaves a declared read's 200 to it.
TEST(BackendReturn, TheTextsOfATagWrittenListAreNoErrorPage)
{
    const BackendRead& requests = reads::TableRequests();
    const BackendRead& phrases = reads::CannedPhrases();
    SetBackendBackListener(heardBack);
    for (const bool page : {false, true}) {
        ForgetBackendAnswers();
        g_backHeard = 0;
        const QString request = page ? QStringLiteral("<html><body>Fatal error</body></html>")
                                     : QStringLiteral("<memochecks><memonum>4</memonum><memotext><html> 물 주세요 Fatal error</memotext>");
        NoteBackendAnswer(requests.path, HttpOutcome::Complete, 200, request);
        requests.judge(request, HttpOutcome::Complete, 200);
        const QString phrase = page ? QStringLiteral("<!DOCTYPE html><html></html>")
                                    : QStringLiteral("<text>예약 확인 <body> Parse error</text><text>감사합니다</text>");
        NoteBackendAnswer(phrases.path, HttpOutcome::Complete, 200, phrase);
        phrases.judge(phrase, HttpOutcome::Complete, 200);
        NoteBackendAnswer("/c.php", HttpOutcome::Complete, 200, u" smsPoint[1]smsPoint ");
        EXPECT_EQ(g_backHeard, page ? 1 : 0) << (page ? "pages" : "texts");
    }
    SetBackendBackListener(nullptr);
    ForgetBackendAnswers();
}

// A declared read's answer fails its path exactly where its read finds an error page: one in the
// middle of a long list too, and never a booking's own words.
TEST(BackendReturn, ADeclaredReadFailsItsPathAsItsJudgementDoes)
{
    const QString page = "<br />\n<b>Fatal error</b>: x in /var/www/vbPHP/zzimorderload.php on line 9<br />";
    QString middle = longList("a", "b");
    middle.insert(middle.indexOf("<menubrrs> num[7]num", middle.size() / 2), page);
    const struct {
        const char* label;
        QString answer;
        bool failed;
    } cases[] = {
        {"an error page in the middle of a long list", middle, true},
        {"a long list whose bookings hold the marks", longList("<html><body> Fatal error", "<!DOCTYPE x> Parse error"), false},
    };
    SetBackendBackListener(heardBack);
    for (const auto& c : cases) {
        ForgetBackendAnswers();
        g_backHeard = 0;
        NoteBackendAnswer("/b.php", HttpOutcome::Complete, 503, u"");
        NoteBackendAnswer(reads::Reservations().path, HttpOutcome::Complete, 200, c.answer);
        const ReadAnswer judged = reads::Reservations().judge(c.answer, HttpOutcome::Complete, 200);
        EXPECT_EQ(judged.fault == AnswerFault::ErrorPage, c.failed) << c.label;
        NoteBackendAnswer("/c.php", HttpOutcome::Complete, 200, u" smsPoint[1]smsPoint ");
        EXPECT_EQ(g_backHeard, c.failed ? 1 : 0) << c.label;
    }
    SetBackendBackListener(nullptr);
    ForgetBackendAnswers();
}
