#include "requests/table_requests_window.h"

#include "core/login_guard.h"
#include "core/answer_grammar.h"
#include "core/backend_reads.h"
#include "core/backend_request.h"
#include "core/byte_text.h"
#include "core/converters.h"
#include "core/date_time.h"
#include "core/log.h"
#include "core/main_window_calls.h"
#include "core/reply_wait.h"
#include "core/screen_values.h"
#include "core/win_http.h"
#include "platform/clock.h"
#include "platform/combo_display.h"
#include "platform/sound.h"
#include "requests/request_globals.h"

#include <QHash>
#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>

// The poll: asks whether the shop shows table requests and, when it does, for the requests of the
// current view; fills the request grid, announces a new first request, refills the page list and
// paints the tiles. Its lines go to one log file per hour of the run's start.

namespace {

constexpr int kMainFullWidth = 1024;

// The answer's text inside "<name>" .. "</name>".
QString tag(const AnswerRecord& record, const QString& name)
{
    return record.field("<" + name + ">", "</" + name + ">");
}

// One request of the poll, logged by the poll's rule: the request and the answer when the answer
// differs from the previous one of its kind (cut at 256 KiB in its line, as every request log
// cuts it), else one short line with the time taken since the run's start. The previous answer
// becomes this one. The answer is judged by its declared read, a doubtful one settled by the next
// round of its kind; a failure (and a PHP notice beside the records) goes to the main log when the
// answer differs from the previous one, so that a backend that stays down writes it once.
ReadAnswer askAndLog(const BackendRequest& request, const QString& label, QString& previous, const QString& hour,
                     int startTick)
{
    const BackendRead& read = *request.declaration();
    const QString url = request.url();
    const QString body = request.body();
    HttpOutcome outcome = HttpOutcome::Failed;
    int status = 0;
    const QString answer = GetWinHttp(url, body, true, &outcome, &status);
    const QString suffix = "_WinHttp_Req_" + hour;
    const bool repeated = answer == previous;
    if (!repeated) {
        WriteLog(label + url + "?" + body, suffix);
        WriteLog(label + "ResponseStr:\r\n" + LoggedAnswer(answer), suffix);
    } else {
        WriteLog(label + "ResponseStr: 직전과 동일. " + QString::number(GetTickCountMS() - startTick) + "ms 걸림.", suffix);
    }
    previous = answer;
    // A doubtful answer is settled by the next round's, never by an ask of its own: an idle shop's
    // "nothing pending" does not double the poll.
    static QHash<QString, NextRoundSettle> rounds;
    const ReadAnswer round = read.judge(answer, outcome, status);
    if (!round.notice.isEmpty() && !repeated)
        LogBackendNotice(label, read, round.notice);
    const ReadAnswer judged = rounds[label].settle(round);
    if (judged.doubtful() && !repeated)
        WriteLog(label + "온전한 응답인지 알 수 없어 다음 차례에 다시 확인: " + read.path + " (" + judged.reason() + ")");
    else if (!judged && !repeated)
        LogFailedRead(label, read, judged.reason());
    return judged;
}

} // namespace

// A run changes the grid, the page list and the tiles only after a read that worked: after a
// failed one they keep what they showed, staff read in the hint's place that the list could not be
// read, and the next run asks again.
void frmz승인_고객요청::Load_고객요청()
{
    if (m_Loading) {
        m_LoadAgain = true;
        return;
    }
    QPointer<frmz승인_고객요청> self(this);
    {
        m_Loading = true;
        m_LoadAgain = false;
        // However the run ends, an error inside it included, the window is left as no run holds it.
        const auto ended = qScopeGuard([self] {
            if (!self)
                return;
            self->picWait->hide();
            self->SPR[0]->SetReDraw(true);
            self->m_Loading = false;
        });
        const QString hour = CurrentClock().now().toString(QStringLiteral("HH"));
        const QString checked = m_ConfirmA_View == 0 ? QStringLiteral("Y") : QStringLiteral("N");
        SPR[0]->SetReDraw(false);
        SPR[0]->SetMaxCols(13);
        if (!InBackgroundWork())
            picWait->showBeforeRequest();
        const int startTick = GetTickCountMS();
        if (self && readSwitch(hour, startTick) && self)
            readList(checked, hour, startTick);
    }
    if (self && m_LoadAgain)
        Load_고객요청();
}

// Steps up to the cover: false when the window is gone, when the requests are hidden (the cover is
// shown then) or while no switch answer has been read whole: a switch that failed is not "hidden",
// and the last one read stands until the next is.
bool frmz승인_고객요청::readSwitch(const QString& hour, int startTick)
{
    QPointer<frmz승인_고객요청> self(this);
    const ReadAnswer answer = askAndLog(BackendRequest(QString(), reads::RequestSwitch()), QStringLiteral("Load_고객요청(1) ... "),
                                        gReqLastSetting, hour, startTick);
    if (!self)
        return false;
    // A switch that did not come is unknown: the last one read stands.
    const QList<AnswerRecord> records = answer.records();
    if (const auto value = records.isEmpty() ? std::nullopt : records.first().get(QStringLiteral("qrmemoYN["), QStringLiteral("]qrmemoYN"))) {
        m_UseYN = *value == QStringLiteral("N");
        m_switchRead = true;
        showHint();
    }
    if (!m_switchRead) {
        lbConfirmA->setText(FailureShown(reads::TableRequests()));
        return false;
    }
    if (m_UseYN)
        return true;
    SPR[0]->SetMaxRows(0);
    for (PictureLabel* tile : picA)
        tile->hide();
    picNotUse->show();
    picNotUse->raise();
    return false;
}

