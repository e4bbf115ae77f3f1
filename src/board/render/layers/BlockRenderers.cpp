/*
 * Draws the blocks that are worn down in steps, turning levels and hits into animations on a rig,
 * an animator or both. A renderer first gathers or dresses its parts, then the first SetLayer
 * brings a block that starts part-way to its look, PlayHit takes parts away, and PlayDestroy plays
 * the end. A negative _currentLevel means that no level has been set yet. Bottles, sticks and
 * squids have small renderers of their own, and the block that owns them keeps them in a list and
 * drops those that are hit.
 */
#include "board/render/layers/BlockRenderers.h"

#include "base/Random.h"
#include "core/audio/AudioProxy.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "log/BDebug.h"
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

void BlockLayerRenderer::UpdateSize(float size) {
    Node& content = _sk->GetNode();
    // Any size other than 1 is laid out over two by two cells, whatever its value.
    if (size != 1) return Cover({2, 2});
    // In one cell from its lower left corner, the art spans -min to max.
    const float span = _tileHelpMinOffset + _tileHelpMaxOffset;
    // Half the span less the minimum is the middle of the art measured from the corner, and the
    // last 0.5 measures it from the middle of the cell. Offsets of 0.25 and 1.25 give a span of
    // 1.5, a position of 0 and a scale of 0.75.
    content.SetPosition((span / 2 - _tileHelpMinOffset - 0.5f) * CellSize);
    content.SetScale(span / 2);
}

void BlockLayerRenderer::PlayPreview() {
    Show();
    UpdateSize(1);
    // Without a preview animation the idle one loops instead.
    _sk->SetAnimation(0, _previewAnimName.empty() ? IdleName() : _previewAnimName, true);
}

void BlockLayerRenderer::ShowAndResetAnimator() {
    // The call names its class because LayeredBlockLayerRenderer::Show leads here; calling that
    // override again would never end.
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

void LayeredBlockLayerRenderer::PlayHit(int hp) {
    // Only 1 up to the number of layers is played: with three layers, 3 is accepted while 0 and 4
    // are ignored.
    if (hp <= 0 || int(_layers.size()) < hp) return;
    // The number is set before the trigger, so the transition it starts already sees the right
    // layer.
    _animator->SetInteger(LayerIndex, hp);
    _animator->SetTrigger(HideLayer);
}

void LayeredBlockLayerRenderer::SetLayer(int level) {
    const bool isFirst = _currentLevel < 0;
    _currentLevel = level;
    // Later calls only store the level, since PlayHit shows the change.
    if (!isFirst) return;
    // The states of the animator hold every layer above theirs hidden, so the end of one is the whole look.
    _animator->Rebind();
    // Of three layers, level 1 plays Hide2, which leaves only the first one visible. Level 3 is
    // the whole block and plays nothing.
    if (level < int(_layers.size())) _animator->Play(fmt::format("Hide{}", level + 1), 1);
}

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
    // Loop and PlayHit put these names together from a prefix and a number at run time, so the
    // rig, this list and the prefixes have to agree.
    type.NeedsAnimations("_sk", {"loop_1", "loop_2", "loop_3", "loop_4", "loop_5", "loop_6", "loop_7", "shake_1",
                                 "shake_2", "shake_3", "shake_4", "shake_5", "shake_6", "shake_7"});
}

void JellyFishLayerRenderer::Setup(TileKinds kind, bool playLoop) {
    _sk->SetSkin(GetSkinColor(kind));
    for (const auto& image : _foregroundColors) image->color = GetCurrentColor(kind, true);
    for (const auto& image : _backgroundColors) image->color = GetCurrentColor(kind, false);
    // Starts with the full number of fish; a first SetLayer with a lower level swaps the loop.
    if (playLoop) Loop(TotalNumberOfJellyFish);
}

void JellyFishLayerRenderer::SetLayer(int level) {
    const bool isFirst = _currentLevel < 0;
    _currentLevel = level;
    // Level 0 has no loop, and the full number is the one that Setup starts when it is told to
    // play.
    if (isFirst && level >= 1 && level < TotalNumberOfJellyFish) Loop(level);
}

