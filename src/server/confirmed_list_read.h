#pragma once

#include "core/answer_shape.h"
#include "core/backend_reads.h"

#include <QString>

// A declared list read of the shop's data the board runs on (tables, staff, coupons). An empty
// list may be a backend that stopped before it wrote anything: it is asked again at least once, and
// as many times as a start-up read is asked at once, and taken as empty only when every answer
// says so (the main log names the empty answers). A failed read is returned as it failed.
ReadAnswer ReadListConfirmingEmpty(const QString& label, const BackendRead& read);
