/*
 * Shows a place's photo under pieces, opens them in random order and ends with colour, a biplane
 * flight or an intro, and two buttons. The controller keeps covered and open pieces in two lists,
 * and a reveal moves pieces from the first to the second, so the sizes of the lists are the
 * progress. Init has to come first, because it fetches the services that ResetForLevel and the
 * goal steps use. ResetForLevel then picks the photo, covers the pieces and sets the number of
 * steps. Finish opens what is left and times the buttons, which the info panel handles.
 */
#include "level/helpinghands/HelpingHandsContentController.h"

#include "account/level/Level.h"
#include "account/level/LevelPlayEvents.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "assets/images/ImageContentCacheSystem.h"
#include "assets/loadable/AsyncImage.h"
#include "base/Random.h"
#include "core/analytics/FunnelEvent.h"
#include "core/audio/AudioProxy.h"
#include "core/context/IContext.h"
#include "core/device/IVibrationsWrapper.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/helpinghands/HelpingHandsEvents.h"
#include "level/screen/Match3ResourceProvider.h"
#include "log/BDebug.h"
#include "match3/goals/GoalsSystem.h"
#include "net/NetworkStatusManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "util/UriBuilderExtensions.h"
#include "world/poi/POIContent.h"
#include "world/poi/POIEntity.h"
#include "world/poi/POIManager.h"
#include "world/poi/POIScreenParameter.h"
#include "world/poi/PoiParameterStack.h"

namespace QFN {
namespace {

// FunnelStep compares this with the level's card uid and logs nothing for other cards.
constexpr auto FunnelTradingCard = "paris_pepper";

// Removes the drawn entry, so no piece can be drawn twice. The list must not be empty: RevealDrawn
// tests for that before each draw, and the instant setter limits its count to the list's size.
template <class T>
Ref<T> TakeRandom(std::vector<Ref<T>>& from) {
    const int index = Random::Range(0, static_cast<int>(from.size()));
    Ref<T> taken = from[index];
    from.erase(from.begin() + index);
    return taken;
}

}  // namespace

// A piece

void HelpingHandsPuzzleItem::Describe(TypeBuilder<HelpingHandsPuzzleItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator, _particles);
    type.Optional({"_particles"});
    type.NeedsParameters("_animator", {ActivateHash});
}

// Only sets the flag and lets the animator play in its own time, unlike SetRevealStateInstant,
// which also moves the animator on.
void HelpingHandsPuzzleItem::ActivateRevealAnimation() {
    if (_animator) _animator->SetBool(ActivateHash, true);
    SetActiveParticles(true);
}

void HelpingHandsPuzzleItem::ResetOnRetry(const Level*) {
    if (_animator) _animator->SetBool(ActivateHash, false);
    SetActiveParticles(false);
    // The angles are put back by hand, so a turn left over from a reveal does not carry into the
    // next attempt.
    GetNode().SetAngles(Vec3(0));
}

void HelpingHandsPuzzleItem::SetRevealStateInstant(bool revealed) {
    if (_animator) {
        _animator->SetBool(ActivateHash, revealed);
        // An opened piece is moved on by the whole current length in this call, so it does not
        // play its reveal over the coming frames. A covered one advances by 0.
        _animator->Advance(revealed ? _animator->CurrentLength() : 0);
    }
    // Off in both cases: restoring a state should not look like a fresh reveal.
    SetActiveParticles(false);
}

void HelpingHandsPuzzleItem::SetActiveParticles(bool active) {
    for (const auto& particles : _particles)
        if (particles) particles->SetActive(active);
}

// The info panel

void HelpingHandsInfoPanel::Describe(TypeBuilder<HelpingHandsInfoPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_knowMoreButton, _keepPlayingButton, _knowMoreButtonAnimator, _keepPlayingButtonAnimator);
    type.NeedsTriggers("_knowMoreButtonAnimator", {"Show", "Hide"});
    type.NeedsTriggers("_keepPlayingButtonAnimator", {"Show", "Hide"});
}

