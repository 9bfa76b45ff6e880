#include "server/damaged_cache.h"

#include "core/log.h"
#include "server/reservation_cache.h"
#include "server/startup_reads.h"

bool RebuildIfDamaged(const JetError& failure)
{
    if (!JetFailureIsDamage(failure.number))
        return false;
    if (StartupDataAskedAgain(StartupRead::Reservations))
        return true;
    WriteLog("libz_Vmr_BK->Load_예약_전체 예약 캐시 파일이 손상됨(" + failure.description
             + "): 서버에서 예약 목록을 다시 받아 새로 만듦");
    // A list that waited to be confirmed is gone with the file: the next list stands on its own.
    ForgetUnconfirmedReservationList();
    AskStartupDataAgainLater(StartupRead::Reservations);
    return true;
}
