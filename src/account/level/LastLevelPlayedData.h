#pragma once

#include <string>

#include "account/level/LevelOutcome.h"

namespace QFN {

/// The last attempt at a level, and which of the map's reactions to it are still due. Kept as text in the saved game;
/// get it from `PlayerProfileLocal::GetLastLevelPlayedData`. Each `LevelFor…` is empty when nothing is due.
class LastLevelPlayedData {
public:
    /// Text that is not such a record reads as an empty one.
    [[nodiscard]] static LastLevelPlayedData FromText(std::string_view text);
    [[nodiscard]] std::string ToText() const;

    [[nodiscard]] bool Win() const { return LevelOutcome == QFN::LevelOutcome::Win; }
    [[nodiscard]] bool Lose() const { return !Win() && LevelOutcome != QFN::LevelOutcome::ExitWithoutPlaying; }
    [[nodiscard]] bool ShouldShowLevelsProgression() const { return Win() && !IsTradingCardLevel && ProgressUpdate; }

    [[nodiscard]] std::string LevelForFillingAnimation() const;
    [[nodiscard]] std::string LevelForFireworkAnimation() const;
    [[nodiscard]] std::string LevelForNewStageAnimation() const;
    [[nodiscard]] int LevelStageForNewStageAnimation() const { return IsNewStageDue() ? LevelStage : 0; }
    [[nodiscard]] std::string LevelForCheckingNarrative() const;
    [[nodiscard]] std::string LevelUidForCurrencyDropAnimation() const;

    /// The first call of a run marks the record used: what an earlier run left is not replayed.
    bool WasDataUsed();
    /// The same, as far as the record knows, without the first call's marking: for readers of a copy.
    [[nodiscard]] bool IsMarkedUsed() const { return _wasUsed; }
    void MarkAsUsed() { Mark(_wasUsed); }
    void FillingAnimationPlayed() { Mark(_fillingAnimationPlayed); }
    void FireworkAnimationPlayed() { Mark(_fireworkAnimationPlayed); }
    void CurrencyDropAnimationPlayed() { Mark(_currencyDropAnimationPlayed); }
    void NarrativeShown() { Mark(_narrativeShown); }
    void NewStageAnimationPlayed(bool save);

    /// Makes this the saved game's record. The marks above do so too.
    void Save() const;
    /// Saves the record of an attempt that ends now. A win of this run is not taken for a record left from an earlier
    /// run by the first `WasDataUsed` after the start, so that the first level of a run, played before the map was
    /// ever shown, still has its rewards flown to the HUD.
    void SaveNewAttempt() const;

    std::string AnimationsBaseLevelUid;
    std::string LastPlayedMarkerUid;
    /// After the attempt.
    int LevelStage = 0;
    /// The attempt raised the stage.
    bool ProgressUpdate = false;
    QFN::LevelOutcome LevelOutcome = QFN::LevelOutcome::Lose;
    std::string Location;
    std::string LevelUid;
    float LevelNum = 0;
    bool IsTradingCardLevel = false;

private:
    static void ForEachField(auto& record, auto visit);
    [[nodiscard]] bool IsNewStageDue() const { return ProgressUpdate && !_newStageAnimationPlayed; }
    [[nodiscard]] bool IsFirstPass() const { return ProgressUpdate && LevelStage == 1; }
    void Mark(bool& flag);

    bool _fillingAnimationPlayed = false;
    bool _newStageAnimationPlayed = false;
    bool _fireworkAnimationPlayed = false;
    bool _currencyDropAnimationPlayed = false;
    bool _narrativeShown = false;
    bool _wasUsed = false;
};

}  // namespace QFN
