#pragma once

#include <optional>
#include <vector>

#include "base/Enum.h"
#include "board/render/TileLayerState.h"
#include "board/render/ViewData.h"
#include "core/context/IContext.h"
#include "core/context/Service.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"
#include "match3/model/Coords.h"
#include "match3/model/Stage.h"
#include "ui/widgets/theme/Palettes.h"

namespace QFN {

class Animator;
class GameController;
class IEventDispatcher;
class IInputController;
class Image;
class LocalizedTextPro;
class ISwapMachine;
struct LevelEndedEvent;

namespace Match3 {
class Grid;
class ICellController;
class TileController;
class TileView;
}  // namespace Match3

QFN_FLAGS(HelpTriggerType, int, None = 0, DoubleTap = 1, LongHold = 2, FailedMatchSwipe = 4);

/// What a layer of a cell is, for the help panel. Cell entries answer every gesture.
struct CellMechanicHelpInfo {
    static void Describe(TypeBuilder<CellMechanicHelpInfo>& type);

    bool IsFirstPriority = false;
    Match3::CellLayerState CellState{};
    std::string NameLocKey, DescriptionLocKey;
    float PreviewScaleMlt = 2;
    std::vector<HelpTriggerType> TriggerTypes{HelpTriggerType::DoubleTap, HelpTriggerType::LongHold};
};

/// What a layer of a tile is, by the bit number of the layer state, and the gestures that ask for it.
struct TileMechanicHelpInfo {
    static void Describe(TypeBuilder<TileMechanicHelpInfo>& type);

    [[nodiscard]] Match3::TileLayerState LayerState() const {
        return static_cast<Match3::TileLayerState>(uint64_t{1} << (TileLayerStateIndex % 64));
    }
    [[nodiscard]] HelpTriggerType TriggerType() const;

    bool IsFirstPriority = false;
    int TileLayerStateIndex = 0;
    std::string NameLocKey, DescriptionLocKey;
    float PreviewScaleMlt = 2;
    std::vector<HelpTriggerType> TriggerTypes{HelpTriggerType::DoubleTap, HelpTriggerType::LongHold};
};

/// The data asset "TileMechanicHelpListSettings".
struct TileMechanicHelpListSettings {
    static void Describe(TypeBuilder<TileMechanicHelpListSettings>& type);

    /// First the entries marked first, then the others, each in order.
    [[nodiscard]] const TileMechanicHelpInfo* FindInfoForTile(Match3::TileLayerState state,
                                                              HelpTriggerType trigger) const;
    [[nodiscard]] const CellMechanicHelpInfo* FindInfoForCell(Match3::CellLayerState state) const;

    std::vector<CellMechanicHelpInfo> CellInfo;
    std::vector<TileMechanicHelpInfo> TileInfo;
};

/// Explains a piece of the board on a long hold, a double tap that made no move, or a swipe that made no match: its
/// name, what it does, and a live copy of it. Owned by a node of the level screen, and registered in each level's
/// context.
class TileMechanicHelpPanel : public Component, public IContextInitializable {
public:
    static constexpr float TapFeedbackCooldown = 1.5f;

    static void Describe(TypeBuilder<TileMechanicHelpPanel>& type);
    ~TileMechanicHelpPanel() override;

    void InitializeByContext(IContext& context) override;
    [[nodiscard]] bool IsShown() const;

    void OnTileLongHold(Match3::Coords cell);
    void OnTileTap(Match3::Coords cell, int tapCount, bool madeMove);
    void OnSwapEnded(Match3::Coords first, Match3::Coords second, bool succeeded);

private:
    void Update() override;
    void OnLevelEnded(const LevelEndedEvent& event);
    void OnOutroFinished() { HideInstant(); }
    void Unsubscribe();

    bool TryShowForCellOverlay(Match3::Coords cell, HelpTriggerType trigger);
    bool TryShowForTile(Match3::Coords cell, HelpTriggerType trigger);
    bool TryShowForCellOrTile(Match3::Coords cell, HelpTriggerType trigger);
    void ShowPanel();
    /// Puts the panel where it covers none of `_clearOf` nor the board: under the panels at the top, or in a wide
    /// window beside the board, whichever lets it stand larger; smaller than its own size only where neither has room.
    void PlaceClear();
    void HideInstant();
    void ReleasePreview();
    /// Places the preview in the panel and fades it in; the panel's own group already draws it above the panel.
    void FixViewSortingOrder(Node& preview, float scale);
    void ResetViewSortingOrder(Node& preview);
    [[nodiscard]] bool IsExitMenuVisible() const;
    void TapFeedback(Match3::Coords cell);

    Asset<TileMechanicHelpListSettings> _settings;
    Ref<LocalizedTextPro> _nameText;
    Ref<LocalizedTextPro> _descriptionText;
    Ref<Node> _tileImageRoot;
    Ref<Node> _panel;
    float _displayDuration = 5;
    Ref<Animator> _animator;
    std::string _introStateName = "Intro";
    std::string _hideStateName = "Outro";
    Ref<Image> _background;
    Ref<Image> _tileBackground;
    std::vector<StageColorPair> _stageColorPairs;
    float _tileFadeInDuration = 1.2f;
    /// What a player reads between two moves, and the panel leaves in sight: the moves, the goals, the character.
    std::vector<Ref<Node>> _clearOf;
    /// And what it leaves in sight only beside the board, where there is room for it.
    std::vector<Ref<Node>> _clearOfBeside;

    std::optional<Vec2> _home;
    /// The seen panel's margins inside the node, at the bottom left and the top right.
    std::optional<std::pair<Vec2, Vec2>> _panelInset;

    Ref<Node> _defaultTileParent;
    Ref<Match3::TileView> _tilePreview;
    Ref<Node> _cellPreview;
    float _displayTimer = 0;
    bool _hiding = false;
    float _lastFeedbackTime = -100;
    std::optional<Match3::Coords> _lastFeedbackCell;
    Stage _stage = Stage::Good;
    std::vector<Tween> _fades;

    Service<GameController> _gameController;
    Service<Match3::TileController> _tileController;
    Service<Match3::ICellController> _cellController;
    Service<ISwapMachine> _swapMachine;
    Service<IInputController> _inputController;
    Service<IEventDispatcher> _eventDispatcher;
};

}  // namespace QFN
