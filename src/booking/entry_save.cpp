#include "booking/entry_window.h"

#include "core/answer_grammar.h"
#include "core/backend_request.h"
#include "core/button_guard.h"
#include "core/converters.h"
#include "core/let_events_in.h"
#include "core/phone.h"
#include "core/text_escapes.h"
#include "platform/clock.h"
#include "platform/crlf_text_box.h"
#include "platform/message_box.h"
#include "platform/panel_button.h"
#include "platform/placeholder_box.h"
#include "platform/widget_look.h"
#include "server/cache_dates.h"
#include "server/cached_span.h"
#include "server/reservation_cache.h"
#include "server/reservation_entry_formats.h"
#include "server/server_globals.h"
#include "server/reservation_row_refresh.h"
#include "server/seen_bookings.h"

#include <QComboBox>
#include <QLabel>
#include <QDateEdit>
#include <QPointer>

// The buttons of the entry window and the save sequence: the start-time and overlap checks, the
// registration of a new customer, the new reservation or the field edits, cancel and no-show.

namespace {

const QString kWindow = QStringLiteral("frmB예약_등록B");
const QString kFailed = QStringLiteral("실패! 다시 시도해주세요.");

// The stored span and the new one meet: the new start lies within the stored span, or the new
// end strictly inside it, or either holds the other. Spans that only touch do not meet, and a
// stored row without a stay meets nothing.
bool spansMeet(const CachedSpan& stored, const QDateTime& S, const QDateTime& E)
{
    const QDateTime& s1 = stored.start;
    const QDateTime& e1 = stored.end;
    return stored.HasStay() && ((s1 <= S && S < e1) || (s1 < E && E < e1) || (S < e1 && s1 < E));
}

// The table names of a stored list: the items at the even positions.
QStringList tableNames(const QString& tables)
{
    QStringList names;
    const QStringList items = tables.split(';');
    for (qsizetype i = 0; i < items.size(); i += 2)
        names.append(items[i]);
    return names;
}

struct Look {
    QColor text;
    QColor face;
};

} // namespace

void frmB예약_등록B::connectButtonLooks()
{
    auto connectLooks = [this](PanelButton* b, const Look& pressed, const Look& normal) {
        auto apply = [b](const Look& look) {
            if (!b->isEnabled())
                return;
            b->setTextColor(look.text);
            b->setFaceColor(look.face);
        };
        QObject::connect(b, &PanelButton::mouseDown, this, [apply, pressed] { apply(pressed); });
        QObject::connect(b, &PanelButton::mouseUp, this, [apply, normal] { apply(normal); });
    };
    const QColor blue(0, 141, 238);
    for (PanelButton* b : CMD)
        connectLooks(b, {blue, Qt::white}, {Qt::white, blue});
    for (PanelButton* b : CMD2)
        connectLooks(b, {QColor(0, 112, 192), QColor(179, 213, 234)},
                     {b->index() == 0 ? QColor(0, 112, 192) : QColor(192, 192, 192), Qt::white});
    for (PanelButton* b : CMD3)
        connectLooks(b, {QColor(128, 128, 128), Qt::white}, {Qt::white, QColor(128, 128, 128)});
}

void frmB예약_등록B::showWait()
{
    picWait->raise();
    picWait->show();
    LetEventsIn();
}

void frmB예약_등록B::hideEnd(ButtonGuard& guard)
{
    guard.release();
    hide();
}

void frmB예약_등록B::CMD_Click(int index)
{
    ButtonGuard guard(CMD[index], QStringLiteral("CMD"), index);
    if (!guard.passed())
        return;
    QPointer<frmB예약_등록B> self(this);
    switch (index) {
    case 0:
        if (txtA[0]->text() == txtA[0]->toolTip())
            txtA[0]->clear();
        if (IsNewMember())
            registerFromPanelA();
        else if (회원정보A_Save() && self)
            ReloadMember();
        break;
    case 1:
        if (회원정보B_탈퇴() && self)
            ReloadMember();
        break;
    case 2:
        saveMemberPanelB(guard);
        break;
    case 3:
        ShowReservationPanel();
        break;
    case 4:
        saveReservation(guard);
        break;
    default:
        break;
    }
}

