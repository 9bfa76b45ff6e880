/*
 * Builds replies for the member detail page from one answer fetched from the backend for the
 * member's number. The cases are that answer whole, with fields removed, cut at or inside a field,
 * as error pages, as a 500 and as a dropped connection. Each case has a name, its reply, a flag
 * that is true for the whole and boundary-cut answers, and for some the fields the reply lacks.
 * SentOfMissing then finds which lacking fields one save still sent.
 */
#include "support/member_detail_loads.h"

#include "core/backend_request.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// Removes from the blank before "field[" through "]field": " a[1]a deny[N]deny b[2]b " becomes "
// a[1]a b[2]b ".
QString without(QString answer, const QString& field)
{
    // The blank after the field stays: it is the blank before the next one.
    const qsizetype start = answer.indexOf(" " + field + "[");
    const QString closer = "]" + field;
    return answer.remove(start, answer.indexOf(closer, start) + closer.size() - start);
}

} // namespace

QList<MemberDetailLoad> MemberDetailLoads(const QString& memberNumber)
{
    const QString whole =
        BackendRequest("t() ... ", "/program/SearchMember1Detail2.php").add("numt", memberNumber).send();
    const QString phones = QStringLiteral(" add_phone1[");
    return {
        {"whole", StandinReply::text(whole), true},
        {"whole, two fields left out in the middle", StandinReply::text(without(without(whole, "deny"), "add_phone1")), true,
         {"deny", "add_phone1"}},
        {"whole, without the further phones", StandinReply::text(without(without(without(whole, "add_phone1"), "add_phone2"), "add_phone3")),
         true, {"add_phone1", "add_phone2", "add_phone3"}},
        {"whole, without the level list", StandinReply::text(QString(whole).remove(QRegularExpression("<level>.*</level>"))),
         true, {"levelnum"}},
        {"ending whole before the further phones", StandinReply::text(whole.left(whole.indexOf(phones))), true,
         {"add_phone1", "add_phone2", "add_phone3"}},
        {"cut inside a field", StandinReply::text(whole.left(whole.indexOf(" memo[") + 8)), false},
        {"cut inside a field's name", StandinReply::text(whole.left(whole.indexOf(phones) + 6)), false},
        {"error page with the status 200", StandinReply::text("<html><body>Fatal error</body></html>"), false},
        {"500", StandinReply::text("<html>500 Internal Server Error</html>", 500), false},
        {"dropped", StandinReply::drop(), false},
    };
}

QStringList SentOfMissing(const QList<StandinRequest>& saves, const QStringList& missing)
{
    // Exactly one save must have been made; otherwise the single entry "no save" is returned.
    if (saves.size() != 1)
        return {QStringLiteral("no save")};
    // Some fields are sent under another form name, and the rest under their own.
    static const QHash<QString, QString> sent{{"level", "levelname"}, {"memo", "memot"}, {"deny", "denyt"}};
    const FormFields form = saves[0].form();
    QStringList names;
    // Returns the form names of lacking fields the save still sent: lacking {"deny", "sex"} with
    // "denyt" in the form gives {"denyt"}.
    for (const QString& field : missing)
        if (form.contains(sent.value(field, field)))
            names.append(sent.value(field, field));
    return names;
}
