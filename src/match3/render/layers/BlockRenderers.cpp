#include "match3/render/layers/BlockRenderers.h"

#include "base/Random.h"
#include "core/audio/AudioProxy.h"
#include "core/log/BDebug.h"
#include "engine/runtime/TypeBuilder.h"
#include "match3/model/ColorSlots.h"
#include "match3/model/TileRules.h"

namespace QFN::Match3 {
namespace {

/// For what goes on beside the idling and the hits.
constexpr int SideTrack = 1;

}  // namespace

void JellyFishLayerRenderer::Setup(TileKinds kind) { _sk->SetSkin(GetSkinColor(kind)); }

void BowlingLayerRenderer::Describe(TypeBuilder<BowlingLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    type.NeedsAnimations("_sk", {"OpenCurtain", "CurtainOpen"});
}

float BowlingLayerRenderer::PlayCurtainOpening() {
    return _sk->SetAnimation(SideTrack, "OpenCurtain", false)->Duration();
}

void BowlingLayerRenderer::ShowCurtainOpen() { _sk->SetAnimation(SideTrack, "CurtainOpen", false); }

void SlotBoxLayerRenderer::Describe(TypeBuilder<SlotBoxLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_items);
}

void SlotBoxLayerRenderer::Setup(std::span<const TileKinds> kinds) {
    _isStanding.assign(_items.size(), false);
    for (size_t index = 0; index < _items.size(); ++index) {
        Rig& item = *_items[index];
        _isStanding[index] = index < kinds.size() && IsColored(kinds[index]);
        item.GetNode().SetActive(_isStanding[index]);
        item.ClearTracks();
        if (_isStanding[index]) item.SetSkin(GetSkinColor(kinds[index]));
    }
}

void SlotBoxLayerRenderer::RemoveItem(int index) {
    PlayHit();
    for (int slot = 0; slot < int(_isStanding.size()); ++slot) {
        if (!_isStanding[slot]) continue;
        _isStanding[slot] = slot != index;
        _items[slot]->SetAnimation(0, _isStanding[slot] ? "Jump" : "Destroy", false);
    }
}

Vec2 SlotBoxLayerRenderer::WorldPositionOf(int index) const { return _items.at(index)->GetNode().WorldPosition(); }

void SquidLayerSubItemRenderer::Describe(TypeBuilder<SquidLayerSubItemRenderer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_sk);
    type.NeedsAnimations("_sk", {"idle_1_Sad", "idle_2_VerySad", "Match", "InfoScreen", "_blink", "Appear"});
}

void SquidLayerSubItemRenderer::Setup(TileKinds color) {
    _sk->SetSkin(GetSkinColor(color));
    QueueIdle();
    _sk->SetEmptyAnimation(SideTrack);
    QueueBlink();
}

void SquidLayerSubItemRenderer::PlayAppear() {
    _sk->SetAnimation(0, "Appear", false);
    QueueIdle();
}

void SquidLayerSubItemRenderer::PlayHitReaction() {
    _sk->SetAnimation(0, "Match", false);
    QueueVerySad();
}

void SquidLayerSubItemRenderer::QueueIdle() {
    for (int laps = Random::Range(2, 5); laps > 0; --laps) _sk->AddAnimation(0, "idle_1_Sad", false);
    QueueVerySad();
}

void SquidLayerSubItemRenderer::QueueVerySad() {
    _sk->AddAnimation(0, "idle_2_VerySad", false)->completed.Add(this, [this](const TrackEntry&) { QueueIdle(); });
}

void SquidLayerSubItemRenderer::QueueBlink() {
    const Rig::Entry blink = _sk->AddAnimation(SideTrack, "_blink", false, Random::Range(2.0f, 15.0f));
    blink->completed.Add(this, [this](const TrackEntry&) { QueueBlink(); });
}

void SquidLayerRenderer::Describe(TypeBuilder<SquidLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_scaledContainer, _damageParent, _itemsParent, _itemTemplate, _holeTemplate, _crackTemplate,
                _hitSfxUid);
    type.SoundNames({"_hitSfxUid"});
}

Vec2 SquidLayerRenderer::PlaceOf(int index, int count) const {
    const Vec2 middle = ConvertNumIndexToCoordsOffset(0, _size.X, _size.Y, 1);
    return (ConvertNumIndexToCoordsOffset(index, _size.X, _size.Y, count) - middle) * CellSize;
}

void SquidLayerRenderer::Setup(Coords size, std::span<const TileKinds> kinds, bool isSingle) {
    _size = {std::max(size.X, 1), std::max(size.Y, 1)};
    _isSingle = isSingle;
    // The pool is sliced, and the squids keep their shape.
    Cover(_size);
    _sk->GetNode().SetScale(1.0f);
    _scaledContainer->SetSize(_size.ToVector2() * CellSize);
    _damageParent->DestroyChildren();
    _itemsParent->DestroyChildren();

    const int count = isSingle ? std::min(int(kinds.size()), 1) : int(kinds.size());
    _activeItems.assign(count, nullptr);
    for (int index = 0; index < count; ++index) {
        if (!IsColored(kinds[index])) continue;
        auto& squid = _itemTemplate->Instantiate<SquidLayerSubItemRenderer>(_itemsParent.Get());
        squid.GetNode().SetPosition(PlaceOf(index, count));
        if (count == 1) squid.GetNode().SetScale(float(std::min(_size.X, _size.Y)));
        squid.Setup(kinds[index]);
        _activeItems[index] = &squid;
    }
}

void SquidLayerRenderer::RemoveColorAt(int index) {
    if (index < 0 || index >= int(_activeItems.size())) return;
    if (!_activeItems[index]) return BDebug::LogError(LogCat::Match3, "Item at index {} is already destroyed", index);
    _activeItems[index]->GetNode().Destroy();
}

void SquidLayerRenderer::SetVisibleDamageAt(int index) {
    const int cells = _size.X * _size.Y;
    if (index < 0 || index >= cells) return;
    (_isSingle ? _crackTemplate : _holeTemplate)->Instantiate(_damageParent.Get()).SetPosition(PlaceOf(index, cells));
}

void SquidLayerRenderer::ForEachSquid(void (SquidLayerSubItemRenderer::*play)()) {
    for (const auto& squid : _activeItems) {
        if (squid) std::invoke(play, *squid);
    }
}

void SquidLayerRenderer::PlayDamageReactionTo() {
    PlayHit();
    ForEachSquid(&SquidLayerSubItemRenderer::PlayHitReaction);
    AudioProxy::PlaySound(_hitSfxUid);
}

void SquidLayerRenderer::PlayAppearAfterDelay() {
    RiggedLayerRenderer::PlayAppearAfterDelay();
    ForEachSquid(&SquidLayerSubItemRenderer::PlayAppear);
}

void SquidLayerRenderer::PlayTapFeedback(ITileLayerView*) { ForEachSquid(&SquidLayerSubItemRenderer::PlayHitReaction); }

void SquidLayerRenderer::PlayPreview() {
    Show();
    Setup({1, 1}, std::array{TileKinds::Blue}, true);
    ForEachSquid(&SquidLayerSubItemRenderer::PlayPreview);
}

}  // namespace QFN::Match3
