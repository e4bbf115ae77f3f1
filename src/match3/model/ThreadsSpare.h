#pragma once

#include <atomic>
#include <memory>
#include <utility>

namespace QFN::Match3 {

/// Whether `kept` is held there alone, so that its memory may take a new value in place: whatever another thread last
/// read of it comes before, as it would before its destruction.
template <class T>
[[nodiscard]] bool HeldHereAlone(const std::shared_ptr<T>& kept) {
    if (!kept || kept.use_count() != 1) return false;
    std::atomic_thread_fence(std::memory_order_acquire);
    return true;
}

/// A `T` of the thread, made at its first use and destroyed with the thread, in which the rules leave the memory of
/// lists that an object drops for the next object of the thread: a thread plays its moves and games one after another.
/// Each kind of spare is a type of its own, so that no two callers share one by chance.
template <class T>
class ThreadsSpare {
public:
    /// The thread's spare, or null once it is destroyed: an object that dies later, in the destructor of another
    /// object of the thread, keeps and frees its own memory.
    static T* Get() {
        if (Closed) return nullptr;
        thread_local Holder holder;
        return &holder.Value;
    }

private:
    struct Holder {
        T Value;
        Holder() = default;
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
        // Closed before `Value` goes, so that what its destructor drops finds no spare.
        ~Holder() { Closed = true; }
    };
    // Nothing to destroy, so that it is still there to be read after the holder.
    static constinit thread_local inline bool Closed = false;
};

/// A list that takes the memory that the thread's last list of its type left when it went, for a list that an object of
/// a game or a look-ahead keeps for its moves and that each new such object would grow anew. It starts empty; a copy
/// takes the contents alone. The memory is taken out of the spare, so that a list made while another lives, as a
/// look-ahead's copy, finds none and has memory of its own; the spare keeps the largest memory handed back.
template <class List>
class KeptList {
public:
    KeptList() {
        if (Spare* spare = ThreadsSpare<Spare>::Get()) {
            _list = std::move(spare->Kept);
            _list.clear();
        }
    }
    KeptList(const KeptList& other) : KeptList() { _list = other._list; }
    KeptList(KeptList&& other) noexcept = default;
    KeptList& operator=(const KeptList& other) {
        _list = other._list;
        return *this;
    }
    KeptList& operator=(KeptList&& other) noexcept = default;
    ~KeptList() {
        Spare* spare = ThreadsSpare<Spare>::Get();
        if (spare && spare->Kept.capacity() < _list.capacity()) spare->Kept = std::move(_list);
    }

    List& operator*() { return _list; }
    const List& operator*() const { return _list; }
    List* operator->() { return &_list; }
    const List* operator->() const { return &_list; }

private:
    struct Spare {
        List Kept;
    };
    List _list;
};

}  // namespace QFN::Match3
