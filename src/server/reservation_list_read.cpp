/*
 * Asks the backend for the reservations of a day range and judges the answer. A list short of its
 * allcount is asked once more. Every answer taken is collected into a ReservationListRead,
 * together with which list, if any, stands for the backend's. LookAtList reads an answer once, and
 * JudgeLook or JudgeAgain turn that reading into a verdict with log lines. ReadReservationList
 * drives the first and second request, and BookingsOf turns the collected records into bookings.
 */
#include "server/reservation_list_read.h"

#include "core/answer_grammar.h"
#include "core/backend_reads.h"
#include "core/backend_request.h"
#include "core/error_line.h"
#include "core/log.h"
#include "core/reading/same_reading.h"
#include "server/reservation_list_check.h"
#include "server/reservation_list_record.h"

namespace {

void note(const ListReader& reader, const QString& text)
{
    // Every line is prefixed "module->procedure" from the reader, so one log shows which caller
    // read the list.
    WriteLog(reader.module + "->" + reader.procedure + " " + text);
}

// A PHP notice the list carried beside its records, once per read.
void noteNotice(const ListReader& reader, const QString& notice)
{
    if (!notice.isEmpty())
        LogBackendNotice(reader.module + "->" + reader.procedure + " ", reads::Reservations(), notice);
}

// Whether the answer is evidently no list (refusal, ListRefusal, says why); then the main log says
// why.
bool refused(const ListReader& reader, const QString& refusal)
{
    if (refusal.isEmpty())
        return false;
    // The wording depends on reader.stores: a storing reader also says that the cache is left as
    // it is.
    const QString what = reader.stores ? QStringLiteral("예약 목록을 받지 못해 예약 캐시를 그대로 둡니다.")
                                       : QStringLiteral("예약 목록을 받지 못했습니다.");
    LogError(reader.module, reader.procedure, 6, 0, what + " (" + refusal + ")");
    return true;
}

// The second answer beside the first short one, its verdict in the main log.
void settleAgain(const ListReader& reader, const ShortAnswer& first, const QString& again, HttpOutcome outcome,
                 int status, ReservationListRead& read)
{
    QString counts;
    ListLook look{QString(), ReservationRecords(QString()), QString()};
    // Only Same and Whole set standing. After None or Cut it stays empty, so no list stands for
    // the backend's.
    switch (JudgeAgain(reader, first, again, outcome, status, &counts, &look)) {
    case AgainJudged::Same:
        note(reader, reader.stores ? QStringLiteral("다시 받은 목록이 같음: 목록대로 캐시를 바꿈")
                                   : QStringLiteral("다시 받은 목록이 같음"));
        // Index 0 names the first list, already in read.lists. The identical second answer is not
        // appended.
        read.standing = 0;
        return;
    case AgainJudged::None:
        read.timedOut = outcome == HttpOutcome::TimedOut;
        return;
    case AgainJudged::Cut:
        // The second list is kept beside the first, so both lists' bookings reach BookingsOf even
        // though neither stands.
        read.lists.append(again);
        read.records.append(look.records);
        note(reader, "다시 받은 목록이 다름(" + counts + "): "
                         + (reader.stores ? QStringLiteral("목록이 잘린 것으로 보고 예약 캐시를 그대로 둠")
                                          : QStringLiteral("목록이 잘린 것으로 봄")));
        return;
    case AgainJudged::Whole:
        read.lists.append(again);
        read.records.append(look.records);
        note(reader, "다시 받은 목록이 다름(" + counts + "): "
                         + (reader.stores ? QStringLiteral("앞의 목록이 잘린 것으로 보고 다시 받은 목록대로 캐시를 바꿈")
                                          : QStringLiteral("앞의 목록이 잘린 것으로 봄")));
        // Index 1 is the second answer, just appended after the first one at index 0.
        read.standing = 1;
        return;
    }
}

// Whether a later answer of another text, judged, reads as the earlier one: the same list, its
// notices aside. The earlier text is judged again for it; the same text needs no reading.
bool sameList(const QString& earlier, const ListLook& later)
{
    // The earlier answer was already accepted, so it is judged again as a complete 200 reply. That
    // gives its reading for a comparison that ignores notices.
    const ReadAnswer judged = JudgeAnswer(earlier, HttpOutcome::Complete, 200, reads::Reservations().shape);
    return judged.reading && SameReading(*judged.reading, *later.records.reading());
}

} // namespace

