/*
 * Keeps the recording switch in the settings as 1 or 0, saved at once; it reads as on only when
 * QfnDebug is set too.
 */
#include "level/replay/DebugMatch3Settings.h"

#include "core/AppDefinesConverter.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"

namespace QFN {

bool DebugMatch3Settings::IsDebugRecording() {
    return AppDefinesConverter::QfnDebug && System<Settings>().GetInt(Key) == 1;
}

void DebugMatch3Settings::SetDebugRecording(bool on) {
    Settings& settings = System<Settings>();
    settings.SetInt(Key, on ? 1 : 0);
    settings.Save();
}

}  // namespace QFN