void JellyFishLayerRenderer::Loop(int fish) {
    // AddAnimation queues behind what is playing, so the track is emptied first to let the loop
    // start at once.
    _sk->ClearTrack(0);
    _sk->AddAnimation(0, fmt::format("{}{}", LoopAnimation, fish), true);
}

void JellyFishLayerRenderer::PlayHit(int num) {
    // The number names both animations: 3 plays the third shake once and then repeats the third
    // loop. Below 1 there is nothing to play.
    if (num < 1) return;
    _sk->SetAnimation(0, fmt::format("{}{}", ShakeAnimation, num), false);
    _sk->AddAnimation(0, fmt::format("{}{}", LoopAnimation, num), true);
}

void JellyFishLayerRenderer::PlayPreview() {
    Setup(_helpPanelColor, true);
    Show();
    UpdateSize(1);
}

Color JellyFishLayerRenderer::GetCurrentColor(TileKinds kind, bool foreground) const {
    const auto found = std::ranges::find(_tileColors, kind, &TileColor::TileKind);
    // A kind that is not in the list tints white.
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

// An order of 130 is stored as 30. A node without a sorting group gets one here.
void SetCanvasOrder(Node& node, int order) { node.GetOrAdd<SortingGroup>().order = order - TilesOrder; }

}  // namespace

void BowlingLayerRenderer::InitialSetup() {
    UpdateSize(2);
    SetCanvasOrder(*_curtain, StayingPinZOrder);
    // Starts over, so a renderer that is used again gets back the pins that earlier hits took
    // away.
    _idlePins.clear();
    _isShakeAnimationPlaying = _isCurtainOpen = false;
    for (int number = 1; number <= 6; ++number) {
        Node* pin = _pinContainer->Find(fmt::format("{}{}", PinObjectName, number));
        if (!pin) {
            BDebug::LogError(LogCat::Match3, "[BowlingLayerRenderer] No {}{}", PinObjectName, number);
            // A missing pin is logged and skipped, so the list may hold fewer than six.
            continue;
        }
        pin->SetActive(true);
        // The list runs in the order of the pins' numbers, and PlayHit and SetLayer take from its
        // front, so pin 1 goes first.
        _idlePins.emplace_back(pin);
        // Each pin stands behind the one before it, and all behind the closed curtain.
        SetCanvasOrder(*pin, StayingPinZOrder - number);
    }
}

void BowlingLayerRenderer::Show() {
    // Undoes PlayDestroy, which switches these parts off.
    for (const auto& part : _turnOffOnDestroy) part->SetActive(true);
    ShowAndResetAnimator();
    // Set after the reset, which would otherwise wipe it and close a curtain that is already open.
    _animator->SetBool(Opened, _isCurtainOpen);
}

void BowlingLayerRenderer::PlayCurtainOpening() {
    // On opening, the curtain leaves the order of the standing pins for that of the flying ones.
    SetCanvasOrder(*_curtain, FlyingPinZOrder);
    _animator->SetTrigger(OpenCurtain);
    _animator->SetBool(Opened, _isCurtainOpen = true);
}

void BowlingLayerRenderer::ShowCurtainOpen() {
    SetCanvasOrder(*_curtain, FlyingPinZOrder);
    // Goes straight to the open state, for a box whose curtain opened before it was shown;
    // PlayCurtainOpening plays the movement through a trigger.
    _animator->Play("CurtainOpen", 1);
    _animator->SetBool(Opened, _isCurtainOpen = true);
}

void BowlingLayerRenderer::PlayHit() {
    if (_idlePins.empty()) return;
    // A hit during a shake does not ask for another one, but it still takes a pin away.
    if (!_isShakeAnimationPlaying) {
        _animator->SetTrigger(ShakePins);
        _isShakeAnimationPlaying = true;
    }
    if (_idlePins.front()) _idlePins.front()->SetActive(false);
    _idlePins.erase(_idlePins.begin());
}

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

void BowlingLayerRenderer::PlayDestroy(std::function<void()> onDone) {
    for (const auto& part : _turnOffOnDestroy) part->SetActive(false);
    // No animation is started here: the parts vanish at once, and the block itself follows after
    // the release time.
    DestroyAfter(_tileReleaseDuration, std::move(onDone));
}

void BowlingLayerRenderer::PlayPreview() {
    Show();
    UpdateSize(1);
}

