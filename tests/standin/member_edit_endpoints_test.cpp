#include "core/answer_grammar.h"
#include "core/backend_request.h"
#include "core/text_escapes.h"
#include "support/qt_printers.h"
#include "support/standin_fixture.h"

#include <gtest/gtest.h>

namespace {

// Returns the backend's raw answer. The memo goes through VmrEncodeAA and addEscaped so that its
// CR LF pair survives the form, and snst packs four sns flags into one bracketed string.
QString edit(const QString& number)
{
    return BackendRequest("test() ... ", "/program/MemberInfoEdit.php")
        .add("numt", number)
        .add("name", "김민수B")
        .add("levelname", "VIP")
        .add("levelfrozen", "Y")
        .add("levelnum", "3")
        .addEscaped("memot", VmrEncodeAA("두 줄\r\n메모"))
        .add("denyt", "N")
        .add("pointcheck", "Y")
        .add("snst", " snsi[Y]snsi snsf[N]snsf snsb[Y]snsb snse[N]snse")
        .add("name2", "별명")
        .add("lastzzimnames", "")
        .add("add_phone1", "02-555-9999")
        .add("add_phone2", "")
        .add("add_phone3", "")
        .add("careful", "Y")
        .send();
}

} // namespace

TEST(StandinMemberEdit, StoresTheMemberAndTheDetailShowsIt)
{
    StandinFixture backend;
    EXPECT_EQ(edit("9001"), "성공");
    const QString detail = BackendRequest("test() ... ", "/program/SearchMember1Detail2.php").add("numt", "9001").send();
    // Each pair is an opening and closing marker, and the pairs line up index by index with the
    // expected values below.
    const std::pair<QString, QString> expected[] = {{" names[", "]names "}, {" level[", "]level "}, {" careful[", "]careful "},
                                                    {" snsi[", "]snsi "},   {" snsf[", "]snsf "},   {" add_phone1[", "]add_phone1 "},
                                                    {" name2[", "]name2 "}, {" levelfrozen[", "]levelfrozen "}};
    const QStringList values{"김민수B", "VIP", "Y", "Y", "N", "02-555-9999", "별명", "Y"};
    // Streaming i into the failure message names which field mismatched; a field that is absent
    // shows as "<missing>".
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(GetField(detail, expected[i].first, expected[i].second).value_or("<missing>"), values[i]) << i;
    EXPECT_EQ(VmrDecodeAA(GetField(detail, " memo[", "]memo ").value_or("")), "두 줄\r\n메모");
    // An empty number and "1", which is not a member of the shop, both get the failure answer.
    EXPECT_EQ(edit(""), "실패");
    EXPECT_EQ(edit("1"), "실패");
}

// A save that leaves a field out (one the detail did not carry) keeps the member's value of it.
TEST(StandinMemberEdit, AFieldLeftOutKeepsItsValue)
{
    StandinFixture backend;
    ASSERT_EQ(edit("9001"), "성공");
    // Only name and snsf are sent, so snsi, the phone, the level and the memo must keep the values
    // from the first save.
    EXPECT_EQ(BackendRequest("test() ... ", "/program/MemberInfoEdit.php")
                  .add("numt", "9001")
                  .add("name", "김민수C")
                  .add("snst", " snsf[Y]snsf")
                  .send(),
              "성공");
    const QString detail = BackendRequest("test() ... ", "/program/SearchMember1Detail2.php").add("numt", "9001").send();
    EXPECT_EQ(GetField(detail, " names[", "]names ").value_or(""), "김민수C");
    EXPECT_EQ(GetField(detail, " snsf[", "]snsf ").value_or(""), "Y");
    EXPECT_EQ(GetField(detail, " snsi[", "]snsi ").value_or(""), "Y");
    EXPECT_EQ(GetField(detail, " add_phone1[", "]add_phone1 ").value_or(""), "02-555-9999");
    EXPECT_EQ(GetField(detail, " level[", "]level ").value_or(""), "VIP");
    EXPECT_EQ(VmrDecodeAA(GetField(detail, " memo[", "]memo ").value_or("")), "두 줄\r\n메모");
}
