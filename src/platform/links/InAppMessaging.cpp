#include "platform/links/InAppMessaging.h"

#include "engine/runtime/Runtime.h"
#include "platform/device/PlatformUtil.h"

namespace QFN::InAppMessaging {

void SetMessagesSuppressed(bool status) { System<PlatformPlugin>().messagesSuppressed = status; }

}  // namespace QFN::InAppMessaging
