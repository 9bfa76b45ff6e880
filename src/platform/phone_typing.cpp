#include "platform/phone_typing.h"

#include <QLineEdit>
#include <QValidator>

namespace {

const QString kCountryCode = QStringLiteral("+82");

bool isPhoneCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'-';
}

bool isSeparator(QChar c)
{
    return c == u' ' || c == u'-';
}

qsizetype skipSeparators(const QString& input, qsizetype at)
{
    while (at < input.size() && isSeparator(input.at(at)))
        ++at;
    return at;
}

// Where the number proper begins after a leading "+82" and the blanks or hyphens around it; 0
// without one. The "0" that begins the number at home, written after the code all the same
// ("+82 010", "+82 (0)10"), belongs to the code.
qsizetype afterCountryCode(const QString& input)
{
    qsizetype at = 0;
    while (at < input.size() && input.at(at) == u' ')
        ++at;
    if (!QStringView(input).mid(at).startsWith(kCountryCode))
        return 0;
    at = skipSeparators(input, at + kCountryCode.size());
    for (const QString& trunk : {QStringLiteral("(0)"), QStringLiteral("0")})
        if (QStringView(input).mid(at).startsWith(trunk))
            return skipSeparators(input, at + trunk.size());
    return at;
}

// Removes every other character; a leading "+82" is the "0" that begins the same number at home.
// The cursor keeps its place among the characters kept.
class PhoneCharacters : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        const qsizetype from = afterCountryCode(input);
        QString kept = from > 0 ? QStringLiteral("0") : QString();
        int keptBeforeCursor = from > 0 && pos >= from ? 1 : 0;
        for (qsizetype i = from; i < input.size(); ++i) {
            if (!isPhoneCharacter(input.at(i)))
                continue;
            kept += input.at(i);
            if (i < pos)
                ++keptBeforeCursor;
        }
        input = kept;
        pos = keptBeforeCursor;
        return Acceptable;
    }
};

} // namespace

void TakePhoneTyping(QLineEdit& box)
{
    box.setValidator(new PhoneCharacters(&box));
}
