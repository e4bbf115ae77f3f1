/*
 * Saves and loads the editor's levels in a binary and a JSON form, and lists a folder's level
 * files in numeric order. Saving converts the level before it touches the disk; loading empties
 * the output, reads the whole file, then decodes it. Two paths are remembered: _lastLoadedFile for
 * this run, set by loading alone, and a stored setting that saving can change too. FileTracker
 * shares neither of them.
 */
#include "account/level/M3SaveLoadUtility.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "base/Log.h"
#include "base/Strings.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "match3/model/LevelBinarySerializer.h"
#include "match3/model/LevelDto.h"

namespace QFN::M3Editor {
namespace {

// Not stored: the remembered path of this run only.
std::optional<std::string> _lastLoadedFile;

// A path that ends in a separator, such as "Assets/Levels/", names a folder and gives false.
bool HasFileName(const std::string& path) { return !path.empty() && std::filesystem::path(path).has_filename(); }

/// Creates or cuts the file, and closes it on every path.
void WriteAll(const std::string& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // Setting the mask checks the stream's present state, so a failed open on the line before
    // throws here.
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> ReadAll(const std::string& path) {
    // A folder at this path is reported as missing too.
    if (!std::filesystem::is_regular_file(path)) {
        Log::Error("File {} does not exist", path);
        return std::nullopt;
    }
    std::string text(std::filesystem::file_size(path), '\0');
    std::ifstream file(path, std::ios::binary);
    // Failbit is left out on purpose of the mask: a read that meets the end early sets it, and
    // must not throw. If the file shrinks from 100 to 80 bytes after its size was taken, gcount is
    // 80 and the text is cut to that.
    file.exceptions(std::ios::badbit);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    return text;
}

void Remember(const std::string& path) {
    _lastLoadedFile = path;
    M3SaveLoadUtility::SetLastEditedLevelPath(path);
}

}  // namespace

namespace M3SaveLoadUtility {

std::string LastEditedLevelPath() { return System<Settings>().GetString(LastEditedLevelKey); }

void SetLastEditedLevelPath(std::string_view path) { System<Settings>().SetString(LastEditedLevelKey, path); }

void SaveLevelIntoFile(const Match3::LevelData& level, const std::string& pathAndFileName,
                       bool updateCurrentLevelPath) {
    const Bytes bytes = Match3::LevelBinarySerializer::Serialize(level);
    if (!HasFileName(pathAndFileName)) return;
    WriteAll(pathAndFileName, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    // Reached only if the write didn't throw. _lastLoadedFile stays as it was, so saving under
    // another name doesn't change where SaveLevelToLastLoadedFile writes.
    if (updateCurrentLevelPath) SetLastEditedLevelPath(pathAndFileName);
}

std::optional<std::string> SaveLevelToLastLoadedFile(const Match3::LevelData& level) {
    if (!_lastLoadedFile) return std::nullopt;
    SaveLevelIntoFile(level, *_lastLoadedFile, true);
    return _lastLoadedFile;
}

void SaveLevelIntoFile_TEXT(const Match3::LevelData& level, const std::string& path) {
    const std::string json = Match3::LevelDto::FromLevel(level).ToJson() + "\n";
    if (!HasFileName(path)) return;
    WriteAll(path, json);
    SetLastEditedLevelPath(path);
}

std::optional<std::string> LoadLevelFromFile(const std::string& path, std::optional<Level>& level,
                                             bool allowSaveAsLastLevel) {
    // Emptied first, so that after a failure the caller never holds the level of an earlier load.
    level.reset();
    if (!HasFileName(path)) return std::nullopt;
    const std::optional<std::string> bytes = ReadAll(path);
    if (!bytes) return std::nullopt;
    level.emplace(Match3::LevelBinarySerializer::Deserialize(ToBytes(*bytes)));
    // Comes after decoding: a file that can't be decoded is not remembered.
    if (allowSaveAsLastLevel) Remember(path);
    return path;
}

std::optional<std::string> LoadLevelFromFile_TEXT(const std::string& path, std::optional<Level>& level) {
    level.reset();
    if (!HasFileName(path)) return std::nullopt;
    const std::optional<std::string> text = ReadAll(path);
    if (!text) return std::nullopt;
    const std::optional<Data> dto = Data::FromJson(*text);
    // Text that doesn't parse is thrown, while a missing file is answered with none.
    if (!dto) throw DataError(fmt::format("{} holds no JSON", path));
    level.emplace(Match3::LevelDto::ToLevel(*dto));
    Remember(path);
    return path;
}

std::string GetShortPath(std::string_view fullPath) {
    // The folder is searched for with forward slashes, so "C:\Assets\Levels\a\b" must be
    // normalised first; it gives "Assets/Levels/a/b".
    const std::string normalised = ReplaceAll(fullPath, "\\", "/");
    const auto at = normalised.find(LevelsFolder);
    if (at != std::string::npos) return normalised.substr(at);
    Log::Error("/Assets/Levels is not found in level path. Full path={}", fullPath);
    return std::string(fullPath);
}

}  // namespace M3SaveLoadUtility

// All digits are joined, those of the suffix too: "12_1.M3L.bytes" gives 1213. As Setup lists only
// files with that suffix, the final 3 is common to all and doesn't disturb their order.
int64_t FileTracker::SortKey(std::string_view fileName) {
    std::string digits;
    for (const char c : fileName)
        if (c >= '0' && c <= '9') digits += c;
    int32_t number = 1000;
    // More than 2147483647 overflows the number and falls back to 1000.
    if (const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        number = 1000;
    // The sum is made in 64 bits because a large number plus a billion would not fit into 32.
    return number + (Contains(fileName, "tc") ? 1'000'000'000LL : 0);
}

void FileTracker::Setup(const std::string& filePath) {
    // A bare file name has no parent path; made absolute, it gets the current folder.
    const std::filesystem::path file = std::filesystem::absolute(filePath);
    std::vector<std::string> files;
    // With the error code, a folder that is missing or can't be queried gives an empty list here
    // instead of an exception.
    if (std::error_code error; std::filesystem::is_directory(file.parent_path(), error)) {
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            if (entry.is_regular_file() && entry.path().filename().string().ends_with(M3SaveLoadUtility::FileSuffix))
                files.push_back(entry.path().string());
    }
    // The folder's own order differs by file system; name order stands in for it.
    std::ranges::sort(files);
    // Stable, so files with equal keys keep the name order from the sort before.
    std::ranges::stable_sort(
        files, {}, [](const std::string& path) { return SortKey(std::filesystem::path(path).filename().string()); });
    _filesArray = std::move(files);
    const std::string name = file.filename().string();
    const auto found = std::ranges::find_if(_filesArray, [&](const std::string& path) { return Contains(path, name); });
    _currentFileIndex = found == _filesArray.end() ? -1 : static_cast<int>(found - _filesArray.begin());
}

// The range check lets callers step past either end: three back from index 1 asks for -2 and gets
// none.
std::optional<std::string> FileTracker::GetFileName(int index) const {
    if (index < 0 || index >= std::ssize(_filesArray)) return std::nullopt;
    return _filesArray[index];
}

}  // namespace QFN::M3Editor
