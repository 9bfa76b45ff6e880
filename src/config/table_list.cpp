#include "config/table_list.h"

#include "core/answer_grammar.h"
#include "core/backend_request.h"
#include "platform/grid_model.h"
#include "platform/message_box.h"
#include "platform/wait_picture.h"

#include <QPointer>

namespace {

int openPresses = 0;
bool toldInPress = false;

} // namespace

void TellTableListNotLoaded()
{
    if (openPresses > 0 && toldInPress)
        return;
    toldInPress = openPresses > 0;
    MsgBox(QStringLiteral("좌석 목록을 불러오지 못했습니다!"), MsgStyle::OkOnly);
}

TableLoadsOfOnePress::TableLoadsOfOnePress()
{
    if (openPresses++ == 0)
        toldInPress = false;
}

TableLoadsOfOnePress::~TableLoadsOfOnePress()
{
    --openPresses;
}

TableList RequestTableList()
{
    const ReadAnswer answer = BackendRequest(QStringLiteral("Load_설정(1) ... "), reads::Tables()).read();
    if (!answer)
        return {};
    return {ReadTableList(*answer), true};
}

std::optional<TableList> RequestTableListFor(QWidget& window, GridModel& grid, WaitPicture& wait)
{
    QPointer<QWidget> alive(&window);
    grid.SetReDraw(false);
    wait.showBeforeRequest();
    if (!alive)
        return std::nullopt;
    const TableList tables = RequestTableList();
    if (!alive)
        return std::nullopt;
    wait.hide();
    if (tables.loaded)
        grid.SetMaxRows(0);
    return tables;
}

QList<TableRecord> ReadTableList(const QString& answer)
{
    QList<TableRecord> tables;
    for (const AnswerRecord& record : AnswerRecords::FirstField(answer, QStringLiteral("nums["))) {
        tables.append({record.field("nums[", "]nums"), record.field("tableqr[", "]tableqr"),
                       record.field("tableqroup[", "]tableqroup"), record.field("tablenum[", "]tablenum"),
                       record.field("tableinfo[", "]tableinfo"), record.field("tableregdate[", "]tableregdate"),
                       record.field("tableYN[", "]tableYN")});
    }
    return tables;
}
