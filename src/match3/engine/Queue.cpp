#include "match3/engine/Queue.h"

#include <algorithm>

#include "match3/model/ThreadsSpare.h"

namespace QFN::Match3 {
namespace {

/// An empty `from` leaves `to` its room.
template <class T>
void MoveToEnd(std::vector<T>& from, std::vector<T>& to) {
    if (from.empty()) return;
    if (to.empty()) to.swap(from);
    std::ranges::move(from, std::back_inserter(to));
}

/// Moves what is due now to the end of `due`.
template <class T>
void TakeDue(std::vector<std::pair<int, T>>& waiting, std::vector<T>& due) {
    const auto isDue = [](const auto& entry) { return entry.first == 0; };
    const auto first = std::ranges::find_if(waiting, isDue);
    if (first == waiting.end()) return;
    due.reserve(due.size() + std::size_t(waiting.end() - first));
    for (auto entry = first; entry != waiting.end(); ++entry) {
        if (entry->first == 0) due.push_back(std::move(entry->second));
    }
    waiting.erase(std::remove_if(first, waiting.end(), isDue), waiting.end());
}

template <class T>
void CountDown(std::vector<std::pair<int, T>>& waiting) {
    for (auto& entry : waiting) --entry.first;
    std::erase_if(waiting, [](const auto& entry) { return entry.first < 0; });
}

/// Where in a queue's `_dueTargets` a hit's target falls.
std::size_t TargetBit(const Cell* target) { return std::size_t((std::uintptr_t(target) * 0x9E3779B97F4A7C15u) >> 56); }

/// Lists that queues of the thread left as they died, kept with their memory for the queues after them. A few are
/// enough: the queues of effects live one or two at a time.
template <class T>
struct SpareQueueLists {
    static constexpr std::size_t Kept = 4;
    std::array<std::vector<T>, Kept> Lists;
    std::size_t Count = 0;
};

template <class T>
SpareQueueLists<T>* ThreadsSpares() {
    return ThreadsSpare<SpareQueueLists<T>>::Get();
}

/// Keeps the memory of `list` among the spares, in place of the smallest when they are all taken and it is larger;
/// `list` ends empty, with the memory that it took the place of, if any.
template <class T>
void KeepAsSpare(std::vector<T>& list) {
    if (list.capacity() == 0) return;
    SpareQueueLists<T>* spares = ThreadsSpares<T>();
    if (!spares) return;
    list.clear();
    if (spares->Count < SpareQueueLists<T>::Kept) {
        spares->Lists[spares->Count++].swap(list);
        return;
    }
    auto& smallest = *std::ranges::min_element(spares->Lists, {}, &std::vector<T>::capacity);
    if (smallest.capacity() < list.capacity()) smallest.swap(list);
}

/// Room for `count` in `list`, which has less, from a spare list that has it when `list` is empty.
template <class T>
[[gnu::noinline]] void TakeRoomFromSpares(std::vector<T>& list, std::size_t count) {
    if (SpareQueueLists<T>* spares = list.empty() ? ThreadsSpares<T>() : nullptr) {
        for (std::size_t index = spares->Count; index-- > 0;) {
            if (spares->Lists[index].capacity() < count) continue;
            list = std::move(spares->Lists[index]);
            std::swap(spares->Lists[index], spares->Lists[--spares->Count]);
            return;
        }
    }
    list.reserve(count);
}

/// The same for any list, where most have the room already.
template <class T>
void ReserveFromSpares(std::vector<T>& list, std::size_t count) {
    if (list.capacity() < count) [[unlikely]]
        TakeRoomFromSpares(list, count);
}

EndHit TakeFirst(std::vector<EndHit>& hits) {
    EndHit first = std::move(hits.front());
    hits.erase(hits.begin());
    return first;
}

}  // namespace

void Queue::KeepListsAsSpares() {
    KeepAsSpare(_dueHits);
    KeepAsSpare(_dueNeighbourHits);
    KeepAsSpare(_laterHits);
    KeepAsSpare(_preHitActions);
}

void Queue::ReserveDueHits(std::size_t count) { ReserveFromSpares(_dueHits, count); }

void Queue::AddPreHitAction(int delay, const PreHitAction& action) {
    constexpr std::size_t TypicalActionCount = 4;
    ReserveFromSpares(_preHitActions, TypicalActionCount);
    _preHitActions.emplace_back(delay, action);
}

std::uint64_t& Queue::DueTargetWord(const Cell* target, std::uint64_t& mask) {
    if (!_dueTargets) {
        _dueTargets.emplace();
        const auto mark = [&](const Cell* other) {
            const std::size_t bit = TargetBit(other);
            (*_dueTargets)[bit / 64] |= std::uint64_t{1} << (bit % 64);
        };
        for (const Hit& other : _dueHits) mark(other.Target);
        for (const NeighbourHit& other : _dueNeighbourHits) mark(other.Target);
    }
    const std::size_t bit = TargetBit(target);
    mask = std::uint64_t{1} << (bit % 64);
    return (*_dueTargets)[bit / 64];
}

void Queue::AppendHit(int delay, Hit&& hit) {
    constexpr std::size_t TypicalHitCount = 16;
    if (delay == 0) {
        std::uint64_t mask = 0;
        std::uint64_t& word = DueTargetWord(hit.Target, mask);
        if ((word & mask) != 0) {
            for (const Hit& other : _dueHits) {
                if (other.Target == hit.Target && other == hit) return;
            }
            for (const NeighbourHit& other : _dueNeighbourHits) {
                if (other.Target == hit.Target && other.ToHit() == hit) return;
            }
        }
        ReserveFromSpares(_dueHits, TypicalHitCount);
        _dueHits.push_back(std::move(hit));
        word |= mask;
        return;
    }
    for (const auto& [otherDelay, other] : _laterHits) {
        if (other.Target == hit.Target && otherDelay == delay && other == hit) return;
    }
    ReserveFromSpares(_laterHits, TypicalHitCount);
    _laterHits.emplace_back(delay, std::move(hit));
}

void Queue::AppendNeighbourHit(NeighbourHit hit) {
    constexpr std::size_t TypicalHitCount = 32;
    std::uint64_t mask = 0;
    std::uint64_t& word = DueTargetWord(hit.Target, mask);
    if ((word & mask) != 0) {
        // Equal to another only where that has the same target, source, wait and uid, and neither immune tiles nor a
        // power-up of its own.
        for (const NeighbourHit& other : _dueNeighbourHits) {
            if (other.Target == hit.Target && other.HitSourceUid == hit.HitSourceUid) return;
        }
        const Hit full = hit.ToHit();
        for (const Hit& other : _dueHits) {
            if (other.Target == hit.Target && other == full) return;
        }
    }
    hit.Place = _dueHits.size() + _dueNeighbourHits.size();
    ReserveFromSpares(_dueNeighbourHits, TypicalHitCount);
    _dueNeighbourHits.push_back(hit);
    word |= mask;
}

void Queue::AppendSingleHitForEndTiles(Hit hit) {
    const int tileId = hit.Target->Tile.value().Id;
    if (std::ranges::find(_tilesToBlowUpInTheEnd, tileId, &EndHit::TileId) != _tilesToBlowUpInTheEnd.end()) return;
    _tilesToBlowUpInTheEnd.push_back({std::move(hit), tileId});
}

void Queue::Append(Queue other) {
    if (other.HasDueHits()) _dueTargets.reset();
    const std::size_t due = _dueHits.size() + _dueNeighbourHits.size();
    for (NeighbourHit& hit : other._dueNeighbourHits) hit.Place += due;
    MoveToEnd(other._dueNeighbourHits, _dueNeighbourHits);
    MoveToEnd(other._dueHits, _dueHits);
    MoveToEnd(other._laterHits, _laterHits);
    MoveToEnd(other._tilesToBlowUpInTheEnd, _tilesToBlowUpInTheEnd);
    MoveToEnd(other._cellsToHitInTheEnd, _cellsToHitInTheEnd);
    MoveToEnd(other._preHitActions, _preHitActions);
    _busyCells |= other._busyCells;
}

std::vector<Hit> Queue::GetCurrentHits() {
    _dueTargets.emplace();
    std::vector<Hit> due = std::exchange(_dueHits, {});
    PutInPlace(due, _dueNeighbourHits);
    return due;
}

bool Queue::TakeCurrentHits(std::vector<Hit>& due) {
    TakeDueHits(due);
    PutInPlace(due, _dueNeighbourHits);
    return !due.empty();
}

bool Queue::TakeCurrentHits(std::vector<Hit>& due, std::vector<NeighbourHit>& neighbours) {
    neighbours.clear();
    // As below: with none due, the queue keeps the larger room of the two.
    if (!_dueNeighbourHits.empty() || neighbours.capacity() > _dueNeighbourHits.capacity())
        neighbours.swap(_dueNeighbourHits);
    const bool any = TakeDueHits(due);
    if (any || !neighbours.empty()) return true;
    KeepAsSpare(neighbours);
    return false;
}

void Queue::PutInPlace(std::vector<Hit>& due, std::vector<NeighbourHit>& neighbours) {
    if (neighbours.empty()) return;
    std::vector<Hit> others = std::move(due);
    due.clear();
    due.reserve(others.size() + neighbours.size());
    auto other = others.begin();
    for (const NeighbourHit& hit : neighbours) {
        for (; due.size() < hit.Place && other != others.end(); ++other) due.push_back(std::move(*other));
        due.push_back(hit.ToHit());
    }
    std::move(other, others.end(), std::back_inserter(due));
    neighbours.clear();
}

bool Queue::TakeDueHits(std::vector<Hit>& due) {
    due.clear();
    _dueTargets.emplace();
    // With nothing due the queue keeps the larger room of the two, so that the lists that take its hits in turn do not
    // carry its room away.
    if (_dueHits.empty()) {
        if (due.capacity() > _dueHits.capacity()) due.swap(_dueHits);
        // The caller is done with its list, whose memory then serves the next queue rather than going with it.
        KeepAsSpare(due);
        return false;
    }
    due.swap(_dueHits);
    return true;
}

void Queue::GetCurrentPreHitActions(std::vector<PreHitAction>& due) {
    due.clear();
    TakeDue(_preHitActions, due);
}

std::optional<EndHit> Queue::GetEndHit(Grid& grid) {
    if (!_tilesToBlowUpInTheEnd.empty()) {
        EndHit end = TakeFirst(_tilesToBlowUpInTheEnd);
        end.Hit.Target = grid.FindCellByTileId(*end.TileId);
        if (end.Hit.Target) return end;
    }
    if (_cellsToHitInTheEnd.empty()) return {};
    EndHit end = TakeFirst(_cellsToHitInTheEnd);
    return end.Hit.Target ? std::optional(std::move(end)) : std::nullopt;
}

void Queue::Shift(Grid& grid) {
    CountDown(_preHitActions);
    // Due hits not taken are dropped; those that waited one more sub-step become due, in their order.
    _dueHits.clear();
    _dueNeighbourHits.clear();
    _dueTargets.reset();
    std::size_t kept = 0;
    for (std::size_t index = 0; index < _laterHits.size(); ++index) {
        auto& [delay, hit] = _laterHits[index];
        if (--delay == 0) {
            _dueHits.push_back(std::move(hit));
        } else if (delay > 0 && kept++ != index) {
            _laterHits[kept - 1] = std::move(_laterHits[index]);
        }
    }
    _laterHits.erase(_laterHits.begin() + std::ptrdiff_t(kept), _laterHits.end());
    for (const Coords coords : BoardMask(_busyCells)) {
        Cell& cell = *grid.GetCell(coords);
        if (--cell.IsBusy > 0) continue;
        cell.IsBusy = 0;
        // Most busy cells never had the flag, and a cell whose flags stay as they are needs no note.
        if (cell.Is(CellState::InvinvibleWhileBusy)) grid.RemoveState(cell, CellState::InvinvibleWhileBusy);
        _busyCells.Remove(coords);
    }
}

std::string Queue::ToConsole(const Grid& grid) const {
    std::string hits = HasCellsToDamage() ? "" : "No cells to damage";
    std::vector<Hit> due = _dueHits;
    std::vector<NeighbourHit> neighbours = _dueNeighbourHits;
    PutInPlace(due, neighbours);
    for (const Hit& hit : due) hits += fmt::format("Delay 0 {}\n", hit.ToString());
    for (const auto& [delay, hit] : _laterHits) hits += fmt::format("Delay {} {}\n", delay, hit.ToString());
    std::string endHits = HasEndTilesToBlow() ? "" : "No tiles to blow";
    for (const EndHit& end : _tilesToBlowUpInTheEnd) endHits += end.Hit.ToString() + ' ';
    std::string busy;
    for (const Coords coords : _busyCells) {
        const Cell& cell = *grid.GetCell(coords);
        busy += fmt::format("{}{} busyTime {}", busy.empty() ? "" : ", ", cell.ToString(), cell.IsBusy);
    }
    return fmt::format("Queue:HasSmtInside {}\nDelayWithHits {}\nEndTilesToBlow{}\n{}",
                       HasSomething() ? "True" : "False", hits, endHits, busy.empty() ? "No busy cells" : busy);
}

}  // namespace QFN::Match3
