/*
 * Posts the shop login, cleans its answer and judges it. attempt points gServerURL at the scheme
 * and the backend host, builds the request with the account, and logs the request and the answer.
 * It then judges the cleaned text through the order address's read. PostShopLogin tries HTTPS and
 * falls back to HTTP only when the answer is blank.
 */
#include "shell/shop_login.h"

#include "core/answer_grammar.h"
#include "core/backend_reads.h"
#include "core/backend_request.h"
#include "core/converters.h"
#include "core/install_values.h"
#include "core/log.h"
#include "core/login_values.h"
#include "core/win_http.h"

namespace {

const QString kLabel = QStringLiteral("logins() ... ");

ShopLoginAnswer attempt(const QString& scheme, const QString& id, const QString& password)
{
    gServerURL = scheme + BackendHost();
    BackendRequest request(kLabel, QStringLiteral("/program/logins.php"));
    request.withAccount(id, password);
    const QString address = request.url();
    const QString body = request.body();
    WriteLog(kLabel + address + "?" + body, QStringLiteral("_WinHttp"));
    HttpOutcome outcome = HttpOutcome::Failed;
    int status = 0;
    // The transport fills outcome and status, and both go to the judgement with the cleaned text.
    const QString answer = CleanLoginAnswer(GetWinHttp(address, body, true, &outcome, &status));
    WriteLog(kLabel + "ResponseStr:\r\n" + LoggedAnswer(answer), QStringLiteral("_WinHttp"));
    return JudgeShopLogin(answer, outcome, status);
}

} // namespace

QString CleanLoginAnswer(QString answer)
{
    // A pass roughly halves each run: three line feeds become two after the first pass and one
    // after the second.
    for (int pass = 0; pass < 11; ++pass) {
        answer.replace(QStringLiteral("\r\r"), QStringLiteral("\r"));
        answer.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    }
    return answer;
}

ShopLoginAnswer JudgeShopLogin(const QString& cleaned, HttpOutcome outcome, int status)
{
    const ReadAnswer judged = reads::OrderAddress().judge(cleaned, outcome, status);
    // success comes from the judgement's own check for the success word, whether or not a record
    // is read.
    ShopLoginAnswer answer{cleaned, std::nullopt, judged.says(kSuccessWord)};
    // A record is read only when there is a reading and its fault is not evident; the first record
    // read becomes the shop.
    if (judged.reading && !IsEvidentFault(judged.fault))
        answer.shop = AnswerRecords::Read(judged.quiet, judged.reading, 0, true).at(0);
    return answer;
}

bool IsShopLoginSuccess(const ShopLoginAnswer& answer)
{
    if (!answer.success || !answer.shop)
        return false;
    // The shop number is the text between "번호[" and "]번호".
    const auto number = answer.shop->get(QStringLiteral("번호["), QStringLiteral("]번호"));
    return number && !number->isEmpty() && !number->contains(QChar::ReplacementCharacter);
}

ShopLoginAnswer PostShopLogin(const QString& id, const QString& password)
{
    ShopLoginAnswer answer = attempt(QStringLiteral("https://"), id, password);
    // An answer of whitespace only counts as blank and leads to the HTTP try.
    if (!Trim(answer.text).isEmpty())
        return answer;
    return attempt(QStringLiteral("http://"), id, password);
}