// Panel B's save: registers a new associate member and searches it, or saves the member's cars and
// record and reloads it. A window opened for the member hides afterwards.
void frmB예약_등록B::saveMemberPanelB(ButtonGuard& guard)
{
    QPointer<frmB예약_등록B> self(this);
    if (lbl회원모드->text() == QStringLiteral("회원등록")) {
        if (BoxValue(*txtB[0]).isEmpty() || SplitPhone(BoxValue(*txtB[1])).kind == PhoneParts::NotPhone) {
            MsgBox(QStringLiteral("이름과 휴대번호는 필수항목입니다!"), MsgStyle::Information);
            return;
        }
        준회원등록();
        LetEventsIn();
        if (!self)
            return;
        txtS[0]->setText(QString(txtB[1]->text()).remove('-'));
        CMD2_Click(0);
    } else {
        회원정보BC_Save(0);
        if (self && 회원정보B_Save() && self)
            ReloadMember();
    }
    if (self && m_ModeA == 3)
        hideEnd(guard);
}

void frmB예약_등록B::CMD3_Click(int index)
{
    if (!CMD3[index]->caption().isEmpty())
        txt매니저명->setText(CMD3[index]->caption());
}

void frmB예약_등록B::saveReservation(ButtonGuard& guard)
{
    if (!bookingInHand())
        return;
    QPointer<frmB예약_등록B> self(this);
    const bool typedTimes = m_ModeA == 0 || (m_ModeA == 1 && !m_NoStayEndDays && (startEdited() || endEdited()));
    if (typedTimes && !endAfterStart())
        return;
    bool confirmed = false;
    if (시간_체크()) {
        const int answer = MsgBox(QStringLiteral("예약가능시간이 아닙니다!\r\n\r\n그래도 등록하시겠습니까?"), MsgStyle::YesNo);
        if (!self || answer != MsgResult::Yes)
            return;
        confirmed = true;
    }
    const bool hasTable = std::any_of(cob좌석Box.begin(), cob좌석Box.end(),
                                      [](const QComboBox* combo) { return combo->currentIndex() > 0; });
    if (hasTable) {
        const Overlap overlap = 중복_체크();
        if (!self)
            return;
        if (overlap == Overlap::Unchecked) {
            MsgBox(QStringLiteral("예약 중복을 확인하지 못했습니다!\r\n\r\n잠시 후 다시 저장해주세요."));
            return;
        }
        if (overlap == Overlap::Taken) {
            MsgBox(QStringLiteral("중복되었습니다!\r\n\r\n예약정보를 확인해주세요."));
            return;
        }
    }
    if (txtA[0]->text() == txtA[0]->toolTip())
        txtA[0]->clear();
    if (m_ModeA == 0) {
        if (IsNewMember() && (!registerFromPanelA() || !self))
            return;
        if (!예약등록(confirmed) || !self)
            return;
        회원정보BC_Save(1);
        if (self)
            hideEnd(guard);
    } else if (m_ModeA == 1) {
        if (!editChain() || !self)
            return;
        회원정보BC_Save(1);
        if (!self)
            return;
        MDB_Update_예약(m_MemNumT, m_CurBkNumT, QString());
        if (self)
            hideEnd(guard);
    }
}

// An end that staff typed (a new reservation's, or an edit's that changes the start or the end) and
// that does not lie after the start is refused before anything is sent, the message naming the end
// as the window holds it, its date included. A stored end is read as its writers meant it and is
// not refused, nor is a stored end without a stay that staff have not picked.
bool frmB예약_등록B::endAfterStart()
{
    const QDateTime end = chosenEnd();
    if (end > chosenStart())
        return true;
    MsgBox(QStringLiteral("종료시간(") + end.toString(QStringLiteral("yyyy-MM-dd HH:mm"))
           + QStringLiteral(")이 예약시간보다 늦어야 합니다.\r\n\r\n종료일시를 확인해주세요."));
    return false;
}

