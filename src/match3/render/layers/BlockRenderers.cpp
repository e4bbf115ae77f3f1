/*
 * Draws and animates the blockers that span a block of cells, from fitting their art to hits,
 * previews and removal. InitialSetup or Setup first finds or creates the parts and puts them in
 * their starting state, and the hit methods then take parts away. Where SetLayer is defined here,
 * its first call, known by a _currentLevel below zero, brings the look straight to that level;
 * later calls just store the number, because PlayHit shows the change. The dynamite box, the slot
 * box and the squid pool track their parts by index instead.
 */
#include "match3/render/layers/BlockRenderers.h"

#include "base/Random.h"
#include "core/audio/AudioProxy.h"
#include "core/log/BDebug.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "match3/model/ColorSlots.h"
#include "match3/model/TileRules.h"

namespace QFN::Match3 {
namespace {

/// For what goes on beside the idling and the hits.
constexpr int SideTrack = 1;

}  // namespace

void BlockLayerRenderer::Describe(TypeBuilder<BlockLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_animator, _tileHelpMinOffset, _tileHelpMaxOffset);
}

// A size other than 1 is not used as a number: the art then covers two by two cells. Size 1 is for
// the help panel, where the offsets decide how far the art reaches out of its cell.
void BlockLayerRenderer::UpdateSize(float size) {
    Node& content = _sk->GetNode();
    if (size != 1) return Cover({2, 2});
    // In one cell from its lower left corner, the art spans -min to max.
    const float span = _tileHelpMinOffset + _tileHelpMaxOffset;
    // The middle of the art lies at span / 2 - min from the corner, and the last 0.5 makes that
    // relative to the middle of the cell. With offsets 0 and 1.5 the span is 1.5, so the art moves
    // by 0.25 of a cell and gets a scale of 0.75.
    content.SetPosition((span / 2 - _tileHelpMinOffset - 0.5f) * CellSize);
    content.SetScale(span / 2);
}

void BlockLayerRenderer::PlayPreview() {
    Show();
    UpdateSize(1);
    // Without a preview animation of its own, the block loops its idle.
    _sk->SetAnimation(0, _previewAnimName.empty() ? IdleName() : _previewAnimName, true);
}

// The base is named outright because Show in the derived renderers calls this method, and a
// virtual call would come straight back here. The animator may be absent.
void BlockLayerRenderer::ShowAndResetAnimator() {
    RiggedLayerRenderer::Show();
    if (_animator) _animator->ResetParameters();
}

void LayeredBlockLayerRenderer::Describe(TypeBuilder<LayeredBlockLayerRenderer>& type) {
    type.Extends<BlockLayerRenderer>();
    type.NeedsTriggers("_animator", {HideLayer});
}

void BushLayerRenderer::Describe(TypeBuilder<BushLayerRenderer>& type) {
    type.Extends<LayeredBlockLayerRenderer>();
    type.NeedsTriggers("_animator", {DestroyTile});
}

void GiantPinataLayerRenderer::Describe(TypeBuilder<GiantPinataLayerRenderer>& type) {
    type.Extends<LayeredBlockLayerRenderer>();
    type.NeedsTriggers("_animator", {DestroyTile});
}

void LayeredBlockLayerRenderer::Show() { ShowAndResetAnimator(); }

// The number is that of the layer to hide, from 1 to the count of layers. With three layers, 0 and
// 4 are ignored.
void LayeredBlockLayerRenderer::PlayHit(int hp) {
    if (hp <= 0 || int(_layers.size()) < hp) return;
    // Set before the trigger, so that the transition it starts already sees which layer to hide.
    _animator->SetInteger(LayerIndex, hp);
    _animator->SetTrigger(HideLayer);
}

