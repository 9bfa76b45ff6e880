#include "server/login_bookings.h"

#include "core/login_values.h"
#include "platform/window_registry.h"
#include "server/cache_writer.h"
#include "server/cached_bookings_view.h"
#include "server/caller_id_board.h"

#include <utility>

namespace {

struct LoginBookings
{
    bool awaited = false;
    int turn = 0;
    // Whether the cache's rows are an earlier run's, and otherwise the shop whose full list it holds
    // (empty when the list was an earlier login's).
    bool earlierRun = true;
    QString shop;
};

LoginBookings& state()
{
    static LoginBookings bookings;
    return bookings;
}

void drawOnBoard()
{
    if (auto* board = dynamic_cast<CachedBookingsView*>(FindForm(kCallerIdBoardForm)))
        board->ShowCachedBookings();
}

} // namespace

bool LoginBookingsAwaited()
{
    return state().awaited;
}

void AwaitLoginBookings()
{
    state().awaited = true;
    ++state().turn;
    ForgetHeldCacheWrites();
}

int LoginBookingsTurn()
{
    return state().turn;
}

void LoginBookingsStored(int turn)
{
    LoginBookings& bookings = state();
    bookings.earlierRun = false;
    if (turn != bookings.turn) {
        bookings.shop.clear();
        return;
    }
    bookings.shop = gShopID;
    if (!std::exchange(bookings.awaited, false))
        return;
    drawOnBoard();
}

bool CacheRowsMayBeThisShops()
{
    return state().earlierRun || (!state().shop.isEmpty() && state().shop == gShopID);
}

void ForgetLoginBookings()
{
    state() = LoginBookings{};
}
