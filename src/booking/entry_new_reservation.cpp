/*
 * Posts a new reservation to the backend from the entry window's inputs and, when the backend
 * answers with success, writes the cache either through the member path or as a row with no
 * number. 예약등록 checks the party and the contact, may ask staff to confirm, shows the wait picture
 * and sends one request. newBookingRow builds a row from the same inputs. That row is kept as a
 * possibly lost save when the transfer breaks off, and MDB_Update_예약B adds it to the cache. A
 * message box or the wait can let the window be destroyed, so each of these steps is followed by a
 * QPointer check.
 */
#include "booking/entry_window.h"

#include "core/answer_grammar.h"
#include "core/backend_request.h"
#include "core/converters.h"
#include "core/login_values.h"
#include "platform/clock.h"
#include "platform/crlf_text_box.h"
#include "platform/message_box.h"
#include "server/cache_row.h"
#include "server/cache_writer.h"
#include "server/reservation_entry_formats.h"
#include "server/reservation_row_refresh.h"
#include "server/server_globals.h"
#include "server/unknown_saves.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>

// A new reservation posted to the backend, and its cached row when no member is in hand.

namespace {

const QString kWindow = QStringLiteral("frmB예약_등록B");

// Takes its argument by value and removes every hyphen, so "010-1234-5678" becomes "01012345678";
// spaces and other separators stay.
QString digitsOf(QString phone)
{
    return phone.remove('-');
}

} // namespace

// Returns true only after a success answer and the cache update. Passing confirmed skips the
// yes/no question, as saveReservation does once staff have accepted an out-of-hours start.
bool frmB예약_등록B::예약등록(bool confirmed)
{
    const QString time = TimeLabel(ToLong(예약시Box->currentText()), 예약분Box->currentText());
    const QString end = PickedMoment(종료일Box->date(), 종료시Box->currentText(), 종료분Box->currentText());
    const QString tables = TableListOf(*this);
    // Empty party boxes are set to "0" before PartyBlockOf and PartyCodeOfWindow read them, so
    // both read numbers rather than blanks.
    for (QLineEdit* box : {txt인원_총인원Box, txt인원_남성Box, txt인원_여성Box, txt인원_소인Box, txt인원_대인Box})
        if (box->text().isEmpty())
            box->setText(QStringLiteral("0"));
    const QString block = PartyBlockOf(*this);
    if (PartyCodeOfWindow(*this).total == 0) {
        MsgBox(QStringLiteral("인원을 확인해주세요. 0명이상이여야 합니다."));
        return false;
    }
    if (txt연락처->text().isEmpty() && txt성함Box->text().isEmpty()) {
        MsgBox(QStringLiteral("연락처 또는 성함은 빈칸이 될수 없습니다."));
        return false;
    }
    // The question box and the wait both run events; if the window is destroyed meanwhile, self
    // turns null and the method returns without touching members.
    QPointer<frmB예약_등록B> self(this);
    if (!confirmed && (MsgBox(QStringLiteral("예약을 등록하시겠습니까?"), MsgStyle::YesNo) != MsgResult::Yes || !self))
        return false;
    showWait();
    if (!self)
        return false;
    // The booking as it is sent, kept in case its answer is lost; a request without a login is not
    // sent at all.
    const CacheRow sent = newBookingRow();
    // Read in the failure branch: without a shop ID, a failure is reported as a plain failure and
    // no unknown save is noted.
    const bool goesOut = !gShopID.isEmpty();
    HttpOutcome outcome = HttpOutcome::Failed;
    // Line breaks of the request box travel as the marker "!줄바꿈!", and the phone travels without
    // hyphens; the menu, xytext and order fields go out empty.
    const QString answer = BackendRequest(QStringLiteral("예약등록() ... "), QStringLiteral("/vbPHP/zzimorder.php"))
                               .add(QStringLiteral("day"), 예약일Box->date().toString(QStringLiteral("yyyy-MM-dd")))
                               .add(QStringLiteral("time"), time)
                               .add(QStringLiteral("finishscheduleTime"), end)
                               .add(QStringLiteral("personcount"), block)
                               .add(QStringLiteral("phone"), digitsOf(txt연락처->text()))
                               .add(QStringLiteral("requestname"), txt성함Box->text())
                               .add(QStringLiteral("requestoz"), txt모임명Box->text())
                               .add(QStringLiteral("menus"), QString())
                               .add(QStringLiteral("table"), tables)
                               .add(QStringLiteral("xytext"), QString())
                               .add(QStringLiteral("ZZimBookingOrderT1"), QString())
                               .add(QStringLiteral("ZZimBookingOrderT2"), QString())
                               .add(QStringLiteral("ZZimBookingOrderT3"), QString())
                               .add(QStringLiteral("ordertext"),
                                    QString(txt요청사항Box->text()).replace(QStringLiteral("\r\n"), QStringLiteral("!줄바꿈!")))
                               .add(QStringLiteral("managername"), txt매니저명->text())
                               .send(&outcome);
    if (!self)
        return false;
    picWait->hide();
    if (!IsSuccessAnswer(answer)) {
        // Lost means the request went out but the transfer did not complete, so the booking may
        // exist; the row is noted so later overlap checks still meet it. A completed transfer with
        // a non-success answer is a plain refusal.
        const bool lost = goesOut && outcome != HttpOutcome::Complete;
        if (lost)
            NoteUnknownSave(sent);
        MsgBox(lost ? QStringLiteral("저장 결과를 확인하지 못했습니다. 예약 현황을 확인해주세요.")
                    : QStringLiteral("실패! 다시 시도해주세요."));
        return false;
    }
    // With a member number in hand, the member path updates the cache with the hyphen-free phone;
    // otherwise a numberless row is added.
    if (!m_MemNumT.isEmpty())
        MDB_Update_예약(m_MemNumT, QString(), digitsOf(txt연락처->text()));
    else
        MDB_Update_예약B();
    return true;
}

// True for every WriteToCache outcome except Failed.
bool frmB예약_등록B::MDB_Update_예약B()
{
    return WriteToCache({CacheWrite::Add, newBookingRow(), kWindow, QStringLiteral("MDB_Update_예약B")})
        != CacheWriteOutcome::Failed;
}

// Built from the inputs as they are now. The visit day and the start and end moments are the first
// 10 and 16 characters of PickedMoment's text, and the received time is formatted in the same
// 16-character minute form. The row carries kUnnumberedBooking in place of a reservation number.
CacheRow frmB예약_등록B::newBookingRow() const
{
    const QString start = PickedMoment(예약일Box->date(), 예약시Box->currentText(), 예약분Box->currentText());
    const QString end = PickedMoment(종료일Box->date(), 종료시Box->currentText(), 종료분Box->currentText());
    CacheRow row;
    row.num = kUnnumberedBooking;
    row.방문일 = start.left(10);
    row.cPhoneT = digitsOf(txt연락처->text());
    row.접수일시 = CurrentClock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    row.예약일시 = start.left(16);
    row.종료일시 = end.left(16);
    row.예약자 = txt성함Box->text();
    row.모임명 = txt모임명Box->text();
    row.좌석 = TableListOf(*this);
    row.party = PartyCodeOfWindow(*this);
    row.요청사항 = txt요청사항Box->text();
    return row;
}