void HelpingHandsInfoPanel::Init(IContext& context) {
    _playerManager = context.Link<IPlayerManager>();
    _networkStatusObserver = context.Link<INetworkStatusObserver>();
    _screensBuilder = context.Link<IScreensBuilder>();
    _poiParameterStack = context.Link<PoiParameterStack>();
    ReplaceOnClick(_knowMoreButton, this, &HelpingHandsInfoPanel::OnKnowMore);
    ReplaceOnClick(_keepPlayingButton, this, &HelpingHandsInfoPanel::OnKeepPlaying);
    // Both buttons must be set by now, as their nodes are taken here. SetButtonsShown scales only
    // the nodes in this list, so HideButtons has to follow it.
    _buttonTransforms = {&_knowMoreButton->GetNode(), &_keepPlayingButton->GetNode()};
    HideButtons();
}

// Copies the uid but keeps a pointer to the level, which must stay alive until the next reset or
// the last tap. ResetForLevel writes the uid into the level before it calls this.
void HelpingHandsInfoPanel::ResetOnRetry(const Level& level) {
    _tcUid = level.TradingCardUid;
    _currentLevel = &level;
    HideButtons();
}

// Hides by scale 0 and by refusing taps, and leaves the nodes active. A button that
// ShowKnowMoreButton has switched off therefore stays off here, even when shown is true.
void HelpingHandsInfoPanel::SetButtonsShown(bool shown) {
    for (const auto& button : _buttonTransforms)
        if (button) button->SetScale(Vec3(shown ? 1.0f : 0.0f));
    for (const auto& button : {_knowMoreButton, _keepPlayingButton})
        if (button) button->SetInteractable(shown);
    for (const auto& animator : {_knowMoreButtonAnimator, _keepPlayingButtonAnimator}) {
        if (!animator) continue;
        // The opposite trigger is cleared first, so a Hide still waiting from a reset cannot play
        // after the Show.
        animator->ResetTrigger(shown ? "Hide" : "Show");
        animator->SetTrigger(shown ? "Show" : "Hide");
    }
}

void HelpingHandsInfoPanel::ShowButtons() { SetButtonsShown(true); }
void HelpingHandsInfoPanel::HideButtons() { SetButtonsShown(false); }

void HelpingHandsInfoPanel::ShowKnowMoreButton(bool show) {
    if (_knowMoreButton) _knowMoreButton->GetNode().SetActive(show);
}

// Runs for both buttons, and before the screen changes. It needs the one card, a level from
// ResetOnRetry, and the Good or Better stage.
void HelpingHandsInfoPanel::FunnelStep() {
    if (_tcUid != FunnelTradingCard || !_currentLevel) return;
    if (_currentLevel->Stage() != Stage::Good && _currentLevel->Stage() != Stage::Better) return;
    using namespace Analytics::Funnel;
    FunnelEvent(Category::Nux, Family::Nux1, Item::TapKnowMoreFunnel).LogOnce(_playerManager->Player());
}

// Reached by a tap and through ForceFinish. Without a network the place's screen is not opened and
// the player goes to the map, as with the other button.
void HelpingHandsInfoPanel::OnKnowMore() {
    FunnelStep();
    if (_networkStatusObserver->IsNetworkReachable()) {
        POIScreenParameter parameter;
        parameter.SetEntity(_tcUid);
        parameter.SetHideEntityTextStatus(true);
        // ShowScreen takes only the screen's type, so the place has to be on the stack before the
        // screen opens.
        _poiParameterStack->PushTransition(parameter);
        _screensBuilder->ShowScreen(ScreenType::POIScreen);
    } else {
        _screensBuilder->ShowScreen(ScreenType::MapScreen);
    }
}

void HelpingHandsInfoPanel::OnKeepPlaying() {
    FunnelStep();
    _screensBuilder->ShowScreen(ScreenType::MapScreen);
}

// The picture

void HelpingHandsContentController::StageSkinPair::Describe(TypeBuilder<StageSkinPair>& type) {
    QFN_MEMBERS(Stage, SkinName);
}

