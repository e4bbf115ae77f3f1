#pragma once

#include <string>
#include <string_view>

namespace QFN {

class Component;
class Node;
class Text;

/// A bubble that a tap fills with a line and shows for a while, such as the level that opens a locked booster. A
/// second tap shows it again and keeps it for its whole time. The views that own one keep its node and label.
class TimedTip {
public:
    static constexpr float DefaultSeconds = 2.5f;

    /// Writes `line` into `label` and shows `tip` for `seconds`, on the game's clock; the hiding ends with `owner`.
    void Show(Node& tip, Text& label, std::string_view line, Component& owner, float seconds);
    /// The line that shows, or empty while the tip is hidden or missing.
    [[nodiscard]] static std::string Shown(const Node* tip, const Text* label);

private:
    int _shows = 0;
};

}  // namespace QFN