// Brings a block that is first shown part-way through to its look without playing the hits that
// led there. Later calls store the level and leave the animator to PlayHit.
void LayeredBlockLayerRenderer::SetLayer(int level) {
    const bool isFirst = _currentLevel < 0;
    _currentLevel = level;
    if (!isFirst) return;
    // The states of the animator hold every layer above theirs hidden, so the end of one is the whole look.
    _animator->Rebind();
    // With three layers and level 1 this is Hide2, which leaves the first layer in view. At level
    // 3 no state is played, and the rebound animator shows them all. The 1 enters the state at its
    // end, so nothing is seen moving.
    if (level < int(_layers.size())) _animator->Play(fmt::format("Hide{}", level + 1), 1);
}

// The removal starts at once, and onDone is handed on to run with the delayed destruction.
void LayeredBlockLayerRenderer::PlayDestroy(std::function<void()> onDone) {
    PlayRemoval();
    DestroyAfter(DestroyDuration(), std::move(onDone));
}

void JellyFishLayerRenderer::TileColor::Describe(TypeBuilder<TileColor>& type) {
    QFN_MEMBERS(TileKind, BackgroundColor, ForegroundColor);
}

void JellyFishLayerRenderer::Describe(TypeBuilder<JellyFishLayerRenderer>& type) {
    type.Extends<BlockLayerRenderer>();
    QFN_MEMBERS(_tileColors, _backgroundColors, _foregroundColors, _destroyDuration, _helpPanelColor,
                _destroyTileFXDuration);
    type.Optional({"_animator", "_backgroundColors", "_foregroundColors"});
    // Loop and PlayHit put these names together from a prefix and a number, so a number they can
    // be given needs both a loop and a shake.
    type.NeedsAnimations("_sk", {"loop_1", "loop_2", "loop_3", "loop_4", "loop_5", "loop_6", "loop_7", "shake_1",
                                 "shake_2", "shake_3", "shake_4", "shake_5", "shake_6", "shake_7"});
}

void JellyFishLayerRenderer::Setup(TileKinds kind, bool playLoop) {
    _sk->SetSkin(GetSkinColor(kind));
    for (const auto& image : _foregroundColors) image->color = GetCurrentColor(kind, true);
    for (const auto& image : _backgroundColors) image->color = GetCurrentColor(kind, false);
    // Callers that pass false leave the track alone, and the first SetLayer can then start the
    // loop for a smaller number of fish.
    if (playLoop) Loop(TotalNumberOfJellyFish);
}

// Only a first level between 1 and one below the full number starts a loop here. A full group
// relies on the loop from Setup, and level 0 has no fish to animate.
void JellyFishLayerRenderer::SetLayer(int level) {
    const bool isFirst = _currentLevel < 0;
    _currentLevel = level;
    if (isFirst && level >= 1 && level < TotalNumberOfJellyFish) Loop(level);
}

void JellyFishLayerRenderer::Loop(int fish) {
    // AddAnimation queues behind what the track holds, so without this the new loop would wait for
    // the old one.
    _sk->ClearTrack(0);
    _sk->AddAnimation(0, fmt::format("{}{}", LoopAnimation, fish), true);
}

// The number picks both the shake and the loop queued behind it, so 4 gives the fourth shake once
// and then the fourth loop. Below 1 there is nothing left to move.
void JellyFishLayerRenderer::PlayHit(int num) {
    if (num < 1) return;
    _sk->SetAnimation(0, fmt::format("{}{}", ShakeAnimation, num), false);
    _sk->AddAnimation(0, fmt::format("{}{}", LoopAnimation, num), true);
}

void JellyFishLayerRenderer::PlayPreview() {
    Setup(_helpPanelColor, true);
    Show();
    UpdateSize(1);
    // Skips the preview of BlockLayerRenderer on purpose: that one would put its own animation on
    // track 0, over the loop that Setup has just started.
    TileLayerRendererBase::PlayPreview();
}

// A kind that is not in the table gets opaque white, which leaves the images untinted.
Color JellyFishLayerRenderer::GetCurrentColor(TileKinds kind, bool foreground) const {
    const auto found = std::ranges::find(_tileColors, kind, &TileColor::TileKind);
    if (found == _tileColors.end()) return {1, 1, 1, 1};
    return foreground ? found->ForegroundColor : found->BackgroundColor;
}

