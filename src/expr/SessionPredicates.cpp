/*
 * Answers conditions about the player's version and about what has happened since these objects
 * were made. The constructors subscribe to events that update fields, which the predicates read
 * later; without a dispatcher those fields keep their initial values.
 */
#include "expr/SessionPredicates.h"

#include "account/level/LevelPlayEvents.h"
#include "account/player/Player.h"
#include "core/events/IEventDispatcher.h"
#include "engine/runtime/TypeBuilder.h"
#include "ui/framework/update/GameUpdateEvaluator.h"

namespace QFN {

UtilsClass::UtilsClass(Player* player, IEventDispatcher* eventDispatcher) : _player(player) {
    if (!eventDispatcher) return;
    // The latest event wins, so a later one can also take the flag back.
    eventDispatcher->AddListener<ShowExtendedStoreIapEvent>(
        this, [this](const ShowExtendedStoreIapEvent& event) { _shouldShowExtendedIapStore = event.Data; });
}

void UtilsClass::Describe(TypeBuilder<UtilsClass>& type) {
    QFN_MEMBERS(GetCurrentVersion, GetPreviousVersion, IsCurrentVersionBiggerThan, IsCurrentVersionEqualTo,
                IsCurrentVersionLowerThan, ShouldShowStoreExtendedVersion);
}

std::string UtilsClass::GetCurrentVersion() const { return _player->CurrentVersion(); }
std::string UtilsClass::GetPreviousVersion() const { return _player->PreviousVersion(); }

std::strong_ordering UtilsClass::CompareWith(std::string_view version) const {
    const auto current = GameUpdateEvaluator::ParseVersion(GetCurrentVersion());
    // Keeps a missing version from being ordered against a real one. Asked through `LuaManager`,
    // such a condition is logged and answered with false.
    if (!current) throw std::runtime_error("The player has no current version");
    return current <=> GameUpdateEvaluator::ParseVersion(version);
}

Match3Predicates::Match3Predicates(IEventDispatcher* eventDispatcher) {
    if (!eventDispatcher) return;
    eventDispatcher->AddListener<LevelFinishedEvent>(this, [this](const LevelFinishedEvent& event) {
        // Counts wins and losses alike: a win, a loss and a win leave 3 played and 2 passed.
        ++_playedLevelsNumberInSession;
        _passedLevelsNumberInSession += event.isWin;
    });
}

void Match3Predicates::Describe(TypeBuilder<Match3Predicates>& type) {
    QFN_MEMBERS(GetNumberOfPassedLevelsInSession, GetNumberOfPlayedLevelsInSession, GetNumberOfLostLevelsInSession);
}

}  // namespace QFN
