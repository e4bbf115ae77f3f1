/*
 * Shows a page of event stamps, each slot holding either a stamp with its preview picture or a
 * placeholder with a name, and opens a stamp full screen over the page. Setup hands over the
 * records before OnShow, which requests the pictures asynchronously and fills a slot when its
 * picture arrives. A version counter, raised on each show and hide, lets late answers recognise
 * that their page is gone. A stamp with a newly gained star starts a timer that opens it without a
 * tap. Clicks leave through signals or go to the event manager.
 */
#include "world/passport/PassportTabEventsView.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "assets/resources/GenericResourceProvider.h"
#include "core/localization/ILocalizationManager.h"
#include "core/routines/CoroutineExecutor.h"
#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "liveops/events/GameEventBase.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "world/cities/LocationManager.h"

namespace QFN {

void PassportTabEventsView::Describe(TypeBuilder<PassportTabEventsView>& type) {
    type.Extends<PassportTabView>();
    QFN_MEMBERS(_stampsSlots, _emptySlots, _speechBubble, _fullScreenPanel, _autoDisplayFullScreenDelay);
    type.Optional({"_speechBubble"});
    type.NeedsStates("PageAnimator", {ShowFullscreenPanelAnimState, HideFullscreenPanelAnimState});
}

// A star is new when its level flag is set and the matching visited flag is not. A state with
// Level1, Level1Visited and Level2 gives true because of Level2; adding Level2Visited makes it
// false.
bool PassportTabEventsView::IsJustUnlockedStar(PassportEventMasteryState state) {
    using enum PassportEventMasteryState;
    for (const auto [pair, visited] :
         {std::pair{Level1, Level1Visited}, {Level2, Level2Visited}, {Level3, Level3Visited}}) {
        if ((state & pair) != PassportEventMasteryState{} && (state & visited) == PassportEventMasteryState{})
            return true;
    }
    return false;
}

void PassportTabEventsView::OnContextInitialized(IContext& context) {
    context.Inject(_localizationManager, _passportManager, _playerManager);
    _gameEventManager = context.TryResolve<IGameEventManager>();
    _resourceProvider = context.Link<GenericResourceProvider>();
    if (_fullScreenPanel)
        _fullScreenPanel->Init(*_passportManager, &context.Resolve<ICoroutineExecutor>(), _speechBubble.Get());
}

// Used by a tap on a stamp and by the timer alike. Without a uid or a panel it does nothing.
void PassportTabEventsView::ShowFullscreenStamp(const std::string& gameEventUid) {
    if (gameEventUid.empty() || !_fullScreenPanel) return;
    const auto settings = _passportManager->GetGameEventSettings(gameEventUid);
    const auto text = [this](const std::string& id) {
        // Config texts may be left out, and an empty id then gives an empty text without a lookup.
        return id.empty() ? "" : _localizationManager->getLocalizedText(id);
    };
    const GameEventBase* event = _gameEventManager ? _gameEventManager->FindGameEventByUid(gameEventUid) : nullptr;
    const bool hasFeed = event && !event->PoiEntityUid().empty();
    std::optional<League> league;
    // The cast gives null both for a missing event and for one of another kind, so the league
    // stays unset in either case.
    if (const auto* competition = dynamic_cast<const CompetitionGameEvent*>(event))
        league = competition->BestReachedLeague();
    // The large pictures are named by the full uid, digits included, unlike the preview: an event
    // "fair12" uses "fair12_mainbackground".
    _fullScreenPanel->Setup(
        gameEventUid, gameEventUid + std::string(MAIN_IMAGE_ENDING),
        gameEventUid + std::string(FULL_COMPOSITION_ENDING), league, text(settings.FallbackDisplayName),
        text(settings.HandwritingSubtitleLocKey), text(settings.HandwritingAuthorLocKey), hasFeed,
        _playerManager->Player().PassportInfo().GetGameEventCompletedTimeStamps(gameEventUid),
        [this, gameEventUid] { GoToWanderfeedScreen(gameEventUid); },
        [this, gameEventUid] {
            // The panel closes before the request goes out, as its handler closes the whole
            // passport and opens a reward popup.
            _fullScreenPanel->Hide();
            OnCollectRewardClickedEvent(gameEventUid);
        });
    // The one panel serves all the stamps, so the handlers of the stamp opened before are removed
    // first; otherwise the page animation would be triggered once more with each opening.
    _fullScreenPanel->onShowEvent.RemoveAll(this);
    _fullScreenPanel->onHideEvent.RemoveAll(this);
    _fullScreenPanel->onShowEvent.Add(this, &PassportTabEventsView::TriggerShowFullscreenPanelAnimation);
    _fullScreenPanel->onHideEvent.Add(this, &PassportTabEventsView::TriggerHideFullscreenPanelAnimation);
    _fullScreenPanel->Show();
}

void PassportTabEventsView::TriggerShowFullscreenPanelAnimation() {
    // Pages can't be turned while a stamp covers them.
    CanBeFlipped = false;
    if (PageAnimator) PageAnimator->Play(ShowFullscreenPanelAnimState);
    if (_speechBubble) _speechBubble->Hide();
}

void PassportTabEventsView::TriggerHideFullscreenPanelAnimation() {
    // Comes before the early return, so that the page can be turned again even when the panel goes
    // without an animation.
    CanBeFlipped = true;
    // A panel that goes with its page leaves the page as it is.
    if (!_fullScreenPanel || !_fullScreenPanel->GetNode().IsActive()) return;
    if (PageAnimator) PageAnimator->Play(HideFullscreenPanelAnimState);
    if (_speechBubble) _speechBubble->Hide();
}

void PassportTabEventsView::StartAutoDisplayFullscreen(const std::string& gameEventUid) {
    // One timer at a time: if several stamps have new stars, the first whose picture arrives is
    // the one that opens.
    if (!_autoDisplay.IsRunning()) _autoDisplay = StartRoutine(AutoDisplayFullscreen(gameEventUid));
}

void PassportTabEventsView::GoToWanderfeedScreen(const std::string& gameEventUid) {
    if (!gameEventUid.empty()) OnWanderfeedClickedEvent(gameEventUid);
}

// Takes the uid by value, because the routine goes on over many frames after the caller's string
// may be gone.
Routine PassportTabEventsView::AutoDisplayFullscreen(std::string gameEventUid) {
    for (float timer = 0; timer < _autoDisplayFullScreenDelay; timer += Time::Delta()) {
        co_await NextFrame();
        // The player opened a stamp first.
        if (_fullScreenPanel && _fullScreenPanel->GetNode().IsActiveInTree()) co_return;
    }
    ShowFullscreenStamp(gameEventUid);
}

void PassportTabEventsView::OnHide() {
    // A picture still on its way belongs to a page that is no longer shown.
    ++_shownVersion;
    // Stops the countdown, so that no stamp opens over a page that has been left.
    _autoDisplay.Stop();
    if (_fullScreenPanel) _fullScreenPanel->Cleanup();
    // The exchange empties the list as it hands the names over, so a second OnHide releases
    // nothing twice.
    ReleasePreviews(std::exchange(_heldPreviews, {}));
    // The records belong to the caller of Setup. Without a new Setup the next showing finds none
    // and shows every slot as coming soon.
    _eventsStates = nullptr;
}

// Releases once per entry. A name listed twice was cached twice, so it has to be released twice.
void PassportTabEventsView::ReleasePreviews(std::vector<std::string> names) {
    if (!_resourceProvider) return;
    for (const std::string& name : names) _resourceProvider->ReleaseCached(name);
}

// Drops every digit wherever it stands: "fair2024" becomes "fair_mainbackground_Preview", so
// events that differ in their numbers alone share one picture.
std::string PassportTabEventsView::GetPreviewSpriteName(std::string_view gameEventUid) {
    std::string name;
    for (const char letter : gameEventUid) {
        // The cast is needed because std::isdigit is undefined for negative values, which a plain
        // char can hold.
        if (!std::isdigit(static_cast<unsigned char>(letter))) name += letter;
    }
    return name + "_mainbackground_Preview";
}

// Turns the slot into a placeholder and hides its stamp. The two slot lists may differ in length,
// so each is checked on its own.
void PassportTabEventsView::ShowSlot(size_t index, const std::string& name) {
    if (index < _emptySlots.size() && _emptySlots[index]) {
        _emptySlots[index]->Setup(name, _speechBubble.Get());
        _emptySlots[index]->SetActiveSlotParts(true);
    }
    if (index < _stampsSlots.size() && _stampsSlots[index]) _stampsSlots[index]->GetNode().SetActive(false);
}

void PassportTabEventsView::ShowStamp(size_t index, const GameEventPassportSettings& record, const std::string& name,
                                      std::shared_ptr<const Sprite> picture) {
    PassportGameEventStampView* stamp = index < _stampsSlots.size() ? _stampsSlots[index].Get() : nullptr;
    // With no stamp at this index, the placeholder is left as it was.
    if (!stamp) return;
    // Copied for the click callbacks, which can run long after the record has been rebuilt.
    const std::string uid = record.GameEventUid;
    stamp->Setup(
        std::move(picture), name, record.GameEvent, _gameEventManager.Get(), record.MasteryLevel, _speechBubble.Get(),
        [this, uid] { ShowFullscreenStamp(uid); }, [this, uid] { GoToWanderfeedScreen(uid); },
        [this, uid] {
            // The passport closes first, and the event's own window is then asked for as a delayed
            // one.
            if (HideModal) HideModal();
            if (_gameEventManager) _gameEventManager->ShowEvent(uid, ShowMode::Delayed);
        });
    if (index < _emptySlots.size() && _emptySlots[index]) _emptySlots[index]->SetActiveSlotParts(false);
    stamp->GetNode().SetActive(true);
    // The record's mastery level dates from before the controller stored the visit, so a star
    // gained since the last showing still counts as new here.
    if (IsJustUnlockedStar(record.MasteryLevel)) StartAutoDisplayFullscreen(uid);
}

void PassportTabEventsView::OnShow() {
    const std::string comingSoon = _localizationManager->getLocalizedText(COMING_SOON_TEXT);
    const size_t records = _eventsStates ? _eventsStates->size() : 0;
    const int version = ++_shownVersion;
    // What an earlier showing holds goes once this one holds its own, so that a picture on both stays loaded.
    std::vector<std::string> earlier = std::exchange(_heldPreviews, {});
    // Runs to the longer of the two lists, so that no slot keeps its look from an earlier showing.
    for (size_t i = 0; i < std::max(_stampsSlots.size(), _emptySlots.size()); ++i) {
        if (i >= records) {
            ShowSlot(i, comingSoon);
            continue;
        }
        const GameEventPassportSettings& record = (*_eventsStates)[i];
        // A mayor event's stamp keeps its configured name.
        const bool ownName = record.GameEvent && record.GameEvent->EventConfig &&
                             record.GameEvent->EventConfig->GameplayType != PBConfig::GameEventGameplayType::Mayor;
        const std::string name = _localizationManager->getLocalizedText(
            ownName ? std::string(record.GameEvent->EventConfig->DisplayName) : record.FallbackDisplayName, true);
        // A stamp needs a name, a known event and a source for its picture. A nameless record
        // reads as coming soon; one with a name but no event shows that name on the placeholder.
        if (name.empty() || !record.GameEvent || !_resourceProvider) {
            ShowSlot(i, name.empty() ? comingSoon : name);
            continue;
        }
        // The callbacks hold a copy, since the controller clears and refills the list on each
        // showing while a picture may still be loading.
        const GameEventPassportSettings copy = record;
        // Noted before the load starts, so the reference is released on hiding even if the picture
        // fails or has not arrived yet.
        _heldPreviews.push_back(GetPreviewSpriteName(record.GameEventUid));
        _resourceProvider->CacheAndLoadAsync<Sprite>(this, _heldPreviews.back())
            .Then(this,
                  [this, i, copy, name, version](const std::shared_ptr<const Sprite>& picture) {
                      // A later showing has laid the page out anew.
                      if (version != _shownVersion) return;
                      // A load can also end without a picture; the slot then falls back to the
                      // placeholder, as it does after an exception.
                      if (picture) return ShowStamp(i, copy, name, picture);
                      ShowSlot(i, name);
                  })
            .Catch(this, [this, i, name, version](const std::exception&) {
                if (version == _shownVersion) ShowSlot(i, name);
            });
    }
    // Released after the loop has cached the new names, for the reason given where the list is
    // taken.
    ReleasePreviews(std::move(earlier));
    // Resets a panel left open by an earlier showing, without its hide animation.
    if (_fullScreenPanel) _fullScreenPanel->GetNode().SetActive(false);
    CanBeFlipped = true;
}

}  // namespace QFN
