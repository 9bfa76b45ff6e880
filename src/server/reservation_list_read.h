#pragma once

#include "core/answer_grammar.h"
#include "core/win_http.h"
#include "server/cache_row.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A read of the reservation list ("/vbPHP/zzimorderload.php") as the cache loaders ask for it: the
// days first to last ("yyyy-MM-dd", or "all" and "all" for every day), no-shows left out.
//
// A list that carries fewer reservations than its allcount counts is asked for once more: a backend
// script that stops between two records (at its time limit) sends a list whole in shape and short
// of its count, and so, every time, does a shop whose allcount counts what the list leaves out. Two
// answers that read the same are the backend's list. Answers that differ mean a list was cut: the bookings
// of both count, and only an answer that carries its count stands for the backend's list. allcount
// never decides which rows a list that stands stores. Each step is said in the main log under the
// reader's module and procedure.

// Who reads, as the log lines name it, and whether a list that stands replaces cached rows (the
// cache loaders) or is only counted (the overlap check's reads of the days around the chosen one).
struct ListReader
{
    QString module;
    QString procedure;
    bool stores = true;
};

struct ReservationListRead
{
    // The answers that are lists, each once: none when the first answer was evidently broken (its
    // error line written), the first, or the first and a second that differs from it.
    QStringList lists;
    // Each list's records, as its judgement read them.
    QList<AnswerRecords> records;
    // The index in lists of the answer that stands for the backend's list; none when a list was cut
    // and no answer carries its count, or when the second answer was evidently broken.
    std::optional<qsizetype> standing;
    // The read ended at an answer that ran out of time: a backend that does not answer now.
    bool timedOut = false;

    bool loaded() const { return !lists.isEmpty(); }
};

// One answer of the list, its request and answer lines in the "_WinHttp" log under the procedure.
QString AskReservationList(const QString& procedure, const QString& first, const QString& last,
                           HttpOutcome* outcome, int* status = nullptr);

// How one answer of the list stands on its own: evidently none (its error line written), a list
// short of its count, or a list that carries it. counts receives a list's counts as the main log
// names them.
enum class ListJudged { None, Short, Whole };
ListJudged JudgeList(const ListReader& reader, const QString& answer, HttpOutcome outcome, int status, QString* counts);
// What one look through an answer of the list finds: why it is evidently no list (ListRefusal: empty
// text for a list), its records, and the PHP notice it carried beside them (JudgeLook names it in the
// main log).
struct ListLook
{
    QString refusal;
    AnswerRecords records;
    QString notice;
};
ListLook LookAtList(const QString& answer, HttpOutcome outcome, int status);
// The same judgement, once the answer has been looked at.
ListJudged JudgeLook(const ListReader& reader, const ListLook& look, QString* counts);

// An answer of the list short of its count, as its judgement found it: its text, which a later
// answer is compared with, and whether it carried a PHP notice beside its records.
struct ShortAnswer
{
    QString answer;
    bool noticed = false;
};

// How a later answer of the list stands beside an earlier one short of its count: the same, come
// whole with the status 200 (one that reads the same, its PHP notices aside: core/reading/same_reading.h);
// otherwise (a PHP notice it carries named in the main log when the earlier one carried none)
// evidently none (its error line written), another list short of its count (a list was cut), or a
// list that carries its count. counts receives a later list's counts as the main log names them;
// look, when given, what its judgement found (its records, its notice), the same list's included:
// its reader stores those records and reads the answer no more.
enum class AgainJudged { Same, None, Cut, Whole };
AgainJudged JudgeAgain(const ListReader& reader, const ShortAnswer& earlier, const QString& again, HttpOutcome outcome,
                       int status, QString* counts, ListLook* look = nullptr);

// Asks, and asks once more when the first answer is a list short of its count.
ReservationListRead ReadReservationList(const ListReader& reader, const QString& first, const QString& last);

// The bookings of a read as the overlap check counts them: the rows the cache takes from every list
// of the read, and whether they stand for the whole of their days (a list stands) or only add to
// what is cached (a list was cut).
struct ListedBookings
{
    QList<CacheRow> rows;
    bool whole = false;
};

ListedBookings BookingsOf(const ReservationListRead& read);
