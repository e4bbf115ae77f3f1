/*
 * Gives typed access to entries that are stored by their base class. The public templates turn T
 * into its type_info, the private virtual functions do the lookup, and the result is cast back to
 * T while ownership stays shared.
 */
#pragma once

#include "config/local/LocalConfigEntries.h"

namespace QFN::LocalConfigs {

/// The records that ship as data assets, by entry class and uid. What is not found is logged.
class ILocalConfig {
public:
    using Entries = OrderedMap<std::string, std::shared_ptr<const LocalConfigEntryBase>>;

    virtual ~ILocalConfig() = default;

    template <class T>
    [[nodiscard]] std::optional<OrderedMap<std::string, std::shared_ptr<const T>>> Get() const {
        const Entries* entries = FindEntries(typeid(T));
        // A class that is not found gives nullopt, while one found without entries gives an empty
        // map.
        if (!entries) return std::nullopt;
        OrderedMap<std::string, std::shared_ptr<const T>> typed;
        // An entry that is not a T keeps its uid in the map, with a null pointer as its value.
        for (const auto& [uid, entry] : *entries) typed[uid] = std::dynamic_pointer_cast<const T>(entry);
        return typed;
    }

    template <class T>
    [[nodiscard]] std::shared_ptr<const T> GetFromDict(std::string_view key) const {
        // Casting a null pointer gives null, so a missing key needs no test here.
        return std::dynamic_pointer_cast<const T>(FindEntry(typeid(T), key));
    }

private:
    [[nodiscard]] virtual const Entries* FindEntries(const std::type_info& type) const = 0;
    [[nodiscard]] virtual std::shared_ptr<const LocalConfigEntryBase> FindEntry(const std::type_info& type,
                                                                                std::string_view key) const = 0;
};

}  // namespace QFN::LocalConfigs
