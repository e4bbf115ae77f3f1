// The renderers of the blockers that cover a block of cells.
#pragma once

#include "engine/scene/Template.h"
#include "match3/model/TileTypes.h"
#include "match3/render/layers/RiggedLayerRenderer.h"

namespace QFN::Match3 {

class BushLayerRenderer : public RiggedLayerRenderer {};
class SafeLayerRenderer : public RiggedLayerRenderer {};
class GiantPinataLayerRenderer : public RiggedLayerRenderer {};

/// A niche behind a lid, with or without a scarab in it.
class GoldenScarabLayerRenderer : public RiggedLayerRenderer {
public:
    void SetFull(bool isFull) { _sk->SetSkin(isFull ? "full" : "empty"); }
};

/// Its layers are the fish, and it has a skin for each colour.
class JellyFishLayerRenderer : public RiggedLayerRenderer {
public:
    void Setup(TileKinds kind);
};

/// Its layers are the pins, which stand behind a curtain at first.
class BowlingLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<BowlingLayerRenderer>& type);

    /// Answers the seconds until it is open.
    float PlayCurtainOpening();
    void ShowCurtainOpen();
};

/// A box with a place for each colour slot. Its items are rigs with a skin for each colour.
class SlotBoxLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<SlotBoxLayerRenderer>& type);

    /// A slot without a colour stays empty.
    void Setup(std::span<const TileKinds> kinds);
    /// The item of that slot goes, and the others jump.
    void RemoveItem(int index);
    [[nodiscard]] Vec2 WorldPositionOf(int index) const;

private:
    std::vector<Ref<Rig>> _items;
    std::vector<bool> _isStanding;
};

class SodaLayerRenderer : public SlotBoxLayerRenderer {};
class DynamiteBoxLayerRenderer : public SlotBoxLayerRenderer {};

/// One squid, which mopes and blinks. Owned by its node, beside its rig.
class SquidLayerSubItemRenderer : public Component {
public:
    static void Describe(TypeBuilder<SquidLayerSubItemRenderer>& type);

    void Setup(TileKinds color);
    void PlayAppear();
    void PlayHitReaction();
    void PlayPreview() { _sk->SetAnimation(0, "InfoScreen", true); }

private:
    void QueueIdle();
    void QueueVerySad();
    void QueueBlink();

    Ref<Rig> _sk;
};

/// A pool of any size, with a squid in each cell or one that fills it.
class SquidLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<SquidLayerRenderer>& type);

    /// The slots run row by row, from the lower left.
    void Setup(Coords size, std::span<const TileKinds> kinds, bool isSingle);
    void RemoveColorAt(int index);
    void SetVisibleDamageAt(int index);
    void PlayDamageReactionTo();

    void PlayAppearAfterDelay() override;
    void PlayTapFeedback(ITileLayerView* layerView) override;
    void PlayPreview() override;

private:
    void ForEachSquid(void (SquidLayerSubItemRenderer::*play)());
    [[nodiscard]] Vec2 PlaceOf(int index, int count) const;

    Ref<Node> _scaledContainer;
    Ref<Node> _damageParent;
    Ref<Node> _itemsParent;
    Asset<Template> _itemTemplate;
    Asset<Template> _holeTemplate;
    Asset<Template> _crackTemplate;
    std::string _hitSfxUid = "SquidHit";
    /// By slot; a squid that has gone leaves its entry empty.
    std::vector<Ref<SquidLayerSubItemRenderer>> _activeItems;
    Coords _size{1, 1};
    bool _isSingle = false;
};

}  // namespace QFN::Match3
