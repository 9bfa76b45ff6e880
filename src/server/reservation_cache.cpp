#include "server/reservation_cache.h"

#include "core/answer_grammar.h"
#include "core/answer_shape.h"
#include "core/error_line.h"
#include "core/file_exists.h"
#include "core/file_services.h"
#include "core/freed_memory.h"
#include "core/jet_database.h"
#include "core/jet_engine_statement.h"
#include "core/jet_exec.h"
#include "core/jet_failure_log.h"
#include "core/jet_recordset.h"
#include "core/jet_sql.h"
#include "core/log.h"
#include "core/parts_in_parallel.h"
#include "core/login_values.h"
#include "platform/program_folder.h"
#include "server/booking_slot.h"
#include "server/cache_dates.h"
#include "server/cache_row.h"
#include "server/cache_writer.h"
#include "server/cached_list_shop.h"
#include "server/login_bookings.h"
#include "server/reservation_list_check.h"
#include "server/reservation_list_read.h"
#include "server/reservation_list_record.h"
#include "server/server_globals.h"
#include "server/unknown_saves.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QThreadPool>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace {

const QString kModule = QStringLiteral("libz_Vmr_BK");

// Notes a list answer's records in the main log: a head whose allcount counts otherwise, and a list
// without records, naming the allcount it carried and saying what it empties (emptied).
void noteList(const QString& procedure, const AnswerRecords& records, const QString& emptied)
{
    const QString note = ListCountNote(records);
    if (!note.isEmpty())
        WriteLog(kModule + "->" + procedure + " " + note);
    if (records.isEmpty())
        WriteLog(kModule + "->" + procedure + " 예약 목록이 비어 있음(allcount " + QString::number(ListAllcount(records))
                 + "): " + emptied);
}

// How a file is filled: in place, every step kept in its journal, or as a fresh copy that nobody
// reads until it is put in place, and that is thrown away when a step fails (Scratch): there, no
// journal is kept, and the table's indexes are made again once its rows are in, which sorts each
// index once instead of placing every row in it.
enum class Fill { InPlace, Scratch };

// The statements that make the table's indexes, which are dropped; none when they cannot be read or
// dropped (the failure in the main log).
std::optional<QStringList> dropIndexes(JetDatabase& db, const QString& procedure)
{
    const JetSql made("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL",
                      {"예약"});
    QStringList names;
    QStringList statements;
    {
        JetRsPtr indexes;
        if (!JetOpenRST(db, indexes, made, dbOpenDynaset)) {
            LogRsOpenError(kModule, procedure, made.display());
            return std::nullopt;
        }
        for (indexes->MoveFirst(); !indexes->AtEnd(); indexes->MoveNext()) {
            names.append(indexes->Field("name").toString());
            statements.append(indexes->Field("sql").toString());
        }
    }
    long none = 0;
    for (const QString& name : std::as_const(names)) {
        const QString drop = "DROP INDEX " + JetQuoted(name);
        if (!JetExec(db, drop, none)) {
            LogSqlExecError(kModule, procedure, drop);
            return std::nullopt;
        }
    }
    return statements;
}

bool makeIndexes(JetDatabase& db, const QString& procedure, const QStringList& statements)
{
    long none = 0;
    for (const QString& statement : statements) {
        if (!JetExec(db, statement, none)) {
            LogSqlExecError(kModule, procedure, statement);
            return false;
        }
    }
    return true;
}

// The rows a fill appends, made a part at a time: rowsOf(from, to, use) gives use(row) those of the
// places from..to among `count`, in their order.
struct RowsToAppend
{
    qsizetype count = 0;
    std::function<void(qsizetype from, qsizetype to, const std::function<void(const CacheRow&)>& use)> rowsOf;
};

// The rows of a list at hand, as a fill appends them.
RowsToAppend rowsAtHand(const QList<CacheRow>& rows)
{
    return {rows.size(), [&rows](qsizetype from, qsizetype to, const std::function<void(const CacheRow&)>& use) {
                for (qsizetype k = from; k < to; ++k)
                    use(rows.at(k));
            }};
}

