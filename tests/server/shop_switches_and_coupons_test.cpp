#include "core/login_values.h"
#include "server/admin_shop_list.h"
#include "server/coupon_loader.h"
#include "server/server_globals.h"
#include "server/shop_switches_loader.h"
#include "support/program_dir.h"
#include "support/standin_fixture.h"

#include <QDateTime>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kShopList = "<brr>ID[other]ID num[5]num<brr>ID[SHOP1]ID num[6]num<brr>ID[shop1]ID num[7]num"
                          "<brr>ID[shop1]ID num[8]num";

class ShopSwitches : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gShopID = "shop1";
        backend->script("/bestAdmin/memberloading.php", StandinReply::text(kShopList));
    }
    void state(const QString& ok, const QString& ez, const QString& golf, const QString& robot, const QString& qr)
    {
        backend->script("/bestAdmin/memberstate.php",
                        StandinReply::text("storename[가게]storename okposcheck[" + ok + "]okposcheck ezposcheck["
                                           + ez + "]ezposcheck golfcheck[" + golf + "]golfcheck robotUSE[" + robot
                                           + "]robotUSE QRCheckYN1[" + qr + "]QRCheckYN1 okposnumber[9]okposnumber"));
    }
    void setAllSwitches()
    {
        gOkPosCheck = gEzPosCheck = gGolfCheck = gRobotUse = gQRCheckYN = true;
    }
    TempProgramDir dir;
    StandinFixture backend;
};

} // namespace

TEST_F(ShopSwitches, SwitchesAndTheirPriority)
{
    struct Case {
        const char* ok; const char* ez; const char* golf; const char* robot; const char* qr;
        int posKind; bool robotUse; bool qrCheck;
    };
    const Case cases[] = {
        {"Y", "Y", "Y", "N", "N", 0, false, false},
        {"N", "Y", "Y", "Y", "N", 1, true, false},
        {"N", "N", "Y", "N", "Y", 2, false, true},
        {"N", "N", "N", "Y", "Y", -1, true, true},
        {"y", "n", "", "y", "yes", -1, false, false},
    };
    for (const Case& c : cases) {
        state(c.ok, c.ez, c.golf, c.robot, c.qr);
        EXPECT_TRUE(Load_포스종류());
        EXPECT_EQ(gPosKind, c.posKind) << c.ok << c.ez << c.golf;
        EXPECT_EQ(gOkPosCheck, QString(c.ok) == "Y");
        EXPECT_EQ(gEzPosCheck, QString(c.ez) == "Y");
        EXPECT_EQ(gRobotUse, c.robotUse);
        EXPECT_EQ(gQRCheckYN, c.qrCheck);
    }
    const auto states = backend->requestsTo("/bestAdmin/memberstate.php");
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states[0].body, "ID=admin&PassWord=zotrex4&membersrl=7");
    EXPECT_EQ(backend->requestsTo("/bestAdmin/memberloading.php")[0].body, "ID=admin&PassWord=zotrex4");
}

// Another shop's record without a readable ID is left out alone; the switches' fields may come in
// any order. The shop's own record is found and its switches are read.
TEST_F(ShopSwitches, AnotherShopWithoutItsIdIsLeftOutAlone)
{
    // An ID left open ends its record: the next record's ID is its own, not the text of the first.
    backend->script("/bestAdmin/memberloading.php", StandinReply::text("<brr>num[5]num ID[<brr>ID[shop1]ID num[7]num"));
    EXPECT_FALSE(Load_포스종류());
    backend->script("/bestAdmin/memberloading.php", StandinReply::text("<brr>num[5]num tel[02]tel <brr>ID[shop1]ID num[7]num"));
    backend->script("/bestAdmin/memberstate.php",
                    StandinReply::text("QRCheckYN1[Y]QRCheckYN1 robotUSE[N]robotUSE golfcheck[N]golfcheck "
                                       "ezposcheck[Y]ezposcheck okposcheck[N]okposcheck storename[가게]storename"));
    EXPECT_TRUE(Load_포스종류());
    EXPECT_EQ(gPosKind, 1);
    EXPECT_TRUE(gQRCheckYN);
    EXPECT_EQ(backend->requestsTo("/bestAdmin/memberstate.php").value(0).body, "ID=admin&PassWord=zotrex4&membersrl=7");
}

