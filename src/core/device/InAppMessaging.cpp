/*
 * Passes the switch on to the platform plug-in, which keeps the last value.
 */
#include "core/device/InAppMessaging.h"

#include "core/device/PlatformUtil.h"
#include "engine/runtime/Runtime.h"

namespace QFN::InAppMessaging {

void SetMessagesSuppressed(bool status) { System<PlatformPlugin>().setMessagesSuppressed(status); }

}  // namespace QFN::InAppMessaging
