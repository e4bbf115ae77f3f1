#include "app/AppTypes.h"

#include "app/AppController.h"
#include "app/background/AsyncCommandGenerator.h"
#include "app/background/AsyncCommandManager.h"
#include "engine/runtime/TypeRegistry.h"

namespace QFN {

void RegisterAppTypes(TypeRegistry& registry) {
    registry.Add<AppController, AsyncCommandManager, AsyncCommandGenerator>();
}

}  // namespace QFN
