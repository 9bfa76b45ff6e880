#pragma once

#include "customer/member_answers.h"

#include <QList>
#include <QString>

#include <optional>

// The member search of the entry window and of the board (the declared member search), the text
// sent as typed and logged under logHead. The members of an answer that came whole with the status
// 200 and reads as a sound member list (an answer without any member lists nobody); no value when
// the search failed, which is no answer and least of all "nobody" (staff read the read's failure).
std::optional<QList<MemberListRecord>> SearchMembers(const QString& logHead, const QString& text);
