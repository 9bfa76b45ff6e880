/*
 * Reads a list a second time only when the first read worked and came back with no rows; the
 * second answer stands as it is.
 */
#include "server/confirmed_list_read.h"

#include "core/backend_request.h"
#include "core/log.h"

ReadAnswer ReadListConfirmingEmpty(const QString& label, const BackendRead& read)
{
    const ReadAnswer first = BackendRequest(label, read).read();
    if (!first || !first->isEmpty())
        return first;
    WriteLog(label + "목록이 비어 있음: 다시 요청: " + read.path);
    const ReadAnswer second = BackendRequest(label, read).read();
    // This is logged only when the repeat is empty too; a repeat that failed is returned without
    // this line.
    if (second && second->isEmpty())
        WriteLog(label + "목록이 비어 있음(2번 확인): " + read.path);
    return second;
}
