#pragma once

#include "standin/standin.h"
#include "standin/standin_reply.h"

#include <QList>
#include <QString>
#include <QStringList>

// The member detail answers that a window's load meets, built from the stand-in's whole answer for
// the member: those that load (whole, or whole without fields the backend does not hold) and those
// that must count as a failed load.
struct MemberDetailLoad {
    const char* name;
    StandinReply reply;
    bool loads;
    QStringList missing{};  // the fields an answer that loads leaves out
};
QList<MemberDetailLoad> MemberDetailLoads(const QString& memberNumber);

// What the member save sent of the fields left out of a loaded detail, under the names the save gives
// them ("denyt" for "deny"): it must be nothing. No save at all is named "no save".
QStringList SentOfMissing(const QList<StandinRequest>& saves, const QStringList& missing);