void HelpingHandsContentController::Describe(TypeBuilder<HelpingHandsContentController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_isDailyEvent, _skipButton, _skipButtonTouchable, _contentAnimator, _textAnimator,
                _gosToActivateOnPlane, _contentTr, _poiImage, _previewText, _coloredImage, _infoPanel, _biplaneSkeleton,
                _ribbonSkeletonGraphic, _planeFlightDuration, _colorFadeInDuration, _coloringStartOffset, _biplaneCurve,
                _biplaneCurveY, _revealAnimationTime, _ribbonIdleAnimName, _ribbonRevealAnimName, ribbonStageSkinPairs,
                _biplaneDefaultPosition);
    type.Optional({"_textAnimator", "_gosToActivateOnPlane", "_coloredImage", "_infoPanel", "_biplaneSkeleton",
                   "_ribbonSkeletonGraphic", "ribbonStageSkinPairs"});
    // These three are bound by name for the template's clips. Renaming one here without changing
    // the clips breaks the call.
    type.Method("StartRibbonReveal", &HelpingHandsContentController::StartRibbonReveal);
    type.Method("StartGridAnimate", &HelpingHandsContentController::StartGridAnimate);
    type.Method("PlayRowRevealSound", &HelpingHandsContentController::PlayRowRevealSound);
    type.NeedsStates("_contentAnimator", {"Main", "HelpingHandReveal"});
    type.NeedsTriggers("_contentAnimator", {EnterBouncingHash, ExitBouncingHash, FinishTrigger, LevelRevealIntro});
    type.NeedsTriggers("_textAnimator", {LevelTextReveal});
    type.NeedsSounds({"HelpingHandsRowReveal", "RevealVipImageIntermediate", "RevealVipImageFinal"});
}

// Fills the covered list and the total before any level is known, so the counts can already be
// asked for. With a null level the pieces themselves are not reset.
void HelpingHandsContentController::OnWake() { ResetPuzzleItemsData(nullptr); }

void HelpingHandsContentController::OnStart() {
    // A zero vector stands for "not set in the template"; the biplane's own place is then taken as
    // its start.
    if (_biplaneSkeleton && _biplaneDefaultPosition == Vec3(0))
        _biplaneDefaultPosition = _biplaneSkeleton->GetNode().LocalPosition();
}

void HelpingHandsContentController::Init(IContext& context) {
    _eventDispatcher = context.Link<IEventDispatcher>();
    _vibrations = context.Link<IVibrationsWrapper>();
    _resourceProvider = context.Link<IMatch3SharedResourceProvider>();
    _imageCache = context.Link<ImageContentCacheSystem>();
    _poiManager = context.Link<POIManager>();
    _goalsSystem = context.Link<Match3::GoalsSystem>();
    if (_infoPanel) _infoPanel->Init(context);
    // Removed before it is added, so a second Init still leaves one registration and a win is
    // handled once.
    _eventDispatcher->RemoveListener(this, &HelpingHandsContentController::OnLevelFinished);
    _eventDispatcher->AddListener(this, &HelpingHandsContentController::OnLevelFinished);
    // Completing the wait brings the end buttons at once. The flight and the colour fade are
    // separate tweens and run on.
    ReplaceOnClick(_skipButton, this, [this] { _showInfoPanelTween.Complete(); });
    SetSkipEnabled(false);
}

// Tolerates a missing Init: the services it touches are tested for null.
void HelpingHandsContentController::Uninit() {
    AudioProxy::StopSound("BiplaneIdle");
    if (_imageCache) _imageCache->CleanRamCacheForTag(ImageCacheTag);
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &HelpingHandsContentController::OnLevelFinished);
}

void HelpingHandsContentController::SetSkipEnabled(bool enabled) {
    if (_skipButton) _skipButton->SetEnabled(enabled);
    if (_skipButtonTouchable) _skipButtonTouchable->SetEnabled(enabled);
}

