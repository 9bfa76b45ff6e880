#pragma once

#include "server/cache_row.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class JetDatabase;

// The one writer of single rows of the reservation cache ("VmrBooking.mdb") after a save that the
// backend has accepted: a new reservation's row added, an edited one's rewritten, a cancelled one's
// deleted. The values are taken when the write is asked for, so that a write kept back never reads
// a window that has closed since. Writes are made in the order they are asked for. A write that the
// cache cannot take now (another program holds the file locked or busy, the disk is full) is held
// with everything behind it, said in the main log, and tried again from a timer, once per turn
// and without a wait; once held rows are written the board draws its bookings again. A write's
// first try runs its statements as every user of the file does, with their tries, waits and log
// lines. While the login's list is on its way a missing file is one that comes with the list: the
// write is held. A write the cache refuses for good (the file is missing, the row breaks the table's rules)
// is logged as its procedure logs it and dropped: the cache is rebuilt from the backend at the next
// start.
struct CacheWrite
{
    enum Kind { Add, Rewrite, Delete } kind = Add;
    // Add: the row. Rewrite: the values of the row numbered row.num. Delete: row.num alone.
    CacheRow row;
    // Who asks, as its log lines name it: "libz_Vmr_BK" and "MDB_Update_예약"...
    QString module;
    QString procedure;
    // Add: a row the cache refuses for good is skipped without a log line, and the write has
    // ended normally (Skipped).
    bool refusalSkipped = false;
};

enum class CacheWriteOutcome { Written, Held, Skipped, Failed };

// Queues the write and writes what the cache takes now. While the writer writes (its first try
// of a write may wait a moment for the file), a new write only joins the queue and is held.
CacheWriteOutcome WriteToCache(const CacheWrite& write);

bool HasHeldCacheWrites();
// The writes asked for and not written yet, the held ones and the one a running turn has in hand,
// in the order they are asked for; read from memory, without a wait.
QList<CacheWrite> QueuedCacheWrites();
// Writes what is held, in order, until the cache refuses; the count of held writes written.
int WriteHeldCacheWrites();

// How often held writes are tried again: 5 s. Tests set it.
int HeldCacheWritesRetryMs();
void SetHeldCacheWritesRetryMs(int ms);

// Counts the writes asked for so far; a mark taken before a list is asked for tells the writes that
// the backend had accepted by then.
quint64 CacheWritesAskedFor();
// Takes the next place in the order of the writes without a write, for a save whose outcome is not
// known (server/unknown_saves.h): a mark taken from now on lies above it. The place taken.
quint64 TakeCacheWritePlace();
// Drops the writes still queued that were asked for before the mark and that a list read since
// carries (the carried test picks them), each said in the main log; the write that a running turn
// has in hand stays. The count dropped.
int DropCarriedCacheWrites(quint64 mark, const std::function<bool(const CacheWrite&)>& carried);

// Keeps, while it lives, the writes that the cache takes from its making on: a list asked for then
// may lack them, and they are laid over it before it is put in place (CacheWritesSince).
class CacheWritesWatch
{
public:
    CacheWritesWatch();
    ~CacheWritesWatch();
    CacheWritesWatch(const CacheWritesWatch&) = delete;
    CacheWritesWatch& operator=(const CacheWritesWatch&) = delete;
    // The count of writes asked for when it was made.
    quint64 mark() const { return m_mark; }

private:
    quint64 m_mark;
};

// The writes a list asked for at the mark may lack, in the order asked for: those asked for since
// the mark that the cache has taken (while a watch from the mark lives) or still holds; with
// heldBefore, the writes held from before the mark too. None while a turn has a write in hand: it
// writes it now, into whichever file is the cache by then.
std::optional<QList<CacheWrite>> CacheWritesSince(quint64 mark, bool heldBefore);

// The writes the cache took since the mark (while a watch from the mark lives), in the order asked
// for: a list of some days asked for at the mark may lack them.
QList<CacheWrite> CacheWritesTakenSince(quint64 mark);

// Writes one write, once and without a wait, into a cache file that nothing else writes (a list not
// yet in place); a refusal is logged as its procedure logs it. False when the file refuses it.
bool LayCacheWrite(JetDatabase& db, const CacheWrite& write);

// Drops what is held, as at a fresh start.
void ForgetHeldCacheWrites();