// Appends the rows to table 예약 as AddCacheRow adds them: each is first made for the engine, the
// rows of a long list on other threads in parts of some hundred places, each part written as soon
// as it is made while the next few are being made, by one statement for each set of columns the
// rows give. No more parts are made ahead than one for each thread, so that a long list's rows are
// never all in memory at once: the next part's rows take the memory the last one's left. The parts
// are small so that the memory they share is too: with the last rebuild's memory given back, each
// of its pages costs a fault (parts of a thousand places faulted some 7 MB more at each rebuild of
// 100,000 bookings). A row the engine refuses is left out; false (said in the main log) when the
// table cannot take rows.
bool appendRows(JetDatabase& db, const QString& procedure, const RowsToAppend& rows)
{
    struct Made {
        EngineRows rows;
        std::vector<int> given;
    };
    // A row holds some hundred characters.
    const int parts = std::max(PartsWorthThreads(rows.count * 256), int(rows.count / 256));
    std::array<std::unique_ptr<JetEngineStatement>, 8> statements;
    bool appended = true;
    const auto write = [&](const Made& part) {
        for (std::size_t k = 0; k < part.given.size(); ++k) {
            std::unique_ptr<JetEngineStatement>& statement = statements[std::size_t(part.given[k])];
            JetError failure;
            if (!statement) {
                statement = std::make_unique<JetEngineStatement>(db.sql(), JetInsertSql("예약", CacheRowColumns(part.given[k])), failure);
                if (failure.number != 0) {
                    LogRsOpenError(kModule, procedure, "예약");
                    return appended = false;
                }
            }
            statement->run(part.rows, qsizetype(k), failure);
        }
        return true;
    };
    const auto make = [&rows](qsizetype from, qsizetype to) {
        Made made;
        // A row holds at most 15 values, and its texts some hundred characters.
        made.rows.reserve(to - from, 16, 256);
        made.given.reserve(std::size_t(to - from));
        rows.rowsOf(from, to, [&made](const CacheRow& row) { made.given.push_back(AddEngineCacheRow(made.rows, row)); });
        return made;
    };
    InPartsInTurn(rows.count, parts, make, write, QThread::idealThreadCount());
    return appended;
}

// Deletes what the statement names and appends the rows; on a scratch copy, the table's indexes are
// dropped first and their statements kept in `indexes`. deletionShown is the deletion as its error line
// names it.
bool fillRows(JetDatabase& db, const QString& procedure, const RowsToAppend& rows, const JetSql& deletion,
              const QString& deletionShown, QStringList& indexes, Fill fill)
{
    long deleted = 0;
    if (!JetExec(db, deletion, deleted)) {
        LogSqlExecError(kModule, procedure, deletionShown);
        return false;
    }
    if (fill == Fill::Scratch) {
        const std::optional<QStringList> dropped = dropIndexes(db, procedure);
        if (!dropped)
            return false;
        indexes = *dropped;
    }
    return appendRows(db, procedure, rows);
}

// Opens the cache file and fills it in one transaction: the rows, the indexes dropped for them, then
// the follow-up. Everything written before a later step fails is kept; a commit that fails keeps
// nothing and is reported as a failure. The look only reads what the fill wrote: it runs within the
// transaction. A scratch copy takes its rows in a transaction of their own, and is written onto the
// disk at last: its rows while the indexes are made, the rest while the look runs.
// In the same transaction, before anything is deleted, kept gives the rows what they keep of the
// rows they replace.
bool replaceRows(const QString& path, const QString& procedure, const RowsToAppend& rows, const JetSql& deletion,
                 const QString& deletionShown, const std::function<bool(JetDatabase&)>& followUp,
                 const std::function<bool(JetDatabase&)>& look = {}, Fill fill = Fill::InPlace,
                 const std::function<void(JetDatabase&)>& kept = {})
{
    JetDbPtr db;
    if (!JetOpenDB(db, path)) {
        LogDbOpenError(kModule, procedure, path);
        return false;
    }
    long none = 0;
    if (fill == Fill::InPlace) {
        // The whole file stays in memory while it is written: pages of the table and its indexes
        // are not read back from disk for every row.
        JetExec(*db, "PRAGMA cache_size = -262144", none);
    } else {
        // A scratch copy's rows are appended in order and its indexes made once at the end: the
        // engine's own small cache hands its pages to the file as they fill. Kept whole in memory,
        // they took some 14 MB of fresh pages at each rebuild of 100,000 bookings, each page a
        // fault of its own once the last rebuild's memory was given back.
        JetExec(*db, "PRAGMA journal_mode = OFF", none);
        JetExec(*db, "PRAGMA synchronous = OFF", none);
    }
    QStringList indexes;
    const auto finished = [&] {
        return makeIndexes(*db, procedure, indexes) && (!followUp || followUp(*db));
    };
    const auto looked = [&] { return !look || look(*db); };
    db->BeginTrans();
    if (kept)
        kept(*db);
    const bool filled = fillRows(*db, procedure, rows, deletion, deletionShown, indexes, fill);
    if (fill == Fill::InPlace) {
        const bool done = filled && finished() && looked();
        return db->CommitTrans() && done;
    }
    if (!db->CommitTrans() || !filled)
        return false;
    bool done = true;
    bool synced = true;
    const auto sync = [&] { synced = synced && SyncFile(path) == 0; };
    // The indexes read the rows from the file's pages mapped in memory, where the system holds them
    // already, rather than copied into the engine's cache one read at a time (each index reads them
    // all again).
    JetExec(*db, "PRAGMA mmap_size = 1073741824", none);
    WhileOnPool([&] {
        db->BeginTrans();
        done = finished();
        done = db->CommitTrans() && done;
    }, sync);
    if (done && synced)
        WhileOnPool([&] { done = looked(); }, sync);
    return done && synced;
}