void HelpingHandsContentController::ResetForLevel(Level& level, ILocalizationManager& localization) {
    if (_ribbonSkeletonGraphic) {
        _ribbonSkeletonGraphic->SetAnimation(0, _ribbonIdleAnimName, false);
        _ribbonSkeletonGraphic->SetToSetupPose();
        // A stage without a pair gets an empty skin name.
        const auto pair = std::ranges::find(ribbonStageSkinPairs, level.Stage(), &StageSkinPair::Stage);
        _ribbonSkeletonGraphic->SetSkin(pair == ribbonStageSkinPairs.end() ? std::string() : pair->SkinName);
    }
    if (_biplaneSkeleton) {
        // Repeats the capture from OnStart, in case the reset comes first. Without it the next
        // line would move the biplane to the origin.
        if (_biplaneDefaultPosition == Vec3(0)) _biplaneDefaultPosition = _biplaneSkeleton->GetNode().LocalPosition();
        _biplaneSkeleton->GetNode().SetLocalPosition(_biplaneDefaultPosition);
        _biplaneSkeleton->GetNode().SetActive(true);
    }
    for (const auto& node : _gosToActivateOnPlane)
        if (node) node->SetActive(false);

    // The number of steps over which AnimNextMatch3GoalRevealStep spreads the pieces.
    _totalStepsCount = level.Goals.GetRevealStepsCount();
    // The card's uid wins, and the config's place is used when there is no card. The result is
    // stored in the level because the info panel reads it from there further down.
    level.TradingCardUid = !level.TradingCardConfig() ? std::string(level.Config().PoiEntityUid())
                                                      : std::string(level.TradingCardConfig().Uid());
    const std::string& uid = level.TradingCardUid;

    // Triggers left from the last attempt are cleared before "Main" starts, or they could pull the
    // animator straight out of it.
    for (const auto trigger : {EnterBouncingHash, ExitBouncingHash, FinishTrigger, LevelRevealIntro})
        _contentAnimator->ResetTrigger(trigger);
    _contentAnimator->Play("Main");
    if (_isDailyEvent && _biplaneSkeleton) _biplaneSkeleton->SetAnimation(0, PlaneIdleAnimName, true);

    const POIEntityPtr entity = _poiManager->GetEntity(uid);
    if (!entity) return BDebug::LogError(LogCat::Match3, "POI Entity {} not found in the config", uid);

    std::vector<std::shared_ptr<POIImageContent>> images;
    // Other kinds of content fail the cast and are skipped.
    for (const auto& content : entity->AllContentInstances())
        if (auto image = std::dynamic_pointer_cast<POIImageContent>(content)) images.push_back(std::move(image));
    if (!images.empty() && _poiImage) {
        // Drawn anew at each reset, so a retry of the same level may show another photo.
        const auto& picked = images[Random::Range(0, static_cast<int>(images.size()))];
        // The receivers are emptied before the coloured copy is added, so repeated resets do not
        // pile it up. The copy then gets the same picture as the photo.
        _poiImage->ClearAdditionalImages();
        if (_coloredImage) _poiImage->AddImageToReceive(_coloredImage.Get());
        const std::string& address = picked->ImageUrl();
        // A web address is loaded, with the fallback in its callback; other addresses are looked
        // up as a sprite by name, and an unknown name gets the fallback at once.
        if (IsWebAddress(address)) {
            _poiImage->Load(address, ImageCacheTag, Bind(this, [this](const std::string&) { ShowFallbackPicture(); }));
        } else if (const auto sprite = FindAsset<Sprite>(address)) {
            // A picture of the game's own goes by its name.
            _poiImage->Image().SetEnabled(true);
            _poiImage->ReplaceSprite(sprite);
        } else {
            ShowFallbackPicture();
        }
        if (_previewText) {
            _previewText->SetText("");
            _previewText->SetText(PlaceTitle(level, localization));
        }
    } else {
        ShowFallbackPicture();
    }

    // Has to run before ResetPuzzleItemsData, which empties this list.
    for (const auto& piece : _puzzleItemsActive)
        if (piece) piece->ResetOnRetry(&level);
    if (_infoPanel) _infoPanel->ResetOnRetry(level);
    ResetPuzzleItemsData(&level);
    SetColoredImageVisible(false);
    ResetBiplanePosition();
}

