#pragma once

#include "core/backend_reads.h"
#include "core/win_http.h"

#include <QString>

#include <functional>

// The one way the program asks the backend: a form body that begins with the account
// ("ID=" + gShopID + "&PassWord=" + gShopPW, or the administrative account), followed by the
// caller's pairs. send() writes the caller's request line (label + url + "?" + body) and answer
// line (label + "ResponseStr:" CR LF + answer) to the log family, "_WinHttp" by default.
//
//   const QString answer = BackendRequest("Read_직원() ... ", "/program/shopmanagerloading.php").send();
class BackendRequest
{
public:
    // The label is the full text that begins the log lines, e.g. "Read_직원() ... ".
    BackendRequest(const QString& label, const QString& path);
    // A declared read (core/backend_reads.h): its endpoint and the shape its answer is judged by.
    BackendRequest(const QString& label, const BackendRead& read);

    // A value sent raw: "%", "&" and "+" are percent-encoded.
    BackendRequest& add(const QString& name, const QString& value);
    // A value already escaped or percent-encoded: sent as it is.
    BackendRequest& addEscaped(const QString& name, const QString& value);
    // The administrative lookups send their own account in place of the shop's.
    BackendRequest& withAccount(const QString& id, const QString& password);
    // The log family of the two lines.
    BackendRequest& withSuffix(const QString& suffix);

    QString url() const;
    QString body() const;
    // The declared read this request asks for; none for a write.
    const BackendRead* declaration() const { return m_read; }

    // Through GetWinHttp (10 seconds) or GetWinHttpOnce (60 seconds); the outcome says whether
    // the whole answer came. An answer above 256 KiB is cut in the log line only.
    QString send(HttpOutcome* outcome = nullptr, int* status = nullptr);
    QString sendOnce(HttpOutcome* outcome = nullptr);
    // The declared read through GetWinHttp: the answer judged by its shape (the text when it came
    // whole with the status 200; an empty text when it reads as none). A doubtful answer, by its
    // shape or by the reader's own doubt of a whole one, is asked once more at once (the main log
    // says so) and settled by the second (SettleAgain). A read that failed is named in the main log
    // with its reason; a PHP notice the answers carried beside their records is named there once.
    using Doubt = std::function<AnswerFault(const ReadAnswer&)>;
    ReadAnswer read(const Doubt& doubt = {});
    // The instant message's own request (PostRaw): the body as bytes of the Korean ANSI code page,
    // the headers "Content-Type", "User-Agent" and "Content-Length" in that order, one attempt of at
    // most 30 seconds, no outcome line.
    QString sendAnsi();

private:
    // The answer to the address and the form body.
    using Transport = std::function<QString(const QString&, const QString&)>;
    QString sendWith(const Transport& transport);

    QString m_label;
    QString m_path;
    QString m_id;
    QString m_password;
    QString m_pairs;
    QString m_suffix;
    const BackendRead* m_read = nullptr;
};

// The main log's line of a doubtful answer asked once more: "<label>온전한 응답인지 알 수 없어 다시
// 요청: <path> (<reason>)".
void LogAskedAgain(const QString& label, const BackendRead& read, const ReadAnswer& doubtful);

// The main log's line of a declared read that failed: "<label>읽지 못함: <path> (<reason>)"; the
// reason is "중단" when the read was given up (a logout, the end, the close of the window that loads).
void LogFailedRead(const QString& label, const BackendRead& read, const QString& reason);

// The main log's line of a read whose answer carried a PHP notice beside its records, once per read:
// "<label>PHP 경고를 건너뛰고 읽음: <path> (<the notice, without its tags, cut at 200 characters>)".
void LogBackendNotice(const QString& label, const BackendRead& read, const QString& notice);
