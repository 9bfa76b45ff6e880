/*
 * Builds a booking's slot from its start and table list, in the cache's normal forms.
 */
#include "server/booking_slot.h"

#include "server/cache_dates.h"
#include "server/reservation_entry_formats.h"

BookingSlot SlotOf(const QString& start, const QString& tables)
{
    return {CacheMoment(start), NormalTableList(tables)};
}
