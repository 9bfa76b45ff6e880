/*
 * Checks RecordIsWhole against a table of answers and required field names. An answer counts as
 * whole when each named field is opened and closed by its own markers and no field is left open,
 * whatever words lie outside the fields. A blank answer is whole only when no field is required.
 */
#include "core/record_answer_check.h"

#include <gtest/gtest.h>

namespace {

const QStringList kBooking{QStringLiteral("day"), QStringLiteral("zzim_managername")};
// Brackets inside the memo's value, and fields beyond those in kBooking, still leave this record
// whole.
const QString kWhole = QStringLiteral(" day[2025-05-01]day  time[오후 6시 30분]time  memo[a [b] c]memo "
                                      " zzim_managername[김민준]zzim_managername ");

TEST(RecordAnswerCheck, AWholeRecordCarriesEveryFieldNamedAndLeavesNoneOpen)
{
    // The cut copies of kWhole below end mid-value or just before a field; for example, left(0 +
    // 8) keeps the day's five-character opening and three characters of its value.
    const struct {
        QString answer;
        QStringList fields;
        bool whole;
    } cases[] = {
        {kWhole, kBooking, true},
        {kWhole, {}, true},
        {QStringLiteral("zzim_managername[]zzim_managername day[]day"), kBooking, true},
        {QStringLiteral("등록된 템플릿 없음"), {}, true},
        {QString(), {}, true},
        {QString(), kBooking, false},
        {QStringLiteral(" \r\n"), kBooking, false},
        {QStringLiteral("DB error"), kBooking, false},
        {kWhole.left(kWhole.indexOf(QStringLiteral(" day[")) + 8), kBooking, false},
        {kWhole.left(kWhole.indexOf(QStringLiteral("]time"))), {}, false},
        {kWhole.left(kWhole.indexOf(QStringLiteral("]zzim_managername"))), kBooking, false},
        {kWhole.left(kWhole.indexOf(QStringLiteral("zzim_managername["))), kBooking, false},
        {QStringLiteral("day[1]day zzim_managername"), kBooking, false},
        {QStringLiteral("toptext bottomtext[a]bottomtext"), {QStringLiteral("bottomtext")}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecordIsWhole(c.answer, c.fields), c.whole) << c.answer.toStdString() << " / " << c.fields.join(',').toStdString();
}

} // namespace
