#pragma once

#include "core/answer_grammar.h"

#include <QList>
#include <QString>

#include <optional>

class GridModel;
class QWidget;
class WaitPicture;

// One table of the backend's table list, its fields as the answer gives them (a field whose
// marker is missing from the record reads as empty).
struct TableRecord
{
    QString nums;          // the record number, the key of every change
    QString tableqr;       // the QR code text
    QString tableqroup;    // the group's name, empty without a group
    QString tablenum;      // the table's name
    QString tableinfo;     // the description, location and bill printer inside
    QString tableregdate;  // the creation date as the backend writes it
    QString tableYN;       // "Y" for a table in use; anything else is hidden

    bool isActive() const { return tableYN == QLatin1String("Y"); }
};

// The backend's table list as a load gave it: loaded when the read worked (its records whole by
// the declared table read, or none); no tables otherwise. A table without its number or its switch
// is left out alone and counted: the other tables load, and a window that stores the list back
// whole names them first.
struct TableList
{
    QList<TableRecord> tables;
    bool loaded = false;
    qsizetype leftOut = 0;
    QString answer;   // the answer as it came
};

// Asks the backend for every table, hidden ones included, in its order. Both list loaders of the
// tables window and the order window ask so, logged as "Load_설정(1) ... ".
TableList RequestTableList();

// Tells staff that the table list did not load: "좌석 목록을 불러오지 못했습니다!", once in a
// press that loads the list in two windows, however many of its loads fail.
void TellTableListNotLoaded();

// Held through a press that loads the table list in two windows (the order window's load, then the
// tables window's reload after it).
class TableLoadsOfOnePress
{
public:
    TableLoadsOfOnePress();
    ~TableLoadsOfOnePress();
    TableLoadsOfOnePress(const TableLoadsOfOnePress&) = delete;
    TableLoadsOfOnePress& operator=(const TableLoadsOfOnePress&) = delete;
};

// The list request of a window that shows the list: its grid's drawing off and its wait picture
// shown while the request runs and hidden after it; the grid is emptied only once the list has
// loaded, so that a list that did not load keeps the rows shown. No value when the window went
// away meanwhile; the caller fills the grid and turns its drawing on again.
std::optional<TableList> RequestTableListFor(QWidget& window, GridModel& grid, WaitPicture& wait);

// The tables of the records a table-list read judged.
QList<TableRecord> ReadTableList(const QList<AnswerRecord>& records);
