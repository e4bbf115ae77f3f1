// The place badge of a leaderboard row: a picture of its own for each top place, and the number.
#pragma once

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace QFN {

class LocalizedTextPro;
class Text;

/// Places beyond the pictures use the last one, which also stands for the unranked.
class RankBadgePosition : public Component {
public:
    static constexpr std::string_view UNRANKED_TEXT_LOC = "UNRANKED_LOC";

    static void Describe(TypeBuilder<RankBadgePosition>& type);

    /// -1 is unranked.
    void SetPosition(int number);
    void HideAll();
    void SetPlaceTextColor(Color color);

    int CurrentPosition = 0;

private:
    std::vector<Ref<Node>> _topPositions;
    Ref<Text> _levelText;
    Ref<LocalizedTextPro> _levelLocText;
    Ref<Text> _ordinalEndingText;
};

}  // namespace QFN
