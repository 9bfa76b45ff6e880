#pragma once

#include <QList>
#include <QStringView>

#include <optional>
#include <vector>

// What of an answer stands outside its fields' values. A value is a booking's, a guest's or staff's
// own text, which may hold any mark (a record's separator, a page's tags, a field's own markers): a
// mark counts only outside. The fields are those the answer grammar walks: "name[value]name", or
// "<name>value</name>" where the answer writes its fields so (tags). A field's opening marker that
// never closes (a record's separator "<memochecks>", a field left open) opens no value.

// The places among the marks (in order) that stand outside the values. A long text is walked in
// parts at once (PartsWorthThreads).
std::vector<qsizetype> MarksOutsideValues(QStringView text, const std::vector<qsizetype>& marks, bool tags = false);

// The same, walked in at most that many parts at once, cut at marks where the walk can be taken up
// (WalkGoesOnAt). Each part's walk reads the whole text; their places are the whole walk's where
// every part's last field closes before the next part starts, and none (nullopt) otherwise.
std::optional<std::vector<qsizetype>> MarksOutsideValuesInParts(QStringView text, const std::vector<qsizetype>& marks, bool tags,
                                                                int parts);

// Where each occurrence of the marker starts outside the values, left to right: a list's records are
// cut there, and only there.
QList<qsizetype> MarkerPlacesOutsideValues(QStringView text, QStringView marker, bool tags = false);

// The first of those places, or -1. Where every field before the marker's first place closes before
// it (a list's head: its counters), that place is the first, and the rest of the text is not walked.
qsizetype FirstMarkerPlaceOutsideValues(QStringView text, QStringView marker, bool tags = false);
