/*
 * Shows an event's score and icon in the top bar, and opens the leaderboard on a tap if that event
 * is a competition. Init links the services and writes a first score. OnShow then stores the
 * side-map event's uid, which the later score, icon and tap code looks up, and OnHide writes the
 * full score.
 */
#include "liveops/events/ui/hud/EventTopBarWidget.h"

#include "account/player/IPlayerManager.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/ui/UiExtensions.h"
#include "economy/ui/OverlayEffects.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {

void EventTopBarWidget::Describe(TypeBuilder<EventTopBarWidget>& type) {
    type.Extends<TopBarWidget>();
    QFN_MEMBERS(_eventImage, _scoresText, _openRanksButton, _impactReceiver, OnRanksModalsClick);
    type.Optional({"_openRanksButton", "_impactReceiver"});
}

void EventTopBarWidget::Init(IContext& context) {
    TopBarWidget::Init(context);
    _gameEventResourceManager = context.Link<IGameEventResourceManager>();
    _gameEventManager = context.Link<IGameEventManager>();
    _screensBuilder = context.Link<IScreensBuilder>();
    _playerManager = context.Link<IPlayerManager>();
    if (_impactReceiver) _impactReceiver->Init(context);
    const GameEventBase* gameEvent = GetGameEvent();
    RefreshScores(gameEvent ? gameEvent->CurrentScore() : 0);
    if (_openRanksButton) ReplaceOnClick(_openRanksButton, this, &EventTopBarWidget::OnRanksModalsClick);
}

GameEventBase* EventTopBarWidget::GetGameEvent() const {
    return _gameEventManager ? _gameEventManager->GetCurrentSideMapEvent() : nullptr;
}

GameEventBase* EventTopBarWidget::CurrentEvent() const {
    return _gameEventManager ? _gameEventManager->FindGameEventByUid(_currentGameEventUid) : nullptr;
}

void EventTopBarWidget::OnShow() {
    // With no side-map event the stored uid stays, so the widget goes on with the event it showed
    // last.
    if (const GameEventBase* sideMap = GetGameEvent(); sideMap && sideMap->Uid() != _currentGameEventUid)
        _currentGameEventUid = sideMap->Uid();
    const GameEventBase* gameEvent = CurrentEvent();
    if (!gameEvent) return;
    // Leaves out points not yet shown: a score of 120 with 30 just added gives 90, and the floor
    // of 0 covers an addition larger than the score.
    const int64_t shown = std::max(gameEvent->CurrentScore() - gameEvent->LastAddedScoreToShow, 0);
    if (shown != _lastScore) RefreshScores(shown);
    RefreshSprite();
}

void EventTopBarWidget::OnHide() {
    TopBarWidget::OnHide();
    const GameEventBase* gameEvent = CurrentEvent();
    RefreshScores(gameEvent ? gameEvent->CurrentScore() : 0);
}

void EventTopBarWidget::RefreshScores(int64_t score) {
    // Init stores no uid, so its first score relies on the side-map check. Returning here also
    // leaves _lastScore as it was, so a later OnShow still sees a difference and writes.
    if (!CurrentEvent() && !GetGameEvent()) return;
    for (const Ref<Text>& text : _scoresText)
        if (text) text->SetText(std::to_string(score));
    _lastScore = score;
}

void EventTopBarWidget::RefreshSprite() {
    if (_currentGameEventUid.empty()) return;
    if (auto sprite = _gameEventResourceManager->GetSprite(_currentGameEventUid, "score_icon"))
        _eventImage->sprite = std::move(sprite);
}

void EventTopBarWidget::OnRanksModalsClick() {
    // The cast yields null both for no event and for another kind of event, so the tap then does
    // nothing.
    if (auto* competition = dynamic_cast<CompetitionGameEvent*>(CurrentEvent()))
        _gameEventManager->ShowLeaderboardModal(*competition, ShowMode::Delayed);
}

}  // namespace QFN
