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
        return declared(QStringLiteral("/bestAdmin/memberstate.php"), RecordAnswer(fields, fields));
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
        return declared(QStringLiteral("/vbPHP/couponload.php"), keyed(ListAnswer(coupons), {QStringLiteral("num")}));
    }();
    return read;
}

const BackendRead& Settings()
{
    static const BackendRead read = declared(
        QStringLiteral("/program/zzimloading.php"),
        RecordAnswer({QStringLiteral("persontype"), QStringLiteral("ZZimRequireTimeA"), QStringLiteral("ZZimRequireTimeB"),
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
                                             keyed(ListAnswer(ParallelList(QStringLiteral("num"))), {QStringLiteral("managername")}));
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
        return declared(QStringLiteral("/program/qrtableloading.php"),
                        keyed(ListAnswer(tables), {QStringLiteral("nums"), QStringLiteral("tableYN")}),
                        QStringLiteral("좌석 목록을 불러오지 못했습니다!"));
    }();
    return read;
}

const BackendRead& Credit()
{
    static const BackendRead read =
        declared(QStringLiteral("/program/alramsavingLoading.php"), RecordAnswer({QStringLiteral("smsPoint")}, {QStringLiteral("smsPoint")}));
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
        list.typed = {QStringLiteral("requestname"), QStringLiteral("requestoz"), QStringLiteral("memo"),
                      QStringLiteral("menu"), QStringLiteral("zzim_managername")};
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
        members.typed = {QStringLiteral("name"), QStringLiteral("name2"), QStringLiteral("phone"), QStringLiteral("memo")};
        return declared(QStringLiteral("/program/SearchMember1.php"), keyed(ListAnswer(members), {QStringLiteral("num")}),
                        QStringLiteral("회원을 검색하지 못했습니다!\r\n\r\n잠시 후 다시 검색해주세요."));
    }();
    return read;
}

const BackendRead& MemberByPhone()
{
    static const BackendRead read = declared(QStringLiteral("/program/SearchMember1DetailPhone.php"),
                                             RecordAnswer({QStringLiteral("num"), QStringLiteral("name"), QStringLiteral("phone"),
                                                           QStringLiteral("level"), QStringLiteral("memo")}),
                                             QStringLiteral("회원 여부를 확인하지 못했습니다!\r\n\r\n잠시 후 다시 등록해주세요."));
    return read;
}

const BackendRead& MemberDetail()
{
    static const BackendRead read = declared(
        // A detail with an empty name (" names[]names ") is nobody: a member who withdrew. One without
        // the name's field says nothing of the member.
        QStringLiteral("/program/SearchMember1Detail2.php"),
        RecordAnswer({QStringLiteral("names"), QStringLiteral("name2"), QStringLiteral("phone"), QStringLiteral("memo"),
                          QStringLiteral("careful"), QStringLiteral("level"), QStringLiteral("levelfrozen"),
                          QStringLiteral("deny"), QStringLiteral("pointcheck"), QStringLiteral("snsi"),
                          QStringLiteral("snsf"), QStringLiteral("snsb"), QStringLiteral("snse"),
                          QStringLiteral("lastzzimnames"), QStringLiteral("add_phone1"), QStringLiteral("add_phone2"),
                          QStringLiteral("add_phone3"), QStringLiteral("noshowcount")},
                     {QStringLiteral("names")}),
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
        reservations.typed = {QStringLiteral("zzim_request"), QStringLiteral("zzim_oz"), QStringLiteral("zzim_managername"),
                              QStringLiteral("zzim_memo"), QStringLiteral("zzim_menu")};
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
    static const BackendRead read = declared(QStringLiteral("/Admin/zzimstateload.php"),
                                             RecordAnswer({}, {QStringLiteral("day"), QStringLiteral("time"),
                                                               QStringLiteral("table"), QStringLiteral("personcount"),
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
        RecordAnswer({QStringLiteral("checkcount"), QStringLiteral("tolistcount"), QStringLiteral("zzimlistcount"),
                      QStringLiteral("waitlistcount"), QStringLiteral("deliverylistcount")}));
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
        history.typed = {QStringLiteral("MSG")};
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
        RecordAnswer({QStringLiteral("번호"), QStringLiteral("storename"), QStringLiteral("QRC")}, {QStringLiteral("QRC")}));
    return read;
}

const BackendRead& RequestSwitch()
{
    static const BackendRead read = declared(QStringLiteral("/program/tableqrsettingloading.php"),
                                             RecordAnswer({QStringLiteral("qrmemoYN")}, {QStringLiteral("qrmemoYN")}));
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
        requests.typed = {QStringLiteral("memotablegroupname"), QStringLiteral("memotablename"), QStringLiteral("memophonet"),
                          QStringLiteral("memotext")};
        return declared(QStringLiteral("/program/qrtablememolistloading.php"),
                        keyed(ListAnswer(requests), {QStringLiteral("memonum")}),
                        QStringLiteral("고객 요청 목록을 불러오지 못했습니다. 잠시 후 다시 불러옵니다."));
    }();
    return read;
}

} // namespace reads
