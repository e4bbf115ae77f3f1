// What a live-ops event may show in place of the generic transition between screens.
#pragma once

#include <memory>
#include <string>

namespace QFN {

class Template;

/// Implemented by the event manager, which the player's game context holds under this key as well.
class IEventTransitionProvider {
public:
    struct Picture {
        /// The event's uid, under which the picture is made once; empty when there is none.
        std::string Uid;
        std::shared_ptr<const Template> Prefab;
    };

    virtual ~IEventTransitionProvider() = default;

    /// The side-map event of the moment, when its assets bring a transition of their own.
    [[nodiscard]] virtual Picture CurrentEventTransition() const = 0;
};

}  // namespace QFN