// The shop list as the backend prints it, each shop's ID first, with a PHP warning after every ID in
// each of PHP's forms, and in another order with the warning after every member number: a warning is
// white space, so the list loads at its first ask, the shop's record gives its member number and
// telephone, and its switches are asked.
TEST_F(ShopSwitches, AWarningAfterEveryShopsFirstFieldIsWhiteSpace)
{
    const QStringList warnings{
        "<br />\n<b>Warning</b>:  Undefined array key \"level\" in <b>/var/www/html/bestAdmin/memberloading.php</b> "
        "on line <b>21</b><br />\n",
        "<br />\n<b>Warning</b>:  Undefined array key \"level\" in <b>/var/www/html/bestAdmin/memberloading.php</b> "
        "on line <b>21</b><br />\n<br />\n<b>Notice</b>:  Undefined variable: grade in "
        "<b>/var/www/html/bestAdmin/memberloading.php</b> on line <b>22</b><br />\n",
        "\nPHP Warning:  Undefined array key \"level\" in /var/www/html/bestAdmin/memberloading.php on line 21\n",
    };
    const auto idFirst = [](const QString& id, const QString& num, const QString& warning) {
        return "<brr>ID[" + id + "]ID" + warning + " num[" + num + "]num storename[가게]storename tel[02-" + num + "]tel ";
    };
    const auto numFirst = [](const QString& id, const QString& num, const QString& warning) {
        return "<brr>num[" + num + "]num" + warning + " ID[" + id + "]ID tel[02-" + num + "]tel storename[가게]storename ";
    };
    QStringList answers;
    for (const QString& warning : warnings) {
        answers << "totalcount[2]totalcount" + idFirst("other", "5", warning) + idFirst("shop1", "7", warning);
        answers << "totalcount[2]totalcount" + numFirst("other", "5", warning) + numFirst("shop1", "7", warning);
    }
    for (const QString& answer : answers) {
        SCOPED_TRACE(answer.toStdString());
        backend->clearRequests();
        backend->script("/bestAdmin/memberloading.php", StandinReply::text(answer));
        state("N", "Y", "N", "Y", "N");
        gPosKind = -1;
        gShopTel.clear();
        EXPECT_TRUE(Load_포스종류());
        EXPECT_EQ(gPosKind, 1);
        EXPECT_TRUE(gRobotUse);
        EXPECT_EQ(backend->requestsTo("/bestAdmin/memberstate.php").value(0).body, "ID=admin&PassWord=zotrex4&membersrl=7");
        EXPECT_TRUE(ReadShopTelephone());
        EXPECT_EQ(gShopTel, "02-7");
        EXPECT_EQ(backend->requestsTo("/bestAdmin/memberloading.php").size(), 2) << "one ask for each reader";
    }
}

// The shop has just logged in: a list without it (its ID only in another letter case) is asked once
// more, and the same list twice is the backend's: the switches keep what an earlier load left them,
// with no POS link, as they do when the shop's record does not carry its member number. A record
// with an empty member number has no state: no switch is on.
TEST_F(ShopSwitches, AListWithoutTheShopKeepsTheEarlierSwitches)
{
    gShopID = "Shop1";
    setAllSwitches();
    gPosKind = 0;
    EXPECT_TRUE(Load_포스종류());
    EXPECT_EQ(gPosKind, -1);
    EXPECT_TRUE(gOkPosCheck && gEzPosCheck && gGolfCheck && gRobotUse && gQRCheckYN);
    EXPECT_EQ(backend->requestsTo("/bestAdmin/memberloading.php").size(), 2);
    EXPECT_TRUE(backend->requestsTo("/bestAdmin/memberstate.php").isEmpty());
    EXPECT_TRUE(dir.read(QDateTime::currentDateTime().toString("yyMMdd") + ".log")
                    .contains("Load_포스종류() ... 목록에 매장 Shop1 없음: 앞서 읽은 값을 그대로 둠"));

    backend->script("/bestAdmin/memberloading.php", StandinReply::text("<brr>ID[Shop1]ID tel[02]tel"));
    EXPECT_TRUE(Load_포스종류());
    EXPECT_EQ(gPosKind, -1);
    EXPECT_TRUE(gOkPosCheck && gEzPosCheck && gGolfCheck && gRobotUse && gQRCheckYN);
    backend->script("/bestAdmin/memberloading.php", StandinReply::text("<brr>ID[Shop1]ID num[]num tel[02]tel"));
    EXPECT_TRUE(Load_포스종류());
    EXPECT_EQ(gPosKind, -1);
    EXPECT_FALSE(gOkPosCheck || gEzPosCheck || gGolfCheck || gRobotUse || gQRCheckYN);
}

