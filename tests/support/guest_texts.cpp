/*
 * Prints the backend's lists as text, with random guest texts typed into some fields, and checks
 * that a reader still gets every record back. Each ListKind holds a list's fields, markers, head
 * and record values. ValuesOf puts the typed tokens over those values, and RecordOf and AnswerOf
 * print the answer. ExpectTypedListsRead draws TypedLists with drawList from a token pool and
 * gives each printed answer to the caller's fault function. It then shrinks a failing list with
 * smallest before reporting it. Each kind is built once, on first use, by its accessor.
 */
#include "support/guest_texts.h"

#include "core/text_escapes.h"

#include <QElapsedTimer>
#include <QTime>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <numeric>
#include <random>

namespace {

// Wraps the value in an opening and closing tag; tag("big", "2") gives "<big>2</big>".
QString tag(const QString& name, const QString& value)
{
    return "<" + name + ">" + value + "</" + name + ">";
}

QString party(int index)
{
    // Picks one of three party forms by index % 3. Index 4 gives form 1 (men and women counted).
    // Index 0 gives form 0 with totalcount 2 + 0 % 5 = 2, and index 3 gives form 0 with totalcount
    // 5.
    switch (index % 3) {
    case 0:
        return tag("persontype", "0") + tag("totalcount", QString::number(2 + index % 5));
    case 1:
        return tag("persontype", "1") + tag("sexmale", "2") + tag("sexfemale", "1");
    default:
        return tag("persontype", "2") + tag("big", "2") + tag("small", "1");
    }
}

// Record values cycle through these by the record index modulo the list's size, so record 5
// repeats record 0's name.
const QStringList kNames{"김민수", "이영희", "박 지성", "Choi Yuri", "정하늘"};
const QStringList kChannels{"수기입력", "웹주문", "앱주문"};

QString tables(int index)
{
    // Every fifth record from index 2 on gets two tables in one value. The others get one table
    // numbered index % 12 + 1: index 3 gives "A4;4", index 12 gives "A1;2;B2;3".
    return index % 5 == 2 ? QStringLiteral("A1;2;B2;3") : "A" + QString::number(index % 12 + 1) + ";4";
}

QTime startOf(int index)
{
    // Starts at 11:00 and adds half hours, cycling every 20 records: index 3 gives 12:30, index 19
    // gives 20:30, and index 20 returns to 11:00.
    return QTime(11, 0).addSecs(1800 * (index % 20));
}

// The words of a count field of the head, as the stand-in prints them.
QString counts(const QList<std::pair<QString, int>>& fields)
{
    // Starting with a blank and ending each counter with one gives single blanks between counters:
    // {{"a", 1}, {"b", 2}} gives " a[1]a b[2]b ".
    QString text = " ";
    for (const auto& [name, count] : fields)
        text += name + "[" + QString::number(count) + "]" + name + " ";
    return text;
}

// The values the record lambda returns must match fields by position: 17 of each here.
ListKind reservationList()
{
    ListKind kind;
    kind.name = "reservation list";
    kind.fields = {"num", "YN", "regdatess", "regdatess3", "regdates", "regdates1", "regdates3", "finishscheduleTime", "phone",
                   "requestname", "requestoz", "table", "personcount", "memo", "menu", "zzim_APP", "zzim_managername"};
    kind.guestFields = {"requestname", "requestoz", "memo", "menu", "zzim_managername"};
    kind.separator = "<menubrrs>";
    // Every fourth record (index % 4 == 3) prints "finish" instead of "Y", and the head counts it
    // in fcount. The number has three digits, so rightJustified pads the phone's last part to
    // four: index 0 gives "010-1234-0801". The finish time is the start plus two hours.
    kind.record = [](int index) {
        const QString num = QString::number(801 + index);
        const QTime start = startOf(index);
        return QStringList{num,
                           index % 4 == 3 ? "finish" : "Y",
                           "2024-05-03",
                           start.toString("HH:mm"),
                           "2024-04-20",
                           "2024-04-20",
                           "09:15",
                           "2024-05-03 " + start.addSecs(7200).toString("HH:mm"),
                           "010-1234-" + num.rightJustified(4, '0'),
                           kNames[index % kNames.size()],
                           index % 3 == 0 ? QString() : QStringLiteral("회식"),
                           tables(index),
                           party(index),
                           index % 2 ? QStringLiteral("창가 자리") : QString(),
                           index % 3 == 1 ? QStringLiteral("삼겹살 2인") : QString(),
                           kChannels[index % kChannels.size()],
                           index % 2 ? QStringLiteral("홍길동") : QString()};
    };
    // Recounts finished records with the same index % 4 == 3 rule the record lambda uses, so the
    // head agrees with the records: for 5 records only k = 3 finishes, giving ycount 4 and fcount
    // 1.
    kind.head = [](int records) {
        int finished = 0;
        for (int k = 0; k < records; ++k)
            finished += k % 4 == 3 ? 1 : 0;
        return counts({{"allcount", records}, {"scount", 0}, {"ycount", records - finished}, {"ncount", 0},
                       {"editcount", 0}, {"xcount", 0}, {"fcount", finished}});
    };
    return kind;
}

ListKind memberSearch()
{
    ListKind kind;
    kind.name = "member search";
    kind.fields = {"num", "name", "name2", "phone", "birthday", "sex", "memo"};
    kind.guestFields = {"name", "name2", "phone", "memo"};
    kind.separator = "<menubrrs>";
    // Seven values for the seven fields. The phone's last part is the whole number, e.g.
    // "010-2222-3001" for index 0.
    kind.record = [](int index) {
        const QString num = QString::number(3001 + index);
        return QStringList{num,
                           kNames[index % kNames.size()],
                           index % 2 ? QStringLiteral("단골") : QString(),
                           "010-2222-" + num,
                           index % 3 ? QStringLiteral("1985-03-12") : QString(),
                           index % 2 ? "F" : "M",
                           index % 2 ? QStringLiteral("창가 선호") : QString()};
    };
    // The head is one counter, " totalcount[n]totalcount ".
    kind.head = [](int records) { return counts({{"totalcount", records}}); };
    return kind;
}

ListKind tableRequests()
{
    ListKind kind;
    kind.name = "table requests";
    kind.fields = {"memonum", "memoqr", "memotablegroupname", "memotablename", "memoYN", "memophonet", "regdatememo",
                   "memotext", "ordercount"};
    kind.guestFields = {"memotablegroupname", "memotablename", "memophonet", "memotext"};
    kind.separator = "<memochecks>";
    // Fields are printed as tags after "<memochecks>", with no blank after the separator or
    // between fields.
    kind.tags = true;
    // The head is empty, so RecordsFault matches the records it reads to the printed keys in order
    // and skips any extra record a typed text forges.
    kind.counted = false;
    kind.record = [](int index) {
        // Keys count down from 601, so record 1 is 600. The minute part of the time stays two
        // digits, 10 to 59.
        return QStringList{QString::number(601 - index),
                           "Q" + QString::number(7100 + index % 12),
                           index % 2 ? QStringLiteral("1층") : QString(),
                           "A" + QString::number(index % 12 + 1),
                           "N",
                           index % 3 ? "010-3333-" + QString::number(4000 + index) : QString(),
                           "2024-05-03 18:" + QString::number(10 + index % 50) + ":07",
                           index % 2 ? QStringLiteral("물 좀 주세요") : QStringLiteral("앞접시 2개"),
                           QString::number(1 + index % 3)};
    };
    kind.head = [](int) { return QString(); };
    return kind;
}

// The separator is empty, so each record is opened by its key field zzim_num.
ListKind memberHistory()
{
    ListKind kind;
    kind.name = "member history";
    kind.fields = {"zzim_num", "zzim_regdate", "finishscheduleTime", "zzim_request", "zzim_oz", "zzim_table",
                   "zzim_APP", "zzim_managername", "zzim_memo", "zzim_menu", "zzim_state", "zzim_person"};
    kind.guestFields = {"zzim_request", "zzim_managername", "zzim_memo", "zzim_menu"};
    // close("zzim_oz") prints "]requestoz" rather than "]zzim_oz", and marksOf adds "]zzim_oz" as
    // an extra mark.
    kind.closers = {{"zzim_oz", "requestoz"}};
    kind.record = [](int index) {
        const QTime start = startOf(index);
        return QStringList{QString::number(901 + index),
                           "2024-05-03 " + start.toString("HH:mm"),
                           "2024-05-03 " + start.addSecs(7200).toString("HH:mm"),
                           kNames[index % kNames.size()],
                           index % 3 == 0 ? QString() : URLEncode("회식 2차"),
                           tables(index),
                           kChannels[index % kChannels.size()],
                           index % 2 ? QStringLiteral("홍길동") : QString(),
                           index % 2 ? QStringLiteral("창가 자리") : QString(),
                           index % 3 == 1 ? QStringLiteral("삼겹살 2인") : QString(),
                           index % 4 == 3 ? QStringLiteral("계산완료") : QStringLiteral("접수완료"),
                           party(index)};
    };
    // totalpersoncount is three per record, and two fixed counters follow the trailing blank of
    // counts.
    kind.head = [](int records) {
        return counts({{"totalcount", records}, {"totalpersoncount", 3 * records}}) + "recentzzim[2024-05-03]recentzzim "
               + "noshowcount[0]noshowcount ";
    };
    return kind;
}

// A kind of one record, its fields printed " name[value]name " in the order given.
ListKind oneRecord(const QString& name, const QStringList& fields, const QStringList& guestFields, const QStringList& values)
{
    ListKind kind;
    kind.name = name;
    kind.fields = fields;
    kind.guestFields = guestFields;
    // once makes RecordsFault check every field not typed into, even in a typed record. fewest =
    // most = 1 makes drawList always draw one record. The record lambda ignores its index.
    kind.once = true;
    kind.fewest = kind.most = 1;
    kind.record = [values](int) { return values; };
    kind.head = [](int) { return QString(); };
    return kind;
}

ListKind memberDetail()
{
    // Twenty fields and twenty values, paired by position. The empty values are the three further
    // phones.
    ListKind kind = oneRecord("member detail",
                              {"names", "name2", "phone", "memo", "careful", "level", "levelfrozen", "deny", "pointcheck", "snsi",
                               "snsf", "snsb", "snse", "lastzzimnames", "add_phone1", "add_phone2", "add_phone3", "sex",
                               "birthday", "noshowcount"},
                              {"names", "name2", "memo", "lastzzimnames"},
                              {"김민수", "단골", "010-2468-1357", "창가 선호", "N", "VIP", "N", "N", "Y", "N", "N", "N", "N", "김민수",
                               "", "", "", "M", "1985-03-12", "1"});
    // RecordOf prints this level list straight after levelfrozen's closing marker and its blank.
    kind.after = {{"levelfrozen", "<level> levelnum[1]levelnum  levelname[일반]levelname </level>"
                                  "<level> levelnum[2]levelnum  levelname[VIP]levelname </level>"}};
    return kind;
}

ListKind callerLookup()
{
    return oneRecord("caller look-up", {"num", "name", "phone", "level", "memo"}, {"name", "memo"},
                     {"3001", "김민수", "010-2468-1357", "VIP", "창가 선호"});
}

ListKind booking()
{
    // personcount holds party(1), so this value is itself made of tags.
    return oneRecord("booking", {"day", "time", "finishscheduleTime", "requestname", "personcount", "table", "requestoz", "memo",
                                 "zzim_managername"},
                     {"requestname", "requestoz", "memo", "zzim_managername"},
                     {"2024-05-03", "오후 6시 30분", "2024-05-03 20:30:00", "김민수", party(1), "A1;2;B2;3", "회식", "창가 자리",
                      "홍길동"});
}

// The list's own marks: every field's opening and closing marker, the separator alone and before a
// record's key, and the head's counter.
QStringList marksOf(const ListKind& kind)
{
    // Every field gives both markers; a kind printing tags gives "<name>" and "</name>" instead of
    // "name[" and "]name".
    QStringList tokens;
    for (const QString& field : kind.fields)
        tokens << kind.open(field) << kind.close(field);
    // Adds the closing a renamed field would have under its own name, e.g. "]zzim_oz", which the
    // list never prints.
    for (auto odd = kind.closers.cbegin(); odd != kind.closers.cend(); ++odd)
        tokens << "]" + odd.key();
    // A sample key field holding "99", as a record of that number would print it.
    const QString key = kind.fields.first();
    const QString keyField = kind.open(key) + "99" + kind.close(key);
    // Without a separator, the previous record's trailing blank and the record's leading blank
    // give "  key[99]key ".
    if (kind.separator.isEmpty()) {
        tokens << "  " + keyField + " ";
    } else {
        // Lists printing tags put nothing between separator and key ("<memochecks><memonum>"); the
        // others put a blank ("<menubrrs> num[").
        const QString gap = kind.tags ? QString() : QStringLiteral(" ");
        tokens << kind.separator << kind.separator + gap + kind.open(key) << kind.separator + gap + keyField;
    }
    // Takes the head's first counter for a 3-record list, e.g. "allcount[3]allcount", then its
    // name parts "allcount[" and "]allcount". An empty head adds nothing.
    const QString counter = kind.head(3).trimmed().section(' ', 0, 0);
    if (!counter.isEmpty()) {
        const QString name = counter.section('[', 0, 0);
        tokens << counter << name + "[" << "]" + name;
    }
    return tokens;
}

// Pieces of a field's closing, what stands between (nothing, a whole field of the kind empty or
// holding a number, a bracketed word pair) and a field's opening: a text that types whole fields.
QStringList wholeFieldPiecesOf(const ListKind& kind)
{
    // Four fixed middles plus two per field (the field empty, the field holding 1).
    QStringList middles{QString(), " a[1]a ", "a[]a", " x[y z]x "};
    for (const QString& field : kind.fields)
        middles << kind.open(field) + kind.close(field) << " " + kind.open(field) + "1" + kind.close(field) + " ";
    QStringList pieces;
    // Every pair of fields times every middle: 17 fields give 17 × 17 × (4 + 34) = 10982 pieces.
    for (const QString& before : kind.fields) {
        for (const QString& middle : middles) {
            for (const QString& after : kind.fields)
                pieces << kind.close(before) + middle + kind.open(after);
        }
    }
    return pieces;
}

// Every token a guest's text is made of.
QStringList tokensOf(const ListKind& kind)
{
    // Bare brackets, the list's marks, every PHP notice, then words, emoji, line breaks, a date, a
    // time, a table value, party tags and a URL with brackets.
    QStringList tokens{"[", "]", "<", ">", "</"};
    tokens << marksOf(kind) << PhpNotices();
    tokens << "좋아요" << "자리" << "😀🎂" << "\t" << "\n" << "\r\n" << " " << "a]b[c" << "<생일>" << "99" << "Y"
           << "2024-05-03" << "18:30" << "A2;2" << party(0) << "https://x.kr/?q=[1]&r=2";
    return tokens;
}

TypedList drawList(std::mt19937& random, const ListKind& kind, const QStringList& tokens, int least, int most,
                   const ListsDrawn& drawn)
{
    // below(bound) draws uniformly from 0 to bound - 1.
    const auto below = [&](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
    TypedList list;
    // Draws the record count from fewest to most inclusive: 3 + below(3) gives 3, 4 or 5.
    list.records = kind.fewest + below(kind.most - kind.fewest + 1);
    std::vector<int> records(std::size_t(list.records));
    std::iota(records.begin(), records.end(), 0);
    std::shuffle(records.begin(), records.end(), random);
    // Shuffling the indices and keeping a prefix picks distinct records. The prefix never exceeds
    // the record count: with 2 records and 3 drawn, both records get texts.
    records.resize(std::size_t(std::min(list.records, drawn.leastTyped + below(drawn.mostTyped - drawn.leastTyped + 1))));
    for (const int record : records) {
        QStringList fields = kind.guestFields;
        std::shuffle(fields.begin(), fields.end(), random);
        // Keeps 1 to all of the shuffled guest fields, each at most once.
        fields = fields.mid(0, 1 + below(int(fields.size())));
        for (const QString& field : fields) {
            // operator[] creates the entry, so every chosen field ends up with a text.
            QStringList& text = list.typed[{record, field}];
            // Each text has least to most tokens, each drawn from the whole pool with repeats
            // allowed.
            for (int n = least + below(most - least + 1); n > 0; --n)
                text.append(tokens[below(int(tokens.size()))]);
        }
    }
    return list;
}

TypedList withoutRecord(const TypedList& list, int record)
{
    // Texts of later records move down one index, but record(index) then prints them with that
    // lower record's values, so the list shrinks as a whole.
    TypedList smaller{list.records - 1, {}};
    for (auto at = list.typed.cbegin(); at != list.typed.cend(); ++at) {
        const int index = at.key().first;
        if (index != record)
            smaller.typed.insert({index < record ? index : index - 1, at.key().second}, at.value());
    }
    return smaller;
}

// The failing list made as small as it still fails: records, typed fields and tokens left out one at
// a time.
TypedList smallest(TypedList list, const std::function<bool(const TypedList&)>& fails)
{
    // Repeats passes until no candidate fails, so the result is a list that fails but none of
    // whose one-step reductions does.
    for (bool shrunk = true; shrunk;) {
        shrunk = false;
        QList<TypedList> candidates;
        // Dropping a record is tried only while more than one is left.
        for (int record = 0; record < list.records && list.records > 1; ++record)
            candidates.append(withoutRecord(list, record));
        for (auto at = list.typed.cbegin(); at != list.typed.cend(); ++at) {
            TypedList fewer = list;
            fewer.typed.remove(at.key());
            candidates.append(fewer);
            // A text is shortened token by token only while it has more than one; dropping the
            // whole text is its own candidate.
            for (qsizetype k = 0; k < at.value().size() && at.value().size() > 1; ++k) {
                TypedList shorter = list;
                shorter.typed[at.key()].removeAt(k);
                candidates.append(shorter);
            }
        }
        // The first failing candidate in order (records, then each field's removal and
        // shortenings) is kept and a new pass begins.
        for (const TypedList& candidate : candidates) {
            if (fails(candidate)) {
                list = candidate;
                shrunk = true;
                break;
            }
        }
    }
    return list;
}

std::string typedShown(const ListKind& kind, const TypedList& list)
{
    std::string shown;
    // One line per typed field: record index, its printed key, the field, and the typed text as a
    // literal.
    for (auto at = list.typed.cbegin(); at != list.typed.cend(); ++at)
        shown += "\n  record " + std::to_string(at.key().first) + " (" + ValuesOf(kind, list, at.key().first).first().toStdString()
                 + ") " + at.key().second.toStdString() + ": " + Literal(at.value().join(QString()));
    return shown;
}

int environmentNumber(const char* name, int fallback)
{
    bool ok = false;
    // ok is false when the variable is unset or not an integer, and then the fallback is used; a
    // set 0 is kept.
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace

ListKind InAnotherOrder(const ListKind& kind)
{
    ListKind other = kind;
    other.name = kind.name + " in another order";
    // Starting the reversal one past the first element keeps the key first; the values are
    // reversed the same way, so they still match the fields.
    std::reverse(other.fields.begin() + 1, other.fields.end());
    // Captures the kind by value, so the new record function does not rely on the argument
    // outliving it.
    other.record = [kind](int index) {
        QStringList values = kind.record(index);
        std::reverse(values.begin() + 1, values.end());
        return values;
    };
    return other;
}

QString ListKind::open(const QString& field) const
{
    // Tags give "<field>", the others "field[".
    return tags ? "<" + field + ">" : field + "[";
}

QString ListKind::close(const QString& field) const
{
    // Tags give "</field>". The others give "]" and the closer's name from closers, defaulting to
    // the field itself.
    return tags ? "</" + field + ">" : "]" + closers.value(field, field);
}

const ListKind& ReservationListKind()
{
    // Built once on first call; the function-local static makes that initialisation thread-safe
    // and keeps the returned reference valid.
    static const ListKind kind = reservationList();
    return kind;
}

const ListKind& MemberSearchKind()
{
    static const ListKind kind = memberSearch();
    return kind;
}

const ListKind& TableRequestsKind()
{
    static const ListKind kind = tableRequests();
    return kind;
}

const ListKind& MemberHistoryKind()
{
    static const ListKind kind = memberHistory();
    return kind;
}

const ListKind& MemberDetailKind()
{
    static const ListKind kind = memberDetail();
    return kind;
}

const ListKind& CallerLookupKind()
{
    static const ListKind kind = callerLookup();
    return kind;
}

const ListKind& BookingKind()
{
    static const ListKind kind = booking();
    return kind;
}

bool TypedList::isTyped(int record) const
{
    // Scans every typed key; the map is ordered by record then field.
    for (auto at = typed.cbegin(); at != typed.cend(); ++at)
        if (at.key().first == record)
            return true;
    return false;
}

QStringList ValuesOf(const ListKind& kind, const TypedList& list, int record)
{
    // Starts from the kind's own values and replaces each typed field with its tokens joined with
    // nothing between. Typed keys naming no field are ignored.
    QStringList values = kind.record(record);
    for (qsizetype f = 0; f < kind.fields.size(); ++f) {
        const auto typed = list.typed.constFind({record, kind.fields[f]});
        if (typed != list.typed.cend())
            values[f] = typed->join(QString());
    }
    return values;
}

QString RecordOf(const ListKind& kind, const QStringList& values)
{
    // The separator, a blank unless tags, then per field its opening, value, closing, a blank
    // unless tags, and any after-text: "<menubrrs> num[3001]num name[…]name ".
    QString text = kind.separator;
    if (!kind.tags)
        text += " ";
    for (qsizetype f = 0; f < kind.fields.size(); ++f)
        text += kind.open(kind.fields[f]) + values[f] + kind.close(kind.fields[f]) + (kind.tags ? "" : " ")
              + kind.after.value(kind.fields[f]);
    return text;
}

QString AnswerOf(const ListKind& kind, const TypedList& list)
{
    // The head for the record count, then records 0 to records - 1 in order.
    QString answer = kind.head(list.records);
    for (int record = 0; record < list.records; ++record)
        answer += RecordOf(kind, ValuesOf(kind, list, record));
    return answer;
}

const QStringList& PhpNotices()
{
    // Built once; tokensOf adds every notice to the token pool.
    static const QStringList notices{
        "<br />\n<b>Warning</b>:  Undefined array key \"memo\" in <b>/var/www/vbPHP/zzimorderload.php</b> on line <b>57</b><br />\n",
        "<br />\n<b>Warning</b>:  file_get_contents(http://api.kr/a): Failed to open stream: HTTP request failed! HTTP/1.1 404 Not "
        "Found\r\n in <b>/var/www/vbPHP/zzimorderload.php</b> on line <b>57</b><br />\n",
        "<br />\n<b>Deprecated</b>:  Function utf8_encode() is deprecated<br />\n",
        "<br />\n<b>Notice</b>:  Undefined index: ]memo menu[ in <b>/var/www/vbPHP/zzimorderload.php</b> on line <b>9</b><br />\n",
        "<br />\n<b>Warning</b>:  error_log(): \"Fatal error: mysqli gone\" not written in <b>/var/www/vbPHP/lib.php</b> on line "
        "<b>31</b><br />\n",
        "<br />\n<font size='1'><table class='xdebug-error xe-warning' dir='ltr' border='1' cellspacing='0' cellpadding='1'>\n"
        "<tr><th align='left' bgcolor='#f57900' colspan=\"5\"><span style='background-color: #cc0000; color: #fce94f; font-size: "
        "x-large;'>( ! )</span> Warning: Undefined variable $shop in /var/www/vbPHP/zzimorderload.php on line <i>57</i></th></tr>\n"
        "<tr><th align='left' bgcolor='#e9b96e' colspan='5'>Call Stack</th></tr>\n"
        "<tr><th align='center' bgcolor='#eeeeec'>#</th><th align='left' bgcolor='#eeeeec'>Time</th><th align='left' "
        "bgcolor='#eeeeec'>Memory</th><th align='left' bgcolor='#eeeeec'>Function</th><th align='left' "
        "bgcolor='#eeeeec'>Location</th></tr>\n"
        "<tr><td bgcolor='#eeeeec' align='center'>1</td><td bgcolor='#eeeeec' align='center'>0.0002</td><td bgcolor='#eeeeec' "
        "align='right'>395816</td><td bgcolor='#eeeeec'>{main}(  )</td><td title='/var/www/vbPHP/zzimorderload.php' "
        "bgcolor='#eeeeec'>.../zzimorderload.php<b>:</b>0</td></tr>\n</table></font>\n",
        "PHP Warning:  Undefined variable $shop in /var/www/vbPHP/zzimorderload.php on line 57\n",
        "\nWarning: Undefined array key \"memo\" in /var/www/vbPHP/zzimorderload.php on line 57\n",
        "\nDeprecated: Function utf8_encode() is deprecated in /var/www/vbPHP/zzimorderload.php on line 40\n",
        "\nPHP Notice:  Undefined index: table\n",
    };
    return notices;
}

QList<AnswerRecord> RecordList(const AnswerRecords& records)
{
    QList<AnswerRecord> list;
    // Copies the records in the container's iteration order.
    for (const AnswerRecord& record : records)
        list.append(record);
    return list;
}

QString RecordsFault(const ListKind& kind, const TypedList& list, const QList<AnswerRecord>& read)
{
    QList<AnswerRecord> records = read;
    // The key checked is the first field's value as read, between its own markers.
    if (!kind.counted) {
        // The printed records among those read, in order.
        records.clear();
        const QString key = kind.fields.first();
        for (const AnswerRecord& record : read) {
            // A read record is kept only when its key matches the next expected record's key, up
            // to the printed count; non-matching ones in between are skipped.
            if (records.size() < list.records
                && record.field(kind.open(key), kind.close(key)) == ValuesOf(kind, list, int(records.size())).first())
                records.append(record);
        }
    }
    // Reports a count mismatch before comparing any fields, e.g. "4 records read of 5".
    if (records.size() != list.records)
        return QStringLiteral("%1 records read of %2").arg(records.size()).arg(list.records);
    for (int record = 0; record < list.records; ++record) {
        const QStringList values = ValuesOf(kind, list, record);
        const bool typed = list.isTyped(record);
        // A typed record of a multi-record kind has only its key checked; an untyped record has
        // every field checked. A one-record kind checks every field but skips the typed ones.
        for (qsizetype f = 0; f < (typed && !kind.once ? 1 : kind.fields.size()); ++f) {
            if (kind.once && list.typed.contains({record, kind.fields[f]}))
                continue;
            const QString read = records[record].field(kind.open(kind.fields[f]), kind.close(kind.fields[f]));
            // E.g. record 2 (803) typed into: num read "…", printed "803", naming record, key,
            // field and both values.
            if (read != values[f])
                return QStringLiteral("record %1 (%2)%3: %4 read \"%5\", printed \"%6\"")
                    .arg(record)
                    .arg(values.first(), typed ? QStringLiteral(" typed into") : QString(), kind.fields[f], read, values[f]);
        }
    }
    return QString();
}

void ExpectTypedListsRead(const ListKind& kind, int lists,
                          const std::function<QString(const QString& answer, const TypedList& list)>& fault,
                          const ListsDrawn& drawn)
{
    // An unset or non-integer variable leaves the caller's count per band.
    const int perBand = environmentNumber("VMR_GUEST_TEXT_LISTS", lists);
    const auto seed = std::uint32_t(environmentNumber("VMR_GUEST_TEXT_SEED", 20240503));
    // The marks alone, and the blank the backend writes between them.
    const QStringList tokens = drawn.marksOnly     ? marksOf(kind) << QStringLiteral(" ")
                               : drawn.wholeFields ? wholeFieldPiecesOf(kind)
                                                   : tokensOf(kind);
    // A list fails when the caller's fault text for its printed answer is non-empty.
    const auto fails = [&](const TypedList& list) { return !fault(AnswerOf(kind, list), list).isEmpty(); };
    // Four bands of text length: 1–2, 3–4, 5–6 and 7–8 tokens.
    for (const int least : {1, 3, 5, 7}) {
        const int most = least + 1;
        // Each band gets its own generator seeded by seed + least, so a band repeats the same
        // lists for the same seed.
        std::mt19937 random(seed + std::uint32_t(least));
        QElapsedTimer timer;
        timer.start();
        int misread = 0;
        for (int n = 0; n < perBand; ++n) {
            const TypedList list = drawList(random, kind, tokens, least, most, drawn);
            if (!fails(list))
                continue;
            // Only the first three misread lists are shrunk and reported in detail; later ones are
            // only counted, since shrinking reruns fault many times.
            if (++misread > 3)
                continue;
            const TypedList small = smallest(list, fails);
            const QString answer = AnswerOf(kind, small);
            ADD_FAILURE() << kind.name.toStdString() << ", " << least << "-" << most << " tokens, list " << n << ": "
                          << fault(answer, small).toStdString() << typedShown(kind, small) << "\n  answer: " << Literal(answer);
        }
        const qint64 took = timer.elapsed();
        std::cout << "[ texts    ] " << kind.name.toStdString() << ", " << least << "-" << most << " tokens: " << perBand
                  << " lists, " << misread << " misread, " << took << " ms" << std::endl;
        // The summary names the seed, so setting the seed variable to it repeats the run.
        if (misread > 0)
            ADD_FAILURE() << kind.name.toStdString() << ", " << least << "-" << most << " tokens: " << misread << " of "
                          << perBand << " lists misread (seed " << seed << ")";
    }
}

std::string Literal(const QString& text)
{
    std::string literal = "\"";
    // Escapes the UTF-8 bytes; bytes of multibyte characters pass through unchanged.
    for (const char c : text.toStdString()) {
        switch (c) {
        case '\n': literal += "\\n"; break;
        case '\r': literal += "\\r"; break;
        case '\t': literal += "\\t"; break;
        case '"': literal += "\\\""; break;
        case '\\': literal += "\\\\"; break;
        default: literal += c;
        }
    }
    return literal + "\"";
}
