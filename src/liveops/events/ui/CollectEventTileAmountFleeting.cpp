/*
 * Fills and recycles the pooled label that shows collected points. Setup gives it a picture and an
 * amount for each use, SetMaterial may restyle its text, and the animation's end event releases
 * it. The text's first material is remembered so that one use's style does not carry over into the
 * next.
 */
#include "liveops/events/ui/CollectEventTileAmountFleeting.h"

#include "board/render/effects/EffectBase.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"

namespace QFN {

void CollectEventTileAmountFleeting::Describe(TypeBuilder<CollectEventTileAmountFleeting>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_amountText, _sprite, OnAnimationEnded);
    type.NeedsEvents("", {"OnAnimationEnded"});
}

void CollectEventTileAmountFleeting::OnInstantiate() {
    // Must be read before SetMaterial is first called, or a borrowed style would become the
    // default that OnRelease restores.
    _defaultMaterial = _amountText->material;
    ActivePoolItem::OnInstantiate();
}

void CollectEventTileAmountFleeting::OnRelease() {
    SetMaterial(_defaultMaterial);
    ActivePoolItem::OnRelease();
}

void CollectEventTileAmountFleeting::Setup(Asset<Sprite> sprite, int amount) {
    _sprite->sprite = std::move(sprite);
    _sprite->fit = ImageFit::Contain;
    // An amount of 5 reads "+ 5"; the plus sign is fixed text, not derived from the number's sign.
    _amountText->SetText(fmt::format("+ {}", amount));
}

void CollectEventTileAmountFleeting::SetMaterial(const Material& material) { _amountText->material = material; }

void CollectEventTileAmountFleeting::OnAnimationEnded() { Match3::ReleaseEffect(*this); }

}  // namespace QFN
