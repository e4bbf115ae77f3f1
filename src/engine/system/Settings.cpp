/*
 * Keeps a map of values in memory and writes it out as JSON when it has changed. Each change
 * raises a version number, and two more numbers remember which version was last queued for a
 * worker and last written. One mutex guards the map; a second keeps saves from overlapping.
 */
#include "engine/system/Settings.h"

#include "base/Log.h"
#include "engine/runtime/Tasks.h"

namespace QFN {
Settings::Settings() : _files(Runtime::Current().Find<FileSystem>()) {
    if (!_files) return;
    Load();
    Runtime::Current().On(Phase::Destroy).Add(this, &Settings::SaveChangesLater);
}

Settings::~Settings() { SaveOrLog(); }

void Settings::Load() {
    const Path file = _files->ConfigFolder() / FileName;
    if (!_files->Exists(file)) return;
    // A folder in the file's place reads as nothing.
    const std::optional<Bytes> bytes = _files->TryRead(file);
    if (const auto values = Data::FromJson(AsText(bytes.value_or(Bytes()))); values && values->IsMap()) {
        _values = values->AsMap();
        return;
    }
    const Path aside = file.string() + ".damaged";
    Log::Warning("The settings are damaged; they were moved to {}", aside.string());
    // Moved out of the way, so that the next save cannot overwrite what the player might still
    // recover.
    _files->Rename(file, aside);
}

Data Settings::Get(std::string_view key) const {
    const std::scoped_lock lock(_mutex);
    return _values.GetOr(key);
}

bool Settings::HasKey(std::string_view key) const { return !Get(key).IsNull(); }

int Settings::GetInt(std::string_view key, int fallback) const {
    const Data value = Get(key);
    return value.IsInt() ? static_cast<int>(value.AsInt()) : fallback;
}

float Settings::GetFloat(std::string_view key, float fallback) const {
    const Data value = Get(key);
    return value.IsNumber() ? value.AsFloat() : fallback;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    const Data value = Get(key);
    return value.IsString() ? value.AsString() : std::string(fallback);
}

void Settings::Set(std::string_view key, Data value) {
    const std::scoped_lock lock(_mutex);
    Data& stored = _values[key];
    // Kinds are compared too, so a value that changes only its kind is still stored.
    if (stored.GetKind() == value.GetKind() && stored == value) return;
    stored = std::move(value);
    ++_version;
}

void Settings::DeleteKey(std::string_view key) {
    const std::scoped_lock lock(_mutex);
    // Erasing a missing key adds 0, which leaves nothing to save.
    _version += _values.erase(key);
}

void Settings::DeleteAll() {
    const std::scoped_lock lock(_mutex);
    _values.clear();
    ++_version;
}

void Settings::Save() {
    // Taken before the other mutex and held through the write, so an older copy cannot land after
    // a newer one.
    const std::scoped_lock writing(_writing);
    std::unique_lock lock(_mutex);
    if (!_files || _version == _savedVersion) return;
    const uint64_t version = _version;
    const Data values = _values;
    // Readers and setters need not wait for the disk.
    lock.unlock();

    _files->Replace(_files->ConfigFolder() / FileName, AsBytes(values.ToJson(1) + "\n"));
    // The copied version, not the current one: if 5 was copied and a change made it 6 meanwhile,
    // the next save still writes. A throw above skips this.
    _savedVersion = version;
}

void Settings::SaveOrLog() {
    try {
        Save();
    } catch (const std::exception& error) {
        if (const auto line =
                _failures.Filter(error.what(), fmt::format("Saving the settings failed: {}", error.what())))
            Log::Exception("{}", *line);
    }
}

void Settings::SaveChangesLater() {
    const std::scoped_lock lock(_mutex);
    // Queued 4 against version 5 enqueues one save; the next call finds 5 and returns.
    if (std::exchange(_queuedVersion, _version) == _version) return;
    System<Workers>().Enqueue(Lane::Files, [this] { SaveOrLog(); });
}

}  // namespace QFN
