#include "core/context/AppContextInjector.h"

#include "platform/analytics/Analytics.h"

namespace QFN {

void AppContextInjector::Inject(IContext& context) {
    // TODO(ContextedUiBehaviour): SetupRootContext(context)
    // TODO(GenericSceneObjectLoader): SetupRootContext(context)
    // TODO(RpcCommandsTester): SetContext(context)
    Analytics::InitializeWithContext(context);
}

}  // namespace QFN