void frmz승인_고객요청::readList(const QString& checked, const QString& hour, int startTick)
{
    picNotUse->hide();
    QPointer<frmz승인_고객요청> self(this);
    const bool pending = checked == QStringLiteral("Y");
    BackendRequest request(QString(), reads::TableRequests());
    request.addEscaped(QStringLiteral("checked"), checked);
    const ReadAnswer answer =
        askAndLog(request,
                  pending ? QStringLiteral("Load_고객요청(2-1) ... ") : QStringLiteral("Load_고객요청(2-2) ... "),
                  pending ? gReqLastListY : gReqLastListN, hour, startTick);
    if (!self)
        return;
    picWait->hide();
    // A doubtful answer waits for the next round: the grid keeps what it showed.
    if (answer.doubtful())
        return;
    if (!answer) {
        lbConfirmA->setText(FailureShown(reads::TableRequests()));
        return;
    }
    showHint();
    SPR[0]->SetMaxRows(0);
    fillGrid(answer, pending);
}

// Every record starts with empty fields, so a record that lacks a tag never shows another
// request's number or text; a request without its number is left out.
void frmz승인_고객요청::fillGrid(const ReadAnswer& answer, bool pendingView)
{
    const QList<AnswerRecord> records = answer.records();
    SpreadGrid& grid = *SPR[0];
    bool announced = false;
    for (qsizetype i = 0; i < records.count(); ++i) {
        const AnswerRecord record = records.at(i);
        const QString number = tag(record, QStringLiteral("memonum"));
        if (pendingView && m_completed.contains(number))
            continue;
        const bool first = grid.MaxRows() == 0;
        if (first && pendingView) {
            announced = number != gReqLastMemoNum;
            gReqLastMemoNum = number;
        }
        const QString group = tag(record, QStringLiteral("memotablegroupname"));
        const QString table = tag(record, QStringLiteral("memotablename"));
        const QString label = group.isEmpty() ? table : group + "-" + table;
        QString text = tag(record, QStringLiteral("memotext"));
        const int count = ToLong(tag(record, QStringLiteral("ordercount")));
        if (count > 1)
            text += " X " + QString::number(count);
        if (first && announced)
            announce(label, text);
        grid.SetMaxRows(grid.MaxRows() + 1);
        const int row = grid.MaxRows();
        const QStringList cells{number, label, tag(record, QStringLiteral("memophonet")), text,
                                tag(record, QStringLiteral("memoYN")), tag(record, QStringLiteral("regdatememo"))};
        for (int col = 1; col <= cells.size(); ++col)
            grid.SetText(col, row, cells[col - 1]);
    }
    grid.SetSortKey(1, 6);
    grid.SetSortKeyOrder(1, 1);
    grid.Sort(-1, -1, -1, -1, 0);
    refillPages();
    picWait->hide();
    Load_고객요청_페이지();
    if (announced)
        PlaySound(gSoundPath + "/DD.wav");
}

// Only a main window narrower than its full width (the mini icon, or a card grown from it)
// becomes the notice: a full window would lose its way back, which only the mini icon offers.
void frmz승인_고객요청::announce(const QString& tableLabel, const QString& text)
{
    QWidget* main = FindForm(QStringLiteral("frmMainMDI"));
    MainWindowCalls* calls = MainWindow();
    if (main && calls && main->width() < kMainFullWidth)
        calls->ShowSmallCard(286, 14, tableLabel + "\r\n" + text, kRequestNoticeTag);
}

void frmz승인_고객요청::refillPages()
{
    const QScopedValueRollback prevent(m_EventPrevent, true);
    const int remembered = cob페이지->currentIndex() + 1;
    cob페이지->clear();
    const int pages = (SPR[0]->MaxRows() - 1) / kTiles + 1;
    for (int page = 1; page <= pages; ++page) {
        QString text = QString::number(page) + " / " + QString::number(pages);
        if (ByteLen(text) < 10)
            text.prepend(QChar(0x3000));
        cob페이지->addItem(text);
    }
    cob페이지->setCurrentIndex(0);
    ComboDisplayNo2(*this, *cob페이지, 20);
    if (remembered > 0 && remembered <= pages)
        cob페이지->setCurrentIndex(remembered - 1);
}

void frmz승인_고객요청::Timer_Refresh_Timer()
{
    MainWindowCalls* calls = MainWindow();
    if (!calls || calls->RefreshTag() != QStringLiteral("On") || m_Loading)
        return;
    LoadInBackground();
}

// A load staff did not ask for: it shows no wait picture, holds no input and goes on under any
// window.
void frmz승인_고객요청::LoadInBackground()
{
    QPointer<frmz승인_고객요청> self(this);
    RunInBackground([self] {
        if (self)
            self->Load_고객요청();
    });
}
