/*
 * Dresses the side-map screen for the current event. On each show it compares the event with the
 * one it dressed last and changes the background only when they differ. Both services and the
 * mayor's panel may be absent, and each use is guarded.
 */
#include "world/map/sidemap/SideMapViewPresenter.h"

#include "core/context/IContext.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/ui/SmallComponents.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "liveops/events/IGameEventManager.h"
#include "world/map/sidemap/MayorInfoController.h"

namespace QFN {

void SideMapViewPresenter::Describe(TypeBuilder<SideMapViewPresenter>& type) {
    type.Extends<ViewPresenter>();
    QFN_MEMBERS(_background, _backgroundHolder, _mayorInfo);
    // The side map's template has no mayor's panel, so its absence is accepted.
    type.Optional({"_mayorInfo"});
}

void SideMapViewPresenter::Init(IContext& previousContext) {
    ScreensViewPresenter::Init(previousContext);
    _gameEventManager = previousContext.TryResolve<IGameEventManager>();
    _gameEventResourceManager = previousContext.TryResolve<IGameEventResourceManager>();
    if (_backgroundHolder) _backgroundHolder->Init(_gameEventResourceManager);
    if (_mayorInfo) _mayorInfo->Init(previousContext);
}

void SideMapViewPresenter::OnShow() {
    if (_mayorInfo) _mayorInfo->TryToShow();
    const GameEventBase* gameEvent = _gameEventManager ? _gameEventManager->GetCurrentSideMapEvent() : nullptr;
    // A remembered event that has been destroyed reads as null, so its successor is taken as a
    // different one.
    if (gameEvent == _currentGameEvent.Get()) return;
    if (gameEvent) UpdateBackground(*gameEvent);
    // Null is stored too: the old background stays, and the next event refreshes it.
    _currentGameEvent = gameEvent;
}

void SideMapViewPresenter::OnHide() {
    if (_mayorInfo) _mayorInfo->TryToHide();
}

void SideMapViewPresenter::UpdateBackground(const GameEventBase& gameEvent) {
    // An event without this sprite leaves the previous background in place.
    if (_background && _gameEventResourceManager)
        if (auto sprite = _gameEventResourceManager->GetSprite(gameEvent.Uid(), "screen_background"))
            _background->sprite = std::move(sprite);
    if (_backgroundHolder) _backgroundHolder->Refresh(gameEvent.Uid(), "screen_composition");
}

}  // namespace QFN
