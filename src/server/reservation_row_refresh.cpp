#include "server/reservation_row_refresh.h"

#include "core/answer_grammar.h"
#include "core/backend_request.h"
#include "core/converters.h"
#include "core/error_line.h"
#include "core/text_escapes.h"
#include "platform/clock.h"
#include "server/booking_slot.h"
#include "server/cache_dates.h"
#include "server/cache_row.h"
#include "server/cache_writer.h"
#include "server/reservation_entry_formats.h"
#include "server/reservation_entry_view.h"
#include "server/server_globals.h"

#include <algorithm>
#include <optional>

namespace {

const QString kModule = QStringLiteral("libz_Vmr_BK");
const QString kUpdate = QStringLiteral("MDB_Update_예약");
const QString kDelete = QStringLiteral("MDB_Delete_예약");
constexpr int kTypeMismatch = 13;

CacheRow editedRow(const ReservationEntryView& window)
{
    CacheRow row;
    const QString start = PickedMoment(window.예약일(), window.예약시(), window.예약분());
    row.방문일 = CacheDate(start);
    row.예약일시 = CacheMoment(start);
    row.종료일시 = CacheMoment(PickedMoment(window.종료일(), window.종료시(), window.종료분()));
    row.예약자 = window.txt성함();
    row.모임명 = window.txt모임명();
    row.좌석 = TableListOf(window);
    row.party = PartyCodeOfWindow(window);
    row.요청사항 = window.txt요청사항();
    return row;
}

bool refuseNumber(const QString& procedure, const QString& num)
{
    LogError(kModule, procedure, 1, kTypeMismatch, "reservation number is not a whole number: '" + num + "'");
    return false;
}

bool updateEdited(qlonglong num)
{
    const ReservationEntryView* window = OpenReservationEntry();
    if (!window) {
        LogError(kModule, kUpdate, 2, 91, "the window " + kReservationEntryForm + " is not open");
        return false;
    }
    CacheRow row = editedRow(*window);
    row.num = num;
    return WriteToCache({CacheWrite::Rewrite, row, kModule, kUpdate}) != CacheWriteOutcome::Failed;
}

// The end when the answer has none: the end the window sent, read now (the window may have
// closed during the request).
QString fallbackEnd()
{
    const ReservationEntryView* window = OpenReservationEntry();
    if (!window)
        return QString();
    return PickedMoment(window->종료일(), window->종료시(), window->종료분());
}

// What identifies the reservation the window has just saved among the member's history.
std::optional<BookingSlot> savedReservation()
{
    const ReservationEntryView* window = OpenReservationEntry();
    if (!window)
        return std::nullopt;
    return SlotOf(PickedMoment(window->예약일(), window->예약시(), window->예약분()), TableListOf(*window));
}

// The history record of the saved reservation: the same start and tables; of several such, the
// highest number, the last saved. The history's order plays no part.
std::optional<AnswerRecord> recordOf(const QList<AnswerRecord>& records, const BookingSlot& saved)
{
    std::optional<AnswerRecord> found;
    qlonglong highest = 0;
    for (const AnswerRecord& record : records) {
        if (SlotOf(record.field(" zzim_regdate[", "]zzim_regdate"), record.field(" zzim_table[", "]zzim_table")) != saved)
            continue;
        const qlonglong number = ReservationNumber(record.field("zzim_num[", "]zzim_num ")).value_or(0);
        if (!found || number > highest) {
            found = record;
            highest = number;
        }
    }
    return found;
}

// Whether the history record carries, each whole (its closing marker after its opening one), every
// value the local row takes from it but its end, which may be missing: a record that an answer cut
// short lacks some of them or ends inside one, and a row written from it would show the booking
// without them or with a part of one (a party of 1 for 12).
bool carriesRowFields(const AnswerRecord& record)
{
    static const QList<std::pair<QString, QString>> fields{
        {"zzim_num[", "]zzim_num "},         {" zzim_regdate[", "]zzim_regdate"}, {" zzim_request[", "]zzim_request"},
        {" zzim_oz[", "]requestoz"},          {" zzim_table[", "]zzim_table"},     {" zzim_memo[", "]zzim_memo"},
        {" zzim_person[", "]zzim_person"}};
    const QString text = record.text();
    return std::all_of(fields.cbegin(), fields.cend(), [&text](const auto& field) {
        const qsizetype open = text.indexOf(field.first);
        return open >= 0 && text.indexOf(field.second, open + field.first.size()) >= 0;
    });
}

bool addFromHistory(const QString& memberNum, const QString& phoneDigits)
{
    const std::optional<BookingSlot> saved = savedReservation();
    if (!saved)
        return true;
    const ReadAnswer answer = BackendRequest("예약이력_검색() ... ", reads::MemberHistory()).add("numt", memberNum).read();
    if (!answer)
        return true;
    const std::optional<AnswerRecord> found = recordOf(answer.records(), *saved);
    if (!found || !carriesRowFields(*found))
        return true;
    const AnswerRecord& record = *found;
    const auto num = ReservationNumber(record.field("zzim_num[", "]zzim_num "));
    if (!num)
        return refuseNumber(kUpdate, record.field("zzim_num[", "]zzim_num "));
    const QString start = record.field(" zzim_regdate[", "]zzim_regdate");
    QString end = record.field(" finishscheduleTime[", "]finishscheduleTime");
    if (end.isEmpty())
        end = fallbackEnd();
    const QString group = record.field(" zzim_oz[", "]requestoz");
    const QString decodedGroup = URLDecode(group);

    CacheRow row;
    row.num = *num;
    row.방문일 = CacheDate(start);
    row.cPhoneT = phoneDigits;
    row.접수일시 = CurrentClock().now().toString("yyyy-MM-dd HH:mm");
    row.예약일시 = CacheMoment(start);
    row.종료일시 = CacheMoment(end);
    row.예약자 = record.field(" zzim_request[", "]zzim_request");
    row.모임명 = decodedGroup.isEmpty() ? group : decodedGroup;
    row.좌석 = record.field(" zzim_table[", "]zzim_table");
    row.party = PartyCodeFromBlock(record.field(" zzim_person[", "]zzim_person"));
    row.요청사항 = record.field(" zzim_memo[", "]zzim_memo");
    // A refused value is skipped like any other step of this branch; the row is then not added.
    return WriteToCache({CacheWrite::Add, row, kModule, kUpdate, true}) != CacheWriteOutcome::Failed;
}

} // namespace

bool MDB_Update_예약(const QString& memberNum, const QString& reservationNum, const QString& phoneDigits)
{
    if (reservationNum.isEmpty())
        return memberNum.isEmpty() || addFromHistory(memberNum, phoneDigits);
    const auto num = ReservationNumber(reservationNum);
    if (!num)
        return refuseNumber(kUpdate, reservationNum);
    return updateEdited(*num);
}

bool MDB_Delete_예약(const QString& reservationNum)
{
    if (reservationNum.isEmpty())
        return true;
    const auto num = ReservationNumber(reservationNum);
    if (!num)
        return refuseNumber(kDelete, reservationNum);
    CacheRow row;
    row.num = *num;
    return WriteToCache({CacheWrite::Delete, row, kModule, kDelete}) != CacheWriteOutcome::Failed;
}
