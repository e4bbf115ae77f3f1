/*
 * Drives the out-of-moves window: it shows one page for the current mode, offers extra moves for a
 * price or from the inventory, and passes taps on as signals. UpdateContent stores the mode and
 * data, starts an outro when the mode changes, and calls ChangeContent, which fills the page from
 * that stored state. Clip events come back through OnShowAnimCompleted and
 * OnContentOutroAnimEnded; _firstAppearance and _changingContent keep ChangeContent from starting
 * an intro while the entrance or an outro is still running. OnContextInitialized has to run first,
 * as it supplies the services the other methods use.
 */
#include "level/popups/OutOfMovesViewPresenter.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "base/Strings.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/routines/Rx.h"
#include "core/ui/SmallComponents.h"
#include "core/ui/UiExtensions.h"
#include "economy/banners/BannerContainer.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/views/OutOfMovesMatch3BoardViewer.h"
#include "liveops/daily/ui/DailyEventPopupVisualStateSwitcher.h"
#include "liveops/events/GameEventSettings.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/events/ui/GameEventIcon.h"
#include "liveops/leaderboards/ILeaderboardManager.h"
#include "liveops/races/IRaceEventManager.h"
#include "liveops/races/RaceEvent.h"
#include "log/BDebug.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/UIPriceComponent.h"
#include "ui/widgets/effects/SkeletonGraphicController.h"
#include "ui/widgets/theme/PaletteApplier.h"
#include "ui/widgets/theme/Palettes.h"

namespace QFN {
namespace {

/// The signal of the same name hides the value.
constexpr auto BoardView = OutOfMovesViewContentMode::ShowMatch3Board;

// Null entries are skipped and an empty list does nothing, so optional lists can be passed without
// a check.
void SetPartsActive(const std::vector<Ref<Node>>& nodes, bool active) {
    for (Node* node : nodes) {
        if (node) node->SetActive(active);
    }
}

/// The first booster of a list such as "linecrush;bomb".
std::string FirstRewardName(std::string_view rewards) {
    rewards = Trim(rewards);
    // With no separator, end is npos and substr takes the whole text. For " bomb + linecrush" the
    // first Trim gives "bomb + linecrush", end is 5, and the second Trim turns "bomb " into
    // "bomb". A list that starts with a separator yields an empty name.
    const size_t end = rewards.find_first_of(",;+");
    return std::string(Trim(rewards.substr(0, end)));
}

}  // namespace

void RewardIconPair::Describe(TypeBuilder<RewardIconPair>& type) { QFN_MEMBERS(Name, Sprite); }

void LevelStageRibbonPair::Describe(TypeBuilder<LevelStageRibbonPair>& type) {
    QFN_MEMBERS(Stage, RibbonSprite, TopBarGradient, TopBarShadowColor);
}

// The strings below must match the member, trigger and event names exactly. A reference listed as
// optional may be null and is checked before use, so a member moved into that list needs the same
// check wherever it is used.
void OutOfMovesViewPresenter::Describe(TypeBuilder<OutOfMovesViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_animator, _titleLocalization, _gainsContent, _topFennecParts, _nonMatch3Content, _match3ModeContent,
                _shuffleText, _nonCompetitiveLost, _competitiveLost, _doubleScoreStreakLoss, _rewardSprites,
                _extraBoosters, _extraBoosterIcon, _plusExtraBoostersText, _gameEventLoss, _gameEventLossNumber,
                _weekendTourEventStreakLoss, _raceEventStreakLoss, _discoRushEventLoss, _discoRushEventLossNumber,
                _competitiveLostNumber, _gameEventLossSprite);
    QFN_MEMBERS(_actionButton, _actionButtonTitleForPurchasing, _actionButtonTitleForInvItems, _numberOfInvItems,
                _numberOfInvItemsText, _priceComponent, _m3ActionButton, _m3ActBtnTitleForPurchasing,
                _m3ActBtnTitleForInvItems, _m3NumberOfInvItems, _m3NumberOfInvItemsText, _m3PriceComponent);
    QFN_MEMBERS(_showMatch3BoardButton, _closeMatch3Button, _arrowFreeSpinGo, _notFreeSpinDescription, _speechBubble,
                _speechBubbleShowDelay, _match3Viewer, _ribbonImage, _topBarGradient, _topBarShadow,
                _levelStageRibbonPairs, _popupStagePaletteApplier, OnShowAnimCompleted, OnHideAnimStarted,
                OnContentOutroAnimEnded);
    QFN_MEMBERS(_competitiveLostSprite, _fennecPersonage, _pepperPersonage, _genericFennecHolder, _doubleScoreItemsRoot,
                _doubleScoreItem, _bannerContainer);
    // The free-spin marks belong to the prize-wheel banner.
    type.Optional({"_bannerContainer", "_popupStagePaletteApplier", "_topBarShadow", "_speechBubble",
                   "_arrowFreeSpinGo", "_notFreeSpinDescription", "_gameEventLossSprite", "_competitiveLostSprite",
                   "_fennecPersonage", "_pepperPersonage", "_genericFennecHolder", "_doubleScoreItemsRoot",
                   "_doubleScoreItem"});
    type.NeedsTriggers("_animator", {"StartContentOutro", "ChangeContentOutro", "StartContentIntro"});
    type.NeedsParameters("_animator", {"SkipBanner"});
    // These events bring control back from the clips. Each handler clears _firstAppearance; until
    // one of them has run after OnShow, ChangeContent starts no intro.
    type.NeedsEvents("_animator", {"OnShowAnimCompleted", "OnContentOutroAnimEnded"});
    type.NeedsTexts({OUT_OF_MOVES_TITLE, OOM_SPECIAL_RESHUFFLE_STATE_HEADER});
}

