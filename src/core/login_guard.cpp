#include "core/login_guard.h"

#include "core/log.h"
#include "core/login_values.h"

#include <QUrl>

namespace {

const QString kLoginPath = QStringLiteral("/program/logins.php");

} // namespace

bool RefusedWithoutLogin(const QString& url, QByteArrayView body)
{
    if (!body.startsWith("ID=&") && body != QByteArrayView("ID="))
        return false;
    if (QUrl(url).path() == kLoginPath)
        return false;
    WriteLog("로그인하지 않아 보내지 않음: " + url, QStringLiteral("_WinHttp"));
    return true;
}

QString FailureShown(const BackendRead& read)
{
    return gShopID.isEmpty() ? QStringLiteral("로그인 후 이용해주세요.") : read.failure;
}
