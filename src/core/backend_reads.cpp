#include "core/backend_reads.h"

#include "core/backend_return.h"

#include <QSet>

namespace {

// The paths reads are declared for.
QSet<QString>& declaredPaths()
{
    static QSet<QString> paths;
    return paths;
}

ListShape separated(const QString& separator, const QString& key)
{
    ListShape list;
    list.separator = separator;
    list.key = key;
    list.wholeKey = false;
    return list;
}

// A list whose records are left out, alone, without the named fields.
AnswerShape keyed(AnswerShape shape, const QStringList& keys)
{
    shape.keys = keys;
    return shape;
}

ListShape closedBy(ListShape list, const QString& closer)
{
    list.closer = closer;
    return list;
}

// A field the backend writes itself, in its form; `filled`: it always prints a value.
WrittenField written(const char16_t* name, FieldForm form, bool filled = false)
{
    return WrittenField{QString::fromUtf16(name), form, filled};
}

// A list with the fields the backend writes itself.
ListShape writing(ListShape list, const QList<WrittenField>& fields)
{
    list.written = fields;
    return list;
}

// A record answer with the fields the backend writes itself.
AnswerShape writing(AnswerShape shape, const QList<WrittenField>& fields)
{
    shape.written = fields;
    return shape;
}

// A record's fields as the backend prints them, in order, and those it prints once in each block.
AnswerShape printing(AnswerShape shape, const QStringList& order, const QStringList& repeated = {})
{
    shape.order = order;
    shape.repeated = repeated;
    return shape;
}

// A member's flags (caution, level frozen, deny, point check, the four consents) are always Y or N.
QList<WrittenField> memberDetailWritten()
{
    QList<WrittenField> fields{written(u"level", FieldForm::Word), written(u"noshowcount", FieldForm::Number),
                               written(u"sex", FieldForm::Word), written(u"birthday", FieldForm::DateTime)};
    for (const char16_t* flag : {u"careful", u"levelfrozen", u"deny", u"pointcheck", u"snsi", u"snsf", u"snsb", u"snse"})
        fields.append(written(flag, FieldForm::Flag, true));
    return fields;
}

// A member's detail as the backend prints it: its level list between the level and the deny flag.
QStringList memberDetailPrinted()
{
    QStringList fields;
    for (const char* name : {"names", "name2", "phone", "memo", "careful", "level", "levelfrozen", "levelnum", "levelname", "deny",
                             "pointcheck", "snsi", "snsf", "snsb", "snse", "lastzzimnames", "add_phone1", "add_phone2",
                             "add_phone3", "sex", "birthday", "noshowcount"})
        fields.append(QString::fromLatin1(name));
    return fields;
}

// The settings the backend stores as numbers, and its switches ("Y", "N"; an empty one or a lower-case
// letter read as staff left it); the times and words staff type are typed.
QList<WrittenField> settingsWritten()
{
    QList<WrittenField> fields;
    for (const char16_t* number : {u"persontype", u"ZZimRequireTimeA", u"ZZimRequireTimeB", u"ZZimScheduleScaleA1",
                                   u"ZZimScheduleScaleB1", u"ZZimDID_ShowName", u"ZZimDID_ShowOZ", u"zzimnoshow"})
        fields.append(written(number, FieldForm::Number));
    for (const char16_t* flag : {u"ZZimAlramPickTimeYN", u"ZZimAlramBeforeTimeYN"})
        fields.append(written(flag, FieldForm::Word));
    return fields;
}

BackendRead declared(const QString& path, const AnswerShape& shape, const QString& failure = QString())
{
    declaredPaths().insert(path);
    return BackendRead{path, shape, failure};
}

} // namespace

bool IsDeclaredRead(const QString& path)
{
    return declaredPaths().contains(path);
}

ReadAnswer BackendRead::judge(const QString& answer, HttpOutcome outcome, int status) const
{
    ReadAnswer judged = JudgeAnswer(answer, outcome, status, shape);
    if (outcome == HttpOutcome::Complete && status == 200)
        NoteJudgedAnswer(path, judged.fault == AnswerFault::ErrorPage);
    return judged;
}

