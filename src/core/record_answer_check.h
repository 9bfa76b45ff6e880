#pragma once

#include <QStringList>
#include <QStringView>

// Whether an answer that holds one record (a booking) or one block of fields (the shop's settings, a
// template) came whole: it ends inside no field ("name[" without its "]name"), and it carries every
// one of the fields named, each as a whole field "name[value]name". An answer cut short lacks the
// fields after the cut, so the fields named are those that a whole answer of its kind always
// carries, its last one among them.
bool RecordIsWhole(QStringView answer, const QStringList& fields);
