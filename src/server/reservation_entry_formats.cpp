/*
 * Turns the entry window's inputs into the texts sent to the backend and stored in the cache: a
 * moment, a table list and a party block or code. Table rows pass through one shared helper, so
 * window rows and stored lists are normalized the same way: blank table names are dropped and
 * counts become plain numbers.
 */
#include "server/reservation_entry_formats.h"

#include "core/converters.h"
#include "server/reservation_entry_view.h"

#include <QStringList>

QString PickedMoment(const QDate& date, const QString& hour, const QString& minute)
{
    // Only the hour 24 is treated as special. A date D with "24시" and "30분" gives D+1 at
    // "00:30:00", not an hour 24 on D.
    const int h = ToLong(hour);
    const bool midnight = h == 24;
    return (midnight ? date.addDays(1) : date).toString("yyyy-MM-dd") + " "
           + ZeroPad(QString::number(midnight ? 0 : h), 2) + ":" + ZeroPad(QString::number(ToLong(minute)), 2) + ":00";
}

namespace {

// Trims the name and drops the row when the trimmed name is blank, so its count is dropped too. A
// count such as "02" is written back as "2".
void addTable(QStringList& parts, const QString& name, const QString& count)
{
    const QString table = Trim(name);
    if (!table.isEmpty())
        parts << table << QString::number(ToLong(count));
}

} // namespace

QString TableListOf(const ReservationEntryView& window)
{
    QStringList parts;
    for (int i = 0; i < window.cob좌석Count(); ++i)
        addTable(parts, window.cob좌석(i), window.txt인원(i));
    return parts.join(";");
}

QString NormalTableList(const QString& tables)
{
    QStringList parts;
    const QStringList items = tables.split(';');
    // The list is read as name and count pairs. If a trailing name has no count, items.value gives
    // an empty text as its count.
    for (qsizetype k = 0; k < items.size(); k += 2)
        addTable(parts, items[k], items.value(k + 1));
    return parts.join(";");
}

QString PartyBlockOf(const ReservationEntryView& window)
{
    const QString scheme = window.partyScheme();
    const QString head = "<persontype>" + scheme + "</persontype>";
    if (scheme == "0")
        return head + "<totalcount>" + window.txt인원_총인원() + "</totalcount>";
    if (scheme == "1")
        return head + "<sexmale>" + window.txt인원_남성() + "</sexmale><sexfemale>" + window.txt인원_여성()
               + "</sexfemale>";
    if (scheme == "2")
        return head + "<big>" + window.txt인원_대인() + "</big><small>" + window.txt인원_소인() + "</small>";
    // Any scheme other than "0", "1" and "2" yields no block.
    return QString();
}

PartyCode PartyCodeOfWindow(const ReservationEntryView& window)
{
    const QString scheme = window.partyScheme();
    if (scheme == "0")
        return PartyCodeOf(scheme, ToLong(window.txt인원_총인원()), 0);
    if (scheme == "1")
        return PartyCodeOf(scheme, ToLong(window.txt인원_남성()), ToLong(window.txt인원_여성()));
    // Every scheme other than "0" and "1" lands here, so an unknown scheme is coded from the adult
    // and child boxes.
    return PartyCodeOf(scheme, ToLong(window.txt인원_대인()), ToLong(window.txt인원_소인()));
}
