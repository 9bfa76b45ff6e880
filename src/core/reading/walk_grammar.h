#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>

// The form of a value the backend writes itself: a number (a record's number, a level, a count), a
// state word ("Y", "finish", "접수완료", "수기입력"), a date or time ("2024-05-03 19:30", "오후 6시 30분"),
// a table list ("A1;2;B3;0"), a party block ("<persontype>1</persontype><sexmale>2</sexmale>…") or a
// Y/N flag.
enum class FieldForm : quint8 { Number, Word, DateTime, Tables, Party, Flag };

// A field the backend writes itself, with its form; `filled`: it always prints a value.
struct WrittenField {
    QString name;
    FieldForm form = FieldForm::Word;
    bool filled = false;
    bool operator==(const WrittenField&) const = default;
};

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
                             // known): what a list too short to agree on its order is read by; a
                             // name outside them is a guest's word
    QList<WrittenField> written{}; // the fields the backend writes itself; the others' values people
                                   // type, and none of them is the backend's own, whatever it looks like
    QStringList repeated{};  // in one record: the fields it prints once in each of its blocks
                             // ("levelnum" in each "<level>"); every other field it prints once

    // The name a field's closing marker carries.
    QStringView closeName(QStringView name) const
    {
        for (const auto& [open, close] : oddClosers)
            if (name == open)
                return close;
        return name;
    }
    // The field of that name the backend writes itself, or none.
    const WrittenField* writtenOf(QStringView name) const
    {
        for (const WrittenField& field : written)
            if (field.name == name)
                return &field;
        return nullptr;
    }
    // Whether a tag of that name may be a field.
    bool isField(QStringView name) const { return tagNames.isEmpty() || tagNames.contains(name); }
    bool operator==(const WalkGrammar&) const = default;
};