// A list or a member state that did not come whole: the switches are not known to be off, so they
// keep what an earlier load brought and are read again.
TEST_F(ShopSwitches, AFailedReadKeepsTheSwitches)
{
    const struct {
        const char* name;
        QString path;
        QList<StandinReply> replies;
    } failures[] = {
        {"list 500", "/bestAdmin/memberloading.php", {StandinReply::text(kShopList, 500)}},
        {"list dropped", "/bestAdmin/memberloading.php", {StandinReply::drop()}},
        {"list cut inside a field", "/bestAdmin/memberloading.php", {StandinReply::text(kShopList.chopped(3))}},
        {"state cut inside a field", "/bestAdmin/memberstate.php",
         {StandinReply::text("storename[가게]storename okposcheck[Y]okposcheck robotUSE[Y")}},
        {"state dropped", "/bestAdmin/memberstate.php", {StandinReply::drop()}},
        {"state empty, then of a word", "/bestAdmin/memberstate.php",
         {StandinReply::text(""), StandinReply::text("DB connection failed")}},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        SetUp();
        state("Y", "N", "N", "Y", "Y");
        setAllSwitches();
        gPosKind = 1;
        backend->scriptSequence(failure.path, failure.replies);
        EXPECT_FALSE(Load_포스종류());
        EXPECT_EQ(gPosKind, 1);
        EXPECT_TRUE(gOkPosCheck && gEzPosCheck && gGolfCheck && gRobotUse && gQRCheckYN);
    }
}