// Services fetched with TryResolve may be absent, so the code that calls them tests them first;
// the injected ones are used without a test.
void OutOfMovesViewPresenter::OnContextInitialized(IContext& context) {
    context.Inject(_playerManager, _screensBuilder, _bannerManager);
    _gameEventManager = context.TryResolve<IGameEventManager>();
    _gameEventResourceManager = context.TryResolve<IGameEventResourceManager>();
    _priceComponent->Init(context);
    _m3PriceComponent->Init(context);
    _raceEventManager = context.TryResolve<IRaceEventManager>();
    _leaderboardManager = context.TryResolve<ILeaderboardManager>();
    // Has to follow the resolving of _gameEventResourceManager, which is handed over here.
    if (_genericFennecHolder) _genericFennecHolder->Init(_gameEventResourceManager);
    ReplaceOnClick(_showMatch3BoardButton, this, &OutOfMovesViewPresenter::OnShowMatch3BoardClick);
    ReplaceOnClick(_closeMatch3Button, this, &OutOfMovesViewPresenter::OnCloseMatch3BoardClick);
}

// A null offer counts as one without an extra reward. The price is not refreshed here: SetupPrice
// writes it at OnShow, or when a page other than the board view is filled and the player owns no
// extra moves.
void OutOfMovesViewPresenter::SetupOfferConfig(std::shared_ptr<const PBConfig::OfferConfig> offer) {
    _offerConfig = std::move(offer);
    const std::string rewards = _offerConfig ? std::string(_offerConfig->ExtraReward) : std::string();
    bool shown = !Trim(rewards).empty();
    // Cleared first, so that the icon of an earlier offer does not stay when this one has no
    // booster or no matching sprite.
    _extraBoosterIcon->sprite = {};
    if (shown) {
        const std::string name = FirstRewardName(rewards);
        const auto found = std::ranges::find_if(
            _rewardSprites, [&](const RewardIconPair& pair) { return EqualsIgnoreCase(pair.Name, name); });
        // A booster without a sprite is treated as no booster: the warning is logged, and both the
        // icon's node and the plus text are hidden.
        if (found == _rewardSprites.end()) {
            BDebug::LogWarning(LogCat::Match3, "Cannot find sprite for extra booster '" + name + "'");
            shown = false;
        } else {
            _extraBoosterIcon->sprite = found->Sprite;
        }
    }
    _extraBoosters->SetActive(shown);
    _plusExtraBoostersText->SetActive(shown);
}

void OutOfMovesViewPresenter::OnShow() {
    // _firstAppearance stays set until a clip event clears it, so pages filled during the entrance
    // do not also trigger StartContentIntro.
    _showing = _firstAppearance = true;
    SetButtonsInteractable(true);
    _bannerManager->SetupOutOfMovesCallbacks(Bind(this, [this] { OpenedGacha(); }),
                                             Bind(this, [this] { OnShowMatch3BoardClick(); }));
    if (_bannerContainer) _bannerManager->FillContainerWithBanners(*_bannerContainer);
    SetupPrice();
    if (_speechBubble) {
        // As the panel's own delayed show, but not over the board should the player be looking at it by then.
        _speechBubbleDelay = Rx::Invoke(this, _speechBubbleShowDelay, [this] {
            // The debt is cleared only when the bubble is really shown. If the window starts to
            // hide or the board view is open when the delay ends, the bubble is still owed at the
            // next showing.
            if (!_showing || !_speechBubbleOwed || _contentMode == BoardView) return;
            _speechBubbleOwed = false;
            _speechBubble->Show();
        });
    }
}

