#pragma once

#include "core/backend_reads.h"

#include <QByteArrayView>
#include <QString>

// No request goes out with an empty login. Every request the program makes passes here before it is
// sent (GetWinHttp and its kin, PostRaw): a form body whose account is empty ("ID=&…") is sent to no
// path, the login's ("/program/logins.php") included; the "_WinHttp" log says so, and the request
// ends at once as a failed one, with no answer. A body that carries no account (the link image's
// upload) is not a login's and goes out.
bool RefusedWithoutLogin(const QString& url, QByteArrayView body);

// What staff read where they asked the backend for something while nobody is logged in:
// "로그인 후 이용해주세요."
QString NotLoggedInText();

// What staff are told when a read they asked for failed: while nobody is logged in, the read was
// refused above, and they read NotLoggedInText(); otherwise the read's own failure text.
QString FailureShown(const BackendRead& read);
