/*
 * Loads the backend's table list and keeps staff from seeing its failure message more than once in
 * a single press. RequestTableList reads the answer, logs how many tables it left out, and turns
 * the records into TableRecord values. RequestTableListFor wraps that read for a window: it turns
 * the grid's drawing off, shows the wait picture, and returns nothing if the window was destroyed
 * along the way. A file-wide count of live TableLoadsOfOnePress objects and a told-already flag
 * limit TellTableListNotLoaded to one message per press.
 */
#include "config/table_list.h"

#include "core/answer_grammar.h"
#include "core/backend_request.h"
#include "platform/grid_model.h"
#include "platform/message_box.h"
#include "platform/wait_picture.h"

#include <QPointer>

namespace {

// The number of TableLoadsOfOnePress objects now alive; they may nest, and only the outermost one
// clears toldInPress.
int openPresses = 0;
bool toldInPress = false;

} // namespace

void TellTableListNotLoaded()
{
    // Inside a press the message shows only once; outside any press (count 0) it shows every time,
    // and toldInPress is left false.
    if (openPresses > 0 && toldInPress)
        return;
    toldInPress = openPresses > 0;
    MsgBox(QStringLiteral("좌석 목록을 불러오지 못했습니다!"), MsgStyle::OkOnly);
}

TableLoadsOfOnePress::TableLoadsOfOnePress()
{
    // The post-increment compares the old count, so only the first of nested presses starts a
    // fresh press.
    if (openPresses++ == 0)
        toldInPress = false;
}

TableLoadsOfOnePress::~TableLoadsOfOnePress()
{
    --openPresses;
}

TableList RequestTableList()
{
    const QString label = QStringLiteral("Load_설정(1) ... ");
    const ReadAnswer answer = BackendRequest(label, reads::Tables()).read();
    qsizetype leftOut = 0;
    const QList<AnswerRecord> records = answer.records(&leftOut);
    // The left-out count is logged before the failure check, so it is logged even when the read
    // then fails.
    if (leftOut > 0)
        LogFailedRead(label, reads::Tables(), QStringLiteral("사용 여부(tableYN)를 받지 못한 좌석 %1개는 빼고 읽음").arg(leftOut));
    // A failed read gives the default TableList: loaded false, no tables, nothing left out.
    if (!answer)
        return {};
    return {ReadTableList(records), true, leftOut, answer.quiet};
}

std::optional<TableList> RequestTableListFor(QWidget& window, GridModel& grid, WaitPicture& wait)
{
    // The window can be destroyed while the wait picture shows or while the request runs; the
    // checks after each step then return no value and touch nothing more.
    QPointer<QWidget> alive(&window);
    grid.SetReDraw(false);
    wait.showBeforeRequest();
    if (!alive)
        return std::nullopt;
    const TableList tables = RequestTableList();
    if (!alive)
        return std::nullopt;
    wait.hide();
    // The rows are cleared only on success, so a failed load keeps the old rows. Drawing stays off
    // in both cases for the caller to turn on.
    if (tables.loaded)
        grid.SetMaxRows(0);
    return tables;
}

QList<TableRecord> ReadTableList(const QList<AnswerRecord>& records)
{
    QList<TableRecord> tables;
    for (const AnswerRecord& record : records) {
        tables.append({record.field("nums[", "]nums"), record.field("tableqr[", "]tableqr"),
                       record.field("tableqroup[", "]tableqroup"), record.field("tablenum[", "]tablenum"),
                       record.field("tableinfo[", "]tableinfo"), record.field("tableregdate[", "]tableregdate"),
                       record.field("tableYN[", "]tableYN")});
    }
    return tables;
}
