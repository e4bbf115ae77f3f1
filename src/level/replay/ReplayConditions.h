// The reasons to record a won level: each kind of remarkable win, with the texts that go with its video.
#pragma once

#include <memory>
#include <string>

#include "core/context/Service.h"
#include "match3/model/Stage.h"

namespace QFN {

class GameController;
class IContext;
class Level;
class LevelLeaderboardManager;

/// One reason to record. `FinalEvaluate` decides when a win is predicted; the texts are text ids, the type name is
/// the item that analytics reports.
class Match3ReplayConditionBase {
public:
    virtual ~Match3ReplayConditionBase() = default;

    /// At the start of an attempt.
    virtual void InitialEvaluate() {}
    /// Sets `Satisfied`.
    virtual void FinalEvaluate() = 0;
    [[nodiscard]] virtual bool IsSatisfied() const { return Satisfied; }
    [[nodiscard]] virtual std::string GetTypeName() const = 0;
    /// What the mascot says when the video is ready.
    [[nodiscard]] virtual std::string GetFennecText() const = 0;
    /// What it says when it suggests sharing.
    [[nodiscard]] virtual std::string GetFennecShareButtonText() const = 0;
    /// The message that goes with the shared video.
    [[nodiscard]] virtual std::string GetFennecShareExternalText() const = 0;

    bool Satisfied = false;
};

/// Won with no move left.
class VeryLastMoveCondition : public Match3ReplayConditionBase {
public:
    explicit VeryLastMoveCondition(IContext& context);
    void FinalEvaluate() override;
    [[nodiscard]] std::string GetTypeName() const override { return "last_move"; }
    [[nodiscard]] std::string GetFennecText() const override { return "VERY_LAST_MOVE_REASON_LOC"; }
    [[nodiscard]] std::string GetFennecShareButtonText() const override { return "SHARE_REPLAY_2"; }
    [[nodiscard]] std::string GetFennecShareExternalText() const override { return "SHARE_EXTERNAL_MESSAGE_TEXT_2"; }

private:
    Service<GameController> _gameControler;
};

/// The player's own score tops the level's leaderboard, at the stage the level had when play began.
class HighestRecordCondition : public Match3ReplayConditionBase {
public:
    explicit HighestRecordCondition(IContext& context);
    void InitialEvaluate() override;
    void FinalEvaluate() override;
    [[nodiscard]] std::string GetTypeName() const override { return "top_carousel"; }
    [[nodiscard]] std::string GetFennecText() const override { return "HIGHEST_RECORD_REASON_LOC"; }
    [[nodiscard]] std::string GetFennecShareButtonText() const override { return "SHARE_REPLAY_1"; }
    [[nodiscard]] std::string GetFennecShareExternalText() const override { return "SHARE_EXTERNAL_MESSAGE_TEXT_1"; }

private:
    Service<LevelLeaderboardManager> _leaderboardManager;
    std::shared_ptr<Level> _level;
    int _stageOnStart = 0;
};

/// The game's last level, the one named "100".
class FinalLevelCondition : public Match3ReplayConditionBase {
public:
    explicit FinalLevelCondition(IContext& context);
    void FinalEvaluate() override;
    [[nodiscard]] std::string GetTypeName() const override { return "final_level"; }
    [[nodiscard]] std::string GetFennecText() const override { return "FINAL_LEVEL_REASON_LOC"; }
    [[nodiscard]] std::string GetFennecShareButtonText() const override { return "SHARE_REPLAY_2"; }
    [[nodiscard]] std::string GetFennecShareExternalText() const override { return "SHARE_EXTERNAL_MESSAGE_TEXT_2"; }

private:
    std::shared_ptr<Level> _level;
};

/// Reasons that were planned and never made: all but the type name throw std::logic_error, and none is ever listed.
class LongComboCondition : public Match3ReplayConditionBase {
public:
    void FinalEvaluate() override;
    [[nodiscard]] bool IsSatisfied() const override;
    [[nodiscard]] std::string GetTypeName() const override { return "long_combo"; }
    [[nodiscard]] std::string GetFennecText() const override;
    [[nodiscard]] std::string GetFennecShareButtonText() const override;
    [[nodiscard]] std::string GetFennecShareExternalText() const override;
};

class LossStreakCondition : public Match3ReplayConditionBase {
public:
    void FinalEvaluate() override;
    [[nodiscard]] bool IsSatisfied() const override;
    [[nodiscard]] std::string GetTypeName() const override { return "loss_streak"; }
    [[nodiscard]] std::string GetFennecText() const override;
    [[nodiscard]] std::string GetFennecShareButtonText() const override;
    [[nodiscard]] std::string GetFennecShareExternalText() const override;
};

/// In a debug build, first of all: holds while the debug screen's recording switch is on.
class DebugCondition : public Match3ReplayConditionBase {
public:
    void FinalEvaluate() override;
    [[nodiscard]] std::string GetTypeName() const override { return "debug"; }
    [[nodiscard]] std::string GetFennecText() const override { return "VERY_LAST_MOVE_REASON_LOC"; }
    [[nodiscard]] std::string GetFennecShareButtonText() const override { return "SHARE_REPLAY_2"; }
    [[nodiscard]] std::string GetFennecShareExternalText() const override { return "SHARE_EXTERNAL_MESSAGE_TEXT_2"; }
};

}  // namespace QFN
