// How other features ask the city map to lead the player on.
#pragma once

#include <functional>

#include "base/Enum.h"
#include "core/events/Events.h"
#include "economy/ui/LevelRewardInterruption.h"
#include "hud/MapFlowRequests.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {

/// The ways in which the next level is chosen; see LevelByFlowProvider.
QFN_ENUM(FlowType, int, Story, Level, Passport, Manual, Event);

/// Holds the map's flow from one visit to the next. Owned by the map screen's controller.
struct FlowController {
    void StartLevelFlow() { CurrentFlow = FlowType::Level; }
    void StartStoryFlow() { CurrentFlow = FlowType::Story; }
    void StartPassportFlow() { CurrentFlow = FlowType::Passport; }
    void StartManualFlow() { CurrentFlow = FlowType::Manual; }
    void StartEventFlow() { CurrentFlow = FlowType::Event; }

    FlowType CurrentFlow = FlowType::Level;
};

/// The flow that the map opens with.
struct MapScreenControllerFlowParam : BaseScreenParam {
    explicit MapScreenControllerFlowParam(QFN::FlowType flowType) : FlowType(flowType) {}

    QFN::FlowType FlowType;
};

/// The effects that follow a level are over; with the uid of the marker that was played.
QFN_EVENT(LevelFXChainCompleted, std::string);

}  // namespace QFN
