/*
 * Wraps a single value, a pair or a list behind small interfaces, one of which lets an editor
 * change a list without knowing who owns it.
 */
#pragma once

#include "util/ListExtensions.h"

#include <array>
#include <stdexcept>
#include <vector>

// Small holders of one value, a pair or a list.
namespace QFN {

template <class T>
struct One {
    One(T value) : Value(std::move(value)) {}
    // Gives a reference into this holder, so it is valid only as long as the holder is.
    operator const T&() const { return Value; }

    T Value;
};

template <class T>
using OneCollection = std::array<T, 1>;

template <class TFirst, class TSecond>
struct Pair {
    TFirst First;
    TSecond Second;
};

/// Hands out its items in turn, for ever.
template <class T>
class CyclicList {
public:
    explicit CyclicList(std::vector<T> array) : _array(std::move(array)) {}

    const T& GetNextItem() {
        // Wrapping happens before the read, so a list of two gives items 0, 1, 0. An empty list
        // makes at() throw.
        if (_counter >= _array.size()) _counter = 0;
        return _array.at(_counter++);
    }

private:
    std::vector<T> _array;
    std::size_t _counter = 0;
};

/// A list that one of the in-game editors changes.
template <class T>
class IEditorDataHolder {
public:
    virtual ~IEditorDataHolder() = default;
    [[nodiscard]] virtual const std::vector<T>& GetData() const = 0;
    virtual void AddData(T item) = 0;
    virtual void RemoveData(const T& item) = 0;
    virtual void RemoveDataAt(int index) = 0;
    virtual void MoveUp(int index) = 0;
    virtual void MoveDown(int index) = 0;
    virtual void Clear() = 0;
    virtual void Save() = 0;
};

/// Edits the caller's list in place; the list must outlive the holder.
template <class T>
class DataHolder : public IEditorDataHolder<T> {
public:
    explicit DataHolder(std::vector<T>& data) : _data(data) {}

    [[nodiscard]] const std::vector<T>& GetData() const override { return _data; }
    void AddData(T item) override { _data.push_back(std::move(item)); }
    // Only the first equal item goes; without a match nothing happens.
    void RemoveData(const T& item) override { RemoveFirst(_data, item); }
    void RemoveDataAt(int index) override {
        // Erasing at an invalid position would be undefined behaviour, so the index is checked
        // first.
        if (index < 0 || index >= std::ssize(_data)) throw std::out_of_range("DataHolder has no item at that index");
        _data.erase(_data.begin() + index);
    }
    // The qualification is needed: a plain MoveUp would find this member instead of the list
    // function. The first item stays where it is, as does the last in MoveDown.
    void MoveUp(int index) override { ListExtensions::MoveUp(_data, index); }
    void MoveDown(int index) override { ListExtensions::MoveDown(_data, index); }
    void Clear() override { _data.clear(); }
    void Save() override { throw std::logic_error("DataHolder has nowhere to save: override Save"); }

private:
    std::vector<T>& _data;
};

}  // namespace QFN