void OutOfMovesViewPresenter::OnHide() {
    // Stops a delay started in this showing from firing in a later one, where _showing would be
    // true again.
    _speechBubbleDelay.Kill();
    if (_speechBubble) _speechBubble->Hide();
    if (_bannerContainer) _bannerContainer->Clear();
}

void OutOfMovesViewPresenter::OnShowAnimCompleted() {
    _firstAppearance = false;
    // When the hide clip has already begun, _showing is false and listeners are not told that the
    // entrance finished.
    if (_showing) ShowAnimCompleted();
}

// Example: going from Gains to CompetitiveEventLost without skipOutro sets ChangeContentOutro and
// _changingContent, and ChangeContent fills the page but starts no intro; OnContentOutroAnimEnded
// later fills it again and starts it. With the same mode or with skipOutro, the intro starts at
// once, unless the entrance is still running.
void OutOfMovesViewPresenter::UpdateContent(OutOfMovesViewContentMode mode, OutOfMovesViewContentData data,
                                            bool skipOutro) {
    const OutOfMovesViewContentMode oldMode = std::exchange(_contentMode, mode);
    _contentData = std::move(data);
    // Reset on each call, so that a change still waiting for its outro does not hold back the
    // intro of a newer update that needs none.
    _changingContent = false;
    if (mode != oldMode && !skipOutro) {
        if (mode == BoardView) {
            _animator->SetTrigger("StartContentOutro");
        } else {
            _animator->SetTrigger("ChangeContentOutro");
            _changingContent = true;
        }
    }
    ChangeContent();
}

// The outro has hidden the page; the next one comes in, also when the outro cut the pop-up's entrance short, whose
// end would otherwise have let it.
void OutOfMovesViewPresenter::OnContentOutroAnimEnded() {
    // Both flags must be down before ChangeContent runs, since either one would make it return
    // before StartContentIntro.
    _changingContent = false;
    _firstAppearance = false;
    ChangeContent();
}

