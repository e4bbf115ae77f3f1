#pragma once

#include <string_view>

namespace QFN {

/// A line at the top of the screen that goes away by itself: news that the player needs no button for. In the global
/// context, once the app object's node is made.
class INotice {
public:
    /// Good and Bad speak of saving; LifeLost of a life that is gone.
    enum class Kind { Good, Bad, LifeLost };

    virtual ~INotice() = default;

    /// The text by its id, in place of any that shows.
    virtual void Show(std::string_view textId, Kind kind) = 0;
};

}  // namespace QFN
