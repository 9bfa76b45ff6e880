#pragma once

#include "core/answer_grammar.h"

#include <QString>

#include <optional>

// The backend's administrative lookups, posted with the fixed administrative account in place
// of the shop's.
inline const QString kAdminID = QStringLiteral("admin");
inline const QString kAdminPassword = QStringLiteral("zotrex4");

// The logged-in shop's record in the administrative shop list ("/bestAdmin/memberloading.php":
// shop records separated by "<brr>", each with its ID, num (member number) and tel; the first
// whose ID equals gShopID exactly). Logged under "Load_포스종류() ... ". The shop has just logged
// in, so a list without it is not the whole list: like a list that did not come whole, it gives
// no record and is named in the main log.
std::optional<AnswerRecord> ReadOwnShopRecord();

// The shop's telephone (gShopTel) from its record in the administrative list; false, with the
// telephone kept, when the record could not be read.
bool ReadShopTelephone();