void HelpingHandsContentController::ShowFallbackPicture() {
    if (!_poiImage) return;
    const auto sprite = _resourceProvider->GetSprite(Match3ResKeys::HelpingHandSprite);
    if (!sprite) return;
    _poiImage->Image().SetEnabled(true);
    _poiImage->ReplaceSprite(sprite);
    _poiImage->FitAspectRatioIfNeeded(sprite);
    // Set directly, because a place without images comes here without the copy having been added
    // as a receiver.
    if (_coloredImage) _coloredImage->sprite = sprite;
}

// Uses the config's place even when the photo came from a trading card. An unknown place gives an
// empty title.
std::string HelpingHandsContentController::PlaceTitle(const Level& level, ILocalizationManager& localization) const {
    const POIEntityPtr entity = _poiManager->GetEntity(level.Config().PoiEntityUid());
    if (!entity) return {};
    for (const auto& content : entity->AllContentInstances()) {
        const auto image = std::dynamic_pointer_cast<POIImageContent>(content);
        if (!image) continue;
        if (std::string title = image->Title(); !title.empty()) return title;
        // Only the first image is asked for a title; if it has none, the place's localized name is
        // used. The title thus does not depend on which photo was drawn.
        break;
    }
    return localization.getLocalizedText(entity->NameLocKey());
}

const std::string& HelpingHandsContentController::PreviewText() const {
    // Static, so the returned reference stays valid when there is no text.
    static const std::string none;
    return _previewText ? _previewText->GetText() : none;
}

// Puts the pieces found among the direct children of _contentTr into the covered list and counts
// them. After this, pieces only move between the two lists, so their sizes together stay equal to
// _initialPuzzleCount until the next call.
void HelpingHandsContentController::ResetPuzzleItemsData(const Level* level) {
    _puzzleItemsActive.clear();
    _puzzleItemsInactive.clear();
    if (_contentTr) {
        for (Node* child : _contentTr->Children()) {
            auto* piece = child->Get<HelpingHandsPuzzleItem>();
            if (!piece) continue;
            if (level) piece->ResetOnRetry(level);
            _puzzleItemsInactive.emplace_back(piece);
        }
    }
    _initialPuzzleCount = static_cast<int>(_puzzleItemsInactive.size());
}

float HelpingHandsContentController::CurrentRevealProgressRatio() const {
    // 3 open pieces of 12 give 0.25. With no pieces the answer is 0, which avoids a division by
    // zero.
    return _initialPuzzleCount < 1 ? 0 : static_cast<float>(_puzzleItemsActive.size()) / _initialPuzzleCount;
}

void HelpingHandsContentController::Reveal() {
    GetNode().SetActive(true);
    _contentAnimator->Play("HelpingHandReveal");
    // The end is told by a timer and not by the clip, so a clip of another length needs
    // _revealAnimationTime changed with it.
    _revealTween = Tweens::Delay(this, _revealAnimationTime, [this] {
        _eventDispatcher->TriggerEventNextFrame(HelpingHandsContentRevealFinishedEvent{});
    });
}

void HelpingHandsContentController::StartRibbonReveal() {
    if (_textAnimator) _textAnimator->SetTrigger(LevelTextReveal);
    if (_ribbonSkeletonGraphic) _ribbonSkeletonGraphic->SetAnimation(0, _ribbonRevealAnimName, false);
}

// Only announces the moment in the clip; the board is moved by whoever listens.
void HelpingHandsContentController::StartGridAnimate() {
    _eventDispatcher->TriggerEvent(HelpingHandsAnimateGridEvent{});
}

void HelpingHandsContentController::PlayRowRevealSound() { AudioProxy::PlaySound("HelpingHandsRowReveal"); }