void BowlingLayerRenderer::Describe(TypeBuilder<BowlingLayerRenderer>& type) {
    type.Extends<BlockLayerRenderer>();
    QFN_MEMBERS(_turnOffOnDestroy, _curtain, _pinContainer, _tileReleaseDuration, destroyPinFXDuration,
                destroyTileFXDuration, CurtainAnimationFinished, ShakeAnimationReset);
    type.NeedsTriggers("_animator", {OpenCurtain, ShakePins});
    type.NeedsEvents("_animator", {"CurtainAnimationFinished", "ShakeAnimationReset"});
}

namespace {

/// The tiles' container lies at this order, and the orders of a layer's parts count from it.
constexpr int TilesOrder = 100;

// Takes an order on the scale of the whole board and stores it relative to the container: 103 is
// stored as 3, and 98 as -2. The sorting group is added where the node has none.
void SetCanvasOrder(Node& node, int order) { node.GetOrAdd<SortingGroup>().order = order - TilesOrder; }

}  // namespace

// Has to run before SetLayer and PlayHit, which both work on the list of pins filled here. The
// flags and the list are reset first, so a renderer can be set up again.
void BowlingLayerRenderer::InitialSetup() {
    UpdateSize(2);
    SetCanvasOrder(*_curtain, StayingPinZOrder);
    _idlePins.clear();
    _isShakeAnimationPlaying = _isCurtainOpen = false;
    // The list keeps the pins in the order of their numbers, and hits take from its front, so pin
    // 1 goes first. A pin that is not found is logged and left out, which makes the list shorter.
    for (int number = 1; number <= 6; ++number) {
        Node* pin = _pinContainer->Find(fmt::format("{}{}", PinObjectName, number));
        if (!pin) {
            BDebug::LogError(LogCat::Match3, "[BowlingLayerRenderer] No {}{}", PinObjectName, number);
            continue;
        }
        // Hits hide the pins but do not destroy them, so they have to be turned on again here.
        pin->SetActive(true);
        _idlePins.emplace_back(pin);
        // Each pin stands behind the one before it, and all behind the closed curtain.
        SetCanvasOrder(*pin, StayingPinZOrder - number);
    }
}

void BowlingLayerRenderer::Show() {
    for (const auto& part : _turnOffOnDestroy) part->SetActive(true);
    ShowAndResetAnimator();
    // Must come after the reset of the animator, which would otherwise drop the flag and leave an
    // opened curtain closed.
    _animator->SetBool(Opened, _isCurtainOpen);
}

// The trigger plays the opening, while the stored flag lets a later Show restore the open state.
void BowlingLayerRenderer::PlayCurtainOpening() {
    SetCanvasOrder(*_curtain, FlyingPinZOrder);
    _animator->SetTrigger(OpenCurtain);
    _animator->SetBool(Opened, _isCurtainOpen = true);
}

// Gives the same end state as PlayCurtainOpening without the motion, as the state is entered at
// its end.
void BowlingLayerRenderer::ShowCurtainOpen() {
    SetCanvasOrder(*_curtain, FlyingPinZOrder);
    _animator->Play("CurtainOpen", 1);
    _animator->SetBool(Opened, _isCurtainOpen = true);
}

// Takes away one pin per call, and does nothing once none are left.
void BowlingLayerRenderer::PlayHit() {
    if (_idlePins.empty()) return;
    // A hit that comes while the pins still shake does not trigger a second shake, but it still
    // takes its pin.
    if (!_isShakeAnimationPlaying) {
        _animator->SetTrigger(ShakePins);
        _isShakeAnimationPlaying = true;
    }
    if (_idlePins.front()) _idlePins.front()->SetActive(false);
    _idlePins.erase(_idlePins.begin());
}

