#pragma once

#include "core/reading/walk_grammar.h"

#include <QStringView>

// Whether a value is of the form the backend writes the field in (walk_grammar.h): never a mark of
// the structure ("[", "]", "<", ">" but a party block's tags), never a line break or a tab, never
// longer than such a value reaches; empty only where the backend may print it so.
bool InForm(const WrittenField& field, QStringView value);
