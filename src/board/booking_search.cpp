#include "board/board_window.h"

#include "board/booking_list.h"
#include "core/backend_request.h"
#include "core/let_events_in.h"
#include "core/login_values.h"
#include "core/reply_wait.h"
#include "core/screen_values.h"
#include "server/cache_writer.h"
#include "server/reservation_cache.h"

#include <QPointer>

// The booking list: the backend's bookings of the list days, or of all days filtered by the search
// text, with the status line of their states. The list of the days is the cache's too: the
// timetable and the overlap check see what it carries.

namespace {

const QString kDayFormat = QStringLiteral("yyyy-MM-dd");
const QString kListNotRead = QStringLiteral("예약 목록을 불러오지 못했습니다! 다시 검색해주세요.");

} // namespace

// A list that failed to load is no list, least of all an empty one: the rows shown stay, the status
// line says that the list could not be read, and the search text stays for another try. A list
// that comes in the background (the first one, the days staff moved to) shows no wait picture and
// leaves the search box and the focus as staff left them meanwhile.
bool frmB예약관리::예약_검색(bool bAllDays)
{
    // With nobody logged in there is no shop to ask: the board lists the calls only.
    if (gShopID.isEmpty())
        return false;
    const int serial = ++m_searchSerial;
    const QString searchText = txt검색->text();
    lb건수->setText(QString());
    QPointer<frmB예약관리> self(this);
    const bool staffAsked = !InBackgroundWork();
    if (staffAsked)
        picWait->showBeforeRequest();
    if (!self)
        return false;

    // The list of the days replaces their cached rows; writes the cache takes meanwhile stay.
    const CacheWritesWatch writes;
    const QString first = mListDay[0].toString(kDayFormat);
    const QString last = mListDay[1].toString(kDayFormat);
    BackendRequest request(QStringLiteral("예약_검색() ... "), reads::Reservations());
    if (bAllDays) {
        request.add(QStringLiteral("day"), QStringLiteral("all"))
            .add(QStringLiteral("day2"), QStringLiteral("all"))
            .add(QStringLiteral("noshowt"), QStringLiteral("Y"));
    } else {
        request.add(QStringLiteral("day"), first).add(QStringLiteral("day2"), last)
            .add(QStringLiteral("noshowt"), QStringLiteral("N"));
    }
    request.add(QStringLiteral("select"), QStringLiteral("all"));
    const ReadAnswer answer = request.read();
    // A newer search began while this one waited: the list and the status line are its.
    if (!self || serial != m_searchSerial)
        return false;
    picWait->hide();
    if (!answer) {
        lb건수->setText(kListNotRead);
        return false;
    }
    if (!bAllDays) {
        Store_예약_DAYS(first, last, answer, writes.mark());
        if (!self || serial != m_searchSerial)
            return false;
    }
    SPR[0]->SetMaxRows(0);
    const BookingList list = ReadBookingList(answer, bAllDays, searchText);
    FillBookingList(*SPR[0], list, gTwipsX);
    lb건수->setText(list.statusLine());
    if (!staffAsked)
        return true;
    txt검색->setText(QString());
    LetEventsIn();
    if (!self)
        return true;
    txt검색->setFocus();
    return true;
}

void frmB예약관리::listDaysInBackground()
{
    QPointer<frmB예약관리> self(this);
    RunInBackground([self] {
        if (self && self->예약_검색(false) && self)
            self->ShowCachedBookings();
    });
}