// The one number a query answers; no value when it fails.
std::optional<int> numberAnswered(JetDatabase& db, const JetSql& query)
{
    JetRsPtr rs;
    if (!JetOpenRST(db, rs, query, dbOpenDynaset))
        return std::nullopt;
    return rs->Field(rs->FieldNames().value(0)).toInt();
}

// The engine counts the groups rather than reading them one by one. The rows are written without
// a kind, so mostly every one has the template's "미등록": the phones are then counted from their
// index alone, instead of reading the kind of every row in the order of the phones. The count goes
// to counted.
bool countUnregisteredCallers(JetDatabase& db, int& counted)
{
    const JetSql unregistered("SELECT cPhoneT  FROM 예약 WHERE cKindT = ? GROUP BY cPhoneT", {"미등록"});
    const auto otherKinds =
        numberAnswered(db, JetSql("SELECT EXISTS (SELECT 1 FROM 예약 WHERE cKindT IS NOT ?)", unregistered.params));
    std::optional<int> count;
    if (otherKinds)
        count = numberAnswered(db, *otherKinds ? JetSql("SELECT count(*) FROM (" + unregistered.text + ")", unregistered.params)
                                               : JetSql("SELECT count(*) FROM (SELECT cPhoneT FROM 예약 GROUP BY cPhoneT)"));
    if (!count) {
        LogRsOpenError(kModule, "Load_예약_전체", unregistered.display());
        return false;
    }
    counted = *count;
    return true;
}

// Puts the rebuilt file in place of the cache in one step. The earlier cache is held open across the
// step and closed on a thread of the pool: the system gives its space back there, not within the
// step.
bool putInPlace(const QString& fresh, const QString& cache)
{
    // A journal left by an earlier run belongs to the old file and must not be played into the new one.
    QFile::remove(cache + "-journal");
    const int earlier = ::open(QFile::encodeName(cache).constData(), O_RDONLY | O_CLOEXEC);
    QString failure;
    const bool replaced = ReplaceFile(fresh, cache, &failure);
    if (earlier >= 0)
        QThreadPool::globalInstance()->start([earlier] { ::close(earlier); });
    if (replaced)
        return true;
    LogError(kModule, "Load_예약_전체", 14, 0, failure);
    QFile::remove(fresh);
    return false;
}

// The file the rebuild starts from: the empty template, or without one the cache itself.
QString rebuildBase()
{
    const QString emptyTemplate = AppFile("VmrBooking.0.mdb");
    return FileExists(emptyTemplate) ? emptyTemplate : AppFile("VmrBooking.mdb");
}

// Every row of the whole list into the fresh copy at the path, with their phones' first visit and
// visit count, made a part at a time as they are written, marked as the list of the shop it was asked for, then the count of the unregistered
// callers (to unregistered).
bool storeWhole(const WholeListRows& rows, const QString& path, const QString& shop, int& unregistered)
{
    const RowsToAppend appended{rows.records(),
                                [&rows](qsizetype from, qsizetype to, const std::function<void(const CacheRow&)>& use) {
                                    rows.rowsOf(from, to, use);
                                }};
    return replaceRows(
        path, "Load_예약_전체", appended, "DELETE FROM 예약", "DELETE * FROM 예약",
        [&shop](JetDatabase& db) { return MarkListShop(db, kModule, "Load_예약_전체", shop); },
        [&unregistered](JetDatabase& db) { return countUnregisteredCallers(db, unregistered); }, Fill::Scratch);
}

// The slots of the bookings the cache takes from a list: only a booking the list stores stands for a
// row without a number, not a cancelled one that happens to share its start and tables.
QList<BookingSlot> slotsOf(const QList<CacheRow>& rows)
{
    QList<BookingSlot> listed;
    listed.reserve(rows.size());
    for (const CacheRow& row : rows)
        listed.append(SlotOf(row.예약일시, row.좌석));
    return listed;
}

// Some days, first to last ("yyyy-MM-dd"), as a list of them is asked for.
struct Days
{
    QString first;
    QString last;

    bool holds(const QString& moment) const
    {
        const QString day = moment.left(10);
        return first <= day && day <= last;
    }
};

