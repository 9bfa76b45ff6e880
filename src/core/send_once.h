#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QString>

class QNetworkAccessManager;
class QNetworkRequest;

// A POST that goes out at most once. Qt's HTTP layer sends a request again, on a new connection,
// when the server closes the connection before an answer came, and it rewinds the request's body
// for that. The body sent here sits in a device that refuses that rewind, so that the layer ends
// the request with an error instead of sending it a second time. A 307 or 308 answer asks for the
// same request at another address: the body is rewound for it and the redirect is followed as Qt
// follows it, once. A second redirect of the same request ends it as a failure
// (QNetworkReply::TooManyRedirectsError), without an answer. A GET is safe to repeat and goes out
// as Qt's plain GET instead.
QNetworkReply* SendOnce(QNetworkAccessManager& manager, const QNetworkRequest& request, const QByteArray& body);

// Whether the error is the transport's (no connection, no answer, an answer cut short), as opposed
// to an HTTP status other than 2xx, which comes with a whole answer.
bool IsTransportError(QNetworkReply::NetworkError error);

// Whether an answer came to the request last sent: a redirect followed by a refused second
// sending, or by a second redirect, leaves a redirect's status on the reply, but no answer.
bool HasAnswer(const QNetworkReply& reply);

// The reply's error and its description. A second sending that was refused is reported under the
// error that caused it, the connection closed without an answer, and says that the request was
// not sent again; a second redirect says that it was not followed.
QNetworkReply::NetworkError SentOnceError(const QNetworkReply& reply);
QString SentOnceErrorString(const QNetworkReply& reply);
