/*
 * Turns end hours into list items and an end day for a start. EndHourItems gives 24 items from
 * firstHour around the clock, writing midnight as 24시 right after 23시 when lastHour reaches 24.
 * ShowEndHour matches each item's number modulo 24, so hour 0 selects 24시 where it is listed.
 */
#include "booking/stay_end.h"

#include "core/converters.h"
#include "server/cached_span.h"

#include <QComboBox>

namespace {

constexpr int kMidnight = 24;

QString hourItem(int hour)
{
    return ZeroPad(QString::number(hour), 2) + QStringLiteral("시");
}

} // namespace

QStringList EndHourItems(int firstHour, int lastHour)
{
    const bool midnightIs24 = lastHour >= kMidnight;
    const int first = (firstHour % kMidnight + kMidnight) % kMidnight;
    QStringList items;
    for (int i = 0; i < kMidnight; ++i) {
        const int hour = (first + i) % kMidnight;
        if (hour == 0 && midnightIs24)
            continue;
        items.append(hourItem(hour));
        if (hour == kMidnight - 1 && midnightIs24)
            items.append(hourItem(kMidnight));
    }
    return items;
}

void ShowEndHour(QComboBox& combo, int hour)
{
    for (int i = 0; i < combo.count(); ++i)
        if (ToLong(combo.itemText(i)) % kMidnight == hour) {
            combo.setCurrentIndex(i);
            return;
        }
}

QDate EndDay(const QDateTime& start, int hour, int minute)
{
    const QTime time(hour % kMidnight, minute);
    // An invalid start, a negative hour or an invalid minute yields a null date.
    if (!start.isValid() || hour < 0 || !time.isValid())
        return QDate();
    // "24시" is the midnight that ends the start's day, never a moment before the start.
    if (hour == kMidnight)
        return start.date();
    return StoredEnd(start, QDateTime(start.date(), time)).date();
}
