/*
 * Serves the member requests against the shop's members, cars, reservations, levels and message
 * credit. Every handler checks the shop account first and otherwise answers WrongAccountAnswer.
 * Members are matched by their "num" or by their phone digits. Memos are kept plain, encoded with
 * VmrEncodeAA in answers and decoded with VmrDecodeAA when saved. AddMemberEndpoints maps each
 * request path to its handler.
 */
#include "answer_writer.h"
#include "endpoint.h"
#include "member_detail_answer.h"

#include "core/answer_grammar.h"
#include "core/text_escapes.h"

#include <algorithm>

// The member lookup by phone, the member search, detail and car list, and the remaining message
// credit.

namespace {

QString digitsOf(QString phone)
{
    // Removes only dashes: "010-1234-5678" gives "01012345678", while spaces stay.
    return phone.remove('-');
}

QString memberByPhone(ShopState& shop, const FormFields& form)
{
    if (!IsShopRequest(shop, form))
        return WrongAccountAnswer();
    const QString phone = digitsOf(form.value("phonet"));
    // Works on a copy, so encoding the memo leaves the stored member alone. An empty phone never
    // matches, and the first match wins.
    for (StandinRecord member : shop.members)
        if (!phone.isEmpty() && digitsOf(member.value("phone")) == phone) {
            member.insert("memo", VmrEncodeAA(member.value("memo")));
            return Fields(member, {"num", "name", "phone", "level", "memo"});
        }
    return QStringLiteral("검색 결과가 없습니다.");
}

// Returns a pointer into shop.members, which stays valid only until that list changes. An empty
// number finds nobody.
const StandinRecord* memberByNumber(const ShopState& shop, const QString& number)
{
    for (const StandinRecord& member : shop.members)
        if (!number.isEmpty() && member.value("num") == number)
            return &member;
    return nullptr;
}

bool matchesSearch(const StandinRecord& member, const QString& text)
{
    // An empty search lists every member.
    if (text.isEmpty())
        return true;
    if (member.value("name").contains(text) || member.value("name2").contains(text))
        return true;
    const QString digits = digitsOf(text);
    const auto digitCount = std::count_if(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
    // A phone search needs at least four digits once dashes are removed. "12-34" becomes "1234"
    // and finds every phone containing it, while "123" can match only by name.
    return digitCount >= 4 && digitsOf(member.value("phone")).contains(digits);
}

// A temporary member is listed as "준회원"; the detail keeps "임시".
QString memberSearch(ShopState& shop, const FormFields& form)
{
    if (!IsShopRequest(shop, form))
        return WrongAccountAnswer();
    const QString text = form.value("textz");
    QString records;
    int count = 0;
    // A copy, so the renaming and the memo encoding show up only in the answer.
    for (StandinRecord member : shop.members) {
        if (!matchesSearch(member, text))
            continue;
        ++count;
        if (member.value("name") == "임시")
            member.insert("name", "준회원");
        member.insert("memo", VmrEncodeAA(member.value("memo")));
        records += "<menubrrs>" + Fields(member, {"num", "name", "name2", "phone", "birthday", "sex", "memo"});
    }
    // The count comes first, then each record with a "<menubrrs>" in front.
    return " " + Field("totalcount", QString::number(count)) + " " + records;
}

QString memberDetail(ShopState& shop, const FormFields& form)
{
    if (!IsShopRequest(shop, form))
        return WrongAccountAnswer();
    const StandinRecord* found = memberByNumber(shop, form.value("numt"));
    if (!found)
        return QStringLiteral(" names[]names ");
    StandinRecord member = *found;
    member.insert("names", member.value("name"));
    member.insert("memo", VmrEncodeAA(member.value("memo")));
    // Counts this member's reservations whose YN is "noshow".
    member.insert("noshowcount", QString::number(std::count_if(
                                     shop.reservations.begin(), shop.reservations.end(), [&](const StandinRecord& r) {
                                         return r.value("membernum") == member.value("num") && r.value("YN") == "noshow";
                                     })));
    QString levels;
    for (const StandinRecord& level : shop.levels)
        levels += "<level>" + Fields(level, {"levelnum", "levelname"}) + "</level>";
    return MemberDetailAnswer(member, levels);
}

QString memberCars(ShopState& shop, const FormFields& form)
{
    if (!IsShopRequest(shop, form))
        return WrongAccountAnswer();
    const QString number = form.value("numt");
    if (!memberByNumber(shop, number))
        return QStringLiteral("실패");
    QString answer = QStringLiteral("완료");
    for (const StandinRecord& car : shop.cars)
        if (car.value("membernum") == number)
            answer += Field("numb", car.value("numb")) + " " + Field("carnumber", car.value("carnumber")) + " ";
    return answer;
}

// The writable twin of memberByNumber, for the handlers that change a member.
StandinRecord* memberRecord(ShopState& shop, const QString& number)
{
    for (StandinRecord& member : shop.members)
        if (!number.isEmpty() && member.value("num") == number)
            return &member;
    return nullptr;
}

QString addCar(ShopState& shop, const FormFields& form)
{
    if (!IsShopRequest(shop, form))
        return WrongAccountAnswer();
    const QString number = form.value("carnumber");
    if (!memberRecord(shop, form.value("numt")) || number.isEmpty())
        return QStringLiteral("실패");
    qlonglong highest = 0;
    for (const StandinRecord& car : shop.cars)
        highest = qMax(highest, car.value("numb").toLongLong());
    shop.cars.append({{"numb", QString::number(highest + 1)}, {"membernum", form.value("numt")}, {"carnumber", number}});
    return QStringLiteral("완료");
}

QString deleteCar(ShopState& shop, const FormFields& form)
{
    if (!IsShopRequest(shop, form))
        return WrongAccountAnswer();
    const QString member = form.value("numt");
    const QString record = form.value("deletenum");
    const auto removed = shop.cars.removeIf([&](const StandinRecord& car) {
        // Both the record number and the owning member must match, so a car of another member is
        // kept.
        return !record.isEmpty() && car.value("numb") == record && car.value("membernum") == member;
    });
    return removed > 0 ? QStringLiteral("완료") : QStringLiteral("실패");
}

// A member with pending orders is refused by the plain withdrawal; the administrative one
// withdraws every member.
QString withdraw(ShopState& shop, const FormFields& form, bool despitePending)
{
    if (!IsShopRequest(shop, form))
        return WrongAccountAnswer();
    const StandinRecord* member = memberRecord(shop, form.value("mnum"));
    if (!member)
        return QStringLiteral("실패");
    // Pending orders block the plain withdrawal, and the answer lists the member's pending counts.
    if (!despitePending && member->value("checkcount").toInt() > 0)
        return QStringLiteral("대기있음")
               + Fields(*member, {"checkcount", "tolistcount", "zzimlistcount", "waitlistcount", "deliverylistcount"});
    const QString number = member->value("num");
    // Removes every member that carries this number, duplicates included.
    shop.members.removeIf([&](const StandinRecord& m) { return m.value("num") == number; });
    return QStringLiteral("성공");
}

QString withdrawMember(ShopState& shop, const FormFields& form)
{
    return withdraw(shop, form, false);
}

QString withdrawMemberAdmin(ShopState& shop, const FormFields& form)
{
    return withdraw(shop, form, true);
}

// The record as the member save sends it back; the consents come in one block. A field the save
// leaves out keeps its value.
QString editMember(ShopState& shop, const FormFields& form)
{
    if (!IsShopRequest(shop, form))
        return WrongAccountAnswer();
    StandinRecord* member = memberRecord(shop, form.value("numt"));
    if (!member)
        return QStringLiteral("실패");
    // Stores only the fields the form carries; "memot" is decoded and goes into memo.
    const auto store = [&](const QString& name, const QString& formName) {
        if (form.contains(formName))
            member->insert(name, formName == "memot" ? VmrDecodeAA(form.value(formName)) : form.value(formName));
    };
    store("name", "name");
    store("level", "levelname");
    store("memo", "memot");
    store("deny", "denyt");
    for (const QString name : {"levelfrozen", "pointcheck", "name2", "lastzzimnames", "add_phone1", "add_phone2",
                               "add_phone3", "careful"})
        store(name, name);
    const QString consents = form.value("snst");
    // Each consent is looked up with GetField between markers such as " snsi[" and "]snsi". A
    // consent it does not find keeps its old value.
    for (const QString name : {"snsi", "snsf", "snsb", "snse"})
        if (const auto value = GetField(consents, " " + name + "[", "]" + name))
            member->insert(name, *value);
    return QStringLiteral("성공");
}

// An associate member registered by phone: "이미가입" when a member has those digits.
QString registerAssociate(ShopState& shop, const FormFields& form)
{
    if (!IsShopRequest(shop, form))
        return WrongAccountAnswer();
    const QString phone = digitsOf(form.value("phonet"));
    // A phone that is empty once dashes are removed fails.
    if (phone.isEmpty())
        return QStringLiteral("실패");
    qlonglong highest = 0;
    // One pass checks for a duplicate phone and finds the highest member number, so the new member
    // gets that number plus one.
    for (const StandinRecord& member : shop.members) {
        if (digitsOf(member.value("phone")) == phone)
            return QStringLiteral("이미가입");
        highest = qMax(highest, member.value("num").toLongLong());
    }
    // The new member is named "임시" with the level "준회원", and memotext is decoded before it is
    // stored.
    StandinRecord member{{"num", QString::number(highest + 1)},
                         {"name", "임시"},
                         {"name2", form.value("name2")},
                         {"phone", phone},
                         {"level", "준회원"},
                         {"memo", VmrDecodeAA(form.value("memotext"))}};
    for (const char* extra : {"add_phone1", "add_phone2", "add_phone3"})
        if (form.contains(extra))
            member.insert(extra, form.value(extra));
    shop.members.append(member);
    return QStringLiteral("성공");
}

QString messageCredit(ShopState& shop, const FormFields& form)
{
    if (!IsShopRequest(shop, form))
        return WrongAccountAnswer();
    // The credit goes out as one smsPoint field with a space on each side.
    return " " + Field("smsPoint", QString::number(shop.credit)) + " ";
}

} // namespace

void AddMemberEndpoints(EndpointMap& endpoints)
{
    endpoints.insert("/program/SearchMember1DetailPhone.php", memberByPhone);
    endpoints.insert("/program/alramsavingLoading.php", messageCredit);
    endpoints.insert("/program/SearchMember1.php", memberSearch);
    endpoints.insert("/program/SearchMember1Detail2.php", memberDetail);
    endpoints.insert("/vbPHP/MemberCarLoad.php", memberCars);
    endpoints.insert("/program/RecommendPhoneShopMoveNoSMS.php", registerAssociate);
    endpoints.insert("/vbPHP/MemberCarADD.php", addCar);
    endpoints.insert("/vbPHP/MemberCarDelete.php", deleteCar);
    endpoints.insert("/program/memberoutShop.php", withdrawMember);
    endpoints.insert("/program/memberoutShopAdmin.php", withdrawMemberAdmin);
    endpoints.insert("/program/MemberInfoEdit.php", editMember);
}
