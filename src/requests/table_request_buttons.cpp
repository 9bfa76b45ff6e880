#include "requests/table_requests_window.h"

#include "core/button_guard.h"
#include "platform/message_box.h"
#include "requests/request_completion.h"

#include <QPointer>

// The tile buttons "완 료" and the page buttons "◀" and "▶" of the table-request window.

namespace {

const QColor kBlue(0, 141, 238);

// Blue text on white while the mouse is held on an enabled button, white on blue again after.
void showPressed(PanelButton& button, bool pressed)
{
    if (!button.isEnabled())
        return;
    button.setFaceColor(pressed ? QColor(Qt::white) : kBlue);
    button.setTextColor(pressed ? kBlue : QColor(Qt::white));
    button.repaint();
}

} // namespace

bool frmz승인_고객요청::Check_고객요청(const QString& number)
{
    return CompleteTableRequest(*picWait, number);
}

// The completed request leaves the list at once, so that its tile goes even when the list that
// follows cannot be read; the list is then read again. A pending list that was asked for before the
// completion and answers after it does not bring the request back.
void frmz승인_고객요청::ShowCompleted(const QString& number)
{
    m_completed.insert(number);
    SpreadGrid& grid = *SPR[0];
    // The view may have turned to the completed requests meanwhile: they keep theirs.
    for (int row = 1; m_ConfirmA_View == 0 && row <= grid.MaxRows(); ++row) {
        if (grid.GetText(1, row) != number)
            continue;
        for (int next = row; next < grid.MaxRows(); ++next)
            grid.SwapRows(next, next, next + 1);
        grid.SetMaxRows(grid.MaxRows() - 1);
        refillPages();
        Load_고객요청_페이지();
        break;
    }
    Load_고객요청();
}

// A tile without a request number completes nothing.
void frmz승인_고객요청::CmdTBL_Click(int index)
{
    ButtonGuard guard(CmdTBL[index], QStringLiteral("CmdTBL"), index);
    if (!guard.passed())
        return;
    QPointer<frmz승인_고객요청> self(this);
    const QString number = picA[index]->tag();
    if (!number.isEmpty()) {
        if (Check_고객요청(number)) {
            if (self)
                ShowCompleted(number);
        } else {
            MsgBox(kCompletionFailed, MsgStyle::OkOnly);
        }
    }
    if (self)
        picShadow->hide();
}

void frmz승인_고객요청::CMD_Click(int index)
{
    ButtonGuard guard(CMD[index], QStringLiteral("CMD"), index);
    if (!guard.passed())
        return;
    const int count = cob페이지->count();
    const int current = cob페이지->currentIndex();
    if (count > 0) {
        if (index == 0)
            cob페이지->setCurrentIndex(current > 0 ? current - 1 : count - 1);
        else
            cob페이지->setCurrentIndex(current < count - 1 ? current + 1 : 0);
    }
    picShadow->hide();
}

void frmz승인_고객요청::CMD_MouseDown(int index)
{
    showPressed(*CMD[index], true);
}

void frmz승인_고객요청::CMD_MouseUp(int index)
{
    showPressed(*CMD[index], false);
}

void frmz승인_고객요청::CmdTBL_MouseDown(int index)
{
    showPressed(*CmdTBL[index], true);
}

void frmz승인_고객요청::CmdTBL_MouseUp(int index)
{
    showPressed(*CmdTBL[index], false);
}
