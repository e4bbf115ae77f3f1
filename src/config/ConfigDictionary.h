#pragma once

#include <functional>
#include <typeinfo>

#include "base/OrderedMap.h"
#include "config_tables/Table.h"

namespace QFN {

/// How a record of type `T` is held: a FlatBuffers table as its view, any other record by pointer. Either keeps its
/// data alive through a refresh, and either is false when there is no such record.
template <class T>
using ConfigRecord = std::conditional_t<std::is_base_of_v<FBConfig::Table, T>, T, std::shared_ptr<const T>>;

/// One version of one config, whatever its record type. Made by a resolver, shared with its readers, never changed.
struct ConfigRecords {
    const std::type_info& type;
    /// In the order of the file. Each points at a record of `type`, or at a table inside the buffer.
    OrderedMap<std::string, std::shared_ptr<const void>> byUid;
    /// A record's fields by name, for tools that walk every config.
    std::function<Data(const std::shared_ptr<const void>& record)> toData;
};

/// A config as features read it: records by uid, in the order of the file. Cheap to copy, and unchanged by a refresh.
/// Elements come by value: write `for (const auto& [uid, level] : levels)`.
template <class T>
class ConfigDictionary {
public:
    using Record = ConfigRecord<T>;
    using key_type = std::string;
    using mapped_type = Record;
    using value_type = std::pair<const std::string&, Record>;
    using iterator = IndexIterator<ConfigDictionary, value_type>;
    using const_iterator = iterator;

    ConfigDictionary() = default;
    /// Null records, or those of another type, make a dictionary that is missing.
    explicit ConfigDictionary(std::shared_ptr<const ConfigRecords> records)
        : _isMissing(!records || records->type != typeid(T)), _records(_isMissing ? nullptr : std::move(records)) {}

    /// The config is registered but has no data of this type. It reads as empty all the same.
    [[nodiscard]] bool IsMissing() const { return _isMissing; }

    [[nodiscard]] size_t size() const { return _records ? _records->byUid.size() : 0; }
    [[nodiscard]] bool empty() const { return size() == 0; }
    [[nodiscard]] iterator begin() const { return {*this, 0}; }
    [[nodiscard]] iterator end() const { return {*this, size()}; }
    [[nodiscard]] iterator find(std::string_view uid) const { return {*this, IndexOf(uid)}; }
    [[nodiscard]] bool contains(std::string_view uid) const { return IndexOf(uid) != size(); }

    /// The record, or the empty one.
    [[nodiscard]] Record Find(std::string_view uid) const {
        const size_t index = IndexOf(uid);
        return index == size() ? Record{} : ElementAt(index).second;
    }
    /// Throws std::out_of_range for a uid without a record.
    [[nodiscard]] Record at(std::string_view uid) const {
        if (contains(uid)) return Find(uid);
        throw std::out_of_range("The given key '" + std::string(uid) + "' was not present in the dictionary.");
    }

    [[nodiscard]] std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& entry : *this) keys.push_back(entry.first);
        return keys;
    }
    [[nodiscard]] std::vector<Record> Values() const {
        std::vector<Record> values;
        for (const auto& entry : *this) values.push_back(entry.second);
        return values;
    }

    /// `index` is below `size()`.
    [[nodiscard]] value_type ElementAt(size_t index) const {
        const auto& [uid, record] = _records->byUid.begin()[index];
        if constexpr (std::is_same_v<Record, T>) {
            return {uid, T(std::static_pointer_cast<const uint8_t>(record))};
        } else {
            return {uid, std::static_pointer_cast<const T>(record)};
        }
    }

private:
    [[nodiscard]] size_t IndexOf(std::string_view uid) const {
        return _records ? _records->byUid.find(uid) - _records->byUid.begin() : 0;
    }

    bool _isMissing = false;
    std::shared_ptr<const ConfigRecords> _records;
};

}  // namespace QFN