void ColoredSubItemRenderer::ParticleColorOf::Describe(TypeBuilder<ParticleColorOf>& type) { QFN_MEMBERS(Kind, Value); }

void ColoredSubItemRenderer::Describe(TypeBuilder<ColoredSubItemRenderer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(itemIndex, _sk, _particleColors);
    type.NeedsAnimations("_sk", {"Jump", "Destroy"});
}

void ColoredSubItemRenderer::Setup(TileKinds color, int baseSortOrder) {
    _sk->SetSkin(GetSkinColor(color));
    const auto found = std::ranges::find(_particleColors, color, &ParticleColorOf::Kind);
    _particleColor = found == _particleColors.end() ? Color{1, 1, 1, 1} : found->Value;
    // Items with a higher index are drawn in front: with a base of 10, item 3 gets 13. The owner
    // therefore has to set itemIndex before it calls Setup.
    GetNode().GetOrAdd<SortingGroup>().order = baseSortOrder + itemIndex;
}

void ColoredSubItemRenderer::Reset() {
    _sk->ClearTracks();
    // Clearing the tracks leaves the rig in its last pose, so the starting pose is put back as
    // well.
    _sk->SetToSetupPose();
}

void DynamiteBoxLayerSubItemRenderer::Describe(TypeBuilder<DynamiteBoxLayerSubItemRenderer>& type) {
    type.Extends<ColoredSubItemRenderer>();
    QFN_MEMBERS(_animator);
    type.NeedsTriggers("_animator", {"LightUp"});
}

void DynamiteBoxLayerSubItemRenderer::PlayDestroyAnimation() {
    _animator->SetTrigger("LightUp");
    ColoredSubItemRenderer::PlayDestroyAnimation();
}

void DynamiteBoxLayerSubItemRenderer::Reset() {
    ColoredSubItemRenderer::Reset();
    // Clears a LightUp trigger that is still pending, which could otherwise light the stick again
    // after the rebind.
    _animator->ResetParameters();
    _animator->Rebind();
    // Advancing by no time applies the rebound state at once, so the old look is not left standing
    // until the next update.
    _animator->Advance(0);
}

void SodaLayerRenderer::Describe(TypeBuilder<SodaLayerRenderer>& type) {
    type.Extends<BlockLayerRenderer>();
    QFN_MEMBERS(_bottleContainer, _destroyDuration, _destroyParticlesOffset, _helpPanelColors, _destroyTileFXDuration,
                _destroyBottleFXDuration);
    type.NeedsTriggers("_animator", {ShakePins});
}

void SodaLayerRenderer::InitialSetup() {
    // Setup hands this order to the bottles as their base, so InitialSetup has to run before it.
    _baseCanvasSortOrder = _bottleContainer->GetOrAdd<SortingGroup>().order;
    Cover({2, 2});
    _bottlesSubRenderer.clear();
    _lastUsedBottleIndex = 0;
    _lastUsedBottle = nullptr;
    for (int index = 0; index < 4; ++index) {
        Node* bottle = _bottleContainer->Find(fmt::format("{}{}", BottleObjectName, index));
        auto* item = bottle ? bottle->Get<SodaLayerSubItemRenderer>() : nullptr;
        if (!item) {
            BDebug::LogError(LogCat::Match3, "[SodaLayerRenderer] No {}{}", BottleObjectName, index);
            continue;
        }
        bottle->SetActive(true);
        // PlayHit finds a bottle by this number and not by its place in the list, which shifts as
        // bottles go.
        item->itemIndex = index;
        item->Reset();
        _bottlesSubRenderer.emplace_back(item);
    }
}

void SodaLayerRenderer::Setup(std::span<const TileKinds> kinds) {
    // Too few kinds leave the bottles as they are, and surplus ones are ignored. Kinds are paired
    // with bottles by place in the list, so this belongs after InitialSetup and before the first
    // hit.
    if (kinds.size() < _bottlesSubRenderer.size()) return;
    for (size_t index = 0; index < _bottlesSubRenderer.size(); ++index) {
        if (_bottlesSubRenderer[index]) _bottlesSubRenderer[index]->Setup(kinds[index], _baseCanvasSortOrder);
    }
}

