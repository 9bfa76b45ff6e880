/*
 * Registers two listeners with the start-up reads: one for when data is missing, one for a read
 * that loads later. Each finds its windows by name when it is called and does nothing for a window
 * that is not open.
 */
#include "shell/startup_data_watch.h"

#include "core/companion_starter.h"
#include "core/file_exists.h"
#include "platform/program_folder.h"
#include "platform/window_registry.h"
#include "server/cached_bookings_view.h"
#include "server/caller_id_board.h"
#include "server/server_globals.h"
#include "server/startup_reads.h"
#include "shell/main_window.h"

namespace {

// The board drawn again: it says what it draws from, and which of its reads failed.
void redrawBoard()
{
    if (auto* board = dynamic_cast<CachedBookingsView*>(FindForm(kCallerIdBoardForm)))
        board->ShowCachedBookings();
}

void showMissing()
{
    if (auto* main = dynamic_cast<frmMainMDI*>(FindForm(frmMainMDI::FormName())))
        main->ShowMissingData();
    redrawBoard();
}

void loadedLater(StartupRead read)
{
    // Switches that load later may start the companion. The four data reads redraw the board, and
    // any other read changes nothing here.
    if (read == StartupRead::Switches)
        StartCompanionWhenUsed();
    if (read == StartupRead::Settings || read == StartupRead::Tables || read == StartupRead::Staff
        || read == StartupRead::Reservations)
        redrawBoard();
}

} // namespace

void WatchStartupData()
{
    SetStartupReadsListener({&showMissing, &loadedLater});
}

void StartCompanionWhenUsed()
{
    // Unknown switches return early, so a failed read does not count as "not used".
    if (StartupDataUnknown(StartupRead::Switches) || !gRobotUse)
        return;
    // The file's presence alone blocks the start; its content is not read.
    if (!FileExists(AppFile(QStringLiteral("DenyExecDeamon.txt"))))
        VMR_로봇_죽었으면_살리기();
}
