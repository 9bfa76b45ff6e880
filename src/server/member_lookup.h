#pragma once

#include <QString>

#include <optional>

// The name of the member with this telephone number (hyphens are dropped before sending);
// "준회원" for a temporary member ("임시"); empty text when the backend names nobody.
QString Vmr_회원(const QString& phone);

// The name as Vmr_회원 gives it, from a lookup that worked (the whole answer, with the status 200,
// ending inside no field); no value when the lookup failed, so that a check never takes a failure
// for "nobody".
std::optional<QString> LoadMemberName(const QString& phone);
