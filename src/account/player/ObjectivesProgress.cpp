/*
 * Reads and changes objective records directly in the saved game's map, finding each by a key
 * built from two uids. Records are shared pointers, so a caller that holds one sees later changes
 * and can write to the saved game through it. An entry whose pointer is null counts as no record.
 */
#include "account/player/ObjectivesProgress.h"

#include "base/Log.h"

namespace QFN {

// The uids are joined without a separator: "q1" and "o2" give "q1o2". Saved maps hold these keys,
// so another form would no longer find their records.
std::string ObjectivesProgress::GetKey(std::string_view parentUid, std::string_view uid) {
    return std::string(parentUid) + std::string(uid);
}

std::string ObjectivesProgress::GetKey(const PBGame::PBObjectiveProgress& record) {
    return GetKey(record.ParentUid, record.Uid);
}

std::vector<ObjectiveProgressPtr> ObjectivesProgress::GetAllObjectives() const {
    std::vector<ObjectiveProgressPtr> all;
    all.reserve(_progressDO->size());
    for (const auto& [key, record] : *_progressDO) {
        if (record) all.push_back(record);
    }
    return all;
}

// Logs nothing, unlike GetObjectiveProgress, so it suits a caller for whom a missing record is
// normal.
bool ObjectivesProgress::HasObjectiveStarted(std::string_view parentUid, std::string_view uid) const {
    const ObjectiveProgressPtr* record = _progressDO->Find(GetKey(parentUid, uid));
    return record && *record;
}

ObjectiveProgressPtr ObjectivesProgress::GetObjectiveProgress(std::string_view parentUid, std::string_view uid) const {
    if (const ObjectiveProgressPtr* record = _progressDO->Find(GetKey(parentUid, uid)); record && *record)
        return *record;
    Log::Error("Couldn't find objective: {}", uid);
    return nullptr;
}

ObjectiveProgressPtr ObjectivesProgress::StartObjective(std::string_view parentUid, std::string_view uid,
                                                        ObjectiveState state, int durationTime, float initialAccum,
                                                        double createdAt) {
    // A second start of one objective (one whose record was left inactive) starts that record afresh.
    ObjectiveProgressPtr& record = (*_progressDO)[GetKey(parentUid, uid)];
    // An existing record is reset in place rather than replaced, so pointers handed out earlier
    // still refer to the one in the map.
    if (!record) record = std::make_shared<PBGame::PBObjectiveProgress>();
    *record = {};
    record->Uid = std::string(uid);
    record->ParentUid = std::string(parentUid);
    record->State = static_cast<int>(state);
    record->Duration = durationTime;
    record->Accumulator = initialAccum;
    record->CreatedAt = createdAt;
    record->StateVisited = false;
    return record;
}

void ObjectivesProgress::RemoveObjective(std::string_view parentUid, std::string_view uid) {
    _progressDO->erase(GetKey(parentUid, uid));
}

void ObjectivesProgress::SetObjectiveStatus(std::string_view parentUid, std::string_view uid, ObjectiveState state,
                                            double currentTime) {
    ObjectiveProgressPtr record = GetObjectiveProgress(parentUid, uid);
    // The new record begins as InProgress, and the call below then moves it to the state asked
    // for.
    if (!record) record = StartObjective(parentUid, uid, ObjectiveState::InProgress, 0, 0, 0);
    SetObjectiveStatus(*record, state, currentTime);
}

void ObjectivesProgress::SetObjectiveStatus(PBGame::PBObjectiveProgress& record, ObjectiveState state,
                                            double currentTime) {
    // Setting the same state again must not clear StateVisited, or a state already seen would
    // count as new.
    if (record.State == static_cast<int>(state)) return;
    // Tested before State is overwritten: only leaving Inactive restarts the creation time.
    if (record.State == static_cast<int>(ObjectiveState::Inactive)) record.CreatedAt = currentTime;
    record.StateVisited = false;
    record.State = static_cast<int>(state);
}

}  // namespace QFN