// With six pins and a first level of 4, pins 1 and 2 are hidden and 3 to 6 stay. The lower bound
// of 0 matters: against a negative level the loop would never end by its condition and would read
// the front of an empty list.
void BowlingLayerRenderer::SetLayer(int level) {
    const bool isFirst = _currentLevel < 0;
    _currentLevel = level;
    if (!isFirst) return;
    // A box that is shown part-way through keeps only the pins it has left.
    while (int(_idlePins.size()) > std::max(level, 0)) {
        if (_idlePins.front()) _idlePins.front()->SetActive(false);
        _idlePins.erase(_idlePins.begin());
    }
}

// The parts that vanish at once are turned off here and on again by Show. The rest stays until the
// release duration is over.
void BowlingLayerRenderer::PlayDestroy(std::function<void()> onDone) {
    for (const auto& part : _turnOffOnDestroy) part->SetActive(false);
    DestroyAfter(_tileReleaseDuration, std::move(onDone));
}

void BowlingLayerRenderer::PlayPreview() {
    Show();
    UpdateSize(1);
    TileLayerRendererBase::PlayPreview();
}

void DynamiteBoxLayerSubItemRenderer::ParticleColorOf::Describe(TypeBuilder<ParticleColorOf>& type) {
    QFN_MEMBERS(Kind, Value);
}

void DynamiteBoxLayerSubItemRenderer::Describe(TypeBuilder<DynamiteBoxLayerSubItemRenderer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(itemIndex, _sk, _animator, _particleColors);
    type.NeedsAnimations("_sk", {"Jump", "Destroy"});
    type.NeedsTriggers("_animator", {"LightUp"});
}

// itemIndex must be set before this call, since it decides the order: with a base of 10, stick 3
// is drawn at 13. A colour missing from the table gives white particles.
void DynamiteBoxLayerSubItemRenderer::Setup(TileKinds color, int baseSortOrder) {
    _sk->SetSkin(GetSkinColor(color));
    const auto found = std::ranges::find(_particleColors, color, &ParticleColorOf::Kind);
    _particleColor = found == _particleColors.end() ? Color{1, 1, 1, 1} : found->Value;
    GetNode().GetOrAdd<SortingGroup>().order = baseSortOrder + itemIndex;
}

void DynamiteBoxLayerSubItemRenderer::PlayDestroyAnimation() {
    _animator->SetTrigger("LightUp");
    _sk->SetAnimation(0, "Destroy", false);
}

// Clearing the tracks stops the animations but keeps the last pose, so the setup pose is restored
// as well. The animator is advanced by zero at the end so that its default state is applied now
// and not on the next update.
void DynamiteBoxLayerSubItemRenderer::Reset() {
    _sk->ClearTracks();
    _sk->SetToSetupPose();
    _animator->ResetParameters();
    _animator->Rebind();
    _animator->Advance(0);
}

void DynamiteBoxLayerRenderer::Describe(TypeBuilder<DynamiteBoxLayerRenderer>& type) {
    type.Extends<BlockLayerRenderer>();
    QFN_MEMBERS(_stickContainer, _destroyDuration, _helpPanelColors, _destroyTileFXDuration, _anchorMax, _redLight);
    type.NeedsTriggers("_animator", {ShakeTile, DestroyTile});
}