// The edits in their order, stopping at the first refusal, which staff are told of; true when
// none was refused.
bool frmB예약_등록B::editChain()
{
    QPointer<frmB예약_등록B> self(this);
    const std::array<int (frmB예약_등록B::*)(), 8> edits{
        &frmB예약_등록B::예약수정_이름,   &frmB예약_등록B::예약수정_예약일시, &frmB예약_등록B::예약수정_종료일시,
        &frmB예약_등록B::예약수정_좌석,   &frmB예약_등록B::예약수정_인원,     &frmB예약_등록B::예약수정_모임명,
        &frmB예약_등록B::예약수정_요청사항, &frmB예약_등록B::예약수정_매니저명};
    for (auto edit : edits) {
        const int result = (this->*edit)();
        if (!self)
            return false;
        if (result < 0) {
            MsgBox(kFailed);
            return false;
        }
    }
    return true;
}

// Registers the customer of panel A as an associate member and searches it by its phone, which
// reloads the member side only; true when the search found it. A search that failed (staff were
// told) stops the save. A phone box that holds no phone number counts as empty.
bool frmB예약_등록B::registerFromPanelA()
{
    QPointer<frmB예약_등록B> self(this);
    for (PlaceholderBox* box : txtA) {
        const QString value = BoxValue(*box);
        if (box == txtA[0] ? !value.isEmpty() : SplitPhone(value).kind != PhoneParts::NotPhone)
            continue;
        MsgBox(box == txtA[0] ? QStringLiteral("이름은 필수항목입니다!") : QStringLiteral("휴대번호는 필수항목입니다!"),
               MsgStyle::Information);
        LetEventsIn();
        if (self)
            box->setFocus();
        return false;
    }
    const QString phone = txtA[1]->text();
    const QString bookerName = txt성함Box->text();
    준회원등록B();
    if (!self)
        return false;
    txtS[0]->setText(phone);
    m_SearchKeepsBooking = true;
    const bool searched = 회원검색A(false);
    if (!self)
        return false;
    m_SearchKeepsBooking = false;
    if (!searched)
        return false;
    // An edit keeps its booker's name as staff left it; the member's name fills panel A.
    if (m_ModeA == 1)
        txt성함Box->setText(bookerName);
    LetEventsIn();
    if (!self)
        return false;
    if (BoxValue(*txtA[0]).isEmpty()) {
        MsgBox(QStringLiteral("준회원 등록에 실패했습니다!"), MsgStyle::Information);
        return false;
    }
    return true;
}

bool frmB예약_등록B::준회원등록B()
{
    QPointer<frmB예약_등록B> self(this);
    showWait();
    if (!self)
        return false;
    BackendRequest(QStringLiteral("준회원_등록B() ... "), QStringLiteral("/program/RecommendPhoneShopMoveNoSMS.php"))
        .withSuffix(QStringLiteral("_WinHttp_4"))
        .add(QStringLiteral("phonet"), QString(txtA[1]->text()).remove('-'))
        .add(QStringLiteral("name2"), txtA[0]->text())
        .add(QStringLiteral("SavingText"), QStringLiteral("0"))
        .addEscaped(QStringLiteral("memotext"), VmrEncodeAA(txtA2[0]->text()))
        .send();
    if (self)
        picWait->hide();
    return true;
}

bool frmB예약_등록B::시간_체크() const
{
    const QDateTime start(예약일Box->date(), QTime(ToLong(예약시Box->currentText()), ToLong(예약분Box->currentText())));
    return start.isValid() && start < CurrentClock().now();
}

