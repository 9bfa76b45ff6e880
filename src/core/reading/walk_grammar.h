#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>

// What a reader knows of its answer besides the form of its fields: where its records start, what
// ends them, the head's count of them, and the fields that close under another name.
struct WalkGrammar {
    QString separator{};    // stands before every record, outside the values ("<menubrrs>"); empty: none
    QString key{};          // where no separator stands: the field whose opening starts every record
                            // ("nums"); empty: the first field of the answer's order
    QString closer{};       // ends every record, outside the values ("</menubrrs>"); empty: none
    QString counter{};      // the head's count of the records ("allcount"); empty: none
    bool once = false;      // one record (a record answer): no field starts a second
    QList<std::pair<QString, QString>> oddClosers{}; // fields that close under another name
                                                      // ("zzim_oz[" … "]requestoz")
    QStringList tagNames{};  // where fields are written "<name>value</name>", their names (empty: any):
                             // a tag of another name (a page's "<b>") is text
    QStringList order{};     // a record's fields in the order the backend prints them (empty: not
                             // known): what a list too short to agree on its order is read by
    QStringList typed{};     // the fields whose values people type: none of them is the backend's own,
                             // whatever their values look like

    // The name a field's closing marker carries.
    QStringView closeName(QStringView name) const
    {
        for (const auto& [open, close] : oddClosers)
            if (name == open)
                return close;
        return name;
    }
    // Whether a tag of that name may be a field.
    bool isField(QStringView name) const { return tagNames.isEmpty() || tagNames.contains(name); }
    bool operator==(const WalkGrammar&) const = default;
};