// Whether a list of the days, read after the write was accepted, carries what the write would
// write: a row of a reservation it carries, or a row without a number of one of its days whose
// booking it carries. A deletion is never carried.
bool carriedBy(const Days& days, const QList<qlonglong>& numbers, const QList<BookingSlot>& listed,
               const CacheWrite& write)
{
    if (write.kind == CacheWrite::Delete)
        return false;
    if (write.row.num != kUnnumberedBooking)
        return std::binary_search(numbers.cbegin(), numbers.cend(), write.row.num);
    return write.kind == CacheWrite::Add && days.holds(write.row.예약일시)
        && listed.contains(SlotOf(write.row.예약일시, write.row.좌석));
}

// The last list short of its count that the rebuild was given and no later answer has yet
// confirmed, whether the cache was filled from it, and how many rows of the cache before it were
// kept beside its own.
struct Unconfirmed
{
    ShortAnswer list;
    bool inPlace = false;
    long keptBeside = 0;
};

std::optional<Unconfirmed>& unconfirmed()
{
    static std::optional<Unconfirmed> list;
    return list;
}

// What a full list was asked with: the count of the cache writes asked for by then, and the login
// it was asked for, whose shop marks the copy it fills.
struct ListAsked
{
    quint64 writesBefore = 0;
    LoginTurn login;
};

void note(const QString& text)
{
    WriteLog(kModule + "->Load_예약_전체 " + text);
}

// A fresh copy of the template filled with the rows of a list beside the cache, and the count of
// its unregistered callers.
struct Fresh
{
    QString path;
    int unregistered = 0;
};

// A set of numbers as a JSON array, which the engine reads as a table (json_each).
QString jsonArray(const QList<qlonglong>& numbers)
{
    QStringList texts;
    texts.reserve(numbers.size());
    for (const qlonglong number : numbers)
        texts.append(QString::number(number));
    return u'[' + texts.join(u',') + u']';
}

// The places (rowid) in the earlier cache of its rows saved without their number whose booking the
// list does not carry: no record of the list, whatever its state, has the same day, start and
// tables. None (and the failure) when they cannot be read.
std::optional<QList<qlonglong>> unnumberedKept(JetDatabase& db, const AnswerRecords& records, JetError& failure)
{
    const JetSql unnumbered("SELECT rowid AS place, 예약일시, 좌석 FROM earlier.예약 WHERE NUM = ?", {kUnnumberedBooking});
    JetRsPtr rows;
    if (!JetOpenRST(db, rows, unnumbered, dbOpenDynaset, &failure)) {
        LogRsOpenError(kModule, "Load_예약_전체", unnumbered.display());
        return std::nullopt;
    }
    QList<std::pair<qlonglong, BookingSlot>> earlier;
    QSet<QDate> days;
    for (rows->MoveFirst(); !rows->AtEnd(); rows->MoveNext()) {
        const QString start = rows->Field("예약일시").toString();
        earlier.append({rows->Field("place").toLongLong(), SlotOf(start, rows->Field("좌석").toString())});
        days.insert(ReadCacheDate(start));
    }
    const QList<BookingSlot> listed = earlier.isEmpty() ? QList<BookingSlot>() : ListedBookingSlots(records, days);
    QList<qlonglong> kept;
    for (const auto& [place, slot] : earlier)
        if (!listed.contains(slot))
            kept.append(place);
    return kept;
}

// Copies into the fresh file (the earlier cache attached to it) the earlier rows the list does not
// carry: a numbered row whose number is in none of the list's records (listed, every state
// included), and a row saved without its number whose booking none of its records carries. The
// count of rows kept; none (and the failure) when the earlier rows could not be read.
std::optional<long> copyEarlierRows(JetDatabase& db, const AnswerRecords& records, const QList<qlonglong>& listed,
                                    JetError& failure)
{
    const std::optional<QList<qlonglong>> unnumbered = unnumberedKept(db, records, failure);
    if (!unnumbered)
        return std::nullopt;
    // The engine copies the rows from file to file; nothing of them passes through the program.
    const QString columns = CacheRowColumns().join(", ");
    const JetSql keep("INSERT INTO 예약 (" + columns + ") SELECT " + columns
                          + " FROM earlier.예약 WHERE (NUM <> ? AND NUM NOT IN (SELECT value FROM json_each(?)))"
                            " OR rowid IN (SELECT value FROM json_each(?))",
                      {kUnnumberedBooking, jsonArray(listed), jsonArray(*unnumbered)});
    long kept = 0;
    if (!JetExec(db, keep, kept, &failure)) {
        // The statement is named without its lists of numbers, which may be long.
        LogSqlExecError(kModule, "Load_예약_전체", keep.text);
        return std::nullopt;
    }
    return kept;
}

