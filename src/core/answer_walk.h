#pragma once

#include "core/reading/answer_reading.h"

#include <QString>

#include <memory>

// The reading of an answer (core/reading/answer_reading.h), shared by its readers.
using AnswerWalk = AnswerReading;

// The reading of the text, holding the text while it is kept.
std::shared_ptr<const AnswerReading> SharedAnswerWalk(const QString& text, bool tags, const WalkGrammar& grammar);
