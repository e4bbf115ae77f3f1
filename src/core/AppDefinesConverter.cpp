/*
 * Sets the debug switches at compile time and keeps the chosen server environment in Settings, so
 * that a later run can tell whether it changed.
 */
#include "core/AppDefinesConverter.h"

#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"

namespace QFN {

#ifdef TAMSPRIG_DEBUG
constexpr bool IsDebugBuild = true;
#else
constexpr bool IsDebugBuild = false;
#endif

bool AppDefinesConverter::QfnDebug = IsDebugBuild;
bool AppDefinesConverter::QfnLog = IsDebugBuild;
bool AppDefinesConverter::Cheats = IsDebugBuild;

void AppDefinesConverter::ReadLastSelectedEnvType() {
    // The current selection is the default, so with nothing stored the environment counts as
    // unchanged.
    _previousSelectedEnvType =
        static_cast<EnvType>(System<Settings>().GetInt(PrefsKey, ToUnderlying(_selectedEnvType)));
}

void AppDefinesConverter::CacheLastUsedEnvType() {
    System<Settings>().SetInt(PrefsKey, ToUnderlying(_selectedEnvType));
    _previousSelectedEnvType = _selectedEnvType;
}

}  // namespace QFN