// A member state that lacks what a whole one carries, the same twice: without the shop's name it
// sets no switch and leaves no POS link; a switch whose field did not come keeps its value.
TEST_F(ShopSwitches, AStateWithoutASwitchKeepsThatSwitch)
{
    const struct {
        const char* name;
        QString state;
        int posKind;
        bool robotUse;
    } cases[] = {
        {"empty", "", -1, true},
        {"a word", "DB connection failed", -1, true},
        {"without the shop name", "okposcheck[N]okposcheck robotUSE[N]robotUSE", -1, true},
        {"the shop name alone", " storename[가게]storename ", 0, true},
        {"without robotUSE", " storename[가게]storename QRCheckYN1[N]QRCheckYN1 okposcheck[N]okposcheck ezposcheck[Y]ezposcheck "
                             "golfcheck[N]golfcheck ", 1, true},
        {"robotUSE off", " storename[가게]storename robotUSE[N]robotUSE ", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        setAllSwitches();
        gPosKind = 1;
        backend->clearRequests();
        backend->script("/bestAdmin/memberstate.php", StandinReply::text(c.state));
        EXPECT_TRUE(Load_포스종류());
        EXPECT_EQ(backend->requestsTo("/bestAdmin/memberstate.php").size(), 2);
        EXPECT_EQ(gPosKind, c.posKind);
        EXPECT_EQ(gRobotUse, c.robotUse);
    }
}

TEST_F(ShopSwitches, TheSampleShopIsFoundInTheAdministrativeList)
{
    backend->clearScripts();
    gShopID = backend.shopId();
    Load_포스종류();
    EXPECT_EQ(backend->requestsTo("/bestAdmin/memberstate.php").size(), 1);
    EXPECT_EQ(gRobotUse, backend.shop().memberState.value("robotUSE") == "Y");
    EXPECT_EQ(gQRCheckYN, backend.shop().memberState.value("QRCheckYN1") == "Y");
}

TEST(Coupons, DescriptionsOfCouponsInUse)
{
    TempProgramDir dir;
    StandinFixture backend;
    backend->script("/vbPHP/couponload.php",
                    StandinReply::text(
                        "성공<menubrrs>num[1]num couponname[생일]couponname couponname2[B]couponname2 USE[Y]USE "
                        "discountYN[Y]discountYN discount[10%]discount savingYN[N]savingYN saving[5]saving "
                        "giftYN[Y]giftYN giftText[음료]giftText timeText[D]timeText time1[2024-05-01]time1 "
                        "time2[2024-05-31]time2</menubrrs>"
                        "<menubrrs>num[2]num couponname[평일]couponname couponname2[W]couponname2 USE[N]USE "
                        "timeText[7]timeText</menubrrs>"
                        "<menubrrs>num[3]num couponname[당일]couponname USE[Y]USE timeText[0]timeText</menubrrs>"
                        "<menubrrs>num[4]num couponname[주간]couponname USE[Y]USE timeText[7]timeText</menubrrs>"
                        " USE[Y]USE"));
    EXPECT_TRUE(Load_쿠폰());
    ASSERT_EQ(gCoupon.size(), 4);
    EXPECT_EQ(gCoupon[0].name, "생일");
    EXPECT_EQ(gCoupon[0].name2, "B");
    EXPECT_EQ(gCoupon[0].number, "1");
    EXPECT_EQ(gCoupon[0].description,
              "쿠폰: 생일\r\n할인:10%\r\n상품:음료\r\n기한 : 2024-05-01 ~ 2024-05-31\n");
    EXPECT_EQ(gCoupon[1].name, "평일");
    EXPECT_EQ(gCoupon[1].number, "2");
    EXPECT_EQ(gCoupon[1].description, "");
    EXPECT_EQ(gCoupon[2].description, "쿠폰: 당일\r\n기한 : 당일\n");
    EXPECT_EQ(gCoupon[3].description, "쿠폰: 주간\r\n기한 : 7일간\n");

    backend->script("/vbPHP/couponload.php", StandinReply::text(" \r\n"));
    EXPECT_TRUE(Load_쿠폰());
    EXPECT_TRUE(gCoupon.isEmpty());
}

// A coupon list that did not come whole keeps the coupons as they were.
TEST(Coupons, AFailedReadKeepsTheCoupons)
{
    TempProgramDir dir;
    StandinFixture backend;
    const QString whole = "<menubrrs>num[1]num couponname[생일]couponname USE[N]USE</menubrrs>"
                          "<menubrrs>num[2]num couponname[평일]couponname USE[N]USE</menubrrs>";
    const StandinReply failures[] = {
        StandinReply::text(whole.chopped(20)),       // cut inside the last coupon
        StandinReply::text(whole, 500),
        StandinReply::drop(),
    };
    for (const StandinReply& failure : failures) {
        gCoupon = {{"생일", "", "1", ""}};
        backend->script("/vbPHP/couponload.php", failure);
        EXPECT_FALSE(Load_쿠폰());
        ASSERT_EQ(gCoupon.size(), 1);
        EXPECT_EQ(gCoupon[0].name, "생일");
    }
}

TEST(Coupons, ALoadDuringTheWaitOfAnotherLeavesOneList)
{
    TempProgramDir dir;
    StandinFixture backend;
    backend->script("/vbPHP/couponload.php",
                    StandinReply::text("<menubrrs>num[1]num couponname[생일]couponname USE[N]USE</menubrrs>").after(300));
    QTimer::singleShot(50, [] { Load_쿠폰(); });
    Load_쿠폰();
    ASSERT_EQ(gCoupon.size(), 1);
    EXPECT_EQ(gCoupon[0].name, "생일");
}

// A shop without coupons is answered with the count of its coupons alone, "totalcount[0]totalcount".
TEST(Coupons, AShopWithoutCouponsHasNone)
{
    TempProgramDir dir;
    StandinFixture backend;
    backend.shop().coupons.clear();
    gCoupon = {{"생일", "", "1", ""}};
    EXPECT_TRUE(Load_쿠폰());
    EXPECT_TRUE(gCoupon.isEmpty());
}
