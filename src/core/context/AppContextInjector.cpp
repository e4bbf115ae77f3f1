#include "core/context/AppContextInjector.h"

namespace QFN {

void AppContextInjector::Inject(IContext& context) {
    // TODO(ContextedUiBehaviour): SetupRootContext(context)
    // TODO(GenericSceneObjectLoader): SetupRootContext(context)
    // TODO(RpcCommandsTester): SetContext(context)
    // TODO(Analytics): InitializeWithContext(context)
}

}  // namespace QFN