void SodaLayerRenderer::PlayHit(int index) {
    if (_bottlesSubRenderer.empty()) return;
    _animator->SetTrigger(ShakePins);
    // Counts the hits and not the bottles' numbers: the first hit sends 1, whichever bottle it
    // meets.
    _animator->SetInteger(Ordinal, ++_lastUsedBottleIndex);
    // One pass does it all: the bottles still in the list jump, and the one that was hit also
    // plays its end and is dropped, as are empty references. Once bottle 0 has gone, a hit on 2
    // still finds bottle 2, though it now stands second.
    std::erase_if(_bottlesSubRenderer, [&](const Ref<SodaLayerSubItemRenderer>& bottle) {
        if (!bottle) return true;
        bottle->PlayJumpAnimation();
        if (bottle->itemIndex != index) return false;
        _lastUsedBottle = bottle;
        // Keeps the place for the particles, taken while the bottle is still in the list.
        ParticleOffsetCoords = bottle->GetNode().WorldPosition() + _destroyParticlesOffset;
        bottle->PlayDestroyAnimation();
        bottle->GetNode().SetActive(false);
        return true;
    });
}

void SodaLayerRenderer::PlayPreview() {
    // Dresses the bottles that InitialSetup collected; with an empty list it does nothing.
    Setup(_helpPanelColors);
    Show();
    UpdateSize(1);
}

void SafeLayerRenderer::Describe(TypeBuilder<SafeLayerRenderer>& type) {
    type.Extends<LayeredBlockLayerRenderer>();
    type.NeedsTriggers("_animator", {DestroyTile});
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
    // The factor multiplies the scale that is there after Cover: an _anchorMax of 2.15 leaves it
    // alone and 4.3 doubles it.
    _sk->GetNode().SetScale(Vec2(_sk->GetNode().Scale()) * _anchorMax / 2.15f);
    // Only PlayDestroy switches the light on, so a box that is used again has to start with it
    // off.
    _redLight->SetActive(false);
    _sticksSubRenderer.clear();
    for (int index = 0; index < NumberOfDynamiteSticks; ++index) {
        Node* stick = _stickContainer->Find(fmt::format("{}{}", StickObjectName, index));
        auto* item = stick ? stick->Get<DynamiteBoxLayerSubItemRenderer>() : nullptr;
        if (!item) {
            BDebug::LogError(LogCat::Match3, "[DynamiteBoxLayerRenderer] No {}{}", StickObjectName, index);
            continue;
        }
        stick->SetActive(true);
        // The number in the stick's name, by which PlayHit finds it after others have left the
        // list.
        item->itemIndex = index;
        item->Reset();
        _sticksSubRenderer.emplace_back(item);
    }
}

void DynamiteBoxLayerRenderer::Setup(std::span<const TileKinds> tileKinds) {
    // Nothing is dressed unless there is a kind for each stick in the list.
    if (tileKinds.size() < _sticksSubRenderer.size()) return;
    for (size_t index = 0; index < _sticksSubRenderer.size(); ++index) {
        if (_sticksSubRenderer[index]) _sticksSubRenderer[index]->Setup(tileKinds[index], _baseCanvasSortOrder);
    }
}

void DynamiteBoxLayerRenderer::PlayHit(int index) {
    if (_sticksSubRenderer.empty()) return;
    _animator->SetTrigger(ShakeTile);
    std::erase_if(_sticksSubRenderer, [&](const Ref<DynamiteBoxLayerSubItemRenderer>& stick) {
        if (!stick) return true;
        stick->PlayJumpAnimation();
        if (stick->itemIndex != index) return false;
        // The stick leaves the list but its node stays active, so that its light and its destroy
        // animation can be seen.
        stick->PlayDestroyAnimation();
        return true;
    });
}

void DynamiteBoxLayerRenderer::PlayDestroy(std::function<void()> onDone) {
    _redLight->SetActive(true);
    _animator->SetTrigger(DestroyTile);
    // The duration is a fixed wait that does not follow the animator, so it has to be long enough
    // for the animation that the trigger starts.
    DestroyAfter(_destroyDuration, std::move(onDone));
}

void DynamiteBoxLayerRenderer::PlayPreview() {
    Setup(_helpPanelColors);
    Show();
    UpdateSize(1);
}

