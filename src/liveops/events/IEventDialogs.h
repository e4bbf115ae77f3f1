#pragma once

#include <functional>
#include <string>

#include "base/Data.h"
#include "ui/framework/ModalsType.h"

namespace QFN {

/// The characters' dialogs, as the live events show them under their header. The narrative implements it, and the app
/// registers it.
class IEventDialogs {
public:
    virtual ~IEventDialogs() = default;

    /// Queues the dialog pop-up under the tag. "EventUid" of the special params names the event of the header, and
    /// "League" the speakers' skin. `onEnd` is called once the dialog is over, or at once if the pop-up is missing.
    virtual void ShowEventDialog(std::string dialogUid, ShowMode showMode, std::string tag, Data specialParams,
                                 std::function<void()> onEnd) = 0;
};

}  // namespace QFN
