#pragma once

namespace QFN::InAppMessaging {

/// Holds the platform's in-app messages back (true) or lets them show again (false), through the activity's switch.
void SetMessagesSuppressed(bool status);

}  // namespace QFN::InAppMessaging
