/*
 * Walks the fields, striking every listed name it meets; whole only when the walk reports no cut
 * and no name is left.
 */
#include "core/record_answer_check.h"

#include "core/field_walk.h"

bool RecordIsWhole(QStringView answer, const QStringList& fields)
{
    QStringList missing = fields;
    const bool cut = WalkFields(answer, [&missing](QStringView name) {
        missing.removeIf([name](const QString& field) { return field == name; });
    });
    return !cut && missing.isEmpty();
}
