/*
 * Decides whether a level has a visiting piece to show, loads that piece's template under the icon
 * root and puts its line of speech in a bubble. The piece and the bubble are kept between calls,
 * and a piece is loaded again only when the tile changes. A flag lets one load run at a time, and
 * Update holds a new piece on the default sorting layer until that sticks. Init has to run first:
 * without the assets manager only the bubble can appear.
 */
#include "world/map/popups/VisitorIconController.h"

#include "assets/IAssetsManager.h"
#include "base/Strings.h"
#include "board/render/TileLayerRendererBase.h"
#include "core/context/IContext.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "log/BDebug.h"
#include "match3/model/Grid.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {

void VisitorSpeechItem::Describe(TypeBuilder<VisitorSpeechItem>& type) { QFN_MEMBERS(TileValue, LocKey); }

void VisitorSpeechSettingsAsset::Describe(TypeBuilder<VisitorSpeechSettingsAsset>& type) { QFN_MEMBERS(_list); }

std::string VisitorSpeechSettingsAsset::FindSpeechLocKeyForTile(Match3::TileLayerState tile) const {
    for (const VisitorSpeechItem& item : _list)
        if (Match3::GetTileLayerFromInt(item.TileValue) == tile) return item.LocKey;
    // ShowSpeechBubbleWithText takes the empty id as nothing to say and leaves the bubble alone.
    return {};
}

void VisitorIconController::Describe(TypeBuilder<VisitorIconController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_visitorIconRoot, _visitorSpeechBubbleRoot, _visitorSpeechBubblePrefab, _visitorSpeechBubbleSettings);
}

void VisitorIconController::Init(IContext& context) { _assetsManager = &context.Resolve<IAssetsManager>(); }

bool VisitorIconController::IsTileStateGoalRelated(Match3::TileLayerState state) {
    return state != Match3::TileLayerState::None && state != Match3::TileLayerState::Skunk;
}

bool VisitorIconController::IsLevelHasGoal(const FBConfig::LevelConfig& levelConfig, Match3::GoalType goal) {
    if (goal == Match3::GoalType::None || !levelConfig) return false;
    const std::string name = ToString(goal);
    // Goals are stored in the config by name, so the enum's name is compared with them, ignoring
    // case: first the extra goals, then the keys of the tile goals.
    for (const auto& extra : levelConfig.GoodExtraGoals())
        if (EqualsIgnoreCase(extra, name)) return true;
    for (const auto& entry : levelConfig.GoodTileKindGoalsFb())
        if (EqualsIgnoreCase(entry.Key(), name)) return true;
    return false;
}

bool VisitorIconController::IsShouldDisplayIcon(const FBConfig::LevelConfig& levelConfig, const Match3::Grid* grid,
                                                bool acceptIfLevelStateIsNull) const {
    // A tile value of 0 or below means that the level has no visitor.
    if (!levelConfig || levelConfig.VisitorTileState() < 1) return false;
    const Match3::TileLayerState tile = Match3::GetTileLayerFromInt(levelConfig.VisitorTileState());
    // For any piece but the skunk the goals alone decide, and the grid is not looked at.
    if (tile != Match3::TileLayerState::Skunk) return IsLevelHasGoal(levelConfig, Match3::ToGoalType(tile));

    if (!grid && acceptIfLevelStateIsNull) return true;
    if (grid) {
        const Match3::TileState skunk = Match3::ToModState(tile);
        if (skunk != Match3::TileState::None) {
            for (const Match3::Cell& cell : grid->Cells())
                if (cell.HasTileState(skunk)) return true;
        }
    }
    // Reached for the skunk only: the grid holds none, or there is no grid and the caller did not
    // accept that.
    BDebug::LogError(LogCat::General,
                     "Level '{}' has Visitor tile '{}', but it was not found level goals nor on level grid.",
                     std::string_view(levelConfig.Name()), ToString(tile));
    return false;
}

