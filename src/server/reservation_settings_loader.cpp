#include "server/reservation_settings_loader.h"

#include "core/backend_request.h"
#include "core/converters.h"
#include "server/server_globals.h"

#include <limits>

namespace {

const QString kLabel = QStringLiteral("Read_설정() ... ");

// The setting's value, none when the answer did not carry it.
std::optional<QString> value(const QList<AnswerRecord>& settings, const QString& name)
{
    return settings.isEmpty() ? std::nullopt : settings.first().get(name + "[", "]" + name);
}

// Hours × 60 + minutes, each empty when it did not come; the value stays unchanged when the sum
// leaves the 32-bit range.
void readRequireTime(const QList<AnswerRecord>& settings)
{
    const qint64 minutes = qint64(ToLong(value(settings, "ZZimRequireTimeA").value_or(QString()))) * 60
                         + ToLong(value(settings, "ZZimRequireTimeB").value_or(QString()));
    if (minutes >= std::numeric_limits<int>::min() && minutes <= std::numeric_limits<int>::max())
        gRequireTime = static_cast<int>(minutes);
}

void readHour(int& hour, const QList<AnswerRecord>& settings, const QString& name)
{
    if (const auto read = value(settings, name))
        hour = int(ToLong(*read));
}

} // namespace

bool Read_설정()
{
    // A read that failed sets nothing. A loaded answer without a setting (blank, a word, a shop that
    // never stored it, asked twice) keeps the scheme and the hours it had, and the stay is worked
    // out from what came; the defaults stand in where they come to 0.
    const ReadAnswer read = BackendRequest(kLabel, reads::Settings()).read();
    if (!read)
        return false;
    const QList<AnswerRecord> settings = read.records();
    if (const auto scheme = value(settings, "persontype"))
        gPersonType = *scheme;
    if (gPersonType.isEmpty())
        gPersonType = "0";
    readHour(gSchHour[0], settings, "ZZimScheduleScaleA1");
    readHour(gSchHour[1], settings, "ZZimScheduleScaleB1");
    readRequireTime(settings);
    if (gSchHour[0] == 0 && gSchHour[1] == 0)
        gSchHour = {9, 22};
    if (gRequireTime == 0)
        gRequireTime = 60;
    return true;
}
