#include "app/GameTypes.h"

#include "engine/Engine.h"

namespace QFN {

void RegisterGameTypes(TypeRegistry& registry) { RegisterEngineTypes(registry); }

}  // namespace QFN
