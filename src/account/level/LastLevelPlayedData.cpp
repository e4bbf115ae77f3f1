/*
 * Turns the record of the last attempt into text and back, and tells the map which reactions are
 * still due. Each reaction has a flag in the record; marking it sets the flag and saves the whole
 * record. A separate flag, shared by all records of the run, decides whether the record is taken
 * as left over from an earlier run.
 */
#include "account/level/LastLevelPlayedData.h"

#include "account/player/PlayerProfileLocal.h"
#include "engine/runtime/Runtime.h"
#include "util/GenericSerialization.h"

namespace QFN {
namespace {

/// A system of the runtime, so that it outlives restarts.
struct LastLevelChecks {
    // Cleared by the first `WasDataUsed` or by saving a win, whichever comes first.
    bool _firstCheckInSession = true;
};

/// A value of the wrong kind leaves the field as it is.
template <class T>
void ReadField(const Data& value, T& field) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (value.IsString()) field = value.AsString();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value.IsBool()) field = value.AsBool();
    } else if constexpr (std::is_same_v<T, float>) {
        if (value.IsNumber()) field = value.AsFloat();
    } else if (value.IsInt()) {
        field = static_cast<T>(static_cast<int>(value.AsInt()));
    }
}

// The enum is stored as its number; the other field types convert to `Data` through the overload
// below.
Data FieldValue(LevelOutcome outcome) { return ToUnderlying(outcome); }
Data FieldValue(Data value) { return value; }

}  // namespace

// Reading and writing share this list, so they cannot drift apart. The names are the stored
// format: after a renaming, older text leaves that field at its default.
void LastLevelPlayedData::ForEachField(auto& record, auto visit) {
    visit("AnimationsBaseLevelUid", record.AnimationsBaseLevelUid);
    visit("LastPlayedMarkerUid", record.LastPlayedMarkerUid);
    visit("LevelStage", record.LevelStage);
    visit("ProgressUpdate", record.ProgressUpdate);
    visit("LevelOutcome", record.LevelOutcome);
    visit("Location", record.Location);
    visit("LevelUid", record.LevelUid);
    visit("LevelNum", record.LevelNum);
    visit("IsTradingCardLevel", record.IsTradingCardLevel);
    visit("_fillingAnimationPlayed", record._fillingAnimationPlayed);
    visit("_newStageAnimationPlayed", record._newStageAnimationPlayed);
    visit("_fireworkAnimationPlayed", record._fireworkAnimationPlayed);
    visit("_currencyDropAnimationPlayed", record._currencyDropAnimationPlayed);
    visit("_narrativeShown", record._narrativeShown);
    visit("_wasUsed", record._wasUsed);
}

LastLevelPlayedData LastLevelPlayedData::FromText(std::string_view text) {
    const Data fields = GenericSerialization::Base64ToObject(text, "LastLevelPlayedData");
    LastLevelPlayedData record;
    ForEachField(record, [&](const char* name, auto& field) { ReadField(fields[name], field); });
    return record;
}

std::string LastLevelPlayedData::ToText() const {
    Data fields;
    ForEachField(*this, [&](const char* name, const auto& field) { fields.Set(name, FieldValue(field)); });
    return GenericSerialization::ObjectToBase64(fields);
}

std::string LastLevelPlayedData::LevelForFillingAnimation() const {
    // A win that raises the stage from 0 to 1 makes all five reactions due. Raising it from 1 to 2
    // leaves out the filling and the narrative, and a win that raises nothing has only the
    // currency drop.
    return IsFirstPass() && !_fillingAnimationPlayed ? AnimationsBaseLevelUid : "";
}

std::string LastLevelPlayedData::LevelForFireworkAnimation() const {
    return ProgressUpdate && !_fireworkAnimationPlayed ? AnimationsBaseLevelUid : "";
}

std::string LastLevelPlayedData::LevelForNewStageAnimation() const {
    return IsNewStageDue() ? LastPlayedMarkerUid : "";
}

std::string LastLevelPlayedData::LevelForCheckingNarrative() const {
    return IsFirstPass() && !_wasUsed && !_narrativeShown ? LastPlayedMarkerUid : "";
}

std::string LastLevelPlayedData::LevelUidForCurrencyDropAnimation() const {
    return Win() && !_currencyDropAnimationPlayed ? LastPlayedMarkerUid : "";
}

bool LastLevelPlayedData::WasDataUsed() {
    if (std::exchange(System<LastLevelChecks>()._firstCheckInSession, false)) MarkAsUsed();
    return _wasUsed;
}

void LastLevelPlayedData::NewStageAnimationPlayed(bool save) {
    _newStageAnimationPlayed = true;
    // Without saving, the mark lives in this object until something else saves it.
    if (save) Save();
}

void LastLevelPlayedData::Mark(bool& flag) {
    // The flag must belong to this record and be set before the save, which writes all fields.
    flag = true;
    Save();
}

void LastLevelPlayedData::Save() const { PlayerProfileLocal::SetLastLevelPlayedData(*this); }

void LastLevelPlayedData::SaveNewAttempt() const {
    // After a loss the check stays pending.
    if (Win()) System<LastLevelChecks>()._firstCheckInSession = false;
    Save();
}

}  // namespace QFN
