// Reads a level as its designer wrote it. Faults throw a DataError that points at the value.
#pragma once

#include "content/Build.h"
#include "level_tools/LevelStage.h"
#include "match3/model/BoardPicture.h"

namespace QFN::Content {

/// What all levels share.
struct LevelCommons {
    explicit LevelCommons(const Data& common);

    [[nodiscard]] int SpawnerUid(std::string_view name, const Data& where) const;
    /// Adds a map from symbol to words, in which a spawner may go by its name.
    void Extend(Match3::BoardLegend& target, const Data& symbols) const;

    /// In the order of play.
    std::vector<std::string> cities;
    Match3::BoardLegend legend;
    Data defaults;
    std::vector<Match3::SpawnerSettings> spawners;
    /// The same, as the game loads them.
    Data spawnerAsset;
};

/// One stage's view of a level's definition. Its arguments must outlive it.
class LevelSource {
public:
    LevelSource(const Definition& level, Stage stage, const LevelCommons& commons);

    /// All but the `Goals`.
    [[nodiscard]] Match3::LevelStage Read() const;
    /// What the generated players on the stage's leaderboard score around.
    [[nodiscard]] int Score() const;

private:
    /// The stage's value: its own in a list, the last if the list is short, and the default if the level has none.
    [[nodiscard]] const Data& Get(std::string_view key) const;
    [[nodiscard]] const Data& Require(std::string_view key) const;
    [[nodiscard]] Match3::Grid ReadBoard() const;

    const Definition& _level;
    Stage _stage;
    const LevelCommons& _commons;
};

}  // namespace QFN::Content
