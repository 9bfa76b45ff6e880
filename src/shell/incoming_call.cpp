#include "shell/main_window.h"

#include "core/date_time.h"
#include "core/error_line.h"
#include "core/log.h"
#include "core/login_values.h"
#include "core/reply_wait.h"
#include "platform/clock.h"
#include "platform/outside_events.h"
#include "platform/window_effects.h"
#include "server/call_backlog.h"
#include "server/call_busy_rule.h"
#include "server/call_log.h"
#include "server/caller_id_board.h"

#include <QPointer>
#include <QScopeGuard>

#include <utility>

namespace {

constexpr int kWideWindow = 1024;
constexpr int kBlinkMs = 7000;

enum CallMode { Minimised = 1, BoardShown = 2, BoardNotShown = 3, CallerCard = 4 };

// The board, when it is loaded; never made for this.
CallerIdBoard* loadedBoard()
{
    return dynamic_cast<CallerIdBoard*>(FindForm(kCallerIdBoardForm));
}

// The call's row, or the call held back when the call log cannot take it.
RecordedCall recordCall(const QDate& day, qint32 lCh, const QString& sTel, const QString& SeqNO, qint32 lKind)
{
    const RecordedCall call = RecordCall(day, lCh, sTel, SeqNO, lKind);
    if (call.written)
        WriteLog("CID처리2(4) ... m_cid_id:=" + QString::number(call.row.id) + ", gCID_ACT:=False");
    return call;
}

} // namespace

// The ring's own part is done here, at once: its row (or, when the call log cannot take it, the
// call held back); at the program's end only that, with no look at the windows (at the process's
// exit they and their registry may be gone). Then the window restored, the board opened with the
// caller shown on it or the caller card, the call on the board's list. The member look-up
// that follows waits for the backend on its own (lookUpLater), so that the next ring is not held
// behind it; a look-up that a later ring has overtaken is given up.
void frmMainMDI::CID처리2(qint32 lKind, qint32 lCh, QString sTel, const QString& SeqNO)
{
    QPointer<frmMainMDI> self(this);
    const QDate today = CurrentClock().now().date();
    WriteLog("CID처리2(1) ... CH:=" + QString::number(lCh) + ", TEL:=" + sTel);
    sTel = sTel.left(14);
    WriteLog("CID처리2(2) ... 전화번호 교정 ... TEL:=" + sTel);
    if (KeepingOutsideEvents()) {
        recordCall(today, lCh, sTel, SeqNO, lKind);
        return;
    }
    const int mode = callMode();
    WriteLog("CID처리2(3) ... CID 받은 폼 := " + QString::number(mode) + "(1:최소화, 2:예약확인, 3:예약확인외, 4:미니아이콘)");
    const RecordedCall call = recordCall(today, lCh, sTel, SeqNO, lKind);
    const int serial = ++m_callSerial;
    if (mode == Minimised) {
        showNormal();
        SetNoTopMost(*this);
    } else if (mode == CallerCard) {
        toCallerCard(sTel);
    }
    if (self && mode != CallerCard)
        TopCMD_Click(0);
    if (self && mode == BoardShown)
        showCallerOnBoard(sTel);
    if (!self)
        return;
    showCallsOnBoard(call.row, call.heldWritten > 0);
    if (mode == CallerCard)
        lookUpLater([this, serial, sTel] { nameOnCallerCard(serial, sTel); });
    else if (mode == BoardShown)
        lookUpLater([this, serial, sTel] { searchCallerOnBoard(serial, sTel); });
}

// The member look-ups of the rings run one at a time, each a turn of background work: its wait holds
// nothing staff do (a window they open meanwhile, a click) and nothing they open holds it. Only the
// latest ring's look-up waits for its turn, and it ends the turn under way, whose answer would be
// dropped anyway: the next caller is never kept waiting behind a look-up that gets no answer.
void frmMainMDI::lookUpLater(std::function<void()> lookUp)
{
    m_nextLookUp = std::move(lookUp);
    if (m_lookUp)
        m_lookUp->cancel();
    else
        QTimer::singleShot(0, this, [this] { runNextLookUp(); });
}

void frmMainMDI::runNextLookUp()
{
    if (m_lookUp || !m_nextLookUp)
        return;
    // With nobody logged in there is no shop to ask (after a logout, a look-up queued before it
    // too): the ring stays recorded and shown, and nothing is looked up.
    if (gShopID.isEmpty()) {
        m_nextLookUp = {};
        return;
    }
    QPointer<frmMainMDI> self(this);
    RunInBackground([self, lookUp = std::exchange(m_nextLookUp, {})] {
        {
            BackgroundWork turn;
            self->m_lookUp = &turn;
            // Also when the turn's stack is unwound.
            const auto ended = qScopeGuard([&self] {
                if (self)
                    self->m_lookUp = nullptr;
            });
            lookUp();
        }
        if (self && self->m_nextLookUp)
            QTimer::singleShot(0, self.data(), [main = self.data()] { main->runNextLookUp(); });
    });
}