void DynamiteBoxLayerRenderer::InitialSetup() {
    // Orders add up down the tree, so the sticks count from the order of their container inside the box.
    _baseCanvasSortOrder = _stickContainer->GetOrAdd<SortingGroup>().order;
    // The art reaches past the block by as much as the box's upper anchor says.
    Cover({2, 2});
    // Multiplies the scale the node already has, so it must follow Cover. An anchor of 2.15 makes
    // the factor 1 and leaves the scale as it is.
    _sk->GetNode().SetScale(Vec2(_sk->GetNode().Scale()) * _anchorMax / 2.15f);
    _redLight->SetActive(false);
    _sticksSubRenderer.clear();
    // The sticks count from 0, unlike the pins of the bowling box. One that is not found is logged
    // and skipped, and itemIndex keeps the number from the name even when the list is shorter.
    for (int index = 0; index < NumberOfDynamiteSticks; ++index) {
        Node* stick = _stickContainer->Find(fmt::format("{}{}", StickObjectName, index));
        auto* item = stick ? stick->Get<DynamiteBoxLayerSubItemRenderer>() : nullptr;
        if (!item) {
            BDebug::LogError(LogCat::Match3, "[DynamiteBoxLayerRenderer] No {}{}", StickObjectName, index);
            continue;
        }
        stick->SetActive(true);
        item->itemIndex = index;
        item->Reset();
        _sticksSubRenderer.emplace_back(item);
    }
}

// Needs at least as many colours as there are sticks, or it changes nothing. Colours go by
// position in the list, which shrinks as sticks are destroyed, so this belongs after InitialSetup
// and before the first hit.
void DynamiteBoxLayerRenderer::Setup(std::span<const TileKinds> tileKinds) {
    if (tileKinds.size() < _sticksSubRenderer.size()) return;
    for (size_t index = 0; index < _sticksSubRenderer.size(); ++index) {
        if (_sticksSubRenderer[index]) _sticksSubRenderer[index]->Setup(tileKinds[index], _baseCanvasSortOrder);
    }
}

// The index is compared with itemIndex and not with the position in the list. With sticks 0, 1 and
// 2, a hit on 1 leaves 0 and 2, and a later hit on 2 still finds its stick although it now stands
// second.
void DynamiteBoxLayerRenderer::PlayHit(int index) {
    if (_sticksSubRenderer.empty()) return;
    _animator->SetTrigger(ShakeTile);
    std::erase_if(_sticksSubRenderer, [&](const Ref<DynamiteBoxLayerSubItemRenderer>& stick) {
        if (!stick) return true;
        stick->PlayJumpAnimation();
        if (stick->itemIndex != index) return false;
        // Comes after the jump on the same track, so for this stick the destruction takes its
        // place.
        stick->PlayDestroyAnimation();
        return true;
    });
}

void DynamiteBoxLayerRenderer::PlayDestroy(std::function<void()> onDone) {
    _redLight->SetActive(true);
    _animator->SetTrigger(DestroyTile);
    DestroyAfter(_destroyDuration, std::move(onDone));
}

void DynamiteBoxLayerRenderer::PlayPreview() {
    Setup(_helpPanelColors);
    Show();
    UpdateSize(1);
    TileLayerRendererBase::PlayPreview();
}

void SlotBoxLayerRenderer::Describe(TypeBuilder<SlotBoxLayerRenderer>& type) {
    type.Extends<RiggedLayerRenderer>();
    QFN_MEMBERS(_items);
}

// Slots past the end of kinds count as empty: with four items and two coloured kinds, items 2 and
// 3 are turned off. The tracks are cleared so that an earlier jump or destruction does not carry
// over.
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

// Slots that are already empty are passed over, so a gone item does not play its destruction
// twice. The node stays active, and Setup decides anew whether it is shown.
void SlotBoxLayerRenderer::RemoveItem(int index) {
    PlayHit();
    for (int slot = 0; slot < int(_isStanding.size()); ++slot) {
        if (!_isStanding[slot]) continue;
        _isStanding[slot] = slot != index;
        _items[slot]->SetAnimation(0, _isStanding[slot] ? "Jump" : "Destroy", false);
    }
}

// Also answers for an item that has been removed, as the rigs stay in the list. An index outside
// the list throws.
Vec2 SlotBoxLayerRenderer::WorldPositionOf(int index) const { return _items.at(index)->GetNode().WorldPosition(); }

void SquidLayerSubItemRenderer::Describe(TypeBuilder<SquidLayerSubItemRenderer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_sk);
    type.NeedsAnimations("_sk", {"idle_1_Sad", "idle_2_VerySad", "Match", "InfoScreen", "_blink", "Appear"});
}

