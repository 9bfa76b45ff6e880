/*
 * Turns backend answers about members into plain records: the member list, one member's detail,
 * the member's cars, and the reservation history with its counters. Each reader walks the answer's
 * records and takes each field from between an opening "name[" and a closing "]name" delimiter.
 * The detail reader also notes which fields were absent, so a later save can hold them back. It
 * looks up the level's number in the level list of the answer's whole reading. History rows are
 * built cell by cell in the grid's column numbering, and the state, channel, table and party
 * helpers turn raw backend values into display text and pick each row's colour and italics.
 */
#include "customer/member_answers.h"

#include "core/answer_grammar.h"
#include "core/answer_shape.h"
#include "core/backend_reads.h"
#include "core/converters.h"
#include "core/number_format.h"
#include "core/phone.h"
#include "core/text_escapes.h"
#include "platform/vb_color.h"
#include "server/cache_dates.h"

#include <algorithm>
#include <vector>

namespace {

// The line break used both for the memo's "!줄바꿈!" escape and between the two lines of a party
// text.
const QString kCrLf = QStringLiteral("\r\n");

// Keeps the target as it was when the field did not come, and names it missing.
void readInto(QString& target, const AnswerRecord& detail, const QString& name, QStringList& missing)
{
    // For "level" the value lies between " level[" and "]level "; the blank after the closing name
    // keeps the search from stopping at the "]level" inside "]levelfrozen ".
    if (const auto value = detail.get(" " + name + "[", "]" + name + " "))
        target = *value;
    else
        missing.append(name);
}

// The level list of a member detail as its one reading reads it: a block after each "<level>" that
// stands outside the values, with the number and name fields the reading read in it.
struct LevelBlock {
    // Value of a "levelnum" field read inside this block; a later one in the same block overwrites
    // an earlier one, and a block without one keeps empty text.
    QString num;
    QString name;
};
std::vector<LevelBlock> levelBlocks(const AnswerReading& reading)
{
    const QList<qsizetype> marks = MarkerPlaces(reading.text(), u"<level>");
    const std::vector<qsizetype> starts = reading.outsideOf(std::vector<qsizetype>(marks.cbegin(), marks.cend()));
    // One block per start, each with empty fields until a field lying inside it is read.
    std::vector<LevelBlock> blocks(starts.size());
    for (const AnswerReading::Field& field : reading.fields()) {
        // upper_bound needs starts in ascending order and finds the first start past the field's
        // name, so the block before it is the one holding the field; with starts {10, 50}, a field
        // at 30 goes to block 0 and a field at 70 goes to block 1.
        const auto after = std::upper_bound(starts.cbegin(), starts.cend(), field.nameStart());
        // A field before the first "<level>" belongs to no block and is skipped.
        if (after == starts.cbegin())
            continue;
        LevelBlock& block = blocks[std::size_t(after - starts.cbegin() - 1)];
        if (reading.name(field) == u"levelnum")
            block.num = reading.value(field).toString();
        else if (reading.name(field) == u"levelname")
            block.name = reading.value(field).toString();
    }
    return blocks;
}

// The first block whose name equals the level wins; no match gives empty text.
QString levelNumber(const std::vector<LevelBlock>& levels, const QString& level)
{
    for (const LevelBlock& block : levels)
        if (block.name == level)
            return block.num;
    return {};
}

// An absent counter gives empty text rather than a formatted zero.
QString countText(const AnswerRecord& head, const QString& name)
{
    const auto value = head.get(name + "[", "]" + name + " ");
    return value ? FormatNumber(ToLong(*value), QStringLiteral("#,###")) : QString();
}

// Text that ReadCacheDate cannot read as a date gives empty text, which ReadMemberHistory uses to
// leave the recent label empty.
QString shortDate(const QString& text)
{
    const QDate date = ReadCacheDate(text);
    return date.isValid() ? date.toString(QStringLiteral("yy.MM.dd")) : QString();
}

// A count that ToLong reads as zero or less gives empty text, so the line disappears; label "남: "
// with count "2" gives "남: 2명".
QString countLine(const QString& label, const QString& count)
{
    return ToLong(count) > 0 ? label + count + QStringLiteral("명") : QString();
}

// CR LF goes in only when both parts are non-empty, so "" and "여: 3명" give just "여: 3명" with no
// stray break.
QString joinLines(const QString& first, const QString& second)
{
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return first + kCrLf + second;
}

// An absent tag gives empty text, which the party helpers then treat as no count.
QString tagValue(const QString& block, const QString& name)
{
    return GetField(block, "<" + name + ">", "</" + name + ">").value_or(QString());
}

// Each cell index is the grid column it fills; cells 12 and 13 keep the raw date and raw table
// list beside their display forms in cells 2 and 5.
MemberHistoryRow historyRow(const AnswerRecord& record)
{
    auto field = [&](const QString& open, const QString& close) { return record.field(open, close); };
    MemberHistoryRow row;
    auto& cells = row.cells;
    cells[1] = field(QStringLiteral("zzim_num["), QStringLiteral("]zzim_num "));
    const QString start = field(QStringLiteral(" zzim_regdate["), QStringLiteral("]zzim_regdate"));
    cells[2] = shortDate(start);
    cells[12] = start;
    cells[3] = field(QStringLiteral(" zzim_request["), QStringLiteral("]zzim_request"));
    const QString group = field(QStringLiteral(" zzim_oz["), QStringLiteral("]requestoz"));
    const QString decoded = URLDecode(group);
    // When URL decoding yields empty text, the raw group value is shown instead.
    cells[4] = decoded.isEmpty() ? group : decoded;
    const QString tables = field(QStringLiteral(" zzim_table["), QStringLiteral("]zzim_table"));
    cells[5] = HistoryTableNames(tables);
    cells[13] = tables;
    cells[6] = HistoryPartyText(field(QStringLiteral(" zzim_person["), QStringLiteral("]zzim_person")));
    cells[7] = HistoryChannelWord(field(QStringLiteral(" zzim_APP["), QStringLiteral("]zzim_APP")));
    cells[8] = field(QStringLiteral(" zzim_managername["), QStringLiteral("]zzim_managername"));
    cells[9] = field(QStringLiteral(" zzim_memo["), QStringLiteral("]zzim_memo"));
    const QString menu = field(QStringLiteral(" zzim_menu["), QStringLiteral("]zzim_menu"));
    // A menu holding "<menuliner>" is shown as an empty cell.
    cells[10] = menu.contains(QStringLiteral("<menuliner>")) ? QString() : menu;
    row.state = HistoryStateWord(field(QStringLiteral(" zzim_state["), QStringLiteral("]zzim_state")));
    // The state column shows only the first two characters of the mapped word.
    cells[11] = row.state.left(2);
    // A "취소" row is grey and italic and a "노쇼" row is magenta and italic; any other row is red
    // when it has no table names and black otherwise.
    if (row.state == QStringLiteral("취소")) {
        row.foreColor = OleColor(VbRGB(170, 170, 170));
        row.italic = true;
    } else if (row.state == QStringLiteral("노쇼")) {
        row.foreColor = OleColor(VbRGB(255, 0, 255));
        row.italic = true;
    } else {
        row.foreColor = cells[5].isEmpty() ? OleColor(VbRGB(255, 0, 0)) : OleColor(VbRGB(0, 0, 0));
    }
    return row;
}

} // namespace