// Adds to the fresh file the rows of the cache that its list does not carry (copyEarlierRows), and
// counts the unregistered callers again; the count of rows kept. A cache that is missing or damaged
// has nothing to keep; one that cannot be read now (another program holds it) gives no value, and
// the list waits.
std::optional<long> keepEarlierRows(Fresh& fresh, const QString& cache, const AnswerRecords& records,
                                    const QList<qlonglong>& listed)
{
    if (!FileExists(cache))
        return 0;
    JetDbPtr db;
    if (!JetOpenDB(db, fresh.path)) {
        LogDbOpenError(kModule, "Load_예약_전체", fresh.path);
        return std::nullopt;
    }
    const JetSql attach("ATTACH DATABASE ? AS earlier", {cache});
    long none = 0;
    JetError failure;
    if (!JetExec(*db, attach, none, &failure)) {
        LogSqlExecError(kModule, "Load_예약_전체", attach.display());
        return JetFailureIsFinal(failure.number) ? std::optional<long>(0) : std::nullopt;
    }
    const std::optional<long> kept = copyEarlierRows(*db, records, listed, failure);
    JetExec(*db, "DETACH DATABASE earlier", none);
    if (!kept)
        return JetFailureIsFinal(failure.number) ? std::optional<long>(0) : std::nullopt;
    if (*kept > 0 && !countUnregisteredCallers(*db, fresh.unregistered))
        return std::nullopt;
    return kept;
}

// A fresh copy of the template beside the cache; none (and no file) when it could not be made.
std::optional<Fresh> freshCopy()
{
    Fresh fresh{AppFile("VmrBooking.mdb") + ".new"};
    if (ShellFileCopy(rebuildBase(), fresh.path) == 0)
        return fresh;
    QFile::remove(fresh.path);
    return std::nullopt;
}

// The fresh copy filled with the rows of a list of the shop; none (and no file) when it could not be
// filled.
std::optional<Fresh> filled(std::optional<Fresh> fresh, const AnswerRecords& records, const QString& shop)
{
    if (fresh && storeWhole(WholeListRows(records), fresh->path, shop, fresh->unregistered))
        return fresh;
    if (fresh)
        QFile::remove(fresh->path);
    return std::nullopt;
}

// Whether the fresh copy holds a row the query picks; none (and its line in the main log) when it
// cannot be read. Asked once, without a wait: nothing else has the copy open.
std::optional<bool> holdsRow(JetDatabase& db, const JetSql& query, const std::function<bool(const JetRecordset&)>& picked)
{
    JetRsPtr rows;
    JetError failure;
    if (!JetOpenRSTOnce(db, rows, query, dbOpenDynaset, failure)) {
        LogRsOpenError(kModule, "Load_예약_전체", query.display());
        return std::nullopt;
    }
    for (rows->MoveFirst(); !rows->AtEnd(); rows->MoveNext())
        if (picked(*rows))
            return true;
    return false;
}

// Whether the fresh copy already carries the booking a write would add: the list names its number,
// whatever its state, or the copy holds its row (a row kept beside a short list); a row saved
// without its number by a row of the same day with its start and tables. A rewrite or a deletion
// is never carried.
std::optional<bool> copyCarries(JetDatabase& db, const QList<qlonglong>& listed, const CacheWrite& write)
{
    if (write.kind != CacheWrite::Add)
        return false;
    const CacheRow& row = write.row;
    if (row.num != kUnnumberedBooking) {
        if (std::binary_search(listed.cbegin(), listed.cend(), row.num))
            return true;
        return holdsRow(db, JetSql("SELECT NUM FROM 예약 WHERE NUM = ?", {row.num}), [](const JetRecordset&) { return true; });
    }
    const BookingSlot slot = SlotOf(row.예약일시, row.좌석);
    return holdsRow(db, JetSql("SELECT 예약일시, 좌석 FROM 예약 WHERE 방문일 = ?", {row.방문일}), [&slot](const JetRecordset& rs) {
        return SlotOf(rs.Field("예약일시").toString(), rs.Field("좌석").toString()) == slot;
    });
}

// Lays the writes over the rows of a list in the file, but a booking the file already carries
// (copyCarries), said in the main log under the procedure; false when the file refuses one.
bool layOver(JetDatabase& db, const QString& procedure, const QList<qlonglong>& listed, const QList<CacheWrite>& writes)
{
    int laid = 0;
    for (const CacheWrite& write : writes) {
        const std::optional<bool> carried = copyCarries(db, listed, write);
        if (!carried || (!*carried && !LayCacheWrite(db, write)))
            return false;
        laid += !*carried;
    }
    WriteLog(kModule + "->" + procedure + " 목록에 없을 수 있는 예약 캐시 기록 " + QString::number(writes.size())
             + "건 중 " + QString::number(laid) + "건을 목록 위에 기록함");
    return true;
}

