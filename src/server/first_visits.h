#pragma once

#include "core/reading/large_allocator.h"

#include <QDate>
#include <QString>

#include <vector>

// A row of the full list as its phone's figures are counted: its phone and visit date (방문일), then
// the earliest visit date (최초방문일) and the number of visits (총방문수) of its phone among the rows.
struct RowVisits
{
    QString phone; // empty: no row
    QDate visit;
    QDate first;
    int count = 0;
};

// Gives every row with a phone its phone's figures among the rows, as the full rebuild stores them;
// rows without a phone keep none. The phones are shared out in groups by their hash, each group
// counted by a thread of its own: one pass counts through a hash of its phones, one gives by position.
void CountFirstVisits(LargeVector<RowVisits>& rows);
