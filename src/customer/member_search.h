#pragma once

#include "customer/member_answers.h"

#include <QList>
#include <QString>

#include <optional>

// The member search of the entry window and of the board ("/program/SearchMember1.php"), the text
// sent as typed and logged under logHead. The members of an answer that came whole with the status
// 200 and reads as a sound member list (an empty answer, or blanks, lists nobody); no value when the
// search failed, which is no answer and least of all "nobody".
std::optional<QList<MemberListRecord>> SearchMembers(const QString& logHead, const QString& text);

// What staff read when a member search they started failed.
extern const QString kMemberSearchFailed;
