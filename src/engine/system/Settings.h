#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "base/Data.h"
#include "base/Repeats.h"
#include "engine/runtime/Object.h"
#include "engine/system/FileSystem.h"

namespace QFN {

/// The stored settings: one flat JSON object in "settings.json" in the data folder. A system of the runtime, and safe
/// on worker threads. Changes are written on a worker at the end of their frame, and at shutdown. A value of another
/// kind than the one asked for counts as missing. Where no FileSystem is installed, they are only kept in memory.
class Settings : public Object {
public:
    /// In the config folder.
    static constexpr const char* FileName = "settings.json";

    Settings();
    ~Settings() override;

    [[nodiscard]] bool HasKey(std::string_view key) const;
    [[nodiscard]] int GetInt(std::string_view key, int fallback = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = "") const;
    /// Stored as 1 or 0.
    [[nodiscard]] bool GetBool(std::string_view key, bool fallback = false) const { return GetInt(key, fallback) != 0; }

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, value); }
    void SetBool(std::string_view key, bool value) { SetInt(key, value); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Returns once every change made so far is on the disk. Throws FileError, and then keeps them for the next try.
    void Save();
    /// Saves, or logs why it could not. A disk that stays full fails every try alike: that is logged once a minute.
    void SaveOrLog();

private:
    [[nodiscard]] Data Get(std::string_view key) const;
    void Set(std::string_view key, Data value);
    void Load();
    void SaveChangesLater();

    FileSystem* _files;
    mutable std::mutex _mutex;
    std::mutex _writing;
    Data::Map _values;
    uint64_t _version = 0, _queuedVersion = 0, _savedVersion = 0;
    Log::Repeats _failures;
};

}  // namespace QFN
