#include "platform/phone_typing.h"

#include <QLineEdit>
#include <QValidator>

namespace {

bool isPhoneCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'-';
}

// Removes every other character; the cursor keeps its place among the characters kept.
class PhoneCharacters : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        QString kept;
        int keptBeforeCursor = 0;
        for (int i = 0; i < input.size(); ++i) {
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
