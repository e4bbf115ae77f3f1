// What the generated headers of the FlatBuffers tables rest on. For `table LevelConfig` in LevelTables.fbs,
// "config_tables/LevelTables.h" has the view `LevelConfig` and the plain struct `LevelConfigT`.
//
//   field                 view                                                         struct
//   good_turns: int       GoodTurns()                                                  int
//   name: string          Name(), empty if absent; HasName()                           PBString
//   position: Point       Position(), an empty view if absent                          optional<PointT>
//   file_names: [string]  FileNames(), a range; FileNames(i); FileNamesLength()        vector<string>
//
// `view.UnPack()` gives the struct and `Pack(object)` a view. No read fails: an empty view, and an index outside a
// list, read as zero or empty.
#pragma once

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/IndexIterator.h"
#include "codec/Record.h"
#include "config_tables/TableSchema.h"

namespace FBConfig {

/// A place in a verified buffer, which it keeps alive. Buffers never change, so any thread may read.
class View {
public:
    using Place = std::shared_ptr<const uint8_t>;

    View() = default;
    explicit View(Place place) : _place(std::move(place)) {}

    [[nodiscard]] const Place& GetPlace() const { return _place; }

protected:
    /// The value that is stored at `at`, or that the offset there points to.
    template <class T>
    T Load(const uint8_t* at) const {
        if (!at) return T{};
        if constexpr (std::is_same_v<T, bool>) {
            return *at != 0;
        } else if constexpr (std::is_arithmetic_v<T>) {
            T number;
            std::memcpy(&number, at, sizeof number);
            return number;
        } else if constexpr (std::is_base_of_v<View, T>) {
            return T(Place(_place, Follow(at)));
        } else {
            return T(TextAt(at));
        }
    }

    /// Null for an absent field, and for an index outside the list.
    [[nodiscard]] const uint8_t* FieldAt(int id) const;
    [[nodiscard]] const uint8_t* ItemAt(size_t index, size_t width) const;

private:
    [[nodiscard]] const uint8_t* Follow(const uint8_t* offset) const;
    [[nodiscard]] std::string_view TextAt(const uint8_t* offset) const;

    Place _place;
};

/// One table, read in place. The default one is empty and false: it stands for "no such record".
class Table : public View {
public:
    using View::View;

    explicit operator bool() const { return GetPlace() != nullptr; }
    /// The same table of the same buffer; contents are not compared.
    friend bool operator==(const Table& a, const Table& b) { return a.GetPlace() == b.GetPlace(); }

    /// By field number, for the accessors and for code that walks a TableSchema.
    template <class T>
    [[nodiscard]] T Read(int id) const {
        return Load<T>(FieldAt(id));
    }
    [[nodiscard]] bool Holds(int id) const { return FieldAt(id) != nullptr; }
};

/// A list field, read in place. Its elements come by value: write `for (const auto& name : level.FileNames())`.
template <class T>
class Vector : public View {
public:
    using View::View;
    using value_type = T;
    using iterator = QFN::IndexIterator<Vector, T>;
    using const_iterator = iterator;

    [[nodiscard]] size_t size() const { return Load<uint32_t>(GetPlace().get()); }
    [[nodiscard]] bool empty() const { return size() == 0; }
    [[nodiscard]] iterator begin() const { return {*this, 0}; }
    [[nodiscard]] iterator end() const { return {*this, size()}; }

    [[nodiscard]] T ElementAt(size_t index) const {
        return Load<T>(ItemAt(index, std::is_arithmetic_v<T> ? sizeof(T) : sizeof(uint32_t)));
    }
    T operator[](size_t index) const { return ElementAt(index); }

    [[nodiscard]] std::vector<T> ToList() const { return {begin(), end()}; }

    /// A binary search of keyed tables, which must be in the byte order of their keys.
    [[nodiscard]] T ByKey(std::string_view key) const {
        for (size_t low = 0, high = size(); low < high;) {
            const size_t middle = low + (high - low) / 2;
            const T element = ElementAt(middle);
            const int order = element.template Read<std::string_view>(0).compare(key);
            if (order == 0) return element;
            order < 0 ? low = middle + 1 : high = middle;
        }
        return {};
    }
};

/// Verifies the bytes and keeps them. Throws BufferError.
template <class T>
[[nodiscard]] T GetRootAs(QFN::Bytes bytes) {
    return T(T::Schema().Open(std::move(bytes)).GetPlace());
}

/// A view of a record that was made in code, in a buffer of its own. Throws DataError if a key is not set.
template <class Object>
[[nodiscard]] typename Object::TableType Pack(const Object& object) {
    return GetRootAs<typename Object::TableType>(object.SerializeToBinary());
}

}  // namespace FBConfig
