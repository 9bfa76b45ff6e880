#include "server/first_visits.h"

#include "core/parts_in_parallel.h"

#include <QHash>

#include <vector>

namespace {

struct Visits
{
    QDate first;
    int count = 0;
};

// Counts the phones of one group among the rows (group, each row's group) and gives their rows
// their phone's figures; placeOf holds, for each row of the group, its phone's place among the
// group's (every group writes its own rows' places only).
void countGroup(RowVisits* rows, const LargeVector<int>& groupOf, LargeVector<int>& placeOf, int group)
{
    QHash<QStringView, int> phones;
    std::vector<Visits> visits;
    for (std::size_t k = 0; k < groupOf.size(); ++k) {
        if (groupOf[k] != group)
            continue;
        const RowVisits& row = rows[k];
        int& place = phones[row.phone]; // the phone's place in visits plus one; 0 when new
        if (place == 0) {
            visits.push_back({row.visit, 0});
            place = int(visits.size());
        }
        Visits& phone = visits[std::size_t(place - 1)];
        if (phone.count++ > 0 && row.visit < phone.first)
            phone.first = row.visit;
        placeOf[k] = place - 1;
    }
    // The rows are given their phone's figures by position, without looking the phone up again.
    for (std::size_t k = 0; k < groupOf.size(); ++k) {
        if (groupOf[k] != group)
            continue;
        const Visits& phone = visits[std::size_t(placeOf[k])];
        rows[k].first = phone.first;
        rows[k].count = phone.count;
    }
}

} // namespace

void CountFirstVisits(LargeVector<RowVisits>& rows)
{
    // A row holds some hundred characters.
    const auto count = qsizetype(rows.size());
    const int groups = PartsWorthThreads(count * 256);
    RowVisits* const data = rows.data();
    LargeVector<int> groupOf(rows.size(), -1);
    LargeVector<int> placeOf(rows.size(), -1);
    InParts(count, groups, [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to; ++k) {
            if (!data[k].phone.isEmpty())
                groupOf[std::size_t(k)] = int(qHash(data[k].phone) % std::size_t(groups));
        }
        return 0;
    });
    InParts(groups, groups, [&](qsizetype group, qsizetype) {
        countGroup(data, groupOf, placeOf, int(group));
        return 0;
    });
}