void SquidLayerSubItemRenderer::ColoredSquidSkinPair::Describe(TypeBuilder<ColoredSquidSkinPair>& type) {
    QFN_MEMBERS(color, skin);
}

void SquidLayerSubItemRenderer::Describe(TypeBuilder<SquidLayerSubItemRenderer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_skinsColors, _debugItem, _sk, _idleAnim_1, _idleAnim_2, _matchAnim, _previewAnim, _blickAnim,
                _appearAnim);
    type.NeedsAnimations("_sk", {"idle_1_Sad", "idle_2_VerySad", "Match", "InfoScreen", "_blink", "Appear"});
}

// Gives the colour of the plain marker that Setup shows for a squid without a usable skin. Kinds
// that are not listed come out black.
Color SquidLayerSubItemRenderer::DebugColor(TileKinds kind) {
    switch (kind) {
        case TileKinds::Error: return {0.1f, 0.1f, 0.1f, 1};
        case TileKinds::Undefined: return {0.5f, 0.5f, 0.5f, 1};
        case TileKinds::None: return {0.2f, 0.2f, 0.2f, 1};
        case TileKinds::Green: return {0, 1, 0, 1};
        case TileKinds::Yellow: return {1, 0.92156863f, 0.015686275f, 1};
        case TileKinds::Blue: return {0, 0, 1, 1};
        case TileKinds::Red: return {1, 0, 0, 1};
        case TileKinds::Purple: return {1, 0, 1, 1};
        case TileKinds::Orange: return {0.9f, 0.6f, 0.2f, 1};
        case TileKinds::White: return {1, 1, 1, 1};
        default: return Color::Black();
    }
}

void SquidLayerSubItemRenderer::OnWake() {
    _sk->ClearTrack(0);
    // Leaves the body track empty until Setup, PlayAppear or a hit puts an animation on it.
    _sk->SetEmptyAnimation(0);
    StartBlink();
    _sk->completed.Add(this, &SquidLayerSubItemRenderer::OnAnimationComplete);
}

void SquidLayerSubItemRenderer::StartBlink() {
    _sk->SetAnimation(SideTrack, _blickAnim, false);
    // One blink plays and the next already waits. OnAnimationComplete queues another after each
    // blink, so there is always one to come, and the random delay keeps the squids from blinking
    // together.
    _sk->AddAnimation(SideTrack, _blickAnim, false, Random::Range(2.0f, 15.0f));
}

void SquidLayerSubItemRenderer::OnAnimationComplete(const TrackEntry& entry) {
    // Changing animations in here may complete another one and call this method again; such a
    // nested call is ignored.
    if (_isSetNewAnim) return;
    _isSetNewAnim = true;
    if (entry.track == SideTrack && entry.name == _blickAnim) {
        _sk->AddAnimation(SideTrack, _blickAnim, false, Random::Range(2.0f, 15.0f));
    } else if (entry.track != SideTrack && entry.name == _idleAnim_2) {
        // The sequences of PlayIdle and PlayHitReaction both end with the second idle, so its end
        // starts the next round for either.
        PlayIdle(false);
    }
    _isSetNewAnim = false;
}

void SquidLayerSubItemRenderer::Setup(TileKinds color, int itemIndex) {
    ItemColor = color;
    ItemIndex = itemIndex;
    const auto pair = std::ranges::find(_skinsColors, color, &ColoredSquidSkinPair::color);
    const std::string skin = pair == _skinsColors.end() ? std::string() : pair->skin;
    const bool hasSkin = !skin.empty() && _sk->HasSkin(skin);
    // With a skin the marker turns fully transparent and keeps its colour; without one it shows
    // the kind's colour and the rig is switched off.
    if (_debugItem) _debugItem->color = (hasSkin ? _debugItem->color : DebugColor(color)).WithAlpha(hasSkin ? 0 : 1);
    _sk->GetNode().SetActive(hasSkin);
    if (hasSkin) {
        _sk->SetSkin(skin);
        // The parts take their pictures from the new skin only once the pose is set up again.
        _sk->SetToSetupPose();
    }
    GetNode().SetActive(true);
}

void SquidLayerSubItemRenderer::PlayAppear() {
    GetNode().SetActive(true);
    _sk->SetAnimation(0, _appearAnim, false);
    // Queued behind the appearance; passing false would cut it off at once.
    PlayIdle(true);
}