QString AskReservationList(const QString& procedure, const QString& first, const QString& last,
                           HttpOutcome* outcome, int* status)
{
    return BackendRequest(procedure + "() ... ", reads::Reservations())
        .add("day", first)
        .add("day2", last)
        .add("noshowt", "N")
        .add("select", "all")
        .send(outcome, status);
}

ListJudged JudgeList(const ListReader& reader, const QString& answer, HttpOutcome outcome, int status, QString* counts)
{
    // Reads and judges in one step, for callers that do not need the records.
    return JudgeLook(reader, LookAtList(answer, outcome, status), counts);
}

ListLook LookAtList(const QString& answer, HttpOutcome outcome, int status)
{
    QString notice;
    AnswerRecords records = ReservationRecords(QString());
    // The list text itself is not needed here. Only the refusal, notice and records are kept.
    QString refusal = ListRefusal(answer, outcome, status, &notice, nullptr, &records);
    return {std::move(refusal), std::move(records), std::move(notice)};
}

ListJudged JudgeLook(const ListReader& reader, const ListLook& look, QString* counts)
{
    noteNotice(reader, look.notice);
    // On refusal, counts is left untouched and no verdict about the count is made.
    if (refused(reader, look.refusal))
        return ListJudged::None;
    *counts = ListCountsShown(look.records);
    return ListCountsMore(look.records) ? ListJudged::Short : ListJudged::Whole;
}

AgainJudged JudgeAgain(const ListReader& reader, const ShortAnswer& earlier, const QString& again, HttpOutcome outcome,
                       int status, QString* counts, ListLook* look)
{
    // The answer is judged once, whatever it comes to: what it is beside the earlier one, and the
    // records it carries for its reader to store.
    ListLook judged = LookAtList(again, outcome, status);
    // When the first answer already logged a notice, a notice on the second is not logged again.
    // This keeps it to once per read.
    if (!earlier.noticed)
        noteNotice(reader, judged.notice);
    if (refused(reader, judged.refusal))
        return AgainJudged::None;
    AgainJudged verdict = AgainJudged::Same;
    // Identical text is the same list without reading it. A different text may still read the same
    // once its notices are set aside.
    if (again != earlier.answer && !sameList(earlier.answer, judged)) {
        *counts = ListCountsShown(judged.records);
        verdict = ListCountsMore(judged.records) ? AgainJudged::Cut : AgainJudged::Whole;
    }
    if (look)
        *look = std::move(judged);
    return verdict;
}

ReservationListRead ReadReservationList(const ListReader& reader, const QString& first, const QString& last)
{
    HttpOutcome outcome = HttpOutcome::Failed;
    int status = 0;
    const QString answer = AskReservationList(reader.procedure, first, last, &outcome, &status);
    ReservationListRead read;
    QString counts;
    const ListLook look = LookAtList(answer, outcome, status);
    const ListJudged judged = JudgeLook(reader, look, &counts);
    // A refused first answer leaves lists and records empty and standing unset. Only timedOut
    // tells a time-out apart from other failures.
    if (judged == ListJudged::None) {
        read.timedOut = outcome == HttpOutcome::TimedOut;
        return read;
    }
    read.lists.append(answer);
    read.records.append(look.records);
    // A whole first list stands alone, and no second request is made.
    if (judged == ListJudged::Whole) {
        read.standing = 0;
        return read;
    }
    note(reader, "예약 수가 allcount보다 적어 목록을 다시 받음: " + counts);
    HttpOutcome againOutcome = HttpOutcome::Failed;
    int againStatus = 0;
    const QString again = AskReservationList(reader.procedure, first, last, &againOutcome, &againStatus);
    // The first answer and whether it carried a notice are handed on, so the second judgement can
    // compare texts and avoid logging a notice twice.
    settleAgain(reader, {answer, !look.notice.isEmpty()}, again, againOutcome, againStatus, read);
    return read;
}

ListedBookings BookingsOf(const ReservationListRead& read)
{
    // The flag records only whether some list stands. The rows of every collected list are
    // gathered regardless, in the order the lists were read.
    ListedBookings bookings{{}, read.standing.has_value()};
    for (const AnswerRecords& records : read.records)
        bookings.rows.append(ReservationRowsOf(records));
    return bookings;
}
