// What the groups of actions are written with. A group derives from `Match3ActionBase` and has, for each of its
// records,
//
//     Play(record)       a function, or a routine if it takes time;
//     WaitFor(record)    if it waits for something else than its `Hit`, or than its tile's rest;
//     CanPlay(record)    if it has more conditions, which are asked after that wait;
//     Complete(record)   if a playback that is cut short must show some of it.
#pragma once

#include "board/playback/TileTickPlayer.h"
#include "board/playback/actions/ActionGroups.h"
#include "board/render/CommonSettings.h"
#include "board/render/LevelLinks.h"
#include "board/render/M3BoardSettings.h"
#include "board/render/TileController.h"
#include "board/render/fx/FxRenderer.h"
#include "core/audio/AudioProxy.h"
#include "match3/model/Grid.h"

namespace QFN::Match3 {

template <class Group, class Record>
class RecordAction final : public Group {
public:
    RecordAction(const ActionSetup& setup, const Record& record) : Group(setup), _record(record) {
        if constexpr (requires { this->WaitFor(record); }) {
            this->_waitCondition = this->WaitFor(record);
        } else if constexpr (requires { record.Hit, record.TileId; }) {
            this->_waitCondition = ActionWaitConditionFactory::Create(record.Hit, record.TileId);
        } else if constexpr (requires { record.Hit, record.SourceTileId; }) {
            this->_waitCondition = ActionWaitConditionFactory::Create(record.Hit, record.SourceTileId);
        } else if constexpr (requires { record.Hit; }) {
            this->_waitCondition = ActionWaitConditionFactory::Create(record.Hit);
        }
    }

private:
    bool CanExecute() override {
        if constexpr (requires { this->CanPlay(_record); }) return Group::CanExecute() && this->CanPlay(_record);
        return Group::CanExecute();
    }

    Routine InitialExecution() override {
        if constexpr (std::is_void_v<decltype(this->Play(_record))>) {
            this->Play(_record);
            return {};
        } else {
            return this->Play(_record);
        }
    }

    void CompletionExecution() override {
        if constexpr (requires { this->Complete(_record); }) this->Complete(_record);
    }

    const Record& _record;
};

template <class Group>
std::unique_ptr<Match3ActionBase> MakeActionOf(const ActionSetup& setup) {
    return setup.Log.GetAllSimulationSteps()[setup.Priority].Visit(
        [&]<class Record>(const Record& record) -> std::unique_ptr<Match3ActionBase> {
            if constexpr (requires(Group& group) { group.Play(record); })
                return std::make_unique<RecordAction<Group, Record>>(setup, record);
            return nullptr;
        });
}

}  // namespace QFN::Match3
