#include "config/staff_window.h"

#include "core/answer_grammar.h"
#include "core/text_escapes.h"
#include "platform/message_box.h"

#include <QPointer>

// The staff window's exchanges with the backend. Names go out through VmrEncodeBB (and, having no
// token for "%", the form rule for raw values) and come back through VmrDecodeAA.

void frmB직원등록::withWait(const std::function<void()>& request)
{
    QPointer<frmB직원등록> self(this);
    picWait->showBeforeRequest();
    if (!self)
        return;
    request();
    if (self)
        picWait->hide();
}

QString frmB직원등록::sendWithWait(BackendRequest request)
{
    QString answer;
    withWait([&] { answer = request.send(); });
    return answer;
}

// A load has worked when the transfer succeeded and the answer is a whole staff list (the declared
// staff read), or none. A member without a name is left out alone: the others load and can be
// added, renamed and deleted one by one, and an order saved over the list names them first. After
// any other answer the list stays empty and staff are told, so that no order is saved from a list
// the backend never sent whole.
bool frmB직원등록::Load_직원()
{
    QPointer<frmB직원등록> self(this);
    SpreadGrid& grid = *SPR[0];
    grid.SetReDraw(false);
    grid.SetMaxRows(0);
    ReadAnswer loaded;
    withWait([&] { loaded = BackendRequest(QStringLiteral("Load_직원() ... "), reads::Staff()).read(); });
    if (!self)
        return false;
    m_rowChosen = false;
    m_leftOut = 0;
    const QList<AnswerRecord> records = loaded.records(&m_leftOut);
    m_loadAnswer = loaded.quiet;
    if (m_leftOut > 0)
        LogFailedRead(QStringLiteral("Load_직원() ... "), reads::Staff(),
                      QStringLiteral("이름(managername)을 받지 못한 직원 %1명은 빼고 읽음").arg(m_leftOut));
    if (!loaded) {
        grid.SetReDraw(true);
        MsgBox(QStringLiteral("직원 목록을 불러오지 못했습니다!"), MsgStyle::OkOnly);
        return bool(self);
    }
    const int count = int(records.size());
    grid.SetMaxRows(count);
    for (int i = 1; i <= count; ++i) {
        const AnswerRecord& record = records.at(i - 1);
        grid.SetText(1, i, record.field(QStringLiteral("num["), QStringLiteral("]num")));
        grid.SetText(2, i, VmrDecodeAA(record.field(QStringLiteral("managername["), QStringLiteral("]managername"))));
    }
    grid.SetRow(count);
    grid.SetCol(2);
    grid.SetReDraw(true);
    return true;
}

bool frmB직원등록::Add_직원()
{
    sendWithWait(BackendRequest(QStringLiteral("Add_직원() ... "), QStringLiteral("/program/shopmanagerADD.php"))
                     .add(QStringLiteral("managername"), VmrEncodeBB(Text1->text())));
    return true;
}

bool frmB직원등록::Modify_직원()
{
    const QString number = m_text2Tag;
    const QString name = VmrEncodeBB(Text2->text());
    sendWithWait(BackendRequest(QStringLiteral("Modify_직원() ... "), QStringLiteral("/program/shopmanagerEdit.php"))
                     .add(QStringLiteral("numt"), number)
                     .add(QStringLiteral("managername"), name));
    return true;
}

bool frmB직원등록::Delete_직원(int number)
{
    sendWithWait(BackendRequest(QStringLiteral("Delete_직원() ... "), QStringLiteral("/program/shopmanagerDelete.php"))
                     .add(QStringLiteral("numt"), QString::number(number)));
    return true;
}

bool frmB직원등록::ReOrder_직원()
{
    SpreadGrid& grid = *SPR[0];
    QString body;
    grid.SetCol(1);
    for (int i = 1; i <= grid.MaxRows(); ++i)
        body += " num[" + grid.GetText(1, i) + "]num sort[" + QString::number(i) + "]sort ";
    sendWithWait(BackendRequest(QStringLiteral("ReOrder_직원() ... "), QStringLiteral("/program/shopmanagersortedit.php"))
                     .addEscaped(QStringLiteral("sort"), body));
    return true;
}
