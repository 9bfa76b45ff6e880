/*
 * Reads the coupon list and cuts each record at its first "</menubrrs>". Each record gives a
 * CouponRecord of name, second name, number and a description built from its bracketed fields. The
 * new list replaces gCoupon only after a read that worked.
 */
#include "server/coupon_loader.h"

#include "core/answer_grammar.h"
#include "server/answer_fields.h"
#include "core/backend_request.h"
#include "server/server_globals.h"

namespace {

QString validity(const QString& coupon)
{
    // timeText chooses the period: "D" gives the dates time1 to time2, "0" gives the same day, and
    // any other text counts as days, e.g. "7" gives "기한 : 7일간".
    const QString kind = BracketText(coupon, "timeText");
    if (kind == QLatin1String("D"))
        return "기한 : " + BracketText(coupon, "time1") + " ~ " + BracketText(coupon, "time2");
    if (kind == QLatin1String("0"))
        return QStringLiteral("기한 : 당일");
    return "기한 : " + kind + "일간";
}

// One line of the description when its switch is "Y".
void addWhenOn(QString& description, const QString& coupon, const QString& switchName,
               const QString& caption, const QString& valueName)
{
    if (BracketText(coupon, switchName) == QLatin1String("Y"))
        description += "\r\n" + caption + BracketText(coupon, valueName);
}

QString description(const QString& coupon)
{
    // A coupon whose USE is not "Y" gets an empty description.
    if (BracketText(coupon, "USE") != QLatin1String("Y"))
        return QString();
    QString text = "쿠폰: " + BracketText(coupon, "couponname");
    addWhenOn(text, coupon, "discountYN", "할인:", "discount");
    addWhenOn(text, coupon, "savingYN", "적립:", "saving");
    addWhenOn(text, coupon, "giftYN", "상품:", "giftText");
    return text + "\r\n" + validity(coupon) + "\n";
}

} // namespace

bool Load_쿠폰()
{
    const ReadAnswer answer = BackendRequest(QStringLiteral("Load_쿠폰() ... "), reads::Coupons()).read();
    if (!answer)
        return false;
    // Built apart and put in place at once: another load may have run during the wait.
    QList<CouponRecord> coupons;
    for (const AnswerRecord& record : answer.records()) {
        // Only the text before the first marker is read; a record without the marker is read
        // whole.
        const QString coupon = record.text().section("</menubrrs>", 0, 0);
        coupons.append({BracketText(coupon, "couponname"), BracketText(coupon, "couponname2"),
                        BracketText(coupon, "num"), description(coupon)});
    }
    gCoupon = coupons;
    return true;
}
