/*
 * Tracks, in one process-wide state, whether a login is waiting for its shop's booking list. Each
 * AwaitLoginBookings starts a new turn and drops held cache writes and unknown saves.
 * LoginBookingsStored ends the wait only for the turn and shop that are still current, then
 * redraws the cached bookings on the board.
 */
#include "server/login_bookings.h"

#include "core/login_values.h"
#include "platform/window_registry.h"
#include "server/cache_writer.h"
#include "server/cached_bookings_view.h"
#include "server/cached_list_shop.h"
#include "server/caller_id_board.h"
#include "server/unknown_saves.h"

#include <utility>

namespace {

struct LoginBookings
{
    bool awaited = false;
    int turn = 0;
    // Whether, while the login's list is awaited, the cache holds a list stored earlier for its shop.
    bool ownCache = false;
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

bool CachedBookingsDrawn()
{
    return !state().awaited || state().ownCache;
}

void AwaitLoginBookings()
{
    state().awaited = true;
    ++state().turn;
    state().ownCache = CacheHoldsListOf(gShopID);
    ForgetHeldCacheWrites();
    ForgetUnknownSaves();
}

LoginTurn LoginBookingsTurn()
{
    return {state().turn, gShopID};
}

bool IsCurrentLogin(const LoginTurn& turn)
{
    return turn.number == state().turn && turn.shop == gShopID;
}

void LoginBookingsStored(const LoginTurn& turn)
{
    // std::exchange clears the wait and tells whether it was set, so a second store of the same
    // turn draws nothing.
    if (!IsCurrentLogin(turn) || !std::exchange(state().awaited, false))
        return;
    drawOnBoard();
}

void ForgetLoginBookings()
{
    state() = LoginBookings{};
}