void SquidLayerSubItemRenderer::PlayIdle(bool asConitinue) {
    // The upper bound is left out, so there are 2 to 4 laps. The first is started or queued just
    // below and the loop adds the others: 3 laps play the first idle three times and then the
    // second once.
    const int laps = Random::Range(2, 5);
    if (asConitinue) {
        _sk->AddAnimation(0, _idleAnim_1, false);
    } else {
        _sk->SetAnimation(0, _idleAnim_1, false);
    }
    for (int lap = 1; lap < laps; ++lap) _sk->AddAnimation(0, _idleAnim_1, false);
    _sk->AddAnimation(0, _idleAnim_2, false);
}

void SquidLayerSubItemRenderer::PlayHitReaction() {
    _sk->SetAnimation(0, _matchAnim, false);
    _sk->AddAnimation(0, _idleAnim_2, false);
}

void SquidLayerRenderer::Describe(TypeBuilder<SquidLayerRenderer>& type) {
    type.Extends<DelayedAppearLayerRenderer>();
    QFN_MEMBERS(_damageSpritesHoles, _damageSpritesCracks, _damageImageTemplate, _damagePivotTemplate, _animator,
                _previewScale, _previewPivot, _fgImageDefault, _fgImagePreview, _itemTemplate, _placementPivotTemplate,
                _scaledContainer, _hitSfxUid);
    type.SoundNames({"_hitSfxUid"});
    type.NeedsTriggers("_animator", {ShakeSquid});
}

int SquidLayerRenderer::SquidsLeft() const {
    // The list keeps the slots of squids that have gone, so its size is not the number left.
    return int(std::ranges::count_if(_activeItems, [](const auto& squid) { return bool(squid); }));
}

void SquidLayerRenderer::Setup(int sizeX, int sizeY, std::span<const TileKinds> kinds, bool isSingle, bool isPreview) {
    // Stored before SetupDamageGrid runs, which chooses between cracks and holes by it.
    _isSingle = isSingle;
    _fgImagePreview->SetActive(isPreview);
    _fgImageDefault->SetActive(!isPreview);
    // Read once, while the container still has the width it came with; the layout below changes
    // it.
    if (_defaultCellSize == 0) _defaultCellSize = _scaledContainer->Size().x;
    FitBaseRectToExactCellSize();
    _animator->SetEnabled(!isPreview);

    // The pool spans the piece from the lower left corner of its first cell.
    _scaledContainer->SetPivot(Vec2(0));
    _scaledContainer->SetAnchors(Vec2(0), Vec2(float(sizeX), float(sizeY)));
    _scaledContainer->SetOffsets(Vec2(0), Vec2(0));
    _scaledContainer->SetScale(1.0f);
    if (isPreview) {
        GetNode().SetPivot(Vec2(0.5f));
        GetNode().SetLocalPosition(Vec2(0));
        _scaledContainer->SetPivot(_previewPivot);
        _scaledContainer->SetScale(_previewScale);
    }

    _activePivots.clear();
    SetupDamageGrid(sizeX, sizeY);
    SetupGridBySize(sizeX, sizeY, *_placementPivotTemplate, _placementPivotsRuntime);
    // A size below 1 gives a step of 1 instead of a division by zero.
    const Vec2 step{sizeX < 1 ? 1.0f : 1.0f / float(sizeX), sizeY < 1 ? 1.0f : 1.0f / float(sizeY)};
    for (int row = 0; row < int(_placementPivotsRuntime.size()); ++row) {
        for (int column = 0; column < int(_placementPivotsRuntime[row].columns.size()); ++column) {
            Node& place = *_placementPivotsRuntime[row].columns[column];
            place.SetActive(true);
            // A lone squid fills the piece.
            if (kinds.size() == 1) {
                // All places are stretched over the piece, but one kind makes one squid, and that
                // takes the first place.
                place.SetAnchors(Vec2(0), Vec2(1));
            } else {
                place.SetAnchors(Vec2(float(column), float(row)) * step,
                                 Vec2(float(column + 1), float(row + 1)) * step);
            }
            place.SetOffsets(Vec2(0), Vec2(0));
            // Places are listed row by row from the bottom, and kinds follow the same order: in a
            // piece two cells wide, kind 3 lands in column 1 of row 1.
            _activePivots.emplace_back(&place);
        }
    }

    // The squids are kept for the next piece: those that went are dropped, and the rest trimmed or added to.
    std::erase_if(_activeItems, [](const auto& squid) { return !squid; });
    // Kinds without a place get no squid, and places without a kind stay empty.
    const size_t count = std::min(kinds.size(), _activePivots.size());
    while (_activeItems.size() > count) {
        _activeItems.back()->GetNode().Destroy();
        _activeItems.pop_back();
    }
    while (_activeItems.size() < count) {
        _activeItems.emplace_back(&_itemTemplate->Instantiate<SquidLayerSubItemRenderer>(&GetNode()));
    }
    for (int index = 0; index < int(count); ++index) {
        SquidLayerSubItemRenderer& squid = *_activeItems[index];
        // A slot whose squid has gone stays empty.
        if (!IsColored(kinds[index])) {
            squid.GetNode().Destroy();
            // The empty slot keeps the later ones in step with their kinds: for Red, None, Blue,
            // the blue squid stays at index 2, where RemoveColorAt looks for it.
            _activeItems[index] = nullptr;
            continue;
        }
        Node& node = squid.GetNode();
        // A squid from the last piece may hang under another place, and a new one under the
        // renderer itself, so both are moved here.
        node.SetParent(_activePivots[index].Get());
        node.SetAnchors(Vec2(0), Vec2(1));
        node.SetLocalPosition(Vec2(0));
        // Leaves 5 units free on each side of the place.
        node.SetOffsets(Vec2(5), Vec2(-5));
        squid.Setup(kinds[index], index);
        squid.PlayIdle(false);
    }
    OnRefresh();
}

