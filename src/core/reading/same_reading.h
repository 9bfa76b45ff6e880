#pragma once

class AnswerReading;

// Two answers are the same when their readings are: the same fields, each under its name with its
// value, in the same records, the head's among them, and the same words around them. The notices of
// PHP are left out (xdebug's table prints the call's time, which differs at every ask), and so is
// the white space between the words.
bool SameReading(const AnswerReading& first, const AnswerReading& second);
