#pragma once

#include "account/player/QuestStates.h"

namespace QFN {

/// The saved progress of every started objective, keyed by its quest's uid followed by its own.
class IObjectivesProgress {
public:
    virtual ~IObjectivesProgress() = default;

    /// A copy, so that a walk over it is not disturbed by changes.
    [[nodiscard]] virtual std::vector<ObjectiveProgressPtr> GetAllObjectives() const = 0;
    [[nodiscard]] virtual bool HasObjectiveStarted(std::string_view parentUid, std::string_view uid) const = 0;
    /// Null, with a log line, when there is none.
    [[nodiscard]] virtual ObjectiveProgressPtr GetObjectiveProgress(std::string_view parentUid,
                                                                    std::string_view uid) const = 0;
    /// Starts afresh a record that the key holds already.
    virtual ObjectiveProgressPtr StartObjective(std::string_view parentUid, std::string_view uid, ObjectiveState state,
                                                int durationTime, float initialAccum, double createdAt) = 0;
    virtual void RemoveObjective(std::string_view parentUid, std::string_view uid) = 0;
    /// Makes the record when there is none.
    virtual void SetObjectiveStatus(std::string_view parentUid, std::string_view uid, ObjectiveState state,
                                    double currentTime) = 0;
    virtual void SetObjectiveStatus(PBGame::PBObjectiveProgress& record, ObjectiveState state, double currentTime) = 0;
};

/// The store over the saved game's map itself: every change is a change of the saved game. Owned by the player.
class ObjectivesProgress final : public IObjectivesProgress {
public:
    using SavedMap = OrderedMap<std::string, ObjectiveProgressPtr>;

    explicit ObjectivesProgress(SavedMap& progress) : _progressDO(&progress) {}

    [[nodiscard]] static std::string GetKey(std::string_view parentUid, std::string_view uid);
    [[nodiscard]] static std::string GetKey(const PBGame::PBObjectiveProgress& record);

    [[nodiscard]] std::vector<ObjectiveProgressPtr> GetAllObjectives() const override;
    [[nodiscard]] bool HasObjectiveStarted(std::string_view parentUid, std::string_view uid) const override;
    [[nodiscard]] ObjectiveProgressPtr GetObjectiveProgress(std::string_view parentUid,
                                                            std::string_view uid) const override;
    ObjectiveProgressPtr StartObjective(std::string_view parentUid, std::string_view uid, ObjectiveState state,
                                        int durationTime, float initialAccum, double createdAt) override;
    void RemoveObjective(std::string_view parentUid, std::string_view uid) override;
    void SetObjectiveStatus(std::string_view parentUid, std::string_view uid, ObjectiveState state,
                            double currentTime) override;
    void SetObjectiveStatus(PBGame::PBObjectiveProgress& record, ObjectiveState state, double currentTime) override;

private:
    SavedMap* _progressDO;
};

}  // namespace QFN