// Rebuilds the page from _contentMode and _contentData alone. It can run twice for one change,
// before and after the outro, so whatever is added here must bear repeating.
void OutOfMovesViewPresenter::ChangeContent() {
    const bool isBoardView = _contentMode == BoardView;
    _match3ModeContent->SetActive(isBoardView);
    SetPartsActive(_nonMatch3Content, !isBoardView);
    // The board view needs no page: titles, buttons and banner keep the state of the last page,
    // and no intro is started.
    if (isBoardView) return;

    // Read again for each page, so the buttons follow the number of extra moves owned at that
    // moment.
    CheckForInventoryItems();
    const bool isGains = _contentMode == OutOfMovesViewContentMode::Gains;
    _gainsContent->SetActive(isGains);
    SetPartsActive(_topFennecParts, isGains);
    const bool isShuffle = _contentMode == OutOfMovesViewContentMode::ShuffleLost;
    _shuffleText->SetActive(isShuffle);
    // The shuffle page offers no moves, so both action buttons and the banner go; the other pages
    // bring them back.
    _actionButton->SetActive(!isShuffle);
    _m3ActionButton->SetActive(!isShuffle);
    if (_bannerContainer) _bannerContainer->GetNode().SetActive(!isShuffle);
    _titleLocalization->SetTextId(isShuffle ? OOM_SPECIAL_RESHUFFLE_STATE_HEADER : OUT_OF_MOVES_TITLE);

    // All three loss blocks go off first, and the switch turns on at most one. Gains and
    // ShuffleLost reach the default case and leave them off.
    _nonCompetitiveLost->SetActive(false);
    _competitiveLost->SetActive(false);
    _doubleScoreStreakLoss->SetActive(false);
    const OutOfMovesViewContentData& data = _contentData;
    switch (_contentMode) {
        case OutOfMovesViewContentMode::NonCompetitiveEventLoss:
            _nonCompetitiveLost->SetActive(true);
            // The event badge needs a score of at least 1 and no lost competition progress. A
            // score of 12 with CompetitionProgressLost set writes "12" into the number below but
            // keeps the badge hidden.
            _gameEventLoss->SetActive(data.LostGameEventScore >= 1 && !data.CompetitionProgressLost);
            if (const GameEventBase* gameEvent = GetCurrentGameEvent();
                gameEvent && _gameEventLossSprite && _gameEventResourceManager) {
                // A null sprite leaves the image as it was.
                if (auto sprite = _gameEventResourceManager->GetSprite(
                        gameEvent->Uid(), gameEvent->GetScoreIconSpriteNameForCurrentMilestone()))
                    _gameEventLossSprite->sprite = Asset<Sprite>(std::move(sprite));
            }
            _gameEventLossNumber->SetText(std::to_string(data.LostGameEventScore));
            _weekendTourEventStreakLoss->SetActive(data.IsDailyEventStreakLevel);
            _raceEventStreakLoss->SetActive(data.IsRaceEventStreakLevel);
            _discoRushEventLossNumber->SetText(std::to_string(data.DiscoRushLostScore));
            _discoRushEventLoss->SetActive(data.DiscoRushLostScore > 0);
            break;
        case OutOfMovesViewContentMode::CompetitiveEventLost:
            _competitiveLost->SetActive(true);
            if (GameEventBase* gameEvent = GetCurrentGameEvent()) {
                // Picks the character. On the side-map level screen only the generic holder shows;
                // elsewhere it is the fennec for "fennecoscars" and the pepper for other events.
                // With no current event the whole block is skipped, and the characters keep their
                // former state.
                const bool sideMap = _screensBuilder->CurrenScreenType() == ScreenType::SideMapLevelScreen;
                if (_genericFennecHolder) {
                    _genericFennecHolder->GetNode().SetActive(sideMap);
                    if (sideMap) {
                        _genericFennecHolder->Refresh(gameEvent->Uid(), "fennecspine");
                        // A SkeletonGraphicController is preferred, and its lock and freeze are
                        // lifted before it plays; a bare Rig is the fallback. A character with
                        // neither is left alone.
                        _genericFennecHolder->InvokeOnGo([](Node& character) {
                            if (auto* skeleton = character.GetInChildren<SkeletonGraphicController>(true)) {
                                skeleton->Lock(false);
                                skeleton->Freeze(false);
                                skeleton->PlayAnimation("fennec", true);
                            } else if (Rig* rig = character.GetInChildren<Rig>(true)) {
                                rig->SetAnimation(0, "fennec", true);
                            }
                        });
                    }
                }
                if (_fennecPersonage) _fennecPersonage->SetActive(!sideMap && gameEvent->Uid() == "fennecoscars");
                if (_pepperPersonage) _pepperPersonage->SetActive(!sideMap && gameEvent->Uid() != "fennecoscars");
                if (_competitiveLostSprite && _gameEventResourceManager)
                    _competitiveLostSprite->sprite = _gameEventResourceManager->GetSprite(
                        gameEvent->Uid(), gameEvent->GetScoreIconSpriteNameForCurrentMilestone());
            }
            _competitiveLostNumber->SetText(std::to_string(data.LostGameEventScore));
            break;
        case OutOfMovesViewContentMode::DoubleScoreStreakLost:
            _doubleScoreStreakLoss->SetActive(true);
            SetupDoubleScoreBadges();
            break;
        default: break;
    }
    // During the entrance the show clip brings the page in, and during a change
    // OnContentOutroAnimEnded comes back here to start the intro.
    if (_firstAppearance || _changingContent) return;
    // The strip may have been turning as the last page went: the new one comes in with a whole card.
    if (_bannerContainer && !isShuffle) _bannerContainer->StopAtShownPage();
    _animator->SetTrigger("StartContentIntro");
}

// Switches the page's button and the board view's button together. With 3 extra moves owned, both
// show "3" and the inventory title, raise TriedToUseInventory, and lose their price; with 0, both
// show the purchase title and the price and lead to OnPurchaseClick.
void OutOfMovesViewPresenter::CheckForInventoryItems() {
    const int count = _playerManager->PlayerInventory().GetItemCount(INVENTORY_MOVES_ITEM);
    const bool fromInventory = count > 0;
    for (Node* title : {_actionButtonTitleForPurchasing.Get(), _m3ActBtnTitleForPurchasing.Get()})
        title->SetActive(!fromInventory);
    for (Node* title : {_actionButtonTitleForInvItems.Get(), _m3ActBtnTitleForInvItems.Get()})
        title->SetActive(fromInventory);
    for (Node* number : {_numberOfInvItems.Get(), _m3NumberOfInvItems.Get()}) number->SetActive(fromInventory);
    if (fromInventory) {
        _numberOfInvItemsText->SetText(std::to_string(count));
        _m3NumberOfInvItemsText->SetText(std::to_string(count));
        ReplaceOnClick(std::vector{_actionButton, _m3ActionButton}, this,
                       [this] { TriedToUseInventory(INVENTORY_MOVES_ITEM); });
        _priceComponent->Clean();
        _m3PriceComponent->Clean();
    } else {
        ReplaceOnClick(std::vector{_actionButton, _m3ActionButton}, this, &OutOfMovesViewPresenter::OnPurchaseClick);
        SetupPrice();
    }
}

