/*
 * Shows one city's page: its progress, the button that fits its state, its wonders in rows and the
 * goals of the player's current city. ShowState derives the city state and then refreshes the
 * parts that depend on it. It runs on showing and again whenever Update or a tap finds that access
 * to the city has changed. Taps that leave the page are passed on as events, while goals are
 * claimed here through their quest. OnHide drops the city, which also stops the checks in Update.
 */
#include "world/passport/PassportTabCityView.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/player/QuestStates.h"
#include "config_tables/FlatBufferHelper.h"
#include "core/audio/AudioProxy.h"
#include "currency/Balance.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "hud/Notifiers.h"
#include "liveops/quests/Quest.h"
#include "liveops/quests/QuestManager.h"
#include "liveops/quests/QuestsSorter.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "ui/widgets/currency/UIRewardComponent.h"
#include "world/cities/LocationManager.h"
#include "world/passport/PassportPageTools.h"
#include "world/passport/PassportRanksObjectiveView.h"
#include "world/poi/POIManager.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {

void PassportTabCityView::Describe(TypeBuilder<PassportTabCityView>& type) {
    type.Extends<PassportTabView>();
    QFN_MEMBERS(_cityName, _progressText, _cityGreetingsText, _completeButton, _collectButton, _previewButton,
                _overlayButton, _discoverButton, _completeButtonHolder, _previewButtonHolder, _lockedCityHolder,
                _loadingHolder, _poiOverlayHolder, _poiOverlayAnimator, _readyToClaimHolders, _classicStar, _mediumStar,
                _hardStar, _row1, _row2, _row3, _wonderItemTemplate, _rewardSpeechBubble, _speechBubble,
                _speechBubbleButton, _wonderItemHighlightHolders, _goalsButtonHolder, _goalsReachedHolder, _goalsHolder,
                _goalsRoot, _goalsButton, _goalsCloseButtons, _goalsReachedText, _goalTemplate, OnPoiOverlayHidden);
    // HidePoiOverlay sets this trigger by name. It then leaves the holder active, which is why
    // OnPoiOverlayHidden is registered above: it can be called from outside the class to finish
    // the hiding.
    type.NeedsTriggers("_poiOverlayAnimator", {"Hide"});
    type.Optional({"_wonderItemHighlightHolders", "_goalsButtonHolder", "_goalsReachedHolder", "_goalsHolder",
                   "_goalsRoot", "_goalsButton", "_goalsCloseButtons", "_goalsReachedText", "_goalTemplate"});
}

void PassportTabCityView::OnContextInitialized(IContext& context) {
    context.Inject(_playerManager, _mapPlaceableManager, _locationManager, _passportManager, _notifiers, _poiManager);
    // ShowGoals tests both links before use, so the page also works without quests and then shows
    // no goals.
    _questManager = context.Link<QuestManager>();
    _questsSorter = context.Link<QuestsSorter>();
    // A tap acts only on the state that its button was shown for; when the city has moved on since, the page shows
    // the buttons of its new state instead.
    PassportPage::Replace(_completeButton, this, [this] {
        _speechBubble->HideSpeechBubble();
        if (StillIn(CityState::Unlocked)) CompleteButtonClicked();
    });
    PassportPage::Replace(_collectButton, this, [this] {
        _speechBubble->HideSpeechBubble();
        if (StillIn(CityState::Completed100)) ClaimButtonClicked();
    });
    PassportPage::Replace(_previewButton, this, [this] {
        _speechBubble->HideSpeechBubble();
        if (StillIn(CityState::Preview)) PreviewButtonClicked();
    });
    PassportPage::Replace(_speechBubbleButton, this, [this] { _speechBubble->ToggleSpeechBubble(); });
    _rewardSpeechBubble->Init(context);
    PassportPage::Replace(_goalsButton, this, [this] {
        // The panel must be active before ShowGoals runs, because the list is filled only while it
        // is open.
        PassportPage::Toggle(_goalsHolder, true);
        ShowGoals();
    });
    for (const auto& button : _goalsCloseButtons)
        PassportPage::Replace(button, this, [this] { PassportPage::Toggle(_goalsHolder, false); });
    PassportPage::Replace(_overlayButton, this, [this] {
        HidePoiOverlay();
        _selectedWonder = nullptr;
    });
    PassportPage::Replace(_discoverButton, this, [this] {
        // The selection is kept here, unlike in the overlay's own button, since the next line
        // still needs its wonder.
        HidePoiOverlay();
        if (_selectedWonder) DiscoverButtonClicked(_selectedWonder->Wonder());
    });
}

