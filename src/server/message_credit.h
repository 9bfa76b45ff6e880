#pragma once

// The shop's remaining message credit ("smsPoint"), fetched anew on every call; 0 when no whole
// answer or no number arrived (a read that failed is named in the main log). When given, arrived
// tells whether a whole answer carried the credit, so that a caller can keep what it shows when
// nothing came.
int VMR_남은문자(bool* arrived = nullptr);