void HelpingHandsContentController::AnimNextMatch3GoalRevealStep(bool forceFinalReveal) {
    const int hidden = static_cast<int>(_puzzleItemsInactive.size());
    // Also keeps the divisions below from a step count of zero, as before the first ResetForLevel.
    if (hidden == 0 || _totalStepsCount < 1) return;
    // A level with a single step would open the whole picture on its first call. It waits until
    // fewer goal types are left than at the start: with 2 types, nothing opens while both remain,
    // and all of it opens once 1 remains.
    if (_totalStepsCount == 1 && !forceFinalReveal &&
        (_goalsSystem->GoalProgressLeft.NonZeroTypesCount() >= _goalsSystem->OriginalGoals.NonZeroTypesCount()))
        return;
    const int share = _initialPuzzleCount / _totalStepsCount;
    if (share == 0) return;
    const int remainder = _initialPuzzleCount % _totalStepsCount;
    // The last step also takes the remainder. 20 pieces in 6 steps give a share of 3 and a
    // remainder of 2: five steps open 15, then 3 + 2 reaches the 5 still hidden and all of them
    // open.
    const int count = forceFinalReveal || share + remainder >= hidden ? hidden : share;
    RevealDrawn(count);
    _vibrations->PlayHaptic(ImpactPreset::HeavyImpact);
    // Chosen after the draw, since an empty covered list is what marks the final reveal.
    AudioProxy::PlaySound(_puzzleItemsInactive.empty() ? "RevealVipImageFinal" : "RevealVipImageIntermediate");
}

// Stops when the covered list runs out, so a count that is too high does no harm. A piece counts
// as open from here on, before its animation has ended.
void HelpingHandsContentController::RevealDrawn(int count) {
    for (int i = 0; i < count && !_puzzleItemsInactive.empty(); ++i) {
        Ref<HelpingHandsPuzzleItem> piece = TakeRandom(_puzzleItemsInactive);
        _puzzleItemsActive.push_back(piece);
        if (piece) piece->ActivateRevealAnimation();
    }
}

// Without the haptic and the sound of a goal step; the daily event's adapter has a sound of its
// own.
void HelpingHandsContentController::AnimateSingleOnePuzzleItemReveal() { RevealDrawn(1); }

void HelpingHandsContentController::InstanSetPuzzleItemsVisualProgressState(float progress) {
    // Rounded down: 12 pieces at 0.3 make 3.6, so 3 are open.
    const int target = static_cast<int>(static_cast<float>(_initialPuzzleCount) * progress);
    const int revealed = static_cast<int>(_puzzleItemsActive.size());
    // A lower target covers every piece and opens none. The caller has to call again to get the
    // lower share, which is then drawn anew.
    if (target < revealed) {
        while (!_puzzleItemsActive.empty()) {
            _puzzleItemsInactive.push_back(_puzzleItemsActive.back());
            _puzzleItemsActive.pop_back();
        }
    } else if (target > revealed) {
        // Limited to the covered pieces, so a progress above 1 opens all of them and no more.
        const int count = std::min(target - revealed, static_cast<int>(_puzzleItemsInactive.size()));
        for (int i = 0; i < count; ++i) _puzzleItemsActive.push_back(TakeRandom(_puzzleItemsInactive));
    }
    // Applied to both lists even if the target is already met, so a piece still playing its reveal
    // jumps to its end state.
    for (const auto& piece : _puzzleItemsInactive)
        if (piece) piece->SetRevealStateInstant(false);
    for (const auto& piece : _puzzleItemsActive)
        if (piece) piece->SetRevealStateInstant(true);
}

void HelpingHandsContentController::OnLevelFinished(const LevelFinishedEvent& event) {
    if (event.isWin && _isDailyEvent) _contentAnimator->SetTrigger(EnterBouncingHash);
}

