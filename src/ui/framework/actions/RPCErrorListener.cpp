/*
 * Shows one and the same network message whenever either of the two server channels reports a
 * connection error. Init stores the context before it subscribes, because the handler resolves its
 * services from it.
 */
#include "ui/framework/actions/RPCErrorListener.h"

#include "core/localization/ILocalizationManager.h"
#include "net/IRpcComm.h"
#include "net/json/IRPCService.h"
#include "ui/framework/actions/GenericModalFactory.h"

namespace QFN {

void RPCErrorListener::Init(IContext& context) {
    _context = &context;
    context.Resolve<IRPCService>().OnConnectionErrorDetails.Add(this, &RPCErrorListener::ShowError);
    context.Resolve<IRpcComm>().OnConnectionErrorDetails.Add(this, &RPCErrorListener::ShowError);
}

void RPCErrorListener::ShowError() {
    // Localization may not be registered yet when an error arrives, hence the built-in English
    // text.
    const auto texts = _context->TryResolve<ILocalizationManager>();
    _context->Resolve<GenericModalFactory>().ShowWithOkButton(
        "Network problem",
        texts ? texts->getLocalizedText("GENERIC_MODAL_CONNECTION_ERROR_MESSAGE")
              : "There seems to be a connection problem. Check your internet connection and try again");
}

}  // namespace QFN
