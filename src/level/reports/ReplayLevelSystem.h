#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Data.h"
#include "engine/runtime/Object.h"
#include "match3/actions/AutoBoosterInputFactory.h"
#include "match3/model/RandomSystem.h"
#include "util/DateTime.h"

namespace QFN {

class IConfig;
class IPlayerManager;
class Level;

QFN_ENUM(PlayerAction, uint8_t, None, SingleTap, DoubleTap, Swap, Booster, SuperBoost, Plus5);
QFN_ENUM(AutoBoosterType, uint8_t, None, LineBreaker, ColumnBreaker, Bomb, ColorBomb);

/// A record that does not fit the binary form, or a text that holds none.
class ReplayFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// All that is needed to play an attempt again. While the attempt runs, its text is also kept as the funnel
/// `Match3Level`, so that one which the app does not outlive is reported at the next start. Owned by the reporter.
class ReplayLevelSystem {
public:
    using RandomState = Match3::NetRandomGenerationValues;

    struct AutoBooster {
        AutoBoosterType Type = AutoBoosterType::None;
        Match3::Coords Pos;
        bool operator==(const AutoBooster&) const = default;
    };

    struct Record {
        QFN::PlayerAction PlayerAction = QFN::PlayerAction::None;
        std::vector<Match3::Coords> Positions;
        /// As it was before the action.
        Match3::NetRandomGenerationValues RandomState;
        bool operator==(const Record&) const = default;
    };

    /// Empty for a type that no booster has.
    [[nodiscard]] static std::string GetBoosterUid(AutoBoosterType type);

    void RegisterStartLevel(const Level& level, const IConfig& config, std::string_view gameEventUid,
                            const IPlayerManager& playerManager, uint32_t randomSeed);
    void RegisterPlayerMove(RandomState state, Match3::PlayerInputType input, Match3::Coords source,
                            std::optional<Match3::Coords> target);
    void RegisterBoosterActivated(RandomState state, Match3::Coords hit) { Add({PlayerAction::Booster, {hit}, state}); }
    void RegisterSuperBoostActivated(RandomState state, Match3::Coords hit) {
        Add({PlayerAction::SuperBoost, {hit}, state});
    }
    void RegisterPlus5Used(RandomState state) { Add({PlayerAction::Plus5, {}, state}); }
    void RegisterAppliedAutoBoosters(std::span<const Match3::AutoBoostInstance> boosters);
    void RegisterLevelEnded();

    /// One LZF block. Throws `ReplayFormatError`.
    [[nodiscard]] Bytes ToBinaryData() const;
    /// The same in base64; empty, with an error line, if the record does not fit.
    [[nodiscard]] std::string GetReplayDataAsString() const;
    /// Throws `ReplayFormatError`, and then changes nothing.
    void SetFromBinaryData(std::string_view base64Data);
    [[nodiscard]] std::string ToString() const;

    uint8_t Version = 0;
    bool HasDebugInfo = false;
    uint32_t RandomSeed = 0;
    std::string LevelUId;
    int LevelStage = 0;
    /// Both in hexadecimal.
    std::string ConfigHash;
    std::string LevelHash;
    DateTime StartLevelUtc = MinDateTime;
    std::string GameEvent;
    /// By the index of the last action before them.
    std::map<int, std::vector<AutoBooster>> AutoBoosters;
    std::vector<Record> Records;
    float GetOnAimToWinSkillModifier = 0;
    float GetOnAimToLoseSkillModifier = 0;

private:
    void Add(Record record);

    bool _useFunnel = false;
};

}  // namespace QFN
