#pragma once

#include "customer/member_answers.h"

#include <QString>

#include <optional>

// The member's counters and reservations ("/program/SearchZZimLoading.php") through the declared
// read, logged under "예약이력A() ... "; nothing when the read failed, which is no history, least
// of all an empty one (staff read the read's failure).
std::optional<MemberHistory> LoadMemberHistory(const QString& memberNumber);