void PassportTabCityView::EnableLoadingBar(bool enable) { PassportPage::Toggle(_loadingHolder, enable); }

void PassportTabCityView::OnShow() {
    PassportPage::Toggle(_poiOverlayHolder, false);
    PassportPage::Toggle(_goalsHolder, false);
    // The goals' badge is not cleared by a look: it counts the reached goals until each is claimed.
    if (!_location) return;
    if (_cityName) _cityName->SetText(_location->LocalizedName());
    if (_cityGreetingsText) {
        std::string id = _location->Uid();
        // A city "paris" gets the text "PARIS_GREETINGS". The parameter is an unsigned char
        // because toupper is undefined for negative values, which a plain char may hold.
        std::ranges::transform(id, id.begin(), [](unsigned char c) { return std::toupper(c); });
        _cityGreetingsText->SetTextId(id + "_GREETINGS");
    }
    ShowState();
}

// Needs a city, which its callers check. The state is settled before ShowButtons, which switches
// on it.
void PassportTabCityView::ShowState() {
    const ILocation::StagesProgress progress = _location->GetStagesProgress();
    const auto [good, better, best] = progress;
    _cityState = AccessOf(*_location);
    // Only an unlocked city can become complete, and the last of the three stages decides it: at
    // 99 it stays Unlocked, at 100 it turns Completed100. A city open for preview stays Preview
    // whatever its progress.
    if (_cityState == CityState::Unlocked && best >= 100) _cityState = CityState::Completed100;
    for (const auto& [star, count] : {std::pair{_classicStar, good}, {_mediumStar, better}, {_hardStar, best}}) {
        // Stages count in percent and the image fills from 0 to 1, so 45 becomes 0.45.
        if (star) star->fillAmount = count / 100.f;
    }
    if (_progressText) _progressText->SetText(fmt::format("{}%", progress.Percent()));
    ShowButtons();
    ShowWonders();
    ShowGoals();
    _rewardSpeechBubble->SetupReward(CurrencyDictionary(_location->CompletionReward()));
}

void PassportTabCityView::PrepareForHideFlipping() { _speechBubble->HideSpeechBubble(); }

void PassportTabCityView::OnHide() {
    _speechBubble->HideSpeechBubble();
    // With no city AccessChanged returns false, so Update leaves a hidden page alone, and StillIn
    // refuses late taps.
    _location = nullptr;
}

void PassportTabCityView::ShowGoals() {
    std::vector<FBConfig::QuestObjectiveConfig> goals;
    // The list knows the goals of the city that the player is in.
    if (_questsSorter && _questManager && _location && _location->Uid() == _playerManager->CurrentLocationUid())
        goals = _questsSorter->GetListOfObjectivesByCategory(QuestCategory::WC);
    // Counts goals that are reached but not yet claimed: one done, one claimed and one still open
    // give 1. The lambda may use the quest manager unchecked, because without it the list is empty
    // and the lambda does not run.
    const auto reached = std::ranges::count_if(goals, [this](const auto& objective) {
        Quest* quest = _questManager->GetQuest(objective.QuestId());
        return quest && quest->GetObjectiveState(objective.Uid()) == ObjectiveState::Done;
    });
    PassportPage::Toggle(_goalsButtonHolder, !goals.empty());
    PassportPage::Toggle(_goalsReachedHolder, reached > 0);
    if (_goalsReachedText) _goalsReachedText->SetText(std::to_string(reached));
    // When no goals are left, an open panel closes too, as the button that opens it has just gone.
    if (goals.empty()) PassportPage::Toggle(_goalsHolder, false);
    if (_goalsHolder && _goalsHolder->IsActive()) FillGoals(goals);
}

