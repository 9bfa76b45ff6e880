#pragma once

#include "standin/standin_reply.h"

#include <QList>
#include <QString>

// The member detail answers that a window's load meets, built from the stand-in's whole answer for
// the member: the whole one, which loads, and those that must count as a failed load.
struct MemberDetailLoad {
    const char* name;
    StandinReply reply;
    bool loads;
};
QList<MemberDetailLoad> MemberDetailLoads(const QString& memberNumber);
