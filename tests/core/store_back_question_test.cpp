#include "core/store_back_question.h"

#include "support/seams.h"

#include <gtest/gtest.h>

namespace {

// What staff are shown of an answer: short, on one line, every unprintable character visible.
TEST(AnswerExcerpt, IsShortQuotedAndShowsWhatCannotBeSeen)
{
    const struct {
        QString answer;
        QString shown;
    } cases[] = {
        {" 없음\r\n", "\"없음\""},
        {"toptext[가\r\n나]toptext", "\"toptext[가\\r\\n나]toptext\""},
        {"a\tb\"c\\d\u0001e\uFEFF", "\"a\\tb\\\"c\\\\d\\u0001e\\uFEFF\""},
        {QString(30, u'가'), "\"" + QString(30, u'가') + "\""},
        {QString(31, u'가'), "\"" + QString(30, u'가') + "…\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnswerExcerpt(c.answer), c.shown) << c.answer.toStdString();
}

// The question names what came and what will be stored; 아니요 is its default, only 예 agrees, and
// on 아니요 staff are told that nothing was saved. Over a blank answer nothing is asked.
TEST(StoreBackAgreed, AsksWithNoAsTheDefaultAndTellsWhenNothingWasSaved)
{
    const QString question = "불러온 상용구 응답에 상용구가 없었습니다(\"없음\").\r\n\r\n지금 목록(상용구 2개)으로 저장하시겠습니까?";
    MessageBoxes().clear();
    EXPECT_FALSE(StoreBackAgreed("불러온 상용구 응답에 상용구가 없었습니다", "없음", "지금 목록(상용구 2개)으로"));
    EXPECT_EQ(MessageBoxes().texts(), (QStringList{question, "저장하지 않았습니다."}));
    MessageBoxes().clear();
    MessageBoxes().answer(MsgResult::Yes);
    EXPECT_TRUE(StoreBackAgreed("불러온 상용구 응답에 상용구가 없었습니다", "없음", "지금 목록(상용구 2개)으로"));
    ASSERT_EQ(MessageBoxes().shown().size(), 1) << "예 is told nothing more";
    const ScriptedMessageBoxes::Shown& shown = MessageBoxes().shown()[0];
    EXPECT_EQ(shown.text, question);
    EXPECT_EQ(shown.buttons(), MsgStyle::YesNo);
    EXPECT_EQ(shown.icon(), MsgStyle::Question);
    EXPECT_EQ(shown.defaultButton(), MsgResult::No);

    // A blank answer is how the backend says "none": nothing was held back, and nothing is asked.
    for (const QString& blank : {QString(""), QString(" \r\n\t\u00A0\uFEFF")}) {
        MessageBoxes().clear();
        EXPECT_TRUE(StoreBackAgreed("불러온 상용구 응답에 상용구가 없었습니다", blank, "지금 목록(상용구 2개)으로"));
        EXPECT_EQ(MessageBoxes().texts(), QStringList{});
    }
}

} // namespace