void PassportTabCityView::FillGoals(const std::vector<FBConfig::QuestObjectiveConfig>& goals) {
    if (!_goalsRoot || !_goalTemplate) return;
    // Old entries go first, since the list is rebuilt after each claim and would otherwise grow.
    _goalsRoot->DestroyChildren();
    for (const auto& objective : goals) {
        Node& node = _goalTemplate->Instantiate(_goalsRoot.Get());
        auto* entry = node.Get<PassportRanksObjectiveView>();
        Quest* quest = _questManager->GetQuest(objective.QuestId());
        if (!entry || !quest) continue;
        // The goal is captured by copy, because the list belongs to ShowGoals and is gone by the
        // time of a tap.
        entry->Setup(objective, quest->GetObjectiveState(objective.Uid()), [this, objective] { ClaimGoal(objective); });
        // The "count" text is optional in the template. A goal with a target of 10 and progress of
        // 3 reads "3/10"; one with a target of 0 hides it.
        if (Node* count = node.Find("count"); count && count->Get<Text>()) {
            const int progress = _questManager->GetObjectiveProgressNumber(objective.QuestId(), objective.Uid());
            count->Get<Text>()->SetText(fmt::format("{}/{}", progress, objective.ProgressiveObjective()));
            count->SetActive(objective.ProgressiveObjective() > 0);
        }
    }
}

void PassportTabCityView::ClaimGoal(const FBConfig::QuestObjectiveConfig& objective) {
    AudioProxy::PlaySound("ClaimOrRevealButtonTap");
    // Through the quest, which claims only a goal that is reached and then starts the quest's next one.
    if (Quest* quest = _questManager ? _questManager->GetQuest(objective.QuestId()) : nullptr)
        quest->ClaimObjective(objective.Uid());
    // Fetches the states again, so that the claimed goal leaves the badge and a next goal can
    // appear.
    ShowGoals();
}

// Preview is tested first and wins over unlocked. Completed100 is not returned here, as it depends
// on progress and not on access.
PassportTabCityView::CityState PassportTabCityView::AccessOf(const ILocation& location) const {
    if (_locationManager->IsLocationAvailableForPreview(location.Uid())) return CityState::Preview;
    return _locationManager->IsLocationUnlocked(location.Uid()) ? CityState::Unlocked : CityState::Locked;
}

bool PassportTabCityView::AccessChanged() const {
    if (!_location) return false;
    // AccessOf cannot answer Completed100, so that state is compared as Unlocked. Without this a
    // finished city would look changed at each Update and the page would be rebuilt every time.
    const CityState shown = _cityState == CityState::Completed100 ? CityState::Unlocked : _cityState;
    return AccessOf(*_location) != shown;
}

void PassportTabCityView::Update() {
    // The globe's lessons and the lock rules may open the city while its page is up.
    if (AccessChanged()) ShowState();
}

// Refreshes the page first and compares afterwards. If a preview city has been unlocked since it
// was drawn, a tap on preview redraws the page as Unlocked and returns false, so no event is sent.
bool PassportTabCityView::StillIn(CityState state) {
    if (!_location) return false;
    if (AccessChanged()) ShowState();
    return _cityState == state;
}