// Lays over the fresh copy, before it is put in place, the cache writes the list may lack
// (CacheWritesSince): those asked for since the list was (a booking saved while it was on its way)
// and, beside a short list, those held from before. A booking the copy already carries is not added
// twice. False, said in the main log, when the copy cannot take them now.
bool layWrites(const QString& path, const QList<qlonglong>& listed, quint64 mark, bool heldBefore)
{
    const std::optional<QList<CacheWrite>> writes = CacheWritesSince(mark, heldBefore);
    if (!writes) {
        note("예약 캐시에 예약을 기록하는 중: 예약 캐시를 그대로 두고 다시 받음");
        return false;
    }
    if (writes->isEmpty())
        return true;
    JetDbPtr db;
    JetError failure;
    if (!JetOpenDBOnce(db, path, failure)) {
        LogDbOpenError(kModule, "Load_예약_전체", path);
        return false;
    }
    return layOver(*db, "Load_예약_전체", listed, *writes);
}

// Puts the fresh copy filled from the list (its records and the reservation numbers they list at
// hand) in place of the cache, the list's notes in the main log, with the cache writes it may lack
// laid over it (layWrites). With keptBeside, the rows of the cache that the list does not carry stay
// beside its own, and their count is written there. A list whose login has ended meanwhile is put in
// place for nobody: the copy is thrown away.
bool placeFresh(const AnswerRecords& records, const QList<qlonglong>& listed, Fresh fresh,
                const ListAsked& asked, long* keptBeside)
{
    const QString cache = AppFile("VmrBooking.mdb");
    noteList("Load_예약_전체", records, "예약 캐시를 비움");
    std::optional<long> kept = 0;
    if (keptBeside && !(kept = keepEarlierRows(fresh, cache, records, listed))) {
        QFile::remove(fresh.path);
        return false;
    }
    if (!layWrites(fresh.path, listed, asked.writesBefore, keptBeside != nullptr) || !IsCurrentLogin(asked.login)) {
        QFile::remove(fresh.path);
        return false;
    }
    if (!putInPlace(fresh.path, cache))
        return false;
    gUnregCallerCnt = fresh.unregistered;
    // Every write held from before the list was asked for was accepted by the backend by then: a
    // whole list carries it, and writing it now would add its booking a second time. Every other
    // held write is laid over the list.
    if (!keptBeside)
        DropCarriedCacheWrites(asked.writesBefore, [](const CacheWrite&) { return true; });
    ForgetHeldCacheWrites();
    if (keptBeside) {
        *keptBeside = *kept;
        if (*kept > 0)
            note("목록이 확인될 때까지 이전 캐시의 예약 " + QString::number(*kept) + "건을 함께 둠");
    }
    return true;
}

// Fills a fresh copy of the template with the rows of the list, its records as its judgement read
// them, and puts it in place of the cache.
bool storeList(const AnswerRecords& records, const ListAsked& asked)
{
    const std::optional<Fresh> fresh = filled(freshCopy(), records, asked.login.shop);
    if (!fresh)
        return false;
    return placeFresh(records, ListedReservationNumbers(records), *fresh, asked, nullptr);
}

// A cache that no list replaces stays as it was; without one, the template's empty copy takes its
// place.
bool keepCache()
{
    const QString cache = AppFile("VmrBooking.mdb");
    if (!FileExists(cache))
        ShellFileCopy(rebuildBase(), cache);
    return false;
}

// The answer when no earlier one waits to be confirmed. It is read once: the rows of a list are its
// look's records, and fill a fresh copy of the template once the list is judged. A list short of its
// count is put in place at once and waits to be confirmed by the next rebuild.
bool rebuildFirst(const QString& answer, HttpOutcome outcome, int status, const ListAsked& asked)
{
    const ListLook look = LookAtList(answer, outcome, status);
    QString counts;
    const ListJudged judged = JudgeLook({kModule, "Load_예약_전체"}, look, &counts);
    if (judged == ListJudged::None)
        return keepCache();
    std::optional<Fresh> fresh;
    QList<qlonglong> listed;
    // The numbers the list names are read while the copy is filled.
    WhileOnPool([&] { fresh = filled(freshCopy(), look.records, asked.login.shop); },
                [&] { listed = ListedReservationNumbers(look.records); });
    if (!fresh)
        return false;
    if (judged == ListJudged::Whole)
        return placeFresh(look.records, listed, *fresh, asked, nullptr);
    note("예약 수가 allcount보다 적어 목록대로 캐시를 바꾸고 다시 받아 확인함: " + counts);
    // Only rows of a list of this shop stay beside it: never another shop's, nor a list's whose shop
    // is not known.
    long kept = 0;
    if (!placeFresh(look.records, listed, *fresh, asked,
                    CacheHoldsListOf(asked.login.shop) ? &kept : nullptr))
        return false;
    unconfirmed() = Unconfirmed{{answer, !look.notice.isEmpty()}, true, kept};
    return true;
}

