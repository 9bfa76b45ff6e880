#include "server/reservation_settings_loader.h"

#include "core/backend_request.h"
#include "core/converters.h"
#include "server/server_globals.h"

#include <limits>

namespace {

const QString kLabel = QStringLiteral("Read_설정() ... ");

QString value(const AnswerRecord& settings, const QString& name)
{
    return settings.field(name + "[", "]" + name);
}

// The hours and the stay length the board and the entry window cannot do without.
QStringList missingTimes(const AnswerRecord& settings)
{
    QStringList missing;
    for (const QString& name : {QStringLiteral("ZZimScheduleScaleA1"), QStringLiteral("ZZimScheduleScaleB1"),
                                QStringLiteral("ZZimRequireTimeA"), QStringLiteral("ZZimRequireTimeB")})
        if (!settings.has(name + "[", "]" + name))
            missing.append(name);
    return missing;
}

// Hours × 60 + minutes; the value stays unchanged when the sum leaves the 32-bit range.
void readRequireTime(const AnswerRecord& settings)
{
    const qint64 minutes = qint64(ToLong(value(settings, "ZZimRequireTimeA"))) * 60 + ToLong(value(settings, "ZZimRequireTimeB"));
    if (minutes >= std::numeric_limits<int>::min() && minutes <= std::numeric_limits<int>::max())
        gRequireTime = static_cast<int>(minutes);
}

} // namespace

bool Read_설정()
{
    // A read that failed, or one without the hours or the stay length, sets nothing: no fallback
    // stands in for the shop's settings, and the read is asked again.
    const ReadAnswer read = BackendRequest(kLabel, reads::Settings()).read();
    if (!read)
        return false;
    const QList<AnswerRecord> records = read.records();
    if (records.isEmpty()) {
        LogFailedRead(kLabel, reads::Settings(), ReadAnswer{std::nullopt, AnswerFault::Empty}.reason());
        return false;
    }
    if (const QStringList missing = missingTimes(records.first()); !missing.isEmpty()) {
        LogFailedRead(kLabel, reads::Settings(), "받지 못한 값: " + missing.join(", "));
        return false;
    }
    const AnswerRecord& settings = records.first();
    if (settings.has("persontype[", "]persontype"))
        gPersonType = value(settings, "persontype");
    if (gPersonType.isEmpty())
        gPersonType = "0";
    gSchHour = {int(ToLong(value(settings, "ZZimScheduleScaleA1"))), int(ToLong(value(settings, "ZZimScheduleScaleB1")))};
    readRequireTime(settings);
    if (gSchHour[0] == 0 && gSchHour[1] == 0)
        gSchHour = {9, 22};
    if (gRequireTime == 0)
        gRequireTime = 60;
    return true;
}