// Track 0 runs the mood and the side track the blinks, so a squid goes on blinking through its
// other animations.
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

// SetAnimation takes over track 0, so the cycle of moods has to be queued again behind it. It
// resumes with the very sad lap.
void SquidLayerSubItemRenderer::PlayHitReaction() {
    _sk->SetAnimation(0, "Match", false);
    QueueVerySad();
}

// Queues a random number of sad laps and one very sad lap. Only that last one has a callback,
// which comes back here, so the cycle feeds itself without an update loop.
void SquidLayerSubItemRenderer::QueueIdle() {
    for (int laps = Random::Range(2, 5); laps > 0; --laps) _sk->AddAnimation(0, "idle_1_Sad", false);
    QueueVerySad();
}

void SquidLayerSubItemRenderer::QueueVerySad() {
    _sk->AddAnimation(0, "idle_2_VerySad", false)->completed.Add(this, [this](const TrackEntry&) { QueueIdle(); });
}

// Each blink queues the next when it completes, after a new random delay between 2 and 15, so the
// squids of a pool do not blink in step.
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

// Measured from the place of a lone item, so index 0 of 1 gives zero and the item sits in the
// middle of the pool.
Vec2 SquidLayerRenderer::PlaceOf(int index, int count) const {
    const Vec2 middle = ConvertNumIndexToCoordsOffset(0, _size.X, _size.Y, 1);
    return (ConvertNumIndexToCoordsOffset(index, _size.X, _size.Y, count) - middle) * CellSize;
}

void SquidLayerRenderer::Setup(Coords size, std::span<const TileKinds> kinds, bool isSingle) {
    _size = {std::max(size.X, 1), std::max(size.Y, 1)};
    _isSingle = isSingle;
    // The pool is sliced, and the squids keep their shape.
    Cover(_size);
    // The size goes to the container instead, so that scaling does not stretch the art.
    _sk->GetNode().SetScale(1.0f);
    _scaledContainer->SetSize(_size.ToVector2() * CellSize);
    _damageParent->DestroyChildren();
    _itemsParent->DestroyChildren();

    const int count = isSingle ? std::min(int(kinds.size()), 1) : int(kinds.size());
    // Holds an entry for every slot, with or without a colour, so that RemoveColorAt can use the
    // slot number directly.
    _activeItems.assign(count, nullptr);
    for (int index = 0; index < count; ++index) {
        if (!IsColored(kinds[index])) continue;
        auto& squid = _itemTemplate->Instantiate<SquidLayerSubItemRenderer>(_itemsParent.Get());
        squid.GetNode().SetPosition(PlaceOf(index, count));
        // A lone squid grows by the shorter side so that it fits the pool: by 2 in a pool of three
        // by two cells.
        if (count == 1) squid.GetNode().SetScale(float(std::min(_size.X, _size.Y)));
        squid.Setup(kinds[index]);
        _activeItems[index] = &squid;
    }
}

// An index out of range is ignored, but a slot without a squid is logged, whether the squid has
// gone or the slot had no colour. The entry is not cleared here; it empties with the destroyed
// node.
void SquidLayerRenderer::RemoveColorAt(int index) {
    if (index < 0 || index >= int(_activeItems.size())) return;
    if (!_activeItems[index]) return BDebug::LogError(LogCat::Match3, "Item at index {} is already destroyed", index);
    _activeItems[index]->GetNode().Destroy();
}

// Counts cells and not squids: a pool of three by two takes 0 to 5 even when a single squid fills
// it. The marks add up until the next Setup clears them.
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

// Setup already queues the idle cycle, so the preview loop has to come last to replace it on track
// 0.
void SquidLayerRenderer::PlayPreview() {
    Show();
    Setup({1, 1}, std::array{TileKinds::Blue}, true);
    ForEachSquid(&SquidLayerSubItemRenderer::PlayPreview);
}

}  // namespace QFN::Match3
