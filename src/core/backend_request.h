#pragma once

#include "core/list_answer_check.h"
#include "core/win_http.h"

#include <QString>

#include <optional>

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

    // Through GetWinHttp (10 seconds) or GetWinHttpOnce (60 seconds); the outcome says whether
    // the whole answer came. An answer above 256 KiB is cut in the log line only.
    QString send(HttpOutcome* outcome = nullptr);
    QString sendOnce(HttpOutcome* outcome = nullptr);
    // Through GetWinHttp, for a load that a window shows and may store back: the answer only when
    // the transfer succeeded (the whole answer came, with the status 200); no value otherwise.
    std::optional<QString> load();
    // A load of a list: as load(), and the answer is a whole list of that shape: a record or the
    // shape's head, and no record cut (ListFaultOf). An answer of blanks and line breaks only is
    // the empty list, given as an empty text.
    std::optional<QString> loadList(const ListShape& shape);
    // A load of one record or block: as load(), and the answer is whole, carrying every one of the
    // fields (RecordIsWhole).
    std::optional<QString> loadRecord(const QStringList& fields);
    // The instant message's own request (PostRaw): the body as bytes of the Korean ANSI code page,
    // the headers "Content-Type", "User-Agent" and "Content-Length" in that order, one attempt of at
    // most 30 seconds, no outcome line.
    QString sendAnsi();

private:
    using Transport = QString (*)(const QString&, const QString&, bool, HttpOutcome*, int*);
    QString sendWith(Transport transport, HttpOutcome* outcome, int* status = nullptr);

    QString m_label;
    QString m_path;
    QString m_id;
    QString m_password;
    QString m_pairs;
    QString m_suffix;
};