// A chosen table taken at the chosen time by a booking, the times compared as whole moments. The
// chosen day is reloaded first; the bookings seen are those that start from the evening before up
// to the day of the chosen end, each of those days read fresh from the backend and joined with the
// cache, the writes this run still holds for it and the saves whose answer was lost (SeenBookings),
// so that a stay across midnight meets the stays of either side, those made elsewhere since the
// cache was filled included, and a save that may have gone through meets its second try. Each
// table name is compared exactly, and in an edit the reservation in hand is skipped. Unchecked when
// one of those days could be read neither whole from the backend nor from the cache. After a read
// that ran out of time the days left are not asked for: the cache stands for them.
frmB예약_등록B::Overlap frmB예약_등록B::중복_체크()
{
    const QDate day = 예약일Box->date();
    const QDateTime start = chosenStart();
    const QDateTime end = chosenEnd();
    QPointer<frmB예약_등록B> self(this);
    FetchedDay fetched{day, std::nullopt};
    Load_예약_DAY(day.toString(QStringLiteral("yyyy-MM-dd")), &fetched.bookings, &fetched.timedOut);
    if (!self)
        return Overlap::Unchecked;
    const auto seen = SeenBookings(kWindow, QStringLiteral("중복_체크"), day.addDays(-1), qMax(day, end.date()), fetched);
    if (!self || !seen)
        return Overlap::Unchecked;
    QStringList chosen;
    for (const QComboBox* combo : cob좌석Box)
        if (!combo->currentText().isEmpty())
            chosen.append(combo->currentText());
    const std::optional<qlonglong> skipped = m_ModeA == 1 ? ReservationNumber(m_CurBkNumT) : std::nullopt;
    for (const CacheRow& row : *seen) {
        if (row.num == skipped || !spansMeet(CachedSpanOf(row.예약일시, row.종료일시), start, end))
            continue;
        for (const QString& name : tableNames(row.좌석))
            if (chosen.contains(name))
                return Overlap::Taken;
    }
    return Overlap::Free;
}

QDateTime frmB예약_등록B::chosenStart() const
{
    return ReadCacheMoment(PickedMoment(예약일Box->date(), 예약시Box->currentText(), 예약분Box->currentText()));
}

QDateTime frmB예약_등록B::chosenEnd() const
{
    return ReadCacheMoment(PickedMoment(종료일Box->date(), 종료시Box->currentText(), 종료분Box->currentText()));
}

// Cancel asks first; both post the state change and drop the cached row. With no reservation in
// hand nothing is sent; a change the backend did not accept keeps the row and the window.
void frmB예약_등록B::cancelOrNoShow(ButtonGuard& guard, bool cancel)
{
    QPointer<frmB예약_등록B> self(this);
    if (cancel && (MsgBox(QStringLiteral("예약을 취소하시겠습니까?"), MsgStyle::YesNo) != MsgResult::Yes || !self))
        return;
    if (!m_CurBkNumT.isEmpty()) {
        const bool accepted = cancel ? changeState(QStringLiteral("예약취소"), QStringLiteral("X"), QStringLiteral("취소"))
                                     : changeState(QStringLiteral("예약노쇼"), QStringLiteral("noshow"), QStringLiteral("노쇼"));
        if (!self)
            return;
        if (!accepted) {
            MsgBox(kFailed);
            return;
        }
        MDB_Delete_예약(m_CurBkNumT);
        if (!self)
            return;
    }
    hideEnd(guard);
}

// 예약취소 and 예약노쇼: true when the backend answered with success.
bool frmB예약_등록B::changeState(const QString& procedure, const QString& state, const QString& reason)
{
    QPointer<frmB예약_등록B> self(this);
    showWait();
    if (!self)
        return false;
    const QString answer =
        BackendRequest(procedure + QStringLiteral("() ... "), QStringLiteral("/Admin/zzimstatechangeYN.php"))
            .add(QStringLiteral("zzimnum"), m_CurBkNumT)
            .add(QStringLiteral("YNt"), state)
            .add(QStringLiteral("reason"), reason)
            .add(QStringLiteral("table"), QString())
            .send();
    if (self)
        picWait->hide();
    return IsSuccessAnswer(answer);
}