// Brings the grid to exactly sizeY rows of sizeX cells and reuses what is there. From 3x3 to 2x2
// it destroys the last row and then the last cell of both remaining rows. Negative sizes count as
// 0.
void SquidLayerRenderer::SetupGridBySize(int sizeX, int sizeY, Node& cellTemplate, std::vector<Row>& grid) {
    cellTemplate.SetActive(false);
    const auto destroy = [](Ref<Node>& cell) {
        if (cell) cell->Destroy();
    };
    while (int(grid.size()) > std::max(sizeY, 0)) {
        std::ranges::for_each(grid.back().columns, destroy);
        grid.pop_back();
    }
    grid.resize(std::max(sizeY, 0));
    for (Row& row : grid) {
        while (int(row.columns.size()) > std::max(sizeX, 0)) {
            destroy(row.columns.back());
            row.columns.pop_back();
        }
        while (int(row.columns.size()) < sizeX) row.columns.emplace_back(&cellTemplate.Clone(cellTemplate.Parent()));
        for (const auto& cell : row.columns) {
            // The template is inactive, so its clones have to be switched on.
            if (cell) cell->SetActive(true);
        }
    }
}

void SquidLayerRenderer::SetupDamageGrid(int sizeX, int sizeY) {
    SetupGridBySize(sizeX, sizeY, *_damagePivotTemplate, _damagePivotsRuntime);
    _damageCells.clear();
    const Vec2 step{sizeX < 1 ? 1.0f : 1.0f / float(sizeX), sizeY < 1 ? 1.0f : 1.0f / float(sizeY)};
    for (int row = 0; row < int(_damagePivotsRuntime.size()); ++row) {
        for (int column = 0; column < int(_damagePivotsRuntime[row].columns.size()); ++column) {
            Node* cell = _damagePivotsRuntime[row].columns[column].Get();
            if (!cell || column >= sizeX || row >= sizeY) {
                if (cell) cell->SetActive(false);
                // An empty entry holds the place, so that an index still means row times width
                // plus column in SetVisibleDamageAt.
                _damageCells.emplace_back();
                continue;
            }
            cell->SetActive(true);
            cell->SetAnchors(Vec2(float(column), float(row)) * step, Vec2(float(column + 1), float(row + 1)) * step);
            cell->SetOffsets(Vec2(0), Vec2(0));
            Node* mark = cell->ChildCount() > 0 ? cell->Children().front() : nullptr;
            if (mark) {
                // A reused cell may still show the damage of the last piece.
                mark->SetActive(false);
            } else {
                // The mark's template is inactive, so that a new mark is as hidden as a reused one.
                mark = &_damageImageTemplate->InstantiateInactive(cell);
                mark->SetAnchors(Vec2(0), Vec2(1));
                mark->SetOffsets(Vec2(0), Vec2(0));
            }
            // Reused marks draw a new picture too, so the damage varies from piece to piece.
            if (auto* image = mark->Get<Image>()) image->sprite = GetRandomDamageSprite(_isSingle);
            _damageCells.emplace_back(mark);
        }
    }
}