void PassportTabCityView::ShowButtons() {
    PassportPage::Toggle(_completeButtonHolder, false);
    for (const Ref<Node>& holder : _readyToClaimHolders) PassportPage::Toggle(holder, false);
    PassportPage::Toggle(_previewButtonHolder, false);
    PassportPage::Toggle(_lockedCityHolder, false);
    switch (_cityState) {
        case CityState::Locked: return PassportPage::Toggle(_lockedCityHolder, true);
        case CityState::Preview: return PassportPage::Toggle(_previewButtonHolder, true);
        case CityState::Unlocked:
            // While a wonder is unfinished no main button appears, because the way forward is the
            // restore button on that wonder's item.
            if (!_mapPlaceableManager->IsAnyIncompletedPlaceablesOnLocation(_location->Uid()))
                PassportPage::Toggle(_completeButtonHolder, true);
            return;
        case CityState::Completed100: {
            const auto& claimed = _playerManager->Player().ClaimedLocations();
            // The reward pop-up of a claim adds the city to this list, so the claim is offered
            // until that has happened.
            if (std::ranges::find(claimed, _location->Uid()) == claimed.end()) {
                for (const Ref<Node>& holder : _readyToClaimHolders) PassportPage::Toggle(holder, true);
            }
            // The city is recorded as shown whether or not its reward has been claimed.
            _passportManager->LocationsAlreadyShown.insert(_location->Uid());
            return;
        }
    }
}

void PassportTabCityView::ShowWonders() {
    for (const Ref<Node>& row : {_row1, _row2, _row3}) {
        if (!row) continue;
        // The children are copied first, because destroying one may change the list being walked.
        for (Node* child : std::vector(row->Children().begin(), row->Children().end())) child->Destroy();
    }
    if (!_wonderItemTemplate) return;
    const bool unlocked = _locationManager->IsLocationUnlocked(_location->Uid());
    bool restoreOffered = false;
    int kept = 0;
    for (const MapPlaceablePtr& wonder : _mapPlaceableManager->GetPlaceablesByLocation(_location->Uid())) {
        if (wonder->IsFake()) continue;
        // Three wonders go in each of the first two rows and the rest in the third, so seven make
        // 3, 3 and 1. Fake wonders are skipped before counting and take no place; a missing row's
        // wonders are still counted, so the others keep theirs.
        const Ref<Node>& row = kept < 3 ? _row1 : kept < 6 ? _row2 : _row3;
        ++kept;
        if (!row) continue;
        auto& item = _wonderItemTemplate->Instantiate(row.Get()).Require<PassportWonderItem>();
        item.Setup(
            wonder, unlocked, _poiManager.Get(), [this](PassportWonderItem& chosen) { OnWonderClicked(chosen); },
            [this] {
                _speechBubble->HideSpeechBubble();
                RestoreButtonClicked();
            });
        // Only the first item not yet inaugurated, in list order, offers the restore. In a city
        // that is not unlocked it uses up the turn without getting a button.
        if (!restoreOffered && wonder->State != MapPlaceableState::Inaugurated) {
            restoreOffered = true;
            if (unlocked) item.EnableRestoreButton();
        }
    }
}

void PassportTabCityView::HidePoiOverlay() {
    // Without an animator there is no animation to wait for, so the overlay is hidden at once.
    if (!_poiOverlayAnimator) return OnPoiOverlayHidden();
    _poiOverlayAnimator->SetTrigger("Hide");
}

void PassportTabCityView::OnPoiOverlayHidden() { PassportPage::Toggle(_poiOverlayHolder, false); }

void PassportTabCityView::OnWonderClicked(PassportWonderItem& item) {
    // A wonder that is not inaugurated yet does not open the overlay, so discover is offered for
    // finished ones only.
    if (!item.Wonder() || item.Wonder()->State != MapPlaceableState::Inaugurated) return;
    PassportPage::Toggle(_poiOverlayHolder, true);
    for (const Ref<Node>& highlight : _wonderItemHighlightHolders) {
        // The highlight moves over the tapped item, since the overlay is shared by all of them.
        if (highlight) highlight->SetWorldPosition(item.GetNode().WorldPosition());
    }
    // Remembered for the discover button, which comes as a separate tap.
    _selectedWonder = &item;
}

}  // namespace QFN
