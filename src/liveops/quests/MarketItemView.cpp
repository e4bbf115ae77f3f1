/*
 * Puts a sprite, looked up by name, and an already formatted count into the picture and the text
 * that Describe lists as members.
 */
#include "liveops/quests/MarketItemView.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"

namespace QFN {

void MarketItemView::Describe(TypeBuilder<MarketItemView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_icon, _count);
}

void MarketItemView::SetupIcon(std::string_view iconName) { _icon->sprite = Asset<Sprite>(iconName); }

void MarketItemView::SetupCount(std::string_view text) { _count->SetText(text); }

}  // namespace QFN