// One entry per answer record, in order; these delimiters carry no blanks, unlike the detail's.
QList<MemberListRecord> ReadMemberList(const ReadAnswer& answer)
{
    QList<MemberListRecord> members;
    for (const AnswerRecord& r : answer.records())
        members.append({r.field(QStringLiteral("num["), QStringLiteral("]num")),
                        r.field(QStringLiteral("name["), QStringLiteral("]name")),
                        r.field(QStringLiteral("name2["), QStringLiteral("]name2")),
                        r.field(QStringLiteral("phone["), QStringLiteral("]phone")),
                        r.field(QStringLiteral("birthday["), QStringLiteral("]birthday")),
                        r.field(QStringLiteral("sex["), QStringLiteral("]sex")),
                        r.field(QStringLiteral("memo["), QStringLiteral("]memo"))});
    return members;
}

QString MemberListPhone(const QString& phone)
{
    // Empty input returns empty text without calling the phone formatter.
    return phone.isEmpty() ? QString() : FormatPhoneMasked(phone, false);
}

std::optional<MemberDetail> ReadMemberDetail(const ReadAnswer& answer)
{
    // Only the first record is read; any further records are ignored.
    const QList<AnswerRecord> records = answer.records();
    if (records.isEmpty())
        return std::nullopt;
    const AnswerRecord& detail = records.first();
    MemberDetail member;
    // The blank before "names[" keeps it from matching inside "lastzzimnames["; a missing or blank
    // name ends the read with no value.
    member.name = Trim(detail.field(QStringLiteral(" names["), QStringLiteral("]names ")));
    if (member.name.isEmpty())
        return std::nullopt;
    // The detail's fields in the answer's order, each read into its member.
    static const std::pair<const char*, QString MemberDetail::*> kFields[] = {
        {"name2", &MemberDetail::name2},       {"phone", &MemberDetail::phoneDigits},
        {"memo", &MemberDetail::memo},         {"careful", &MemberDetail::careful},
        {"level", &MemberDetail::level},       {"levelfrozen", &MemberDetail::levelFrozen},
        {"deny", &MemberDetail::deny},         {"pointcheck", &MemberDetail::pointCheck},
        {"snsi", &MemberDetail::snsI},         {"snsf", &MemberDetail::snsF},
        {"snsb", &MemberDetail::snsB},         {"snse", &MemberDetail::snsE},
        {"lastzzimnames", &MemberDetail::lastZzimNames}, {"add_phone1", &MemberDetail::addPhone1},
        {"add_phone2", &MemberDetail::addPhone2}, {"add_phone3", &MemberDetail::addPhone3}};
    QStringList& missing = member.missing;
    // Each entry writes through its member pointer, so a field absent from the answer keeps its
    // default ("N" or empty) and is added to missing.
    for (const auto& [name, target] : kFields)
        readInto(member.*target, detail, QString::fromLatin1(name), missing);
    // This runs after the loop because it needs name2, and it is skipped when name2 was absent so
    // the name is not replaced by empty text.
    if (member.name == QStringLiteral("임시") && !missing.contains(QStringLiteral("name2")))
        member.name = Trim(member.name2);
    // Only hyphens are removed; any other separators stay.
    member.phoneDigits.remove('-');
    member.memo.replace(QStringLiteral("!줄바꿈!"), kCrLf);
    // The level's number is found only in the answer's level list, by the level's name.
    const std::vector<LevelBlock> levels = levelBlocks(*answer.reading);
    member.levelNum = levelNumber(levels, member.level);
    // A level that is present but matches no block leaves levelNum empty without marking
    // "levelnum" missing.
    if (missing.contains(QStringLiteral("level")) || levels.empty())
        missing.append(QStringLiteral("levelnum"));
    return member;
}

