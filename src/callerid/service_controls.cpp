#include "callerid/service_controls.h"

#include "callerid/connection_events.h"
#include "core/install_values.h"
#include "platform/outside_events.h"
#include "platform/program_exit.h"

#include <QCoreApplication>

#include <array>
#include <memory>

namespace {

std::unique_ptr<KtCidControl> gKt;
std::array<std::unique_ptr<LgCidLine>, 4> gLg;

// At the first control: the controls' connections end with the application, not after it, and
// the events dropped because too much waited are logged.
void prepareFirstControl()
{
    static bool prepared = false;
    if (prepared)
        return;
    qAddPostRoutine(ResetCallerIdControls);
    OnOutsideEventsDropped(OutsideEventsDropped);
    prepared = true;
}

// A service's own event (a connection, a login, a lost line), handled unless the end steps keep the
// queued events at the process's exit: it keeps nothing, and its handling would look at windows and
// start a login again in a program whose windows, registry and event loop are gone.
template <class Handler>
auto serviceEvent(Handler handler)
{
    return [handler](const auto&... args) {
        if (!EndStepsRunAtProcessExit())
            handler(args...);
    };
}

} // namespace

KtCidControl& KTOpenAPIX()
{
    if (!gKt) {
        prepareFirstControl();
        gKt = std::make_unique<KtCidControl>(CidKtHost());
        gKt->ConnectEvent = serviceEvent(KTOpenAPIX_ConnectEvent);
        gKt->LoginEvent = serviceEvent(KTOpenAPIX_LoginEvent);
        gKt->ConnectionLostEvent = serviceEvent(KTOpenAPIX_ConnectionLost);
        gKt->LineDroppedEvent = KTOpenAPIX_LineDropped;
    }
    return *gKt;
}

LgCidLine& LGUBaseOpenApiX(int index)
{
    std::unique_ptr<LgCidLine>& line = gLg.at(index);
    if (!line) {
        prepareFirstControl();
        line = std::make_unique<LgCidLine>(CidLgHost());
        line->StatusEvent = serviceEvent([index](const QString& data) { LGUBaseOpenApiX_StatusEvent(index, data); });
        line->SendNetworkErrorEvent = serviceEvent([index] { LGUBaseOpenApiX_SendNetworkErrorEvent(index); });
        line->ConnectResultEvent = serviceEvent([index](const QString& first, const QString& second) {
            LGUBaseOpenApiX_ConnectResultEvent(index, first, second);
        });
        line->SendCommandResultEvent = serviceEvent([index](const QString& data) {
            LGUBaseOpenApiX_SendCommandResultEvent(index, data);
        });
        line->ConnectionLostEvent = serviceEvent([index] { LGUBaseOpenApiX_ConnectionLost(index); });
        line->LineDroppedEvent = [index] { LGUBaseOpenApiX_LineDropped(index); };
    }
    return *line;
}

void ResetCallerIdControls()
{
    gKt.reset();
    for (std::unique_ptr<LgCidLine>& line : gLg)
        line.reset();
}
