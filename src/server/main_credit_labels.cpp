/*
 * Writes a credit into every loaded window that shows it, and fetches a credit so that only one
 * that arrived replaces what is shown.
 */
#include "server/main_credit_labels.h"

#include "platform/window_registry.h"
#include "server/message_credit.h"

void WriteMainCreditLabels(int credit)
{
    for (QWidget* form : LoadedForms()) {
        if (auto* labels = dynamic_cast<MainCreditLabels*>(form))
            labels->WriteCreditLabels(credit);
        // A window may implement both interfaces, so each cast is tried on its own.
        if (auto* figures = dynamic_cast<CreditFigures*>(form))
            figures->ShowCreditFigures(credit);
    }
}

std::optional<int> ReadAndShowCredit()
{
    bool arrived = false;
    const int credit = VMR_남은문자(&arrived);
    if (!arrived)
        return std::nullopt;
    WriteMainCreditLabels(credit);
    return credit;
}
