// What the race screens show of a race: its standings, and what its info pop-up says.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "liveops/races/IRaceEventManager.h"
#include "util/DateTime.h"

namespace QFN {

class IAccountManager;
class TamSprigProfile;

/// One participant of the race's current stage, as the player last saw them and as they stand now.
struct PlayerRowViewData {
    PlayerRowViewData() = default;
    /// An opponent of the server's list.
    PlayerRowViewData(const RPC::Social::RaceEventUserDto& opponent, int lastScore);
    /// The player; never shows a last score above the current one.
    PlayerRowViewData(const TamSprigProfile& profile, const RaceEvent& raceEvent, int lastScore);

    /// The first word of the full name.
    [[nodiscard]] std::string Name() const;

    std::string Uid;
    std::string _name;
    std::string Avatar;
    std::string Country;
    int CurrentScore = 0;
    int LastScore = 0;
    bool IsOwn = false;
};

/// Higher score first; on a tie the player's own row comes after the other.
void SortStandings(std::vector<PlayerRowViewData>& rows);
/// The player first, then the server's opponents, each with the score last seen, in standings order.
[[nodiscard]] std::vector<PlayerRowViewData> BuildStandings(const TamSprigProfile& profile, const RaceEvent& raceEvent);

/// The standings of the race pop-up, built once the race's remote data is there. The place of a row is its position
/// in `PlayersList` plus one.
struct RaceCompetitionViewModel {
    [[nodiscard]] static RaceCompetitionViewModel Create(IAccountManager& accountManager, const RaceEvent& raceEvent);

    std::string RaceEventUid;
    std::string RaceStageUid;
    std::string RaceEventMainModalText;
    int ScoreGoal = 0;
    std::vector<PlayerRowViewData> PlayersList;
    /// The world race pop-up shows its flag while the race runs or once it is won.
    bool FlagActive = false;
    int RewardCount = 0;
    /// Read and written by the race debug panel only.
    static inline bool OpponentsDebug = false;
};

/// What the race info pop-up shows.
struct RaceInfoViewModel {
    static constexpr auto GenericStartLoc = "GENERIC_START_BUTTON";
    static constexpr auto GenericPlayLoc = "GENERIC_PLAY_BUTTON";

    [[nodiscard]] static RaceInfoViewModel Create(RaceInfoOpeningReason reason, RaceEvent& raceEvent, bool showHelp);

    std::string RaceEventNameText;
    std::string RaceStageNameText;
    std::string IntroText;
    std::string ButtonTextLoc;
    std::string RaceStageUid;
    /// -1 before the launch.
    int RaceStageIndex = -1;
    QFN::RaceInfoOpeningReason RaceInfoOpeningReason = QFN::RaceInfoOpeningReason::Start;
    QFN::RaceEventType RaceEventType = QFN::RaceEventType::Simple;
    bool ShowHelp = false;
    std::function<TimeSpan(const std::string&)> TimeLeftGetter;
};

}  // namespace QFN