QList<MemberCar> ReadMemberCars(const ReadAnswer& answer)
{
    QList<MemberCar> cars;
    for (const AnswerRecord& r : answer.records())
        cars.append({r.field(QStringLiteral("numb["), QStringLiteral("]numb")),
                     r.field(QStringLiteral("carnumber["), QStringLiteral("]carnumber"))});
    return cars;
}

MemberHistory ReadMemberHistory(const ReadAnswer& judged)
{
    // The counters come from the answer's head and the rows from its records.
    const AnswerRecord head = judged.head();
    MemberHistory history;
    history.totalCount = countText(head, QStringLiteral("totalcount"));
    history.totalPersons = countText(head, QStringLiteral("totalpersoncount"));
    const QString recent = shortDate(head.field(QStringLiteral("recentzzim["), QStringLiteral("]recentzzim ")));
    if (!recent.isEmpty())
        history.recent = QStringLiteral("직전예약 - ") + recent;
    history.noShows = countText(head, QStringLiteral("noshowcount"));
    const QList<AnswerRecord> records = judged.records();
    history.rows.reserve(records.size());
    for (const AnswerRecord& record : records) {
        history.rows.append(historyRow(record));
        // Cancellations are counted by the mapped state, so the count follows HistoryStateWord's
        // table.
        if (history.rows.last().state == QStringLiteral("취소"))
            ++history.cancelled;
    }
    return history;
}

QString HistoryStateWord(const QString& backendWord)
{
    static const QHash<QString, QString> words{{QStringLiteral("답변대기"), QStringLiteral("대기")},
                                               {QStringLiteral("접수완료"), QStringLiteral("확정")},
                                               {QStringLiteral("예약거절"), QStringLiteral("거절")},
                                               {QStringLiteral("접수취소"), QStringLiteral("취소")},
                                               {QStringLiteral("NOSHOW"), QStringLiteral("노쇼")},
                                               {QStringLiteral("계산완료"), QStringLiteral("완료")}};
    // A word not in the table is returned unchanged.
    return words.value(backendWord, backendWord);
}

QString HistoryChannelWord(const QString& backendWord)
{
    static const QHash<QString, QString> words{{QStringLiteral("웹주문"), QStringLiteral("웹")},
                                               {QStringLiteral("앱주문"), QStringLiteral("앱")},
                                               {QStringLiteral("수기입력"), QStringLiteral("수기")}};
    // Unknown channel words pass through unchanged, as with the state words.
    return words.value(backendWord, backendWord);
}

QString HistoryTableNames(const QString& tableList)
{
    if (tableList.isEmpty())
        return {};
    // For "A 1;x;B2;y" the names at indexes 0 and 2 give "A1 B2"; a name that is empty after
    // removing blanks is dropped.
    const QStringList items = tableList.split(';');
    QStringList names;
    for (qsizetype i = 0; i < items.size(); i += 2) {
        QString name = items[i];
        name.remove(' ');
        if (!name.isEmpty())
            names.append(name);
    }
    return names.join(' ');
}

QString HistoryPartyText(const QString& block)
{
    // "0" gives a single total, "1" gives the "sexmale" and "sexfemale" lines, "2" gives the "big"
    // and "small" lines; any other value gives empty text.
    const QString scheme = tagValue(block, QStringLiteral("persontype"));
    if (scheme == QStringLiteral("0"))
        return countLine(QString(), tagValue(block, QStringLiteral("totalcount")));
    if (scheme == QStringLiteral("1"))
        return joinLines(countLine(QStringLiteral("남: "), tagValue(block, QStringLiteral("sexmale"))),
                         countLine(QStringLiteral("여: "), tagValue(block, QStringLiteral("sexfemale"))));
    if (scheme == QStringLiteral("2"))
        return joinLines(countLine(QStringLiteral("대인: "), tagValue(block, QStringLiteral("big"))),
                         countLine(QStringLiteral("소인: "), tagValue(block, QStringLiteral("small"))));
    return {};
}
