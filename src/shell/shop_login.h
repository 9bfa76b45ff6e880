#pragma once

#include "core/answer_grammar.h"
#include "core/win_http.h"

#include <QString>

#include <optional>

// The answer of a shop login: its text, cleaned, and the shop's record as the one reading of the
// order address's declared read (core/backend_reads.h) read it, the number and name among its fields.
// No record where the answer is evidently broken (cut short, at a NUL too, a field left open, another
// status than 200, an error page). The login is asked once: an answer its read doubts (one without the
// order path) is the backend's own and is read as it came.
struct ShopLoginAnswer
{
    QString text;
    std::optional<AnswerRecord> shop;
    bool success = false;   // its judgement says "성공" beside its fields (ReadAnswer::says)
};

// The shop login request ("/program/logins.php"): posted over HTTPS to the backend host, and once
// more over HTTP when the HTTPS answer is blank. gServerURL keeps the scheme of the last request.
// The ID and password are sent as typed, with "%", "&" and "+" percent-encoded. Both request and
// cleaned answer lines go to the "_WinHttp" log under "logins() ... ". Returns the cleaned answer,
// judged.
ShopLoginAnswer PostShopLogin(const QString& id, const QString& password);

// The cleaned answer judged by the order address's declared read: its judgement tells the backend's
// return whether the path answered.
ShopLoginAnswer JudgeShopLogin(const QString& cleaned, HttpOutcome outcome, int status);

// Eleven passes, each replacing every two carriage returns by one and then every two line feeds
// by one: runs of up to 2,048 equal breaks become one; CR LF pairs stay.
QString CleanLoginAnswer(QString answer);

// Whether a login answer lets the shop in: it says "성공", anywhere but in a field's value or a
// notice (the shop's name holding it says nothing), and its record carries the shop's number
// whole, a field 번호 that is not empty, with no byte of it broken (no replacement character). An
// answer cut short (by the transport or at a NUL) and one with a field left open are failed logins.
// Odd bytes elsewhere, in the shop's name for one, do not matter; nor do its name's words, which
// never give the number.
bool IsShopLoginSuccess(const ShopLoginAnswer& answer);
