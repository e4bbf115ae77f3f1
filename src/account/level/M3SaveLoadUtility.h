#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "account/level/Level.h"

// The level editor's files: every stage of a level is one file under "Assets/Levels/<city>/".
namespace QFN::M3Editor {

/// Writes levels into files and reads them back, and remembers the last edited file across runs.
namespace M3SaveLoadUtility {

inline constexpr std::string_view LevelsFolder = "Assets/Levels/";
inline constexpr std::string_view FileSuffix = ".M3L.bytes";
inline constexpr std::string_view LastEditedLevelKey = "LastEditedM3Level";

/// The stored setting; empty when never set.
[[nodiscard]] std::string LastEditedLevelPath();
void SetLastEditedLevelPath(std::string_view path);

/// Exactly the serialised level. Serialising comes first, so an unsound level touches no file; a path without a file
/// name writes nothing. Failures of the file system are thrown.
void SaveLevelIntoFile(const Match3::LevelData& level, const std::string& pathAndFileName, bool updateCurrentLevelPath);
/// Into the file last loaded with the remember flag; none before that.
std::optional<std::string> SaveLevelToLastLoadedFile(const Match3::LevelData& level);
/// The editor's JSON form, on one line; remembers the path.
void SaveLevelIntoFile_TEXT(const Match3::LevelData& level, const std::string& path);

/// The path, or none (with an error line for a missing file). `allowSaveAsLastLevel` remembers the path.
std::optional<std::string> LoadLevelFromFile(const std::string& path, std::optional<Level>& level,
                                             bool allowSaveAsLastLevel);
std::optional<std::string> LoadLevelFromFile_TEXT(const std::string& path, std::optional<Level>& level);

/// From "Assets/Levels/" on, with forward slashes; the path unchanged, with an error line, if it lacks that folder.
[[nodiscard]] std::string GetShortPath(std::string_view fullPath);

}  // namespace M3SaveLoadUtility

/// The level files of one folder in level order, so that the editor can step to the same stage of the neighbouring
/// levels. A snapshot: later changes to the folder are seen at the next Setup.
class FileTracker {
public:
    void Setup(const std::string& filePath);

    [[nodiscard]] std::optional<std::string> GetFileName(int index) const;
    [[nodiscard]] std::optional<std::string> GetCurrentFileName() const { return GetFileName(_currentFileIndex); }
    /// Three files on: the same stage of the next level.
    [[nodiscard]] std::optional<std::string> GetNextFileName() const { return GetFileName(_currentFileIndex + 3); }
    [[nodiscard]] std::optional<std::string> GetPreviousFileName() const { return GetFileName(_currentFileIndex - 3); }

    /// The digits of the name as one number (1000 without any, or too many), a billion more for trading cards.
    [[nodiscard]] static int64_t SortKey(std::string_view fileName);

private:
    std::vector<std::string> _filesArray;
    int _currentFileIndex = -1;
};

}  // namespace QFN::M3Editor
