#pragma once

#include <QString>
#include <QStringList>

// The member save ("/program/MemberInfoEdit.php") of the board's panel and of the entry window: the
// record as the member detail loaded it, with what staff changed in the panel.
struct MemberEdit {
    QString numt;
    QString name;
    QString level;
    QString levelfrozen;
    QString levelnum;
    QString memot;          // already escaped
    QString deny;
    QString pointcheck;
    QString snsi;
    QString snsf;
    QString snsb;
    QString snse;
    QString name2;
    QString lastzzimnames;
    QString add_phone1;
    QString add_phone2;
    QString add_phone3;
    QString careful;
    // The detail's fields that the loaded answer did not carry (a field the backend does not hold).
    QStringList missing;
};

// Sends the save and returns the answer. A field the detail did not carry goes out only when it holds
// more than its cleared value (what staff filled in the panel): the save never sends back a blank or
// an "N" that the backend did not give.
QString SendMemberEdit(const QString& label, const MemberEdit& edit);