namespace reads {

const BackendRead& ShopList()
{
    static const BackendRead read = [] {
        // Each shop's ID first, as the backend prints it.
        ListShape shops = separated(QStringLiteral("<brr>"), QStringLiteral("ID"));
        shops.fields = {QStringLiteral("ID"), QStringLiteral("num"), QStringLiteral("storename"), QStringLiteral("tel")};
        shops.written = {written(u"num", FieldForm::Number)};
        return declared(QStringLiteral("/bestAdmin/memberloading.php"), keyed(ListAnswer(shops), {QStringLiteral("ID")}));
    }();
    return read;
}

const BackendRead& ShopSwitches()
{
    // A whole state carries the shop's name and every switch.
    static const BackendRead read = [] {
        const QStringList fields{QStringLiteral("storename"), QStringLiteral("QRCheckYN1"), QStringLiteral("okposcheck"),
                                 QStringLiteral("ezposcheck"), QStringLiteral("golfcheck"), QStringLiteral("robotUSE")};
        QList<WrittenField> switches;
        for (const QString& field : fields.sliced(1))
            switches.append(WrittenField{field, FieldForm::Flag});
        return declared(QStringLiteral("/bestAdmin/memberstate.php"), writing(RecordAnswer(fields, fields), switches));
    }();
    return read;
}

const BackendRead& Coupons()
{
    // A shop without coupons is answered with their count alone.
    static const BackendRead read = [] {
        ListShape coupons = closedBy(separated(QStringLiteral("<menubrrs>"), QStringLiteral("num")), QStringLiteral("</menubrrs>"));
        coupons.counter = QStringLiteral("totalcount");
        coupons.counterOptional = true;
        coupons.fields = {QStringLiteral("num"),     QStringLiteral("couponname"), QStringLiteral("couponname2"),
                          QStringLiteral("USE"),     QStringLiteral("discountYN"), QStringLiteral("discount"),
                          QStringLiteral("savingYN"), QStringLiteral("saving"),    QStringLiteral("giftYN"),
                          QStringLiteral("giftText"), QStringLiteral("timeText"),  QStringLiteral("time1"),
                          QStringLiteral("time2")};
        coupons.written = {written(u"num", FieldForm::Number, true), written(u"USE", FieldForm::Flag),
                           written(u"discountYN", FieldForm::Flag),  written(u"discount", FieldForm::Word),
                           written(u"savingYN", FieldForm::Flag),    written(u"saving", FieldForm::Word),
                           written(u"giftYN", FieldForm::Flag),      written(u"timeText", FieldForm::Word),
                           written(u"time1", FieldForm::DateTime),   written(u"time2", FieldForm::DateTime)};
        return declared(QStringLiteral("/vbPHP/couponload.php"), keyed(ListAnswer(coupons), {QStringLiteral("num")}));
    }();
    return read;
}

const BackendRead& Settings()
{
    static const BackendRead read = declared(
        QStringLiteral("/program/zzimloading.php"),
        writing(RecordAnswer({QStringLiteral("persontype"), QStringLiteral("ZZimRequireTimeA"), QStringLiteral("ZZimRequireTimeB"),
                          QStringLiteral("ZZimScheduleScaleA1"), QStringLiteral("ZZimScheduleScaleB1"),
                          QStringLiteral("ZZimAlramPickTimeYN"), QStringLiteral("ZZimAlramPickTimeA"),
                          QStringLiteral("ZZimAlramPickTimeB"), QStringLiteral("ZZimAlramPickTimeC"),
                          QStringLiteral("ZZimAlramBeforeTimeYN"), QStringLiteral("ZZimAlramBeforeTimeA"),
                          QStringLiteral("ZZimAlramBeforeTimeB"), QStringLiteral("ZZimDID_ShowTimeA"),
                          QStringLiteral("ZZimDID_ShowTimeB"), QStringLiteral("ZZimDID_ShowName"),
                          QStringLiteral("ZZimDID_ShowOZ"), QStringLiteral("zzimnoshow")},
                     // A whole answer carries the hours and the stay length.
                     {QStringLiteral("ZZimRequireTimeA"), QStringLiteral("ZZimRequireTimeB"),
                      QStringLiteral("ZZimScheduleScaleA1"), QStringLiteral("ZZimScheduleScaleB1")}),
                settingsWritten()),
        QStringLiteral("예약설정을 불러오지 못했습니다!"));
    return read;
}

const BackendRead& Notices()
{
    // Used only when it says "성공", which may stand anywhere.
    static const BackendRead read = [] {
        const QStringList fields{QStringLiteral("smskakaoSetting"), QStringLiteral("smskakaoSettingText")};
        return declared(QStringLiteral("/program/checkkakaosms.php"), RecordAnswer(fields, fields),
                        QStringLiteral("예약설정을 불러오지 못했습니다!"));
    }();
    return read;
}

const BackendRead& Staff()
{
    // The names are paired with the numbers by occurrence; an answer without "num[" has no staff.
    static const BackendRead read = declared(QStringLiteral("/program/shopmanagerloading.php"),
                                             keyed(ListAnswer(writing(ParallelList(QStringLiteral("num")), {written(u"num", FieldForm::Number)})),
                                                   {QStringLiteral("managername")}));
    return read;
}

const BackendRead& Tables()
{
    // A table without its switch is left out of records(); the loader reads it as the one before.
    static const BackendRead read = [] {
        ListShape tables = KeyOpenedList(QStringLiteral("nums"));
        tables.fields = {QStringLiteral("nums"),     QStringLiteral("tableqr"),      QStringLiteral("tableqroup"),
                         QStringLiteral("tablenum"), QStringLiteral("tableinfo"),    QStringLiteral("tableregdate"),
                         QStringLiteral("tableYN")};
        tables.written = {written(u"nums", FieldForm::Number, true), written(u"tableregdate", FieldForm::DateTime),
                          written(u"tableYN", FieldForm::Flag)};
        return declared(QStringLiteral("/program/qrtableloading.php"),
                        keyed(ListAnswer(tables), {QStringLiteral("nums"), QStringLiteral("tableYN")}),
                        QStringLiteral("좌석 목록을 불러오지 못했습니다!"));
    }();
    return read;
}

const BackendRead& Credit()
{
    static const BackendRead read =
        declared(QStringLiteral("/program/alramsavingLoading.php"), writing(RecordAnswer({QStringLiteral("smsPoint")}, {QStringLiteral("smsPoint")}),
                                         {written(u"smsPoint", FieldForm::Word)}));
    return read;
}

const BackendRead& Reservations()
{
    // Every reservation carries its tables, party and start time, which the board and the overlap
    // check cannot do without; the cache is kept by its whole number. One without its visit day is
    // left out by its reader; one without its end takes the end its readers work out.
    static const BackendRead read = [] {
        ListShape list{QStringLiteral("<menubrrs>"), QStringLiteral("allcount"), QStringLiteral("num")};
        list.demanded = {QStringLiteral("table"), QStringLiteral("personcount"), QStringLiteral("regdatess3")};
        list.fields = {QStringLiteral("num"),          QStringLiteral("YN"),
                       QStringLiteral("regdatess"),    QStringLiteral("regdatess3"),
                       QStringLiteral("regdates"),     QStringLiteral("regdates1"),
                       QStringLiteral("regdates3"),    QStringLiteral("finishscheduleTime"),
                       QStringLiteral("phone"),        QStringLiteral("requestname"),
                       QStringLiteral("requestoz"),    QStringLiteral("table"),
                       QStringLiteral("personcount"),  QStringLiteral("memo"),
                       QStringLiteral("menu"),         QStringLiteral("zzim_APP"),
                       QStringLiteral("zzim_managername")};
        list.written = {written(u"num", FieldForm::Number, true), written(u"YN", FieldForm::Word, true),
                        written(u"regdatess", FieldForm::DateTime), written(u"regdatess3", FieldForm::DateTime),
                        written(u"regdates", FieldForm::DateTime), written(u"regdates1", FieldForm::DateTime),
                        written(u"regdates3", FieldForm::DateTime), written(u"finishscheduleTime", FieldForm::DateTime),
                        written(u"table", FieldForm::Tables), written(u"personcount", FieldForm::Party),
                        written(u"zzim_APP", FieldForm::Word)};
        return declared(QStringLiteral("/vbPHP/zzimorderload.php"), ListAnswer(list));
    }();
    return read;
}

const BackendRead& MemberSearch()
{
    // The head's count is the members found; an answer without a separator lists nobody.
    static const BackendRead read = [] {
        ListShape members = separated(QStringLiteral("<menubrrs>"), QStringLiteral("num"));
        members.counter = QStringLiteral("totalcount");
        members.counterOptional = true;
        members.fields = {QStringLiteral("num"),      QStringLiteral("name"), QStringLiteral("name2"), QStringLiteral("phone"),
                          QStringLiteral("birthday"), QStringLiteral("sex"),  QStringLiteral("memo")};
        members.written = {written(u"num", FieldForm::Number, true), written(u"birthday", FieldForm::DateTime),
                           written(u"sex", FieldForm::Word)};
        return declared(QStringLiteral("/program/SearchMember1.php"), keyed(ListAnswer(members), {QStringLiteral("num")}),
                        QStringLiteral("회원을 검색하지 못했습니다!\r\n\r\n잠시 후 다시 검색해주세요."));
    }();
    return read;
}

const BackendRead& MemberByPhone()
{
    static const BackendRead read = [] {
        const QStringList fields{QStringLiteral("num"), QStringLiteral("name"), QStringLiteral("phone"), QStringLiteral("level"),
                                 QStringLiteral("memo")};
        return declared(QStringLiteral("/program/SearchMember1DetailPhone.php"),
                        printing(writing(RecordAnswer(fields), {written(u"num", FieldForm::Number), written(u"level", FieldForm::Word)}),
                                 fields),
                        QStringLiteral("회원 여부를 확인하지 못했습니다!\r\n\r\n잠시 후 다시 등록해주세요."));
    }();
    return read;
}

const BackendRead& MemberDetail()
{
    static const BackendRead read = declared(
        // A detail with an empty name (" names[]names ") is nobody: a member who withdrew. One without
        // the name's field says nothing of the member.
        QStringLiteral("/program/SearchMember1Detail2.php"),
        printing(writing(RecordAnswer({QStringLiteral("names"), QStringLiteral("name2"), QStringLiteral("phone"), QStringLiteral("memo"),
                          QStringLiteral("careful"), QStringLiteral("level"), QStringLiteral("levelfrozen"),
                          QStringLiteral("deny"), QStringLiteral("pointcheck"), QStringLiteral("snsi"),
                          QStringLiteral("snsf"), QStringLiteral("snsb"), QStringLiteral("snse"),
                          QStringLiteral("lastzzimnames"), QStringLiteral("add_phone1"), QStringLiteral("add_phone2"),
                          QStringLiteral("add_phone3"), QStringLiteral("noshowcount")},
                     {QStringLiteral("names")}),
                memberDetailWritten()),
                 memberDetailPrinted(), {QStringLiteral("levelnum"), QStringLiteral("levelname")}),
        QStringLiteral("회원정보를 불러오지 못했습니다!\r\n\r\n잠시 후 다시 시도해주세요."));
    return read;
}

const BackendRead& MemberCars()
{
    // The list counts only with its completion word, before or after the cars; the record numbers
    // and car numbers are paired by occurrence.
    static const BackendRead read = [] {
        ListShape cars = ParallelList(QStringLiteral("numb"));
        cars.head = QStringLiteral("완료");
        cars.written = {written(u"numb", FieldForm::Number)};
        return declared(QStringLiteral("/vbPHP/MemberCarLoad.php"),
                        keyed(ListAnswer(cars), {QStringLiteral("numb"), QStringLiteral("carnumber")}));
    }();
    return read;
}

const BackendRead& MemberHistory()
{
    static const BackendRead read = [] {
        // The member's counts stand before the first reservation; a member without any has none.
        ListShape reservations = KeyOpenedList(QStringLiteral("zzim_num"));
        reservations.counter = QStringLiteral("totalcount");
        reservations.counterOptional = true;
        reservations.oddClosers = {{QStringLiteral("zzim_oz"), QStringLiteral("requestoz")}};
        reservations.fields = {QStringLiteral("zzim_num"),     QStringLiteral("zzim_regdate"),
                               QStringLiteral("finishscheduleTime"), QStringLiteral("zzim_request"),
                               QStringLiteral("zzim_oz"),      QStringLiteral("zzim_table"),
                               QStringLiteral("zzim_APP"),     QStringLiteral("zzim_managername"),
                               QStringLiteral("zzim_memo"),    QStringLiteral("zzim_menu"),
                               QStringLiteral("zzim_state"),   QStringLiteral("zzim_person")};
        reservations.written = {written(u"zzim_num", FieldForm::Number, true), written(u"zzim_regdate", FieldForm::DateTime),
                                written(u"finishscheduleTime", FieldForm::DateTime), written(u"zzim_table", FieldForm::Tables),
                                written(u"zzim_APP", FieldForm::Word), written(u"zzim_state", FieldForm::Word),
                                written(u"zzim_person", FieldForm::Party)};
        AnswerShape history = keyed(ListAnswer(reservations), {QStringLiteral("zzim_num")});
        return declared(QStringLiteral("/program/SearchZZimLoading.php"), history,
                        QStringLiteral("예약이력 불러오기 실패"));
    }();
    return read;
}

const BackendRead& Booking()
{
    // The entry window cannot show or save a reservation without its day, start, tables and party,
    // and every edit of it sends the staff name it carries. Its other fields are sent only when
    // staff change them.
    static const BackendRead read = declared(
        QStringLiteral("/Admin/zzimstateload.php"),
        printing(writing(RecordAnswer({}, {QStringLiteral("day"), QStringLiteral("time"), QStringLiteral("table"), QStringLiteral("personcount"),
                                           QStringLiteral("zzim_managername")}),
                         {written(u"day", FieldForm::DateTime), written(u"time", FieldForm::DateTime),
                          written(u"finishscheduleTime", FieldForm::DateTime), written(u"personcount", FieldForm::Party),
                          written(u"table", FieldForm::Tables)}),
                 {QStringLiteral("day"), QStringLiteral("time"), QStringLiteral("finishscheduleTime"), QStringLiteral("requestname"),
                  QStringLiteral("personcount"), QStringLiteral("table"), QStringLiteral("requestoz"), QStringLiteral("memo"),
                  QStringLiteral("zzim_managername")}),
        QStringLiteral("예약정보를 불러오지 못했습니다!\r\n\r\n예약을 다시 열어주세요."));
    return read;
}

const BackendRead& MemberWithdrawal()
{
    // The plain withdrawal's answer: "성공", or "대기있음" and the member's pending orders counted, each
    // count where the backend has one; either word may stand anywhere beside the fields.
    static const BackendRead read = declared(
        QStringLiteral("/program/memberoutShop.php"),
        writing(RecordAnswer({QStringLiteral("checkcount"), QStringLiteral("tolistcount"), QStringLiteral("zzimlistcount"),
                              QStringLiteral("waitlistcount"), QStringLiteral("deliverylistcount")}),
                {written(u"checkcount", FieldForm::Number), written(u"tolistcount", FieldForm::Number),
                 written(u"zzimlistcount", FieldForm::Number), written(u"waitlistcount", FieldForm::Number),
                 written(u"deliverylistcount", FieldForm::Number)}));
    return read;
}

const BackendRead& MemberWithdrawalDespiteOrders()
{
    // "성공" anywhere beside the fields, or not.
    static const BackendRead read = declared(QStringLiteral("/program/memberoutShopAdmin.php"), RecordAnswer());
    return read;
}

const BackendRead& CannedPhrases()
{
    // "<text>" phrase "</text>", one after another.
    static const BackendRead read = [] {
        ListShape phrases;
        phrases.separator = QStringLiteral("<text>");
        phrases.closer = QStringLiteral("</text>");
        phrases.tagged = {QStringLiteral("text")};
        return declared(QStringLiteral("/program/commentloading.php"), ListAnswer(phrases),
                        QStringLiteral("상용구를 불러오지 못했습니다! 변경해도 저장되지 않습니다."));
    }();
    return read;
}

const BackendRead& MessageHistory()
{
    static const BackendRead read = [] {
        // "<totalrow>" total "</totalrow>", then the page's records, each "<menubrrs>" … "</menubrrs>".
        ListShape history = separated(QStringLiteral("<menubrrs>"), QStringLiteral("num"));
        history.head = QStringLiteral("</totalrow>");
        history.closer = QStringLiteral("</menubrrs>");
        history.fields = {QStringLiteral("num"), QStringLiteral("Phone"), QStringLiteral("regdate"), QStringLiteral("MSG")};
        history.written = {written(u"num", FieldForm::Number, true), written(u"regdate", FieldForm::DateTime)};
        return declared(QStringLiteral("/vbPHP/smsload.php"), keyed(ListAnswer(history), {QStringLiteral("num")}),
                        QStringLiteral("문자 내역을 불러오지 못했습니다!"));
    }();
    return read;
}

const BackendRead& KakaoTemplate()
{
    // A whole template carries both texts; a kind without a stored one is answered without them.
    static const BackendRead read = [] {
        const QStringList texts{QStringLiteral("toptext"), QStringLiteral("bottomtext")};
        return declared(QStringLiteral("/program/shopkakaotemplateLoad.php"), RecordAnswer(texts, texts));
    }();
    return read;
}

const BackendRead& OrderAddress()
{
    // The shop login's answer: the shop number and name, and the order path; "성공" may stand anywhere.
    static const BackendRead read = declared(
        QStringLiteral("/program/logins.php"),
        writing(RecordAnswer({QStringLiteral("번호"), QStringLiteral("storename"), QStringLiteral("QRC")}, {QStringLiteral("QRC")}),
                {written(u"번호", FieldForm::Number), written(u"QRC", FieldForm::Word)}));
    return read;
}

const BackendRead& RequestSwitch()
{
    static const BackendRead read =
        declared(QStringLiteral("/program/tableqrsettingloading.php"),
                 writing(RecordAnswer({QStringLiteral("qrmemoYN")}, {QStringLiteral("qrmemoYN")}), {written(u"qrmemoYN", FieldForm::Flag)}));
    return read;
}

const BackendRead& TableRequests()
{
    // An answer without "<memochecks>" has no request pending; a request without its number is
    // left out.
    static const BackendRead read = [] {
        ListShape requests = separated(QStringLiteral("<memochecks>"), QStringLiteral("memonum"));
        requests.tags = true;
        requests.tagged = {QStringLiteral("memonum"),       QStringLiteral("memoqr"),      QStringLiteral("memotablegroupname"),
                           QStringLiteral("memotablename"), QStringLiteral("memoYN"),      QStringLiteral("memophonet"),
                           QStringLiteral("regdatememo"),   QStringLiteral("memotext"),    QStringLiteral("ordercount")};
        requests.fields = requests.tagged;
        requests.written = {written(u"memonum", FieldForm::Number, true), written(u"memoqr", FieldForm::Word),
                            written(u"memoYN", FieldForm::Word), written(u"regdatememo", FieldForm::DateTime),
                            written(u"ordercount", FieldForm::Number)};
        return declared(QStringLiteral("/program/qrtablememolistloading.php"),
                        keyed(ListAnswer(requests), {QStringLiteral("memonum")}),
                        QStringLiteral("고객 요청 목록을 불러오지 못했습니다. 잠시 후 다시 불러옵니다."));
    }();
    return read;
}

} // namespace reads
