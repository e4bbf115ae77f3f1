// The messages between the city map and what lies below it: what the HUD's flow buttons and the events ask of the map,
// which leads the player on, and what the map tells them.
#pragma once

#include "core/events/Events.h"

namespace QFN {

struct StoryFlowRequestedEventData {
    bool FocusToWonderBeforeLevel = false;
    /// Opens the level's pop-up without moving the camera there first.
    bool SkipMapFocus = false;
};

/// Leads on to the next level; with `disallowBackToGlobeIfCompleted`.
QFN_EVENT(LevelFlowRequestedEvent, bool);
QFN_EVENT(StoryFlowRequestedEvent, StoryFlowRequestedEventData);
QFN_EVENT(PassportFlowRequestedEvent);
QFN_EVENT(EventFlowRequestedEvent);
/// Goes on with the flow that the map had.
QFN_EVENT(FlowContinueRequestedEvent);
/// Unlike the others, this only changes the flow and leads nowhere.
QFN_EVENT(ManualFlowRequestedEvent);
/// The map is about to show its pop-ups after a lost level.
QFN_EVENT(MapScreenModalsSchedulingAfterLoseEvent);

}  // namespace QFN
