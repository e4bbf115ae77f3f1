#include "match3/actions/GameSimulation.h"

#include <memory_resource>

#include "log/BDebug.h"

namespace QFN::Match3 {

using namespace Actions;

/// The memory of a move's records and of their lists, given out in order from blocks and taken back only with the log:
/// a move's log is made and dropped whole. The records take theirs without the virtual call of a memory resource.
/// The first block is part of the arena, so that a typical move's log allocates once for all its records.
struct GameSimulation::Arena final : std::pmr::memory_resource {
    static constexpr std::size_t TypicalMoveBytes = 16 * 1024;
    static constexpr std::size_t TypicalMoveActions = 128;

    // Provided, so that making the arena leaves the first block as it finds it, where a value-initialised one would
    // zero it for every move.
    Arena() {}  // NOLINT(modernize-use-equals-default)

    static void Destroy(const LoggedAction& action) {
        action.Visit([](const auto& record) { std::destroy_at(&record); });
    }

    void* Take(std::size_t bytes, std::size_t alignment) {
        const std::uintptr_t at = (_next + alignment - 1) & ~std::uintptr_t(alignment - 1);
        if (at + bytes >= _end) [[unlikely]]
            return TakeFromNewBlock(bytes, alignment);
        _next = at + bytes;
        return reinterpret_cast<void*>(at);
    }

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override { return Take(bytes, alignment); }
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    [[gnu::noinline]] void* TakeFromNewBlock(std::size_t bytes, std::size_t alignment) {
        // Each block twice the last, and room in it for the request however it must be aligned.
        const std::size_t size = std::max(_nextBlockSize, bytes + alignment);
        _nextBlockSize = 2 * size;
        std::byte* block = _blocks.emplace_back(new std::byte[size]).get();
        _next = reinterpret_cast<std::uintptr_t>(block);
        _end = _next + size;
        return Take(bytes, alignment);
    }

    alignas(std::max_align_t) std::byte _firstBlock[TypicalMoveBytes];
    std::vector<std::unique_ptr<std::byte[]>> _blocks;
    std::uintptr_t _next = reinterpret_cast<std::uintptr_t>(_firstBlock);
    std::uintptr_t _end = _next + TypicalMoveBytes;
    std::size_t _nextBlockSize = 2 * TypicalMoveBytes;
};

GameSimulation::GameSimulation(IPlayerInput playerInput) : PlayerInput(playerInput) {}

GameSimulation::GameSimulation(GameSimulation&&) noexcept = default;

GameSimulation& GameSimulation::operator=(GameSimulation&& other) noexcept {
    if (this != &other) {
        // The records must go before the arena that holds them.
        std::destroy_at(this);
        std::construct_at(this, std::move(other));
    }
    return *this;
}

GameSimulation::~GameSimulation() { std::ranges::for_each(_actions, Arena::Destroy); }

namespace {

/// Made once a log, apart from `GameSimulation::Memory`, which every record and list of the log asks for: inlined
/// there, it made each of those calls save and restore the registers that this needs.
template <class Arena, class Actions>
[[gnu::noinline]] void MakeArena(std::unique_ptr<Arena>& arena, Actions& actions) {
    arena = std::make_unique<Arena>();
    actions.reserve(Arena::TypicalMoveActions);
}

}  // namespace

std::pmr::memory_resource* GameSimulation::Memory() {
    if (!_arena) [[unlikely]]
        MakeArena(_arena, _actions);
    return _arena.get();
}

void* GameSimulation::Allocate(std::size_t size) {
    if (!_arena) [[unlikely]]
        MakeArena(_arena, _actions);
    return _arena->Take(size, alignof(void*));
}

void GameSimulation::Insert(LoggedAction action) {
    auto place = _actions.end();
    while (place != _actions.begin() && std::prev(place)->Turn() > action.Turn()) --place;
    _actions.insert(place, action);
}

void GameSimulation::Erase(std::uint8_t type) {
    std::erase_if(_actions, [type](const LoggedAction& action) {
        if (action._type == type) Arena::Destroy(action);
        return action._type == type;
    });
}

bool GameSimulation::IsBreakPointForPropeller(Coords coords, int propellerId) const {
    return std::ranges::any_of(All<ActionPropellerFlight>(), [&](const auto* flight) {
        return flight->PropellerId == propellerId && flight->TargetCoords == coords;
    });
}

bool GameSimulation::IsBreakPointForSkunk(Coords coords, int skunkId) const {
    return std::ranges::any_of(All<ActionPlaySkunkHit>(), [&](const auto* hit) {
        return hit->UniqueId == skunkId && hit->TargetCoords == coords;
    });
}

bool GameSimulation::HasRemoveActionFor(TileState tileState) const {
    return std::ranges::any_of(_actions, [&](const LoggedAction& action) {
        if (const auto* removal = action.As<ActionRemoveTile>()) return HasAny(removal->State, tileState);
        const auto* removal = action.As<ActionRemoveState>();
        return removal && HasAny(removal->TargetState, tileState);
    });
}

bool GameSimulation::HasReduceAdjacentHpFor(std::vector<int>& tiles) const {
    const std::size_t before = tiles.size();
    for (const auto* change : All<ActionChangeTileParam>()) {
        if (std::ranges::count(change->Changes, TileParamEnum::AdjacentHp, &TileParam::Param) > 0) {
            tiles.push_back(change->TileId);
        }
    }
    return tiles.size() > before;
}

int GameSimulation::CountSpawnsFor(TileSpeciality speciality) const {
    return static_cast<int>(std::ranges::count_if(
        All<ActionSpawn>(), [&](const auto* spawn) { return spawn->NewTile.Speciality == speciality; }));
}

int GameSimulation::CountRemovesFor(const std::function<bool(TileState)>& predicate) const {
    return static_cast<int>(std::ranges::count_if(All<ActionRemoveTile>(), predicate, &ActionRemoveTile::State));
}

void GameSimulation::VirtualApplyToSuperBoost(const std::function<void(TileSpeciality, Coords)>& addProgress) const {
    for (const auto* removal : All<ActionRemoveTile>()) {
        if (SourceOf(removal->Hit) != DamageSource::EndGame) addProgress(removal->Speciality, removal->Target);
    }
}

bool GameSimulation::DebugValidate() const {
    bool valid = true;
    for (const LoggedAction& action : _actions) {
        const auto* fall = action.As<ActionPerformTileMovement>();
        if (!fall || fall->SettleCoords) continue;
        BDebug::LogError(LogCat::General, "For ActionPerformTileMovement SETTLE NOT FOUND: {}", action.ToString());
        valid = false;
    }
    return valid;
}

std::string GameSimulation::ToString() const {
    std::string text =
        fmt::format("\nPlayerInput: {}\nResult: {}\nCreated simulation:\n", PlayerInput.ToString(), Result);
    std::optional<int> turn;
    for (const LoggedAction& action : _actions) {
        if (std::exchange(turn, action.Turn()) != action.Turn()) text += fmt::format("\nTurn {} =>\n", action.Turn());
        text += action.ToString() + '\n';
    }
    return text;
}

}  // namespace QFN::Match3
