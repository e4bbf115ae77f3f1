#pragma once

#include "engine/scene/Component.h"

namespace QFN {

class Image;
class Text;

/// A small picture of an item with its count, as in the store's and the quests' lists. Owned by a node of a view.
class MarketItemView : public Component {
public:
    static void Describe(TypeBuilder<MarketItemView>& type);

    /// A sprite by its name.
    void SetupIcon(std::string_view iconName);
    void SetupCount(std::string_view text);

private:
    Ref<Image> _icon;
    Ref<Text> _count;
};

}  // namespace QFN
