#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/events/Events.h"
#include "core/events/PurchaseEvents.h"

// Events that several features share and none owns.
namespace QFN {

// These four carry the placeable's uid.
QFN_EVENT(PlaceableReadyToConstructionEvent, std::string);
QFN_EVENT(PlaceableConstructedEvent, std::string);
QFN_EVENT(PlaceableConstructedVisuallyEvent, std::string);
QFN_EVENT(PlaceableInauguratedEvent, std::string);

/// Whether the board's input is now locked.
QFN_EVENT(InputLockedEvent, bool);

struct InfiniteBoosterPeriodEndEvent : IEvent {
    std::string BoosterId;
};
QFN_EVENT(InfiniteLivesPeriodEndEvent);
QFN_EVENT(LifeRefillEvent);

QFN_EVENT(SocialInteractionCompletedEvent);
/// The HUD's debug panel asks the text console to open, or to close if it is open.
QFN_EVENT(OpenConsoleClicked);
QFN_EVENT(TutorialForceSaveEvent);
QFN_EVENT(OnSyncSavedEvent);

/// The server ended the session; the callback runs once the player has acknowledged that.
struct ServerSyncRequiredEvent : IEvent {
    std::function<void()> Callback;
};
QFN_EVENT(ForceSyncEvent);

}  // namespace QFN
