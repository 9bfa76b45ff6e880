#pragma once

#include "core/answer_shape.h"
#include "core/backend_reads.h"

#include <QString>

// A declared list read of the shop's data the board runs on (tables, staff, coupons). An empty
// list may be a backend that stopped before it wrote anything: it is asked once more at once. Empty
// again, it is the backend's answer, and the shop's list is empty (the main log says so); a whole
// list the second time stands. A failed read is returned as it failed.
ReadAnswer ReadListConfirmingEmpty(const QString& label, const BackendRead& read);
