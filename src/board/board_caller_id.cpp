/*
 * Board entry points: the day bar's tag as shown day, callers passed to the panel, the member
 * panel, timed blinking.
 */
#include "board/board_window.h"

QString frmB예약관리::ShownDay() const
{
    return sspDay->tag();
}

void frmB예약관리::ShowCaller(const QString& number)
{
    m_panel->ShowCaller(number);
}

void frmB예약관리::ShowMemberPanel()
{
    picFrame[0]->show();
    picFrame[1]->hide();
    picFrame[2]->hide();
}

void frmB예약관리::StartBlink(qint32 untilTick)
{
    m_Blink_TickCount = untilTick;
    Blink->start();
}
