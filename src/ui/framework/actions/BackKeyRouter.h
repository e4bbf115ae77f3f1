#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "base/Enum.h"
#include "engine/runtime/Object.h"

namespace QFN {

/// Who may take the back key, in the order in which they are asked: a lesson whose bubble takes every touch, what lies
/// over the screens (the pop-ups and their panels), the current screen, and last the quit prompt that the globe and the
/// landing screen offer when nothing else wants the key.
QFN_ENUM(BackKeyStage, int, Lesson, Popup, Screen, QuitPrompt);

/// The one listener of the back key; a key that a focused control took, such as a text field's, never comes here. It
/// asks the handlers stage by stage, and within a stage the newest first, until one says that it took the key. A system
/// of the runtime: handlers end with their owner.
class BackKeyRouter : public Object {
public:
    /// True when it took the key, whether or not it did anything with it: none after it hears that press.
    using Handler = std::function<bool()>;

    BackKeyRouter();

    void Add(BackKeyStage stage, Owner owner, Handler handler);
    /// Every handler of that owner.
    void Remove(const Owner& owner);

    /// Asks the handlers as a press of the key does, and tells whose stage took it.
    std::optional<BackKeyStage> Route();

private:
    struct Entry {
        BackKeyStage stage;
        Owner owner;
        std::shared_ptr<Handler> handler;
    };

    std::vector<Entry> _entries;  // In the order of adding.
};

}  // namespace QFN
