#include "server/main_credit_labels.h"

#include "platform/window_registry.h"

void WriteMainCreditLabels(int credit)
{
    for (QWidget* form : LoadedForms()) {
        if (auto* labels = dynamic_cast<MainCreditLabels*>(form))
            labels->WriteCreditLabels(credit);
        if (auto* figures = dynamic_cast<CreditFigures*>(form))
            figures->ShowCreditFigures(credit);
    }
}
