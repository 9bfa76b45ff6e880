#include "board/board_window.h"

#include "core/let_events_in.h"
#include "platform/message_box.h"
#include "platform/pic_box_glass.h"
#include "server/reservation_entry_view.h"
#include "server/startup_reads.h"

#include <QPointer>

// The reservation entry window as the board opens it: over a grey veil, modally, and the board
// redrawn afterwards. It lays out its hours, tables and staff from the shop's data: while any of
// them has not loaded it is not opened, and staff are told why.

namespace {

bool entryDataKnown()
{
    const QStringList unknown =
        UnknownStartupData({StartupRead::Settings, StartupRead::Tables, StartupRead::Staff});
    if (unknown.isEmpty())
        return true;
    MsgBox(unknown.join(QStringLiteral(", "))
               + QStringLiteral(" 정보를 아직 불러오지 못해 예약창을 열 수 없습니다.\r\n\r\n"
                                "프로그램이 계속 다시 불러오고 있습니다. 잠시 후 다시 시도해주세요."),
           MsgStyle::OkOnly + MsgStyle::Exclamation);
    return false;
}

} // namespace

void frmB예약관리::layVeil()
{
    picShadow->show();
    picShadow->raise();
    QPointer<frmB예약관리> self(this);
    LetEventsIn();
    if (!self)
        return;
    quint32 grey = 0;
    PicBoxGlass(*picShadow, grey, 0, 0);
}

bool frmB예약관리::openEntryWindow(int mode, const QString& bkNum, const QString& phone, const QString& when,
                                 const QString& seat)
{
    QPointer<frmB예약관리> self(this);
    if (!entryDataKnown())
        return !self.isNull();
    layVeil();
    if (!self)
        return false;
    QPointer<QWidget> entry = FormByName(kReservationEntryForm);
    if (entry) {
        if (auto* events = dynamic_cast<FormEvents*>(entry.data()))
            events->m_FirstActivated = true;
        if (auto* opening = dynamic_cast<ReservationEntryOpening*>(entry.data())) {
            opening->m_ModeA = mode;
            opening->m_BkNumT = bkNum;
            opening->m_CustPhoneT = phone;
            opening->m_예약일시 = when;
            opening->m_좌석 = seat;
        }
        ShowFormModal(*entry);
    }
    if (!self)
        return false;
    picShadow->hide();
    return true;
}

void frmB예약관리::refreshAfterEntry()
{
    QPointer<frmB예약관리> self(this);
    CalcDraw(currDate);
    if (!self)
        return;
    // What the entry window wrote to the cache is drawn at once; the day's list redraws it when it
    // has come.
    listDaysInBackground();
    DrawShedule();
}
