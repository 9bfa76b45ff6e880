#pragma once

#include <optional>

// The main window's three credit labels, which the windows that read the credit rewrite. The main
// window "frmMainMDI" implements this beside its widget classes; the others find it by name.
class MainCreditLabels
{
public:
    virtual ~MainCreditLabels() = default;

    // The credit divided by 15, 20 and 45 ("#,##0"), black when the last is at least 500, else red.
    virtual void WriteCreditLabels(int credit) = 0;
};

// A work window's own figures of the credit, rewritten whenever a credit arrives. The window
// derives from this beside its widget classes.
class CreditFigures
{
public:
    virtual ~CreditFigures() = default;
    virtual void ShowCreditFigures(int credit) = 0;
};

// A credit that arrived: rewrites the labels of the loaded main window and the figures of every
// loaded window that shows the credit.
void WriteMainCreditLabels(int credit);

// Asks for the credit (VMR_남은문자); one that arrived is written everywhere it is shown. None when
// no credit came: what is shown stays.
std::optional<int> ReadAndShowCredit();
