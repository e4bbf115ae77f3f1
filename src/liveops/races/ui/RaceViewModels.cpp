/*
 * Turns a live RaceEvent into plain values that the race screens can draw. BuildStandings makes a
 * row for the player and one for each opponent, pairs each current score with the score last seen,
 * and sorts them; the leaderboard model takes that list as it is. Most values are copies from the
 * moment of the call, so a later change of score needs a new model, while the info model's
 * remaining time is asked of the race at each call.
 */
#include "liveops/races/ui/RaceViewModels.h"

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"

namespace QFN {

PlayerRowViewData::PlayerRowViewData(const RPC::Social::RaceEventUserDto& opponent, int lastScore)
    : Uid(opponent.Uid),
      _name(opponent.Name),
      Avatar(opponent.AvatarUrl),
      Country(opponent.Country),
      CurrentScore(opponent.Score),
      LastScore(lastScore) {}

// The smaller of the two scores is kept as the last one: with 12 now and 15 last seen, LastScore
// is 12, so the player's bar has no way back to run. An opponent's last score is taken as given.
PlayerRowViewData::PlayerRowViewData(const TamSprigProfile& profile, const RaceEvent& raceEvent, int lastScore)
    : Uid(profile.Uid()),
      _name(profile.Name()),
      Avatar(profile.Avatar()),
      Country(profile.Country()),
      CurrentScore(raceEvent.GetOwnScore()),
      LastScore(std::min(raceEvent.GetOwnScore(), lastScore)),
      IsOwn(true) {}

// Without a space, find gives npos and substr returns the whole name.
std::string PlayerRowViewData::Name() const { return _name.substr(0, _name.find(' ')); }

void SortStandings(std::vector<PlayerRowViewData>& rows) {
    std::ranges::stable_sort(rows, [](const PlayerRowViewData& a, const PlayerRowViewData& b) {
        if (a.CurrentScore != b.CurrentScore) return a.CurrentScore > b.CurrentScore;
        // With 20, 20 (own) and 25 the order is 25, 20, 20 (own). Opponents who tie compare as
        // equal, and the stable sort leaves them in the server's order.
        return !a.IsOwn && b.IsOwn;
    });
}

std::vector<PlayerRowViewData> BuildStandings(const TamSprigProfile& profile, const RaceEvent& raceEvent) {
    std::vector<PlayerRowViewData> rows;
    rows.emplace_back(profile, raceEvent, raceEvent.GetLastScoreSeenFor(profile.Uid()));
    // Without opponents' data the standings are the player's row alone.
    if (const auto& opponents = raceEvent.GetOpponentsData())
        for (const RPC::Social::RaceEventUserDto& opponent : *opponents)
            rows.emplace_back(opponent, raceEvent.GetLastScoreSeenFor(opponent.Uid));
    SortStandings(rows);
    return rows;
}

RaceCompetitionViewModel RaceCompetitionViewModel::Create(IAccountManager& accountManager, const RaceEvent& raceEvent) {
    RaceCompetitionViewModel model;
    model.RaceEventUid = raceEvent.Uid();
    model.RaceStageUid = raceEvent.GetRaceStageUid();
    model.RaceEventMainModalText = raceEvent.CurrentMainModalText();
    model.ScoreGoal = raceEvent.GetCurrentRaceScoreGoal();
    model.RewardCount = raceEvent.GetCurrentRaceStagePrizeCount();
    model.PlayersList = BuildStandings(accountManager.Profile(), raceEvent);
    model.FlagActive = !raceEvent.IsFinished() || raceEvent.IsInPrizePlace(false);
    return model;
}

RaceInfoViewModel RaceInfoViewModel::Create(QFN::RaceInfoOpeningReason reason, RaceEvent& raceEvent, bool showHelp) {
    RaceInfoViewModel model;
    model.RaceEventNameText = raceEvent.EventNameText();
    model.RaceStageNameText = raceEvent.StageNameText();
    model.IntroText = raceEvent.CurrentIntroText();
    model.ButtonTextLoc = reason == RaceInfoOpeningReason::Play ? GenericPlayLoc : GenericStartLoc;
    model.RaceStageUid = raceEvent.GetRaceStageUid();
    model.RaceStageIndex = raceEvent.IsLaunched() ? raceEvent.GetCurrentStageIndex() : -1;
    model.RaceInfoOpeningReason = reason;
    model.RaceEventType = raceEvent.RaceEventType();
    model.ShowHelp = showHelp;
    // A race rebuilt from a new config leaves this one behind with no time left.
    model.TimeLeftGetter = [race = Ref<RaceEvent>(&raceEvent)](const std::string& arg) {
        return race ? race->GetTimeLeft(arg) : TimeSpan{};
    };
    return model;
}

}  // namespace QFN
