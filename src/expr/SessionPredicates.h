#pragma once

#include <compare>
#include <string>

#include "core/events/Events.h"
#include "engine/runtime/TypeInfo.h"

namespace QFN {

class IEventDispatcher;
class Player;

/// Whether the store shows the items that its predicates keep for the extended version. Raised by the store.
QFN_EVENT(ShowExtendedStoreIapEvent, bool);

/// What conditions know as "utils". Owned by the condition service.
class UtilsClass : public Object {
public:
    UtilsClass(Player* player, IEventDispatcher* eventDispatcher);

    static void Describe(TypeBuilder<UtilsClass>& type);

    [[nodiscard]] std::string GetCurrentVersion() const;
    [[nodiscard]] std::string GetPreviousVersion() const;
    [[nodiscard]] bool IsCurrentVersionBiggerThan(std::string_view version) const { return CompareWith(version) > 0; }
    [[nodiscard]] bool IsCurrentVersionEqualTo(std::string_view version) const { return CompareWith(version) == 0; }
    [[nodiscard]] bool IsCurrentVersionLowerThan(std::string_view version) const { return CompareWith(version) < 0; }
    [[nodiscard]] bool ShouldShowStoreExtendedVersion() const { return _shouldShowExtendedIapStore; }

private:
    [[nodiscard]] std::strong_ordering CompareWith(std::string_view version) const;

    Ref<Player> _player;
    bool _shouldShowExtendedIapStore = false;
};

/// What conditions know as "levels": the attempts that have ended since it was made. Owned by the condition service.
class Match3Predicates : public Object {
public:
    explicit Match3Predicates(IEventDispatcher* eventDispatcher);

    static void Describe(TypeBuilder<Match3Predicates>& type);

    [[nodiscard]] int GetNumberOfPassedLevelsInSession() const { return _passedLevelsNumberInSession; }
    [[nodiscard]] int GetNumberOfPlayedLevelsInSession() const { return _playedLevelsNumberInSession; }
    [[nodiscard]] int GetNumberOfLostLevelsInSession() const {
        return _playedLevelsNumberInSession - _passedLevelsNumberInSession;
    }

private:
    int _passedLevelsNumberInSession = 0;
    int _playedLevelsNumberInSession = 0;
};

}  // namespace QFN
