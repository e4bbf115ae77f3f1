/*
 * Forwards one on/off flag unchanged to the runtime's PlatformPlugin system, keeping no state
 * here.
 */
#include "platform/links/InAppMessaging.h"

#include "engine/runtime/Runtime.h"
#include "platform/device/PlatformUtil.h"

namespace QFN::InAppMessaging {

void SetMessagesSuppressed(bool status) { System<PlatformPlugin>().setMessagesSuppressed(status); }

}  // namespace QFN::InAppMessaging
