#include "server/first_visits.h"

#include "core/parts_in_parallel.h"

#include <QHash>

#include <vector>

namespace {

struct Visits
{
    QString first;
    int count = 0;
};

// Counts the phones of one group among the rows (group, each row's group) and gives their rows
// their phone's figures.
void setFirstVisitsOf(CacheRow* rows, const std::vector<int>& groupOf, int group)
{
    QHash<QStringView, qsizetype> phones;
    std::vector<Visits> visits;
    std::vector<qsizetype> phoneOfRow(groupOf.size(), -1);
    for (std::size_t k = 0; k < groupOf.size(); ++k) {
        if (groupOf[k] != group)
            continue;
        const CacheRow& row = rows[k];
        qsizetype& place = phones[row.cPhoneT]; // the phone's place in visits plus one; 0 when new
        if (place == 0) {
            visits.push_back({row.방문일, 0});
            place = qsizetype(visits.size());
        }
        Visits& phone = visits[std::size_t(place - 1)];
        if (phone.count++ > 0 && row.방문일 < phone.first)
            phone.first = row.방문일;
        phoneOfRow[k] = place - 1;
    }
    // The rows are given their phone's figures by position, without looking the phone up again.
    for (std::size_t k = 0; k < groupOf.size(); ++k) {
        if (phoneOfRow[k] < 0)
            continue;
        const Visits& phone = visits[std::size_t(phoneOfRow[k])];
        rows[k].최초방문일 = phone.first;
        rows[k].총방문수 = phone.count;
    }
}

} // namespace

void SetFirstVisits(QList<CacheRow>& rows)
{
    // A row holds some hundred characters.
    const int groups = PartsWorthThreads(rows.size() * 256);
    CacheRow* const data = rows.data();
    std::vector<int> groupOf(std::size_t(rows.size()), -1);
    InParts(rows.size(), groups, [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to; ++k) {
            if (!data[k].cPhoneT.isEmpty())
                groupOf[std::size_t(k)] = int(qHash(data[k].cPhoneT) % std::size_t(groups));
        }
        return 0;
    });
    InParts(groups, groups, [&](qsizetype group, qsizetype) {
        setFirstVisitsOf(data, groupOf, int(group));
        return 0;
    });
}
