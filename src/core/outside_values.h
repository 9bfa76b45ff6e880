#pragma once

#include "core/reading/walk_grammar.h"

#include <QStringView>

#include <vector>

// What of an answer stands outside its fields' values, by the one walk of the answer
// (core/answer_walk.h). A value is a booking's, a guest's or staff's own text, which may hold any mark
// (a record's separator, a page's tags, a field's own markers): a mark counts only outside. The fields
// are "name[value]name", or "<name>value</name>" where the answer writes its fields so (tags). A
// field's opening marker that never closes (a record's separator "<memochecks>", a field left open)
// opens no value.

// The places among the marks (in order) that stand outside the values of the text walked under the
// grammar (none: a text of unknown shape, whose names may open again anywhere).
std::vector<qsizetype> MarksOutsideValues(QStringView text, const std::vector<qsizetype>& marks, bool tags = false,
                                          const WalkGrammar& grammar = {});

// The grammar of a list whose records the separator starts.
WalkGrammar SeparatedGrammar(QStringView separator);
