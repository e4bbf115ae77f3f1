// What one attempt at a level announces on the event bus, and what it listens to.
#pragma once

#include <optional>
#include <string>

#include "account/level/LastLevelPlayedData.h"
#include "account/level/LevelOutcome.h"
#include "config_records/Values.h"
#include "core/events/Events.h"
#include "match3/model/Stage.h"

namespace QFN {

class Camera;
class IContext;

struct LevelCameraInitialized : IEvent {
    /// Null when the level's screen is flat.
    Camera* LevelCamera = nullptr;
};

struct LevelContextInitialized : IEvent {
    IContext* LevelContext = nullptr;
};

/// The level's uid and the stage being played. Also for a retry.
QFN_EVENT(LevelStarted, std::string, Stage);

/// The moves left.
QFN_EVENT(RemainingMovesChanged, int);

/// The outcome is known; for a win, long before the board has played it out.
struct LevelResultPredicted : EventWithData<LevelOutcome> {
    explicit LevelResultPredicted(LevelOutcome outcome, bool allowRecording = false)
        : EventWithData(outcome), AllowRecording(allowRecording) {}

    bool AllowRecording;
};

/// The board has come to rest after the last move, or the player is leaving.
struct LevelEndedEvent : IEvent {
    QFN::LevelOutcome LevelOutcome = QFN::LevelOutcome::Lose;
    bool AllowShowOutOfMovesModal = false;
    int ShuffleCount = 0;
};

/// The result is booked. Its data is the level's uid.
struct LevelFinishedEvent : EventWithData<std::string> {
    LevelFinishedEvent(std::string levelUid, LevelOutcome levelOutcome)
        : EventWithData(std::move(levelUid)), isWin(levelOutcome == LevelOutcome::Win), outcome(levelOutcome) {}

    bool isWin;
    LevelOutcome outcome;
};

/// The player left through the menu.
struct LevelEndedUnfinishedEvent : IEvent {
    std::string levelUid;
    LevelOutcome outcome = LevelOutcome::Exit;
};

/// The level is lost, and its tiles fall off the board; for a developer they then come back.
struct LevelExitFromOutOfMovesEvent : IEvent {
    bool IsDebug = false;
};

/// Something is at stake, or settled, that the saved game must not miss.
QFN_EVENT(LevelPlayStateChanged);

/// From the out-of-moves pop-up: the moves, the boosters that come with them as a list, and what was paid.
QFN_EVENT(MoreMovesAddedEvent, int, std::string, std::optional<PBConfig::Price>);

/// From the out-of-moves pop-up: the player declines.
struct MoreMovesCancelledEvent : IEvent {
    LevelOutcome Outcome = LevelOutcome::OutOfMoves;
};

namespace Map::Location {
/// The map has opened, with what it knows of the last level.
QFN_EVENT(LevelPlayedEvent, LastLevelPlayedData);
}  // namespace Map::Location

}  // namespace QFN
