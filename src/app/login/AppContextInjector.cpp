#include "app/login/AppContextInjector.h"

#include "assets/resources/ResourceViews.h"
#include "core/analytics/Analytics.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "net/tester/RpcCommandsTester.h"

namespace QFN {

void AppContextInjector::Inject(IContext& context) {
    ContextedUiBehaviour::SetupRootContext(&context);
    GenericGameObjectLoader::SetupRootContext(context);
    RpcCommandsTester::SetContext(context);
    Analytics::InitializeWithContext(context);
}

}  // namespace QFN
