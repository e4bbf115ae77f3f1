#pragma once

#include "board/render/TileLayerState.h"
#include "config_tables/LevelTables.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"

namespace QFN {

class IAssetsManager;
class IContext;
class LocalizedTextPro;
class SortingGroup;
class Template;
namespace Match3 {
class Grid;
}

/// The words that a visiting piece says, by the bit number of its tile layer.
struct VisitorSpeechItem {
    static void Describe(TypeBuilder<VisitorSpeechItem>& type);

    int TileValue = 0;
    std::string LocKey;
};

struct VisitorSpeechSettingsAsset {
    static void Describe(TypeBuilder<VisitorSpeechSettingsAsset>& type);

    /// The text id of the first entry for the piece, or "".
    [[nodiscard]] std::string FindSpeechLocKeyForTile(Match3::TileLayerState tile) const;

    std::vector<VisitorSpeechItem> _list;
};

/// The piece that visited a won level, standing on the level-success pop-up with a speech bubble. The bubble also
/// serves the pop-up's own words.
class VisitorIconController : public Component {
public:
    static void Describe(TypeBuilder<VisitorIconController>& type);

    void Init(IContext& context);

    /// Whether the level has a visitor to show: the skunk while one stands on the board (or, without a board, when
    /// `acceptIfLevelStateIsNull`), any other piece when the level has it as a goal.
    [[nodiscard]] bool IsShouldDisplayIcon(const FBConfig::LevelConfig& levelConfig, const Match3::Grid* grid,
                                           bool acceptIfLevelStateIsNull) const;
    void ShowVisitorIconForLevel(const FBConfig::LevelConfig& levelConfig);
    void ShowSpeechBubbleWithText(const std::string& locKey);
    /// Hides the bubble.
    void Hide();
    void HideCurrentIconInstance();

    [[nodiscard]] static bool IsTileStateGoalRelated(Match3::TileLayerState state);
    [[nodiscard]] static bool IsLevelHasGoal(const FBConfig::LevelConfig& levelConfig, Match3::GoalType goal);

private:
    void Update() override;
    void OnDisable() override;
    void OnVisitorLoaded(Match3::TileLayerState tile, const std::shared_ptr<const Template>& visual);
    void ShowSpeechBubbleForTile(Match3::TileLayerState tile);

    Ref<Node> _visitorIconRoot, _visitorSpeechBubbleRoot;
    Asset<Template> _visitorSpeechBubblePrefab;
    Asset<VisitorSpeechSettingsAsset> _visitorSpeechBubbleSettings;

    Ref<Node> _currentVisitorTileInstance;
    Match3::TileLayerState _currentVisitorTile = Match3::TileLayerState::None;
    bool _isLoadingVisitorTile = false;
    IAssetsManager* _assetsManager = nullptr;
    Ref<Node> _visitorSpeechBubbleInstance;
    Ref<LocalizedTextPro> _visitorSpeechBubbleText;
    Ref<SortingGroup> _disableOverrideSortingCanvas;
};

}  // namespace QFN
