#include "server/reservation_settings_loader.h"

#include "core/backend_request.h"
#include "core/converters.h"
#include "server/server_globals.h"

#include <limits>

namespace {

const QString kLabel = QStringLiteral("Read_설정() ... ");

// The setting's value, none when the answer did not carry it.
std::optional<QString> value(const AnswerRecord* settings, const QString& name)
{
    return settings ? settings->get(name + "[", "]" + name) : std::nullopt;
}

// Hours × 60 + minutes, each empty when it did not come; the stay in use when the sum leaves the
// 32-bit range.
int readRequireTime(const AnswerRecord* settings)
{
    const qint64 minutes = qint64(ToLong(value(settings, "ZZimRequireTimeA").value_or(QString()))) * 60
                         + ToLong(value(settings, "ZZimRequireTimeB").value_or(QString()));
    if (minutes >= std::numeric_limits<int>::min() && minutes <= std::numeric_limits<int>::max())
        return static_cast<int>(minutes);
    return gRequireTime;
}

int readHour(int hour, const AnswerRecord* settings, const QString& name)
{
    const auto read = value(settings, name);
    return read ? int(ToLong(*read)) : hour;
}

} // namespace

ReservationTimes ReservationTimesAfter(const AnswerRecord* settings)
{
    ReservationTimes times{{readHour(gSchHour[0], settings, "ZZimScheduleScaleA1"),
                            readHour(gSchHour[1], settings, "ZZimScheduleScaleB1")},
                           readRequireTime(settings)};
    if (times.hours[0] == 0 && times.hours[1] == 0)
        times.hours = {9, 22};
    if (times.stay == 0)
        times.stay = 60;
    return times;
}

bool Read_설정()
{
    // A read that failed sets nothing. A loaded answer without a setting (blank, a word, a shop that
    // never stored it, asked twice) keeps the scheme and the hours it had, and the stay is worked
    // out from what came; the defaults stand in where they come to 0.
    const ReadAnswer read = BackendRequest(kLabel, reads::Settings()).read();
    if (!read)
        return false;
    const QList<AnswerRecord> records = read.records();
    const AnswerRecord* settings = records.isEmpty() ? nullptr : &records.first();
    if (const auto scheme = value(settings, "persontype"))
        gPersonType = *scheme;
    if (gPersonType.isEmpty())
        gPersonType = "0";
    const ReservationTimes times = ReservationTimesAfter(settings);
    gSchHour = times.hours;
    gRequireTime = times.stay;
    return true;
}
