/*
 * Connects this window to the caller-ID controls and turns their events into call handling. Each
 * stored callback holds a QPointer to the window and does nothing once the window is destroyed, so
 * a late event never reaches a deleted window. KT events pass through a list of recently seen call
 * identifiers. A new identifier becomes a new call through CID처리2. A known identifier only has its
 * call's status updated. Each LG line gets a ring callback that makes a new call and two channel
 * callbacks that set a status by identifier.
 */
#include "shell/main_window.h"

#include "callerid/call_event_data.h"
#include "callerid/caller_id_values.h"
#include "callerid/service_controls.h"
#include "callerid/service_log_names.h"
#include "core/log.h"
#include "server/call_backlog.h"

#include <QPointer>

// The call events of the program's caller-ID controls come to this window while it is loaded.
void frmMainMDI::hookCallEvents()
{
    QPointer<frmMainMDI> self(this);
    // When the call log starts holding writes back, the retry timer is started so the held calls
    // are written later.
    OnCallLogWritesHeld([self] {
        if (self)
            self->retryHeldCallsLater();
    });
    KtCidControl& kt = KTOpenAPIX();
    kt.CIDEvent = [self](const QString& number, const QString& second, const QString& code, const QString& id,
                         const QString& fifth) {
        if (self)
            self->KTOpenAPIX_CIDEvent(number, second, code, id, fifth);
    };
    kt.CTCEvent = [self](const QString& a, const QString& b, const QString& c, const QString& d) {
        if (self)
            self->KTOpenAPIX_CTCEvent(a, b, c, d);
    };
    // Each entry of gCIDlgStatus gets its own line. The captured index tells the handlers which
    // line the event came from, and it picks the line's log name.
    for (int index = 0; index < int(gCIDlgStatus.size()); ++index) {
        LgCidLine& line = LGUBaseOpenApiX(index);
        // Builds one guarded callback from any handler that takes the line index and the event
        // data, so all three events share the same null check.
        const auto forward = [self, index](void (frmMainMDI::*handler)(int, const QString&)) {
            return [self, index, handler](const QString& data) {
                if (self)
                    (self.data()->*handler)(index, data);
            };
        };
        line.SendRingEvent = forward(&frmMainMDI::LGUBaseOpenApiX_SendRingEvent);
        line.SendChannelListEvent = forward(&frmMainMDI::LGUBaseOpenApiX_SendChannelListEvent);
        line.SendChannelOutEvent = forward(&frmMainMDI::LGUBaseOpenApiX_SendChannelOutEvent);
    }
}

// "201" is a new call; "200", "404" and "407" set the status of a call handled as new before, and
// are a new call themselves when the identifier was never seen. Other codes are only logged.
void frmMainMDI::KTOpenAPIX_CIDEvent(const QString& number, const QString& second, const QString& code,
                                     const QString& id, const QString& fifth)
{
    WriteLog(KtLogName() + "CID 이벤트 :: " + QStringList{number, second, code, id, fifth}.join(QStringLiteral(", ")));
    const QString word = KtStatusWord(code);
    // A code that is not "201" and has no status word is only logged.
    if (code != QLatin1String("201") && word.isEmpty())
        return;
    if (!word.isEmpty()) {
        if (id.isEmpty())
            return;
        // For example, "404" with an identifier already in the list updates that call. With an
        // identifier never seen, it falls through and is handled as a new call.
        if (gCIDktRecentIDs.contains(id)) {
            OpenAPI_UpdateResult(id, word);
            return;
        }
    }
    // The identifier is remembered so that later status codes for it update this call instead of
    // making another one.
    gCIDktRecentIDs.append(id);
    CID처리2(1, 1, number, id);
}

void frmMainMDI::KTOpenAPIX_CTCEvent(const QString& a, const QString& b, const QString& c, const QString& d)
{
    WriteLog(KtLogName() + "CTC 이벤트 :: " + QStringList{a, b, c, d}.join(QStringLiteral(", ")));
}

void frmMainMDI::LGUBaseOpenApiX_SendRingEvent(int index, const QString& data)
{
    WriteLog(LgLogName(index) + "[SendRingEvent] " + data);
    const LgRing ring = ReadLgRing(data);
    // A ring that lacks either the number or the identifier is only logged.
    if (!ring.number.isEmpty() && !ring.id.isEmpty())
        CID처리2(2, 1, ring.number, ring.id);
}

void frmMainMDI::LGUBaseOpenApiX_SendChannelListEvent(int index, const QString& data)
{
    WriteLog(LgLogName(index) + "[SendChannelListEvent] " + data);
    // The channel list event marks the call with this identifier as 수신, and the channel out event
    // below marks it 부재중.
    const QString id = ReadLgIdentifier(data, QStringLiteral("UNIQUEID1:"));
    if (!id.isEmpty())
        OpenAPI_UpdateResult(id, QStringLiteral("수신"));
}

void frmMainMDI::LGUBaseOpenApiX_SendChannelOutEvent(int index, const QString& data)
{
    WriteLog(LgLogName(index) + "[SendChannelOutEvent] " + data);
    const QString id = ReadLgIdentifier(data, QStringLiteral("UNIQUEID:"));
    if (!id.isEmpty())
        OpenAPI_UpdateResult(id, QStringLiteral("부재중"));
}
