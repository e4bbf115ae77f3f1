/*
 * Shows an event's own victory animation in a pop-up and reports once when that pop-up has gone.
 * The controller passes the event's uid to the presenter, which builds a view from the event's
 * prefab the first time and reuses it afterwards. Hiding has two stages: the hide trigger starts
 * the closing animation, and the nodes are switched off later, in OnHide.
 */
#include "liveops/events/ui/popups/GameEventVictoryModal.h"

#include "core/audio/AudioProxy.h"
#include "core/events/IGameEventResourceManager.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "social/ranks/LeagueExtensions.h"

namespace QFN {

void GameEventVictoryView::Describe(TypeBuilder<GameEventVictoryView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator);
    type.Optional({"_animator"});
    type.NeedsTriggers("_animator", {"Hide"});
}

void GameEventVictoryView::Show() {
    // Resets the animator first, because a reused view was last left in its hiding state.
    if (_animator) _animator->Rebind();
    GetNode().SetActive(true);
}

void GameEventVictoryView::StartHiding() {
    if (_animator) _animator->SetTrigger("Hide");
}

void GameEventVictoryView::Hide() { GetNode().SetActive(false); }

void GameEventVictoryView::Apply(GameEventBase& gameEvent) {
    const auto* competition = dynamic_cast<const CompetitionGameEvent*>(&gameEvent);
    // Other kinds of event keep the prefab's own look.
    if (!competition) return;
    auto* applier = GetNode().GetInChildren<ILeagueViewApplier>(true);
    if (!applier) return;
    const CompetitionEventLeaderboard* leaderboard = competition->EventLeaderboard();
    // A leaderboard that is missing or not yet initialised counts as the Stone league.
    applier->Apply(leaderboard && leaderboard->IsInitialized() ? leaderboard->CurrentLeague() : League::Stone);
}

void GameEventVictoryViewPresenter::Describe(TypeBuilder<GameEventVictoryViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_holder, PlayVictorySound);
    type.NeedsSounds({"GameEventAllJigsawsRevealed"});
}

void GameEventVictoryViewPresenter::OnContextInitialized(IContext& context) {
    _resourceManager = context.Link<IGameEventResourceManager>();
    _gameEventManager = context.Link<IGameEventManager>();
}

void GameEventVictoryViewPresenter::Refresh(const std::string& eventUid) {
    // A stored reference that has become empty does not count as made, so the view is built again
    // below.
    if (const Ref<GameEventVictoryView>* made = _views.Find(eventUid); made && *made) {
        _current = *made;
        _current->Show();
        return;
    }
    const auto victory =
        _resourceManager ? _resourceManager->GetGenericAsset<Template>(eventUid, "victory_prefab") : nullptr;
    if (!victory) return;
    Node& instance = victory->Instantiate(_holder.Get());
    auto* view = instance.Get<GameEventVictoryView>();
    // A prefab whose root lacks the component still works: it gets one without an animator.
    if (!view) view = &instance.Add<GameEventVictoryView>();
    _views[eventUid] = view;
    // The league is applied only when the view is made, not when a stored one is shown again.
    if (GameEventBase* gameEvent = _gameEventManager ? _gameEventManager->FindGameEventByUid(eventUid) : nullptr)
        view->Apply(*gameEvent);
    _current = view;
    view->Show();
}

void GameEventVictoryViewPresenter::Hide() {
    if (_current) _current->StartHiding();
    IGameEventVictoryViewPresenter::Hide();
}

void GameEventVictoryViewPresenter::OnHide() {
    // Switches off all stored views, not just the current one, since Refresh may have shown
    // several; they stay stored for reuse.
    for (const auto& [uid, view] : _views)
        if (view) view->Hide();
    _current = {};
}

void GameEventVictoryViewPresenter::PlayVictorySound() { AudioProxy::PlaySound("GameEventAllJigsawsRevealed"); }

void GameEventVictoryModalController::Setup(GameEventBase& gameEvent, std::function<void()> onHidden) {
    _onHidden = std::move(onHidden);
    // The uid is copied into the lambda because the view may become ready only after this call has
    // returned.
    DoWhenReady([this, uid = gameEvent.Uid()] { View->Refresh(uid); });
}

void GameEventVictoryModalController::OnPostHide() {
    // The member is emptied before the call, so the callback runs once and may itself set up a new
    // one.
    if (const auto onHidden = std::exchange(_onHidden, nullptr)) onHidden();
}

}  // namespace QFN
