#pragma once

#include "core/reading/field_marks.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

// The names of an answer's fields, looked up by a view into the answer without hashing it whole: a
// name is told by its size and its first and last characters, then compared. Several fields may go
// by one name (two fields that close under one name).
class NameTable
{
public:
    void add(QStringView name, int id)
    {
        m_buckets[bucket(name)].emplace_back(name, id);
        m_longest = std::max(m_longest, name.size());
    }
    // Calls visit(id) for every field of that name.
    template <typename Visit>
    void forEach(QStringView name, const Visit& visit) const
    {
        if (name.isEmpty() || name.size() > m_longest)
            return;
        for (const auto& [known, id] : m_buckets[bucket(name)]) {
            if (field_marks::sameText(known, name))
                visit(id);
        }
    }
    // The first field of that name, or -1.
    int find(QStringView name) const
    {
        int found = -1;
        forEach(name, [&](int id) {
            if (found < 0)
                found = id;
        });
        return found;
    }
    qsizetype longest() const { return m_longest; }

private:
    static std::size_t bucket(QStringView name)
    {
        return (std::size_t(name.size()) * 131u + name.front().unicode() * 31u + name.back().unicode()) & (kBuckets - 1);
    }
    static constexpr std::size_t kBuckets = 512;
    std::array<std::vector<std::pair<QStringView, int>>, kBuckets> m_buckets;
    qsizetype m_longest = 0;
};