void OutOfMovesViewPresenter::SetupPrice() {
    // Without an offer or a price, the price components are left untouched.
    if (!_offerConfig || !_offerConfig->Price) return;
    // OnShow calls this without looking at the inventory first, so the test is needed here to keep
    // a price off buttons that spend owned moves.
    if (_playerManager->PlayerInventory().HasItem(INVENTORY_MOVES_ITEM)) return;
    _priceComponent->SetupPrice(_offerConfig->Price->Currencies, true);
    _m3PriceComponent->SetupPrice(_offerConfig->Price->Currencies, true);
}

// The two buttons of the board view are not in this list, so they stay usable while the board is
// being looked at.
void OutOfMovesViewPresenter::SetButtonsInteractable(bool interactable) {
    for (Button* button : {_actionButton.Get(), _showMatch3BoardButton.Get(), CloseButton.Get()}) {
        if (button) button->SetInteractable(interactable);
    }
}

void OutOfMovesViewPresenter::OnPurchaseClick() {
    if (_contentMode == BoardView) _match3Viewer->HideScrims();
    TriedToPurchase();
}

// Only raises the signal; _contentMode changes when UpdateContent is called. The buttons stay
// disabled until the board view is closed or the window is shown again.
void OutOfMovesViewPresenter::OnShowMatch3BoardClick() {
    SetButtonsInteractable(false);
    _match3ModeContent->SetActive(true);
    // Uses the range last given to SetupGridVerticalPositions, which is 0 to 0 until that is
    // called.
    _match3Viewer->ShowScrimAtPositions(_gridVerticalPositions.first, _gridVerticalPositions.second);
    if (_speechBubble) _speechBubble->Hide();
    ShowMatch3Board();
}

void OutOfMovesViewPresenter::OnCloseMatch3BoardClick() {
    PlayCloseFX();
    // The rest waits for the scrims to finish hiding, so the buttons come back and HideMatch3Board
    // is raised only after that.
    _match3Viewer->HideScrims([this] {
        _match3ModeContent->SetActive(false);
        SetButtonsInteractable(true);
        HideMatch3Board();
    });
}

void OutOfMovesViewPresenter::SetupFreeMove(bool haveFreeMove) {
    SetPartsActive(_arrowFreeSpinGo, haveFreeMove);
    SetPartsActive(_notFreeSpinDescription, !haveFreeMove);
}

void OutOfMovesViewPresenter::SetupGridVerticalPositions(std::pair<float, float> gridVerticalPositions) {
    _gridVerticalPositions = gridVerticalPositions;
}

// On mayor and side-map level screens the given stage is replaced by Good, and the event's palette
// is applied if it has one. GetCurrentGameEvent reads _contentData, so the event is the one named
// by the last UpdateContent.
void OutOfMovesViewPresenter::SetupSkipBanner(bool skipBanner, Stage stage) {
    const ScreenType screen = _screensBuilder->CurrenScreenType();
    if (screen == ScreenType::MayorLevelScreen || screen == ScreenType::SideMapLevelScreen) {
        const GameEventBase* gameEvent = GetCurrentGameEvent();
        const auto settings =
            gameEvent && _gameEventResourceManager ? _gameEventResourceManager->GetSettings(gameEvent->Uid()) : nullptr;
        if (settings && settings->Palette) ApplyPalette(settings->Palette.Get());
        stage = Stage::Good;
    }
    if (_popupStagePaletteApplier) _popupStagePaletteApplier->Apply(stage);
    const auto pair = std::ranges::find(_levelStageRibbonPairs, stage, &LevelStageRibbonPair::Stage);
    // A stage without an entry gets the default pair, with no ribbon sprite and clear colours,
    // rather than keeping the look of the stage before.
    const LevelStageRibbonPair look = pair == _levelStageRibbonPairs.end() ? LevelStageRibbonPair{} : *pair;
    _ribbonImage->sprite = look.RibbonSprite;
    _topBarGradient->color = look.TopBarGradient;
    if (_topBarShadow) _topBarShadow->color = look.TopBarShadowColor;
    _animator->SetBool("SkipBanner", skipBanner);
    // Drops a Hide trigger still pending, which could otherwise send the window away as it comes
    // in.
    _animator->ResetTrigger("Hide");
}

