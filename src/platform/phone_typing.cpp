#include "platform/phone_typing.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

void TakePhoneTyping(QLineEdit& box)
{
    static const QRegularExpression digitsAndHyphens(QStringLiteral("[0-9-]*"));
    box.setValidator(new QRegularExpressionValidator(digitsAndHyphens, &box));
}
