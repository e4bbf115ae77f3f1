#pragma once

#include "config/local/LocalConfigEntries.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {
class TypeRegistry;
}

namespace QFN::LocalConfigs {

/// What the store reads of a config object.
class ILocalConfigObjectRuntime {
public:
    virtual ~ILocalConfigObjectRuntime() = default;
    [[nodiscard]] virtual std::vector<const LocalConfigEntryBase*> GetEntriesBase() const = 0;
};

/// What an editor needs besides. An edit that is refused is logged and changes nothing.
class ILocalConfigObject : public ILocalConfigObjectRuntime {
public:
    void AddEntry(const LocalConfigEntryBase& entry);
    void RemoveEntry(const LocalConfigEntryBase& entry);
    /// The replacement, which must be a copy, goes to the end of the list.
    void ReplaceEntry(const LocalConfigEntryBase& entry);

    [[nodiscard]] bool HasKey(std::string_view uid) const;
    [[nodiscard]] virtual const TypeInfo& GetEntryType() const = 0;
    [[nodiscard]] std::span<const FieldInfo> GetEntryFields() const { return GetEntryType().fields; }

private:
    [[nodiscard]] bool Accepts(const LocalConfigEntryBase& entry) const;

    [[nodiscard]] virtual bool TypeCheck(const LocalConfigEntryBase& entry) const = 0;
    virtual void AppendEntry(const LocalConfigEntryBase& entry) = 0;
    virtual size_t RemoveEntries(std::string uid) = 0;
};

/// A data asset that holds the entries of one config.
template <class T>
class LocalConfigObjectBase : public ILocalConfigObject {
public:
    static void Describe(TypeBuilder<LocalConfigObjectBase>& type) { QFN_MEMBERS(EntriesList); }

    [[nodiscard]] const TypeInfo& GetEntryType() const override { return TypeOf<T>(); }
    [[nodiscard]] std::vector<const LocalConfigEntryBase*> GetEntriesBase() const override {
        std::vector<const LocalConfigEntryBase*> entries;
        for (const T& entry : EntriesList) entries.push_back(&entry);
        return entries;
    }

    std::vector<T> EntriesList;

private:
    bool TypeCheck(const LocalConfigEntryBase& entry) const override { return dynamic_cast<const T*>(&entry); }
    void AppendEntry(const LocalConfigEntryBase& entry) override {
        EntriesList.push_back(static_cast<const T&>(entry));
    }
    size_t RemoveEntries(std::string uid) override {
        return std::erase_if(EntriesList, [&](const T& entry) { return entry.Uid == uid; });
    }
};

class LevelConfigObject : public LocalConfigObjectBase<LevelConfigEntry> {};
class POIContentConfigObject : public LocalConfigObjectBase<POIContentConfigEntry> {};
class POIEntityConfigObject : public LocalConfigObjectBase<POIEntityConfigEntry> {};
class POILocationConfigObject : public LocalConfigObjectBase<POILocationConfigEntry> {};

void RegisterLocalConfigTypes(TypeRegistry& registry);

}  // namespace QFN::LocalConfigs
