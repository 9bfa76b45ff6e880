#include "core/backend_request.h"
#include "customer/member_answers.h"
#include "support/standin_fixture.h"

#include <gtest/gtest.h>

// The member search, detail and car list, read back through the program's own readers.

namespace {

QString ask(const QString& path, const QString& name, const QString& value)
{
    return BackendRequest("test() ... ", path).add(name, value).send();
}

// Keeps the answer's order, so each comparison also checks the order in which the search lists its
// members.
QStringList numbersOf(const QList<MemberListRecord>& members)
{
    QStringList numbers;
    for (const MemberListRecord& m : members)
        numbers.append(m.num);
    return numbers;
}

ReadAnswer judged(const BackendRead& read, const QString& path, const QString& number)
{
    return read.judge(ask(path, "numt", number), HttpOutcome::Complete, 200);
}

} // namespace

TEST(StandinMembers, SearchMatchesNamesAndPhoneDigits)
{
    StandinFixture backend;
    struct Case {
        QString text;
        QStringList numbers;
    };
    // A name matching two members lists both. A phone matches with or without its 010 prefix. The
    // fragment "784" finds no one even though it is part of member 9001's phone.
    const QList<Case> cases{{"김민수", {"9001", "9021"}},
                            {"윤서아", {"9008"}},
                            {"7841-1465", {"9001"}},
                            {"010-7841-1465", {"9001"}},
                            {"784", {}},
                            {"없는사람", {}}};
    for (const Case& c : cases)
        EXPECT_EQ(numbersOf(ReadMemberList(reads::MemberSearch().judge(ask("/program/SearchMember1.php", "textz", c.text), HttpOutcome::Complete, 200))), c.numbers)
            << c.text.toStdString();
    // In the list, member 9008 carries the name "준회원", while its detail gives "윤서아".
    const auto temporary = ReadMemberList(reads::MemberSearch().judge(ask("/program/SearchMember1.php", "textz", "윤서아"), HttpOutcome::Complete, 200));
    EXPECT_EQ(temporary.value(0).name, "준회원");
    // An empty search text lists every member of the shop.
    EXPECT_EQ(ReadMemberList(reads::MemberSearch().judge(ask("/program/SearchMember1.php", "textz", ""), HttpOutcome::Complete, 200)).size(), backend.shop().members.size());
}

TEST(StandinMembers, DetailAndCarsOfAMember)
{
    StandinFixture backend;
    const auto member = ReadMemberDetail(judged(reads::MemberDetail(), "/program/SearchMember1Detail2.php", "9001"));
    ASSERT_TRUE(member);
    EXPECT_EQ(member->name, "김민수");
    EXPECT_EQ(member->phoneDigits, "01078411465");
    EXPECT_EQ(member->careful, "Y");
    EXPECT_EQ(member->levelNum, "1");
    EXPECT_EQ(member->deny, "N");
    EXPECT_EQ(member->addPhone1, "02-555-1234");
    EXPECT_EQ(ReadMemberDetail(judged(reads::MemberDetail(), "/program/SearchMember1Detail2.php", "9008"))->name, "윤서아");
    // For an unknown number, ReadMemberDetail yields an empty result.
    EXPECT_FALSE(ReadMemberDetail(judged(reads::MemberDetail(), "/program/SearchMember1Detail2.php", "1")));

    EXPECT_EQ(ReadMemberCars(judged(reads::MemberCars(), "/vbPHP/MemberCarLoad.php", "9011")).size(), 4);
    // Member 9002 answers with a valid but empty car list. An unknown number instead fails the
    // judge itself, so the ReadAnswer is false.
    EXPECT_TRUE(ReadMemberCars(judged(reads::MemberCars(), "/vbPHP/MemberCarLoad.php", "9002")).isEmpty());
    EXPECT_FALSE(judged(reads::MemberCars(), "/vbPHP/MemberCarLoad.php", "1"));
}