// The earlier list waits on to be confirmed; the cache stays as it is.
bool waitOn(const Unconfirmed& earlier)
{
    unconfirmed() = earlier;
    return false;
}

// The answer beside the earlier one it is to confirm. The same list stands: it is in place alone,
// or is put there in place of the cache with the earlier rows kept beside it. Another short one (a
// list was cut) leaves the cache as it is and waits to be confirmed in its turn; one that carries its
// count stands. When none came, or the cache could not take the list that stands, the earlier one
// waits on.
bool rebuildAgain(const Unconfirmed& earlier, const QString& answer, HttpOutcome outcome, int status,
                  const ListAsked& asked)
{
    QString counts;
    ListLook look{QString(), ReservationRecords(QString()), QString()};
    switch (JudgeAgain({kModule, "Load_예약_전체"}, earlier.list, answer, outcome, status, &counts, &look)) {
    case AgainJudged::Same:
        if (earlier.inPlace && earlier.keptBeside == 0) {
            note("다시 받은 목록이 같음: 캐시의 목록이 맞음");
            return true;
        }
        note(earlier.inPlace ? QStringLiteral("다시 받은 목록이 같음: 목록이 맞아 함께 둔 이전 캐시의 예약을 지움")
                             : QStringLiteral("다시 받은 목록이 같음: 목록대로 캐시를 바꿈"));
        return storeList(look.records, asked) || waitOn(earlier);
    case AgainJudged::None:
        waitOn(earlier);
        return keepCache();
    case AgainJudged::Cut:
        note("다시 받은 목록이 다름(" + counts + "): 목록이 잘린 것으로 보고 예약 캐시를 그대로 두고 다시 받음");
        unconfirmed() = Unconfirmed{{answer, !look.notice.isEmpty()}, false};
        return true;
    case AgainJudged::Whole:
        note("다시 받은 목록이 다름(" + counts + "): 앞의 목록이 잘린 것으로 보고 다시 받은 목록대로 캐시를 바꿈");
        return storeList(look.records, asked) || waitOn(earlier);
    }
    return false;
}

// The rebuild from a list answer.
bool rebuild(const QString& answer, HttpOutcome outcome, int status, const ListAsked& asked)
{
    // A first answer is read once, for its look and its rows; a later one is mostly the same list, and
    // its rows are read only when it is stored.
    const std::optional<Unconfirmed> earlier = std::exchange(unconfirmed(), std::nullopt);
    return earlier ? rebuildAgain(*earlier, answer, outcome, status, asked)
                   : rebuildFirst(answer, outcome, status, asked);
}

// The deletion of the rows of the days, and the same as its error line names it.
std::pair<JetSql, QString> daysDeletion(const Days& days)
{
    const QString shown = days.first == days.last
        ? "DELETE * FROM 예약 WHERE Left(예약일시, 10) = '" + days.first + "'"
        : "DELETE * FROM 예약 WHERE Left(예약일시, 10) BETWEEN '" + days.first + "' AND '" + days.last + "'";
    return {JetSql("DELETE FROM 예약 WHERE substr(예약일시, 1, 10) BETWEEN ? AND ?", {days.first, days.last}), shown};
}

// Gives the rows of a list what the cache worked out for their bookings: a row keeps the first visit
// (최초방문일) and the visit count (총방문수) of the cached row of the same reservation number and
// phone whose count the full rebuild (or a list before) gave it, the row it replaces. A new booking,
// or one whose phone changed, takes the table's defaults. One look-up of the listed numbers, made
// in the transaction that replaces the rows; when it cannot be read (said in the main log), every
// row takes the defaults.
void keepFirstVisits(JetDatabase& db, const QString& procedure, const QList<qlonglong>& numbers, QList<CacheRow>& rows)
{
    if (rows.isEmpty())
        return;
    const JetSql cached("SELECT NUM, cPhoneT, 최초방문일, 총방문수 FROM 예약"
                        " WHERE NUM IN (SELECT value FROM json_each(?)) AND 총방문수 > 0",
                        {jsonArray(numbers)});
    JetRsPtr rs;
    if (!JetOpenRST(db, rs, cached, dbOpenDynaset)) {
        // The statement is named without its list of numbers, which may be long.
        LogRsOpenError(kModule, procedure, cached.text);
        return;
    }
    QHash<std::pair<qlonglong, QString>, std::pair<QString, int>> worked;
    for (rs->MoveFirst(); !rs->AtEnd(); rs->MoveNext())
        worked.insert({rs->Field("NUM").toLongLong(), rs->Field("cPhoneT").toString()},
                      {rs->Field("최초방문일").toString(), rs->Field("총방문수").toInt()});
    for (CacheRow& row : rows) {
        const auto it = worked.constFind({row.num, row.cPhoneT});
        if (it == worked.cend())
            continue;
        row.최초방문일 = it->first;
        row.총방문수 = it->second;
    }
}