void VisitorIconController::ShowVisitorIconForLevel(const FBConfig::LevelConfig& levelConfig) {
    // A call during a load is dropped whole, bubble included, so two loads can't each add a piece
    // under the root.
    if (_isLoadingVisitorTile) return;
    const Match3::TileLayerState tile = Match3::GetTileLayerFromInt(levelConfig.VisitorTileState());
    if (_currentVisitorTileInstance) {
        if (tile == _currentVisitorTile) {
            _visitorIconRoot->SetActive(true);
            ShowSpeechBubbleForTile(tile);
            return;
        }
        // Another piece takes the place, so the old one goes before the load; if the load then
        // fails, no outdated piece is left standing.
        _currentVisitorTileInstance->Destroy();
        _currentVisitorTileInstance = nullptr;
        _currentVisitorTile = Match3::TileLayerState::None;
    }
    _visitorIconRoot->SetActive(true);
    // Set before the request, because without an assets manager `done` runs right here and clears
    // it. Set afterwards, it would stay true and every later call would be dropped.
    _isLoadingVisitorTile = true;
    const auto done = [this, tile](const std::shared_ptr<const Template>& visual) { OnVisitorLoaded(tile, visual); };
    if (_assetsManager) {
        // Success and failure both end in OnVisitorLoaded, so the loading flag is cleared either
        // way.
        _assetsManager->LoadAsync<Template>(Match3::ToFullAssetPath(tile))
            .Then(this, [done](const IAssetLoaded<Template>& loaded) { done(loaded.Get()); })
            .Catch(this, [done](const std::exception&) { done(nullptr); });
    } else {
        done(nullptr);
    }
    // The bubble does not wait for the piece to load.
    ShowSpeechBubbleForTile(tile);
}

void VisitorIconController::OnVisitorLoaded(Match3::TileLayerState tile,
                                            const std::shared_ptr<const Template>& visual) {
    _isLoadingVisitorTile = false;
    // After a failed load no instance is recorded, so the next call tries again.
    if (!visual) return;
    _currentVisitorTile = tile;
    Node& instance = visual->Instantiate(_visitorIconRoot.Get());
    instance.name = Match3::ToPrefabName(tile, true);
    instance.SetPosition({0, 0});
    instance.SetScale(1.0f);
    _currentVisitorTileInstance = &instance;
    if (auto* renderer = instance.GetInChildren<Match3::TileLayerRendererBase>(true)) renderer->PlayVisitorPreview();
    if (auto* sorting = instance.GetInChildren<SortingGroup>(true)) {
        sorting->layer = SortingLayer::Default;
        _disableOverrideSortingCanvas = sorting;
    }
}

// The piece's own views may put their layer back as they start; this keeps it inside the pop-up.
void VisitorIconController::Update() {
    if (!_disableOverrideSortingCanvas) return;
    // A frame that finds the layer changed sets it back and looks again on the next; the first
    // frame that finds it in place ends the watch.
    if (_disableOverrideSortingCanvas->layer == SortingLayer::Default) {
        _disableOverrideSortingCanvas = nullptr;
    } else {
        _disableOverrideSortingCanvas->layer = SortingLayer::Default;
    }
}

void VisitorIconController::ShowSpeechBubbleForTile(Match3::TileLayerState tile) {
    if (_visitorSpeechBubbleSettings)
        ShowSpeechBubbleWithText(_visitorSpeechBubbleSettings->FindSpeechLocKeyForTile(tile));
}

void VisitorIconController::ShowSpeechBubbleWithText(const std::string& locKey) {
    if (!_visitorSpeechBubblePrefab || !_visitorSpeechBubbleSettings || locKey.empty()) return;
    // The bubble is made at the first words and reused, with only its text id changing.
    if (!_visitorSpeechBubbleInstance) {
        Node& bubble = _visitorSpeechBubblePrefab->Instantiate(_visitorSpeechBubbleRoot.Get());
        bubble.SetPosition({0, 0});
        _visitorSpeechBubbleInstance = &bubble;
        _visitorSpeechBubbleText = bubble.GetInChildren<LocalizedTextPro>(true);
    }
    if (!_visitorSpeechBubbleText) return;
    _visitorSpeechBubbleText->SetTextId(locKey);
    _visitorSpeechBubbleRoot->SetActive(true);
}

void VisitorIconController::Hide() { _visitorSpeechBubbleRoot->SetActive(false); }

// Only the roots are switched off. The piece stays, so ShowVisitorIconForLevel can show the same
// tile again without a load.
void VisitorIconController::HideCurrentIconInstance() {
    _visitorIconRoot->SetActive(false);
    _visitorSpeechBubbleRoot->SetActive(false);
}

void VisitorIconController::OnDisable() {
    if (_visitorSpeechBubbleInstance && _visitorSpeechBubbleRoot) _visitorSpeechBubbleRoot->SetActive(false);
}

}  // namespace QFN