Asset<Sprite> SquidLayerRenderer::GetRandomDamageSprite(bool isSingle) const {
    const auto& sprites = isSingle ? _damageSpritesCracks : _damageSpritesHoles;
    // With no sprites there is no valid index to draw, so the mark goes without a picture.
    if (sprites.empty()) return {};
    return sprites[Random::Range(0, int(sprites.size()))];
}

void SquidLayerRenderer::RemoveColorAt(int index) {
    if (index < 0 || index >= int(_activeItems.size())) return;
    if (!_activeItems[index]) return BDebug::LogError(LogCat::Match3, "Item at index {} is already destroyed", index);
    // The slot stays in the list, so the indexes of the other squids do not change.
    _activeItems[index]->GetNode().Destroy();
}

void SquidLayerRenderer::SetVisibleDamageAt(int index) {
    if (index < 0 || index >= int(_damageCells.size())) return;
    if (!_damageCells[index]) return BDebug::LogError(LogCat::Match3, "Damage cell view at index {} is null", index);
    _damageCells[index]->SetActive(true);
}

void SquidLayerRenderer::ForEachSquid(const std::function<void(SquidLayerSubItemRenderer&)>& play) {
    for (const auto& squid : _activeItems) {
        if (squid) play(*squid);
    }
}

void SquidLayerRenderer::PlayDamageReactionTo() {
    // The piece shakes even when no squid is left, while the sound below plays once for each squid
    // that remains.
    _animator->SetTrigger(ShakeSquid);
    ForEachSquid([this](SquidLayerSubItemRenderer& squid) {
        squid.PlayHitReaction();
        AudioProxy::PlaySound(_hitSfxUid);
    });
}

void SquidLayerRenderer::RemoveColor(TileKinds color) {
    const auto found =
        std::ranges::find_if(_activeItems, [&](const auto& squid) { return squid && squid->ItemColor == color; });
    if (found == _activeItems.end()) return;
    (*found)->GetNode().Destroy();
    // Unlike in RemoveColorAt the slot goes too, so the squids behind it move down by one index.
    _activeItems.erase(found);
}

void SquidLayerRenderer::PlayDestroy() {
    // The squids are switched off but not destroyed, so the next Setup can use them again.
    ForEachSquid([](SquidLayerSubItemRenderer& squid) { squid.GetNode().SetActive(false); });
}

void SquidLayerRenderer::PlayTapFeedback(ITileLayerView*) {
    // The squids react as they do to a hit, but the piece does not shake and no sound is played.
    ForEachSquid([](SquidLayerSubItemRenderer& squid) { squid.PlayHitReaction(); });
}

void SquidLayerRenderer::PlayPreview() {
    _isPlayedAppear = true;
    Show();
    Setup(1, 1, std::array{TileKinds::Blue}, true, true);
    // Has to follow Setup, which makes the squid and starts its idle animation.
    ForEachSquid([](SquidLayerSubItemRenderer& squid) { squid.PlayPreview(); });
}

void SquidLayerRenderer::PlayAppearAfterDelay() {
    DelayedAppearLayerRenderer::PlayAppearAfterDelay();
    // PlayAppear also switches on squids that Hide or PlayDestroy had switched off.
    ForEachSquid([](SquidLayerSubItemRenderer& squid) { squid.PlayAppear(); });
}

void SquidLayerRenderer::Hide() {
    _scaledContainer->SetActive(false);
    // The squids' own nodes are switched off as well, so each stays hidden until Setup or
    // PlayAppear switches it on.
    ForEachSquid([](SquidLayerSubItemRenderer& squid) { squid.GetNode().SetActive(false); });
}

}  // namespace QFN::Match3
