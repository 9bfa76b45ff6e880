/*
 * Refuses bodies with an empty account before sending, and picks what staff read when a read
 * fails.
 */
#include "core/login_guard.h"

#include "core/log.h"
#include "core/login_values.h"

bool RefusedWithoutLogin(const QString& url, QByteArrayView body)
{
    // A body that does not open with an empty ID field goes out.
    if (!body.startsWith("ID=&") && body != QByteArrayView("ID="))
        return false;
    WriteLog("로그인하지 않아 보내지 않음: " + url, QStringLiteral("_WinHttp"));
    return true;
}

QString NotLoggedInText()
{
    return QStringLiteral("로그인 후 이용해주세요.");
}

QString FailureShown(const BackendRead& read)
{
    return gShopID.isEmpty() ? NotLoggedInText() : read.failure;
}
