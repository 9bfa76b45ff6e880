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
// in, so a list without it, or without its member number, may be cut: it is asked once more, and
// the same list twice is the backend's (loaded, the record as it came or none).
struct OwnShopRecord
{
    bool loaded = false;                 // a whole list came, or the same one twice
    std::optional<AnswerRecord> record;  // the shop's record, when the list holds it
};
OwnShopRecord ReadOwnShopRecord();

// The shop's telephone (gShopTel) from its record in the administrative list; false, with the
// telephone kept, when the list could not be read. A list without the shop keeps it too.
bool ReadShopTelephone();