// Minimised whatever the width; at least 1024 pixels wide (frame included) by whether the board
// is shown; narrower, the caller card.
int frmMainMDI::callMode() const
{
    if (isMinimized())
        return Minimised;
    if (frameGeometry().width() < kWideWindow)
        return CallerCard;
    const QWidget* board = FindForm(kCallerIdBoardForm);
    return board && board->isVisible() ? BoardShown : BoardNotShown;
}

// The board in front with the caller searched as a member, its timetable redrawn and the member
// panel's phone box blinking for seven seconds.
void frmMainMDI::handCallerToBoard(const QString& number)
{
    QPointer<frmMainMDI> self(this);
    TopCMD_Click(0);
    if (self)
        searchCallerOnBoard(++m_callSerial, number);
}

void frmMainMDI::showCallerOnBoard(const QString& number)
{
    if (CallerIdBoard* board = loadedBoard())
        board->ShowCaller(number);
}

// Unless a later call has overtaken it (serial): the member search for the number (the caller shown
// on the board again, as an earlier search may have emptied its search box meanwhile), then the
// member panel shown, the timetable redrawn and the phone box blinking.
void frmMainMDI::searchCallerOnBoard(int serial, const QString& number)
{
    QPointer<frmMainMDI> self(this);
    CallerIdBoard* board = loadedBoard();
    if (!board || serial != m_callSerial)
        return;
    board->ShowCaller(number);
    board->SearchCaller();
    board = self && serial == m_callSerial ? loadedBoard() : nullptr;
    if (!board)
        return;
    board->ShowMemberPanel();
    board->DrawShedule();
    board->StartBlink(GetTickCountMS() + kBlinkMs);
}

// The call (when one changed) in the board's list of today's calls, with the calls the busy rule
// marks now; the list is loaded again when held calls have just been written under their numbers,
// and read again when its last read failed.
void frmMainMDI::showCallsOnBoard(const std::optional<CallLogRow>& call, bool reload)
{
    const QList<CallLogRow> settled = SettleBusyCalls();
    CallerIdBoard* board = loadedBoard();
    if (!board)
        return;
    if (reload) {
        board->ShowTodaysCalls();
        return;
    }
    board->ReadCallListAgain();
    QList<CallLogRow> shown = settled;
    if (call)
        shown.append(*call);
    // Showing a call may read the call log and wait: the board may have gone meanwhile.
    for (const CallLogRow& row : shown)
        if (CallerIdBoard* still = loadedBoard())
            still->ShowCall(row);
}

bool frmMainMDI::OpenAPI_UpdateResult(const QString& SeqNO, const QString& status)
{
    QPointer<frmMainMDI> self(this);
    const CallStatusResult result = SetCallStatus(SeqNO, status);
    if (result.outcome == CallStatusResult::Failed)
        LogErrorToIni(FormName(), QStringLiteral("OpenAPI_UpdateResult"), 3, result.number, result.description);
    if (self && !KeepingOutsideEvents())
        showCallsOnBoard(result.changed, result.heldWritten > 0);
    return result.outcome == CallStatusResult::Done;
}

// While the call log's writer holds writes back, or the board's call list owes a read, they are
// tried again now and then from this timer; the board's list is loaded again once held calls are
// written.
void frmMainMDI::retryHeldCallsLater()
{
    if (!m_heldCallsRetry) {
        m_heldCallsRetry = new QTimer(this);
        m_heldCallsRetry->setInterval(HeldCallsRetryMs());
        QObject::connect(m_heldCallsRetry, &QTimer::timeout, this, [this] { retryHeldCalls(); });
    }
    if (!m_heldCallsRetry->isActive())
        m_heldCallsRetry->start();
}

void frmMainMDI::retryHeldCalls()
{
    QPointer<frmMainMDI> self(this);
    const int written = WriteHeldCalls();
    CallerIdBoard* board = loadedBoard();
    if (board && written > 0)
        board->ShowTodaysCalls();
    board = self ? loadedBoard() : nullptr;
    const bool listRead = !board || board->ReadCallListAgain();
    if (self && listRead && !HasHeldCalls())
        m_heldCallsRetry->stop();
}