// Opens the remaining pieces, starts the colour fade and then the flight or the intro. These run
// side by side; only the end buttons wait, for the flight's length in a daily event and for 0
// seconds otherwise.
void HelpingHandsContentController::Finish() {
    if (!_puzzleItemsInactive.empty()) AnimNextMatch3GoalRevealStep(true);
    if (_coloredImage) {
        _colorTween =
            Tweens::Fade(*_coloredImage, 1, _colorFadeInDuration).SetDelay(_coloringStartOffset).SetEase(Ease::OutQuad);
    }
    float delay = 0;
    if (_isDailyEvent && _biplaneSkeleton) {
        FlyBiplane();
        delay = _planeFlightDuration;
    } else {
        _contentAnimator->SetTrigger(LevelRevealIntro);
    }
    if (_infoPanel) _infoPanel->GetNode().SetActive(true);
    ScheduleEndButtons(delay);
}

void HelpingHandsContentController::FlyBiplane() {
    Node& plane = _biplaneSkeleton->GetNode();
    plane.SetActive(true);
    // The path is worked out from where the biplane stands now, so it has to be back at its start
    // before each flight. For a width of 1000 and a start at x -200, y 50, the targets are x 1400
    // and y 100.
    const Vec3 from = plane.LocalPosition();
    const float width = GetNode().Size().x;
    for (const auto& node : _gosToActivateOnPlane)
        if (node) node->SetActive(true);
    AudioProxy::StopSound("BiplaneIdle");
    AudioProxy::PlaySound("Biplane");
    _contentAnimator->SetTrigger(FinishTrigger);
    _biplaneSkeleton->SetAnimation(0, PlaneFlightAnimName, true);
    _biplaneTweenX = Tweens::MoveLocalX(plane, width - 2 * from.x, _planeFlightDuration)
                         .SetEase(_biplaneCurve)
                         .OnComplete(this, [this] { _biplaneSkeleton->GetNode().SetActive(false); });
    _biplaneTweenY = Tweens::MoveLocalY(plane, from.y + from.y, _planeFlightDuration).SetEase(_biplaneCurveY);
}

void HelpingHandsContentController::ScheduleEndButtons(float delay) {
    // Skipping is enabled before the wait starts, because ShowEndButtons disables it again. In the
    // other order a wait of 0 might leave it on.
    SetSkipEnabled(true);
    _showInfoPanelTween = Tweens::Delay(this, delay, [this] { ShowEndButtons(); });
}

void HelpingHandsContentController::ShowEndButtons() {
    if (_infoPanel) _infoPanel->ShowButtons();
    SetSkipEnabled(false);
    // Sent even without an info panel, so listeners can rely on it.
    _eventDispatcher->TriggerEventNextFrame(HelpingHandsContentButtonsRevealedEvent{});
}

void HelpingHandsContentController::ResetBiplanePosition() {
    // A default of zero means that no start was captured, and the biplane is then left where it
    // is.
    if (!_isDailyEvent || !_biplaneSkeleton || _biplaneDefaultPosition == Vec3(0)) return;
    _biplaneSkeleton->GetNode().SetLocalPosition(_biplaneDefaultPosition);
    _biplaneSkeleton->GetNode().SetActive(true);
    for (const auto& node : _gosToActivateOnPlane)
        if (node) node->SetActive(false);
}

void HelpingHandsContentController::HideBiplane() {
    if (_isDailyEvent && _biplaneSkeleton) _biplaneSkeleton->GetNode().SetActive(false);
}

void HelpingHandsContentController::SetColoredImageVisible(bool visible) {
    // Changes the alpha alone and at once, keeping the tint; Finish fades the same image over
    // time.
    if (_coloredImage) _coloredImage->color = _coloredImage->color.WithAlpha(visible ? 1.0f : 0.0f);
}

void HelpingHandsContentController::ForceFinish() {
    if (_infoPanel) _infoPanel->ForceFinish();
}

// A node 300 high at a local y of -50 gives 350.
float HelpingHandsContentController::GetFullHeight() const { return GetNode().Size().y - GetNode().LocalPosition().y; }

// Takes the pictures off the photo and its copy before the cache drops those kept under the tag.
void HelpingHandsContentController::ResetContent() {
    if (_poiImage) _poiImage->Hide();
    if (_coloredImage) _coloredImage->sprite = {};
    if (_imageCache) _imageCache->CleanRamCacheForTag(ImageCacheTag);
}

}  // namespace QFN
