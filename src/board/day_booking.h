#pragma once

#include <QString>
#include <QStringList>

// One booking of the day as the timetable draws it, read from the reservation cache.
struct DayBooking {
    QString start;     // "hh:nn" drawn from: "00:00" for a stay of the evening before
    bool fromEveningBefore = false;
    QString end;       // "hh:nn", "23:59" when it ends on a later day
    QString name;      // group name, or the booker's
    QStringList tables;
    QString note;
};