// Replaces the cached rows of the days with the records of a list of them that stands for the
// backend's, asked for at the mark of a watch alive until now (CacheWritesWatch): the held writes
// are written first, those the cache took since the mark are laid over the list's rows in the same
// transaction (a booking the list carries is not added twice), and the held writes from before the
// mark that the list carries are dropped. A row keeps what the cache worked out for its booking
// (keepFirstVisits). The saves of the days whose answer was lost before the mark are settled: the
// cache now carries their bookings, or the backend never took them. A cache that holds none of this
// login's bookings yet takes no day of it: the full list on its way replaces it whole.
bool storeDays(const QString& procedure, const Days& days, const AnswerRecords& records, quint64 asked)
{
    if (LoginBookingsAwaited())
        return false;
    noteList(procedure, records, days.first + (days.first == days.last ? QString() : " ~ " + days.last)
                                     + " 예약을 캐시에서 지움");
    WriteHeldCacheWrites();
    const QList<CacheWrite> since = CacheWritesTakenSince(asked);
    const QList<qlonglong> numbers = ListedReservationNumbers(records);
    QList<CacheRow> rows = ReservationRowsOf(records);
    const QList<BookingSlot> listed = slotsOf(rows);
    const auto [deletion, shown] = daysDeletion(days);
    const auto laid = [&](JetDatabase& db) { return since.isEmpty() || layOver(db, procedure, numbers, since); };
    const auto kept = [&](JetDatabase& db) { keepFirstVisits(db, procedure, numbers, rows); };
    if (!replaceRows(AppFile("VmrBooking.mdb"), procedure, rowsAtHand(rows), deletion, shown, laid, {}, Fill::InPlace,
                     kept))
        return false;
    DropCarriedCacheWrites(asked, [&](const CacheWrite& write) { return carriedBy(days, numbers, listed, write); });
    SettleUnknownSaves(days.first, days.last, asked);
    return true;
}

// The full list asked for and stored.
bool loadWhole()
{
    if (!FileExists(rebuildBase()))
        return false;
    // Bookings saved while the list is on its way are laid over it.
    const CacheWritesWatch writes;
    const ListAsked asked{writes.mark(), LoginBookingsTurn()};
    HttpOutcome outcome = HttpOutcome::Failed;
    int status = 0;
    const QString answer = AskReservationList("Load_예약_전체", "all", "all", &outcome, &status);
    // A list that comes after its login has ended is stored for nobody: the cache would be marked as
    // the list of the shop logged in since.
    if (!IsCurrentLogin(asked.login) || !rebuild(answer, outcome, status, asked))
        return false;
    LoginBookingsStored(asked.login);
    return true;
}

} // namespace

// The list's answer, its reading and the rows made of it are gone once it is stored or refused: the
// memory they took goes back to the system, so that a rebuild after another keeps no more than one.
// The C library walks the whole heap for it, off the screen's thread.
bool Load_예약_전체()
{
    const bool stored = loadWhole();
    GiveBackFreedMemoryAside();
    return stored;
}

bool ReservationListUnconfirmed()
{
    return unconfirmed().has_value();
}

void ForgetUnconfirmedReservationList()
{
    unconfirmed().reset();
}

bool Rebuild_예약_전체(const QString& answer, HttpOutcome outcome, int status)
{
    const bool stored = rebuild(answer, outcome, status, {CacheWritesAskedFor(), LoginBookingsTurn()});
    GiveBackFreedMemoryAside();
    return stored;
}

bool Load_예약_DAY(const QString& day, std::optional<ListedBookings>* fetched, bool* timedOut)
{
    // Writes held back by an earlier save were accepted by the backend before this list is asked
    // for: the list supersedes those it carries. Those the cache takes meanwhile are laid over it.
    const CacheWritesWatch writes;
    const ReservationListRead read = ReadReservationList({kModule, "Load_예약_DAY"}, day, day);
    if (fetched && read.loaded())
        *fetched = BookingsOf(read);
    if (timedOut)
        *timedOut = read.timedOut;
    return read.standing && storeDays("Load_예약_DAY", {day, day}, read.records.at(*read.standing), writes.mark());
}

bool Store_예약_DAYS(const QString& first, const QString& last, const ReadAnswer& list, quint64 asked)
{
    // A missing cache has no days to replace: the next start rebuilds it.
    if (!list || list.odd != AnswerOdd::None || !FileExists(AppFile("VmrBooking.mdb")))
        return false;
    const AnswerRecords records = ReservationRecords(*list, list.reading);
    return !ListCountsMore(records) && storeDays("Store_예약_DAYS", {first, last}, records, asked);
}
