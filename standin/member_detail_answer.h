#pragma once

#include "shop_state.h"

#include <QString>

// The member detail answer in the backend's order: the member's values (its name under "names"),
// every switch it lacks as "N", every other field it lacks as empty text, and the level list (the
// "<level>" items as given) after the level-frozen field.
QString MemberDetailAnswer(StandinRecord member, const QString& levels = {});
