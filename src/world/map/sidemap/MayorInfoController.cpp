/*
 * Decides whether the mayor panel is wanted and fills its two replaceable slots, the introduction
 * bubble and the card of the current mayor. Both decisions start from the current side-map event,
 * so without a mayor event neither part is wanted. OnShow fills the slots, and the rest arrives
 * later through callbacks: the end of the bubble's appearance and the answer with the mayor. Those
 * callbacks test the shown flag that OnShow sets and OnHide clears, so a late one changes nothing
 * on a hidden panel.
 */
#include "world/map/sidemap/MayorInfoController.h"

#include "core/context/IContext.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/routines/Rx.h"
#include "core/screens/IScreensManager.h"
#include "core/ui/SmallComponents.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "liveops/events/ui/popups/EventLeaderboardRows.h"
#include "log/BDebug.h"
#include "ui/widgets/avatars/AsyncAvatar.h"
#include "ui/widgets/avatars/AvatarInfo.h"
#include "ui/widgets/narrative/NarrativeCharacterWidget.h"

namespace QFN {

void CurrentMayorInfoViewPresenter::Describe(TypeBuilder<CurrentMayorInfoViewPresenter>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_asyncAvatar, _name);
}

void CurrentMayorInfoViewPresenter::InitWithContextInternal(IContext& context) {
    _commonViewData = std::make_unique<EventLeaderboardCommonViewData>(context);
}

// A null mayor hides the card and leaves the picture and name as they were, so the same call
// serves both for "not known yet" and for "there is none".
void CurrentMayorInfoViewPresenter::Setup(const PlayerEventLeaderboardItem* mayor) {
    LazyInit();
    GetNode().SetActive(mayor != nullptr);
    if (!mayor) return;
    _asyncAvatar->Setup(AvatarInfo(*mayor));
    _name->SetText(mayor->Name());
}

void CurrentMayorInfoViewPresenter::OnDisable() {
    if (_asyncAvatar) _asyncAvatar->ManualStop();
}

void MayorInfoController::Describe(TypeBuilder<MayorInfoController>& type) {
    type.Extends<ScreenHudDrivenHudComponent>();
    QFN_MEMBERS(_infoBubble, _currentMayor, _infoBubbleHideDelay);
}

// The event manager may be absent. CurrentMayorEvent then gives null, both conditions fail and the
// panel stays hidden.
void MayorInfoController::Init(IContext& context) {
    ScreenHudDrivenHudComponent::Init(context);
    context.Inject(_screensManager);
    _gameEventManager = context.TryResolve<IGameEventManager>();
    _gameEventResourceManager = context.TryResolve<IGameEventResourceManager>();
    _infoBubble->Init(_gameEventResourceManager);
    _currentMayor->Init(_gameEventResourceManager);
}

MayorGameEvent* MayorInfoController::CurrentMayorEvent() const {
    // The cast also gives null when the current side-map event is of another kind, so callers need
    // just one null test.
    return _gameEventManager ? dynamic_cast<MayorGameEvent*>(_gameEventManager->GetCurrentSideMapEvent()) : nullptr;
}

bool MayorInfoController::ShouldShowInfoBubble() const {
    if (_infoShown) return false;
    // A visit count of 0 or 1 passes, and from 2 on the introduction is held back. This applies
    // even if the bubble was never seen to the end.
    if (_screensManager && _screensManager->GetVisitsCountPerSession(_screensManager->GetCurrentScreenType()) > 1)
        return false;
    const MayorGameEvent* mayor = CurrentMayorEvent();
    return mayor && mayor->CurrentRound() == 0;
}

// Only a mayor that is already cached can bring up the panel by itself. ShowCurrentMayor asks for
// the mayor, but it runs only from OnShow.
bool MayorInfoController::ShouldShowCurrentMayor() const {
    const MayorGameEvent* mayor = CurrentMayorEvent();
    return mayor && mayor->CachedMayor;
}

bool MayorInfoController::ShouldBeShown() {
    return ScreenHudDrivenHudComponent::ShouldBeShown() && (ShouldShowInfoBubble() || ShouldShowCurrentMayor());
}

void MayorInfoController::OnShow() {
    ScreenHudDrivenHudComponent::OnShow();
    // Set before the two calls below, because their callbacks test it and would be ignored if they
    // ran at once.
    _shown = true;
    ShowInfoBubble();
    ShowCurrentMayor();
}

void MayorInfoController::ShowInfoBubble() {
    if (!ShouldShowInfoBubble()) {
        _infoBubble->Clear();
        return;
    }
    const MayorGameEvent* mayor = CurrentMayorEvent();
    _infoBubble->Refresh(mayor ? mayor->Uid() : "", IntroAssetName);
    auto* widget = _infoBubble->GetNode().GetInChildren<NarrativeCharacterWidget>(true);
    if (!widget) {
        // With no widget there is no appearance to wait for, so the introduction counts as seen
        // right away and stops being a reason to show the panel.
        _infoShown = true;
        return;
    }
    widget->GetNode().SetActive(true);
    Ref<NarrativeCharacterWidget> shownWidget = widget;
    widget->Show().Then(this, [this, shownWidget] {
        // Checked again because the panel may have been hidden or the round may have moved on
        // during the appearance. The introduction then still counts as unseen.
        if (!_shown || !ShouldShowInfoBubble()) return;
        _infoShown = true;
        // The delay runs from the end of the appearance, not from its start. The widget is tested
        // again when it is over, since it may be gone by then.
        _hideBubble = Rx::Invoke(this, _infoBubbleHideDelay, [shownWidget] {
            if (shownWidget) shownWidget->Hide();
        });
    });
}

void MayorInfoController::ShowCurrentMayor() {
    MayorGameEvent* mayor = CurrentMayorEvent();
    if (!mayor) {
        _currentMayor->Clear();
        return;
    }
    _currentMayor->Refresh(mayor->Uid(), CurrentMayorAssetName);
    Ref<CurrentMayorInfoViewPresenter> card =
        _currentMayor->GetNode().GetInChildren<CurrentMayorInfoViewPresenter>(true);
    if (!card) {
        BDebug::LogError(LogCat::Ui, "Can't find CurrentMayorInfoViewPresenter in current mayor prefab");
        return;
    }
    // Hides the card until the answer comes, so that it shows no placeholder content. With a
    // cached mayor it is left alone, which avoids a flicker.
    if (!mayor->CachedMayor) card->Setup(nullptr);
    mayor->GetCurrentMayor(Bind(this, [this, card](const MayorGameEvent::MayorPtr& found) {
        // An answer without a mayor passes null on to Setup and so hides the card.
        if (_shown && card) card->Setup(found.get());
    }));
}

void MayorInfoController::OnHide() {
    ScreenHudDrivenHudComponent::OnHide();
    _shown = false;
}

}  // namespace QFN