// May return null, so callers must check. A non-empty EventUid decides alone: if no event has that
// uid, the search by screen is not tried.
GameEventBase* OutOfMovesViewPresenter::GetCurrentGameEvent() const {
    if (!_gameEventManager) return nullptr;
    if (!_contentData.EventUid.empty()) return _gameEventManager->FindGameEventByUid(_contentData.EventUid);
    const ScreenType screen = _screensBuilder->CurrenScreenType();
    if (GameEventBase* active = _gameEventManager->GetHighestPriorityEvent([screen](GameEventBase& gameEvent) {
            return gameEvent.Status() == GameEventStatus::Active && gameEvent.CanShowInScreen(screen);
        }))
        return active;
    return _gameEventManager->GetHighestPriorityEvent([screen](GameEventBase& gameEvent) {
        return gameEvent.Status() == GameEventStatus::None ||
               (gameEvent.Status() == GameEventStatus::Missing && gameEvent.CanShowInScreen(screen));
    });
}

// Collects up to three distinct uids in order of importance: current event, races, weekly
// competition, then one event for each gameplay type. If the current event and two races qualify,
// the list is full and later ones are dropped.
void OutOfMovesViewPresenter::SetupDoubleScoreBadges() {
    static constexpr int MaxBadges = 3;
    if (!_doubleScoreItemsRoot) return;
    std::vector<std::string> uids;
    const auto add = [&uids](const std::string& uid) {
        if (std::ssize(uids) < MaxBadges && std::ranges::find(uids, uid) == uids.end()) uids.push_back(uid);
    };
    const ScreenType screen = _screensBuilder->CurrenScreenType();
    GameEventBase* current = GetCurrentGameEvent();
    if (current && current->Status() == GameEventStatus::Active && current->IsDoubleScoreStreakActive(true))
        add(current->Uid());
    if (!HasAny(screen, ScreenType::SideMap)) {
        if (_raceEventManager)
            for (const RaceEventPtr& race : _raceEventManager->GetAllEvents())
                if (race->IsLaunched() && race->Joined() && race->IsDoubleScoreStreakActive(true)) add(race->Uid());
        if (CompetitionGameEvent* weekly = _leaderboardManager ? _leaderboardManager->GetEventLeaderBoard() : nullptr;
            weekly && weekly->Status() == GameEventStatus::Active && weekly->IsDoubleScoreStreakActive(true))
            add(weekly->Uid());
    }
    if (_gameEventManager) {
        using enum GameEventGameplayType;
        for (const GameEventGameplayType type : {Completion, Competition, Collection, SideMap, Mayor}) {
            // The current event already stands for its type. For the other types only the event of
            // highest priority is looked at; if it has no active double-score streak, no other of
            // that type is tried.
            if (current && current->GameplayType() == type) continue;
            GameEventBase* gameEvent = _gameEventManager->GetHighestPriorityEvent([type, screen](GameEventBase& e) {
                return e.GameplayType() == type && e.Status() == GameEventStatus::Active && e.CanShowInScreen(screen);
            });
            if (gameEvent && gameEvent->IsDoubleScoreStreakActive(true)) add(gameEvent->Uid());
        }
    }
    Node& root = *_doubleScoreItemsRoot;
    // Existing children are reused, and the template is instantiated only for those lacking: 3
    // uids and 1 child make two new ones. Without a template, the loop stops at the last child.
    for (int i = 0; i < std::ssize(uids); ++i) {
        if (i >= root.ChildCount() && _doubleScoreItem) _doubleScoreItem->Instantiate(&root);
        if (i >= root.ChildCount()) break;
        if (auto* icon = root.Child(i).GetInChildren<GameEventIcon>(true)) icon->RefreshForGameEvent(uids[i]);
    }
    // Spare children are switched off, not destroyed, so a later page can use them again.
    for (int i = 0; i < root.ChildCount(); ++i) root.Child(i).SetActive(i < std::ssize(uids));
}

}  // namespace QFN
