#include "core/answer_shape.h"
#include "core/backend_reads.h"
#include "support/guest_texts.h"
#include "support/program_dir.h"

#include <gtest/gtest.h>

// The member search, the table requests and a member's reservations as the backend prints them,
// texts typed into their guests' fields: each list loads whole, and every record but the typed ones
// is read as printed.

namespace {

std::function<QString(const QString&, const TypedList&)> readBy(const ListKind& kind, const BackendRead& read)
{
    return [&kind, &read](const QString& answer, const TypedList& list) {
        // A doubtful answer is asked again: the same twice is the backend's and loads.
        ReadAnswer judged = JudgeAnswer(answer, HttpOutcome::Complete, 200, read.shape);
        if (judged.doubtful())
            judged = SettleAgain(judged, JudgeAnswer(answer, HttpOutcome::Complete, 200, read.shape));
        if (!judged)
            return "refused (" + judged.reason() + ")";
        return RecordsFault(kind, list, judged.records());
    };
}

} // namespace

TEST(ListTexts, EveryRecordButTheTypedOnesIsReadAsPrinted)
{
    TempProgramDir dir;
    ExpectTypedListsRead(MemberSearchKind(), 3000, readBy(MemberSearchKind(), reads::MemberSearch()));
    ExpectTypedListsRead(TableRequestsKind(), 3000, readBy(TableRequestsKind(), reads::TableRequests()));
    ExpectTypedListsRead(MemberHistoryKind(), 3000, readBy(MemberHistoryKind(), reads::MemberHistory()));
}
