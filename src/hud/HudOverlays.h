#pragma once

namespace QFN {

class Node;

/// Whether `node` belongs to what a bar of the HUD opens over the screen for a while, looking up from it to `within`:
/// a bubble, or a panel such as the wallet's that shows and hides itself apart from the bar's widgets. What the map and
/// its markers make room for leaves these out.
[[nodiscard]] bool IsOpenForAWhile(const Node& node, const Node& within);

}  // namespace QFN
