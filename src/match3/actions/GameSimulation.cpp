#include "match3/actions/GameSimulation.h"

#include <memory_resource>

#include "log/BDebug.h"
#include "match3/model/ThreadsSpare.h"

namespace QFN::Match3 {

using namespace Actions;

/// The memory of a move's records and of their lists, given out in order from blocks and taken back only with the log:
/// a move's log is made and dropped whole. The records take theirs without the virtual call of a memory resource.
/// The first block is part of the arena, so that a typical move's log allocates once for all its records.
/// A dropped log's arena, with its blocks and the memory of the log's lists, serves the next log made on the same
/// thread, which then allocates nothing for them.
struct GameSimulation::Arena final : std::pmr::memory_resource {
    static constexpr std::size_t TypicalMoveBytes = 16 * 1024;
    static constexpr std::size_t TypicalMoveActions = 128;
    static constexpr std::size_t TypicalMoveRecordsToDestroy = 16;

    // Provided, so that making the arena leaves the first block as it finds it, where a value-initialised one would
    // zero it for every move.
    Arena() {}  // NOLINT(modernize-use-equals-default)

    /// Notes a record of the log that has something to destroy, so that dropping the log looks at these alone: most
    /// of a move's records hold nothing, or nothing but what lies in the arena.
    void KeepForDestruction(const LoggedAction& action) { _toDestroy.push_back(action); }

    /// Destroys the records noted by `KeepForDestruction`.
    void DestroyRecords() {
        std::ranges::for_each(_toDestroy, Destroy);
        _toDestroy.clear();
    }
    /// The same for those of one kind only.
    void DestroyRecordsOf(std::uint8_t type) {
        std::erase_if(_toDestroy, [type](const LoggedAction& action) {
            if (action._type != type) return false;
            Destroy(action);
            return true;
        });
    }

    /// An arena for a log that has no records yet, and room in its lists.
    static std::unique_ptr<Arena> Make(std::vector<LoggedAction>& actions, DefinedKinds& kinds) {
        std::unique_ptr<Arena> arena;
        if (Spare* spare = ThreadsSpare<Spare>::Get()) arena = std::move(spare->Kept);
        if (!arena) arena = std::make_unique<Arena>();
        std::swap(arena->_actions, actions);
        // A colour may have been defined before the first record.
        if (kinds.empty()) std::swap(arena->_kinds, kinds);
        actions.reserve(TypicalMoveActions);
        arena->_toDestroy.reserve(TypicalMoveRecordsToDestroy);
        return arena;
    }

    /// Keeps the arena, with the memory of the lists of the log that drops it, for the thread's next log. The records
    /// must have been destroyed.
    static void Keep(std::unique_ptr<Arena> arena, std::vector<LoggedAction>& actions, DefinedKinds& kinds) {
        Spare* spare = KeepsArenas ? ThreadsSpare<Spare>::Get() : nullptr;
        if (!spare) return;
        actions.clear();
        kinds.clear();
        std::swap(arena->_actions, actions);
        std::swap(arena->_kinds, kinds);
        arena->Reset();
        spare->Kept = std::move(arena);
    }

    /// Gives out its blocks again from the first.
    void Reset() {
        _next = reinterpret_cast<std::uintptr_t>(_firstBlock);
        _end = _next + TypicalMoveBytes;
        _blocksUsed = 0;
    }

    void* Take(std::size_t bytes, std::size_t alignment) {
        const std::uintptr_t at = (_next + alignment - 1) & ~std::uintptr_t(alignment - 1);
        if (at + bytes >= _end) [[unlikely]]
            return TakeFromNextBlock(bytes, alignment);
        _next = at + bytes;
        return reinterpret_cast<void*>(at);
    }

private:
    struct Block {
        std::unique_ptr<std::byte[]> Memory;
        std::size_t Size;
    };

#if __has_feature(address_sanitizer)
    // Memory used again would hide from the sanitizer a read of a record of a log that is gone.
    static constexpr bool KeepsArenas = false;
#else
    static constexpr bool KeepsArenas = true;
#endif

    /// The arena of the last log dropped on the thread: its logs are made and dropped one after another.
    struct Spare {
        std::unique_ptr<Arena> Kept;
    };

    static void Destroy(const LoggedAction& action) {
        action.Visit([](const auto& record) { std::destroy_at(&record); });
    }

    void* do_allocate(std::size_t bytes, std::size_t alignment) override { return Take(bytes, alignment); }
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    [[gnu::noinline]] void* TakeFromNextBlock(std::size_t bytes, std::size_t alignment) {
        // A block that an earlier log took serves again where the request fits in it. A new one is twice the last,
        // with room for the request however it must be aligned.
        if (_blocksUsed == _blocks.size() || _blocks[_blocksUsed].Size < bytes + alignment) {
            const std::size_t size = std::max(_nextBlockSize, bytes + alignment);
            _nextBlockSize = 2 * size;
            _blocks.insert(_blocks.begin() + std::ptrdiff_t(_blocksUsed),
                           {std::make_unique_for_overwrite<std::byte[]>(size), size});
        }
        const Block& block = _blocks[_blocksUsed++];
        _next = reinterpret_cast<std::uintptr_t>(block.Memory.get());
        _end = _next + block.Size;
        return Take(bytes, alignment);
    }

    alignas(std::max_align_t) std::byte _firstBlock[TypicalMoveBytes];
    /// The blocks after the first, in the order given out; those from `_blocksUsed` on are free.
    std::vector<Block> _blocks;
    std::size_t _blocksUsed = 0;
    std::uintptr_t _next = reinterpret_cast<std::uintptr_t>(_firstBlock);
    std::uintptr_t _end = _next + TypicalMoveBytes;
    std::size_t _nextBlockSize = 2 * TypicalMoveBytes;
    /// The log's records that have something to destroy, in the order logged.
    std::vector<LoggedAction> _toDestroy;
    /// The memory of a dropped log's lists, empty.
    std::vector<LoggedAction> _actions;
    DefinedKinds _kinds;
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

GameSimulation::~GameSimulation() {
    // A log without an arena holds no record.
    if (!_arena) return;
    _arena->DestroyRecords();
    Arena::Keep(std::move(_arena), _actions, DefinedTileKinds);
}

namespace {

/// Made once a log, apart from `GameSimulation::Memory`, which every record and list of the log asks for: inlined
/// there, it made each of those calls save and restore the registers that this needs.
template <class Arena, class Actions>
[[gnu::noinline]] void MakeArena(std::unique_ptr<Arena>& arena, Actions& actions, DefinedKinds& kinds) {
    arena = Arena::Make(actions, kinds);
}

}  // namespace

std::pmr::memory_resource* GameSimulation::Memory() {
    if (!_arena) [[unlikely]]
        MakeArena(_arena, _actions, DefinedTileKinds);
    return _arena.get();
}

void* GameSimulation::Allocate(std::size_t size) {
    if (!_arena) [[unlikely]]
        MakeArena(_arena, _actions, DefinedTileKinds);
    return _arena->Take(size, alignof(void*));
}

void GameSimulation::InsertBefore(LoggedAction action) {
    auto place = std::prev(_actions.end());
    while (place != _actions.begin() && std::prev(place)->Turn() > action.Turn()) --place;
    _actions.insert(place, action);
}

void GameSimulation::KeepForDestruction(LoggedAction action) { _arena->KeepForDestruction(action); }

void GameSimulation::Erase(std::uint8_t type) {
    // A log without an arena holds no record.
    if (!_arena) return;
    _arena->DestroyRecordsOf(type);
    std::erase_if(_actions, [type](const LoggedAction& action) { return action._type == type; });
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
