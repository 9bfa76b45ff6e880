#include "server/unknown_saves.h"

#include "core/log.h"
#include "server/cache_writer.h"

#include <vector>

namespace {

struct UnknownSave
{
    CacheRow row;
    // Its place in the order of the cache writes: a list asked for at a mark above it was asked for
    // after the answer was lost.
    quint64 place = 0;
};

std::vector<UnknownSave>& saves()
{
    static std::vector<UnknownSave> noted;
    return noted;
}

QString named(const CacheRow& row)
{
    return "예약일시:=" + row.예약일시 + ", 좌석:=" + row.좌석;
}

bool startsWithin(const CacheRow& row, const QString& first, const QString& last)
{
    const QString day = row.예약일시.left(10);
    return first <= day && day <= last;
}

} // namespace

void NoteUnknownSave(const CacheRow& row)
{
    saves().push_back({row, TakeCacheWritePlace()});
    WriteLog("예약 저장 결과 모름 ... " + named(row) + ": 그날 목록을 받을 때까지 예약으로 보고 중복을 확인함");
}

QList<CacheRow> UnknownSavesOf(const QString& first, const QString& last)
{
    QList<CacheRow> rows;
    for (const UnknownSave& save : saves())
        if (startsWithin(save.row, first, last))
            rows.append(save.row);
    return rows;
}

void SettleUnknownSaves(const QString& first, const QString& last, quint64 asked)
{
    std::erase_if(saves(), [&](const UnknownSave& save) {
        if (save.place >= asked || !startsWithin(save.row, first, last))
            return false;
        WriteLog("예약 저장 결과 모름 해소 ... " + named(save.row) + ", 원인:=그날 목록을 받음");
        return true;
    });
}

void ForgetUnknownSaves()
{
    saves().clear();
}
