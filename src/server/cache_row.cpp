#include "server/cache_row.h"

#include <array>

namespace {

// Empty text is stored as empty text, never as null.
QString text(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

// The columns an edit rewrites, and their values.
const QStringList kEditedColumns{"방문일", "cPhoneT", "예약일시", "종료일시", "예약자", "모임명", "좌석", "인원", "인원N", "요청사항"};

// Gives the values of the edited columns, in their order, to number() and text().
template <typename Number, typename Text>
void editedValues(const CacheRow& row, const Number& number, const Text& text)
{
    text(row.방문일);
    text(row.cPhoneT);
    text(row.예약일시);
    text(row.종료일시);
    text(row.예약자);
    text(row.모임명);
    text(row.좌석);
    text(row.party.code);
    number(row.party.total);
    text(row.요청사항);
}

// Gives the values of a row added, in the order of addedColumns(given), to number() and text(); the
// row's `given`.
template <typename Number, typename Text>
int addedValues(const CacheRow& row, const Number& number, const Text& text)
{
    number(row.num);
    text(row.접수일시);
    editedValues(row, number, text);
    int given = 0;
    if (row.cNameT) {
        text(*row.cNameT);
        given |= 1;
    }
    if (row.최초방문일) {
        text(*row.최초방문일);
        given |= 2;
    }
    if (row.총방문수) {
        number(*row.총방문수);
        given |= 4;
    }
    return given;
}

// The values as Qt's variants, empty text never null.
struct VariantValues
{
    QVariantList values;
    auto number() { return [this](auto number) { values << number; }; }
    auto texts() { return [this](const QString& value) { values << text(value); }; }
};

// The columns a row added sets, by which of cNameT (1), 최초방문일 (2) and 총방문수 (4) it gives:
// made once, so that rows added one after another name the same list.
const QStringList& addedColumns(int given)
{
    static const auto lists = [] {
        std::array<QStringList, 8> made;
        for (int k = 0; k < 8; ++k) {
            made[k] = QStringList{"NUM", "접수일시"} + kEditedColumns;
            if (k & 1)
                made[k].append("cNameT");
            if (k & 2)
                made[k].append("최초방문일");
            if (k & 4)
                made[k].append("총방문수");
        }
        return made;
    }();
    return lists[given];
}

} // namespace

bool AddCacheRow(JetRecordset& rs, const CacheRow& row)
{
    VariantValues added;
    added.values.reserve(15);
    const int given = addedValues(row, added.number(), added.texts());
    return rs.AddRow(addedColumns(given), added.values);
}

int AddEngineCacheRow(EngineRows& rows, const CacheRow& row)
{
    const int given = addedValues(row, [&rows](qint64 number) { rows.addNumber(number); },
                                  [&rows](const QString& text) { rows.addText(text); });
    rows.endRow();
    return given;
}

const QStringList& CacheRowColumns(int given)
{
    return addedColumns(given);
}

bool RewriteCacheRow(JetRecordset& rs, const CacheRow& row)
{
    if (!rs.Edit())
        return false;
    CacheRow edited = row;
    edited.cPhoneT = rs.Field("cPhoneT").toString();
    VariantValues values;
    editedValues(edited, values.number(), values.texts());
    for (int i = 0; i < values.values.size(); ++i)
        rs.SetField(kEditedColumns[i], values.values[i]);
    return rs.Update();
}

CacheRow CachedRow(const JetRecordset& rs)
{
    CacheRow row;
    row.num = rs.Field("NUM").toLongLong();
    row.접수일시 = rs.Field("접수일시").toString();
    row.방문일 = rs.Field("방문일").toString();
    row.cPhoneT = rs.Field("cPhoneT").toString();
    row.예약일시 = rs.Field("예약일시").toString();
    row.종료일시 = rs.Field("종료일시").toString();
    row.예약자 = rs.Field("예약자").toString();
    row.모임명 = rs.Field("모임명").toString();
    row.좌석 = rs.Field("좌석").toString();
    row.party = {rs.Field("인원").toString(), rs.Field("인원N").toInt()};
    row.요청사항 = rs.Field("요청사항").toString();
    if (const QVariant name = rs.Field("cNameT"); !name.isNull())
        row.cNameT = name.toString();
    return row;
}
