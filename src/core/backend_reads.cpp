#include "core/backend_reads.h"

namespace {

ListShape separated(const QString& separator, const QString& key, bool wholeKey = false)
{
    ListShape list;
    list.separator = separator;
    list.key = key;
    list.wholeKey = wholeKey;
    return list;
}

ListShape closedBy(ListShape list, const QString& closer)
{
    list.closer = closer;
    return list;
}

BackendRead declared(const QString& path, const AnswerShape& shape, const QString& failure = QString())
{
    return BackendRead{path, shape, failure};
}

} // namespace

ReadAnswer BackendRead::judge(const QString& answer, HttpOutcome outcome, int status) const
{
    return JudgeAnswer(answer, outcome, status, shape);
}

namespace reads {

const BackendRead& ShopList()
{
    static const BackendRead read = declared(QStringLiteral("/bestAdmin/memberloading.php"),
                                             ListAnswer(separated(QStringLiteral("<brr>"), QStringLiteral("ID"))));
    return read;
}

const BackendRead& ShopSwitches()
{
    static const BackendRead read = declared(
        QStringLiteral("/bestAdmin/memberstate.php"),
        RecordAnswer({}, {QStringLiteral("storename"), QStringLiteral("QRCheckYN1"), QStringLiteral("okposcheck"),
                          QStringLiteral("ezposcheck"), QStringLiteral("golfcheck"), QStringLiteral("robotUSE")}));
    return read;
}

const BackendRead& Coupons()
{
    // A shop without coupons is answered with their count alone.
    static const BackendRead read = [] {
        ListShape coupons = closedBy(separated(QStringLiteral("<menubrrs>"), QStringLiteral("num")), QStringLiteral("</menubrrs>"));
        coupons.counter = QStringLiteral("totalcount");
        coupons.counterOptional = true;
        return declared(QStringLiteral("/vbPHP/couponload.php"), ListAnswer(coupons));
    }();
    return read;
}

const BackendRead& Settings()
{
    static const BackendRead read = declared(
        QStringLiteral("/program/zzimloading.php"),
        RecordAnswer({}, {QStringLiteral("persontype"), QStringLiteral("ZZimRequireTimeA"), QStringLiteral("ZZimRequireTimeB"),
                          QStringLiteral("ZZimScheduleScaleA1"), QStringLiteral("ZZimScheduleScaleB1"),
                          QStringLiteral("ZZimAlramPickTimeYN"), QStringLiteral("ZZimAlramPickTimeA"),
                          QStringLiteral("ZZimAlramPickTimeB"), QStringLiteral("ZZimAlramPickTimeC"),
                          QStringLiteral("ZZimAlramBeforeTimeYN"), QStringLiteral("ZZimAlramBeforeTimeA"),
                          QStringLiteral("ZZimAlramBeforeTimeB"), QStringLiteral("ZZimDID_ShowTimeA"),
                          QStringLiteral("ZZimDID_ShowTimeB"), QStringLiteral("ZZimDID_ShowName"),
                          QStringLiteral("ZZimDID_ShowOZ"), QStringLiteral("zzimnoshow")}),
        QStringLiteral("예약설정을 불러오지 못했습니다!"));
    return read;
}

const BackendRead& Notices()
{
    static const BackendRead read = declared(QStringLiteral("/program/checkkakaosms.php"),
                                             RecordAnswer({QStringLiteral("smskakaoSetting")}),
                                             QStringLiteral("예약설정을 불러오지 못했습니다!"));
    return read;
}

const BackendRead& Staff()
{
    static const BackendRead read = declared(QStringLiteral("/program/shopmanagerloading.php"),
                                             ListAnswer(KeyOpenedList(QStringLiteral("num"), QStringLiteral("managername"))));
    return read;
}

const BackendRead& Tables()
{
    static const BackendRead read = declared(QStringLiteral("/program/qrtableloading.php"),
                                             ListAnswer(KeyOpenedList(QStringLiteral("nums"), QStringLiteral("tableYN"))),
                                             QStringLiteral("좌석 목록을 불러오지 못했습니다!"));
    return read;
}

const BackendRead& Credit()
{
    static const BackendRead read = declared(QStringLiteral("/program/alramsavingLoading.php"),
                                             RecordAnswer({QStringLiteral("smsPoint")}));
    return read;
}

const BackendRead& Reservations()
{
    // A reservation carries its tables, party and request after its number, phone and name.
    static const BackendRead read = [] {
        ListShape list{QStringLiteral("<menubrrs>"), QStringLiteral("allcount"), QStringLiteral("num")};
        list.loneTrailing = {QStringLiteral("table"), QStringLiteral("personcount"), QStringLiteral("memo")};
        return declared(QStringLiteral("/vbPHP/zzimorderload.php"), ListAnswer(list));
    }();
    return read;
}

const BackendRead& MemberSearch()
{
    // The text before the first separator is not read: an answer without one lists nobody.
    static const BackendRead read = declared(QStringLiteral("/program/SearchMember1.php"),
                                             ListAnswer(separated(QStringLiteral("<menubrrs>"), QStringLiteral("num")), true),
                                             QStringLiteral("회원을 검색하지 못했습니다!\r\n\r\n잠시 후 다시 검색해주세요."));
    return read;
}

const BackendRead& MemberByPhone()
{
    static const BackendRead read = declared(QStringLiteral("/program/SearchMember1DetailPhone.php"),
                                             RecordAnswer({}, {}, true),
                                             QStringLiteral("회원 여부를 확인하지 못했습니다!\r\n\r\n잠시 후 다시 등록해주세요."));
    return read;
}

const BackendRead& MemberDetail()
{
    static const BackendRead read = declared(
        // Every detail ends with the member's no-show count; a field left out before it is one the
        // backend does not hold.
        QStringLiteral("/program/SearchMember1Detail2.php"),
        RecordAnswer({QStringLiteral("noshowcount")}, {QStringLiteral("names"), QStringLiteral("name2"), QStringLiteral("phone"), QStringLiteral("memo"),
                          QStringLiteral("careful"), QStringLiteral("level"), QStringLiteral("levelfrozen"),
                          QStringLiteral("deny"), QStringLiteral("pointcheck"), QStringLiteral("snsi"),
                          QStringLiteral("snsf"), QStringLiteral("snsb"), QStringLiteral("snse"),
                          QStringLiteral("lastzzimnames"), QStringLiteral("add_phone1"), QStringLiteral("add_phone2"),
                          QStringLiteral("add_phone3")}),
        QStringLiteral("회원정보를 불러오지 못했습니다!\r\n\r\n잠시 후 다시 시도해주세요."));
    return read;
}

const BackendRead& MemberCars()
{
    // The cars follow the completion word one after another, each opened by its record number
    // and closed by its car number.
    static const BackendRead read = [] {
        ListShape cars;
        cars.separator = QStringLiteral("numb[");
        cars.separatorOpens = true;
        cars.lastField = QStringLiteral("carnumber");
        cars.head = QStringLiteral("완료");
        return declared(QStringLiteral("/vbPHP/MemberCarLoad.php"), ListAnswer(cars));
    }();
    return read;
}

const BackendRead& MemberHistory()
{
    static const BackendRead read = [] {
        // The member's counts stand before the first reservation; a member without any has none.
        AnswerShape history = ListAnswer(KeyOpenedList(QStringLiteral("zzim_num"), QStringLiteral("zzim_person")), true);
        history.oddClosers = {{QStringLiteral("zzim_oz"), QStringLiteral("requestoz")}};
        return declared(QStringLiteral("/program/SearchZZimLoading.php"), history,
                        QStringLiteral("예약이력 불러오기 실패"));
    }();
    return read;
}

const BackendRead& Booking()
{
    static const BackendRead read = declared(QStringLiteral("/Admin/zzimstateload.php"),
                                             RecordAnswer({QStringLiteral("day"), QStringLiteral("zzim_managername")}),
                                             QStringLiteral("예약정보를 불러오지 못했습니다!\r\n\r\n예약을 다시 열어주세요."));
    return read;
}

const BackendRead& CannedPhrases()
{
    // "<text>" phrase "</text>", one after another; a category answered with a word holds no phrase.
    static const BackendRead read = [] {
        ListShape phrases;
        phrases.separator = QStringLiteral("<text>");
        phrases.closer = QStringLiteral("</text>");
        return declared(QStringLiteral("/program/commentloading.php"), ListAnswer(phrases, true),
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
        return declared(QStringLiteral("/vbPHP/smsload.php"), ListAnswer(history), QStringLiteral("문자 내역을 불러오지 못했습니다!"));
    }();
    return read;
}

const BackendRead& KakaoTemplate()
{
    // A kind without a stored template is answered with a word; a header comes with its footer.
    static const BackendRead read = declared(QStringLiteral("/program/shopkakaotemplateLoad.php"),
                                             RecordAnswer({QStringLiteral("bottomtext")}, {}, true));
    return read;
}

const BackendRead& OrderAddress()
{
    // The shop login's answer: the shop number and name, and the order path, which a backend may
    // leave out (the path of an earlier answer then stands).
    static const BackendRead read = declared(
        QStringLiteral("/program/logins.php"),
        RecordAnswer({}, {QStringLiteral("번호"), QStringLiteral("storename"), QStringLiteral("QRC")}));
    return read;
}

const BackendRead& RequestSwitch()
{
    static const BackendRead read = declared(QStringLiteral("/program/tableqrsettingloading.php"),
                                             RecordAnswer({QStringLiteral("qrmemoYN")}));
    return read;
}

const BackendRead& TableRequests()
{
    // No request pending is an empty answer.
    static const BackendRead read = [] {
        ListShape requests = separated(QStringLiteral("<memochecks>"), QStringLiteral("memonum"));
        requests.tags = true;
        requests.lastField = QStringLiteral("ordercount");
        return declared(QStringLiteral("/program/qrtablememolistloading.php"), ListAnswer(requests),
                        QStringLiteral("고객 요청 목록을 불러오지 못했습니다. 잠시 후 다시 불러옵니다."));
    }();
    return read;
}

} // namespace reads
