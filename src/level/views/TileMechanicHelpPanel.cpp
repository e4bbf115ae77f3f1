/*
 * Shows a short explanation of a tile or cell mechanic after a long hold, a failed swap or a
 * double tap. A gesture is first tried on the cell's overlay, then on the tile; the settings
 * supply the matching entry, a preview is built, and ShowPanel colours, places and animates the
 * panel. Update starts the hide animation after a timeout or a press, while HideInstant closes at
 * once and gives the preview back. At most one preview is held, and its fades are kept so that
 * they can be stopped before the view is reused.
 */
#include "level/views/TileMechanicHelpPanel.h"

#include "account/level/Level.h"
#include "account/level/LevelPlayEvents.h"
#include "board/render/TileController.h"
#include "board/render/TileView.h"
#include "board/render/cells/CellController.h"
#include "board/render/cells/CellOverlayView.h"
#include "board/render/cells/CellView.h"
#include "core/events/IEventDispatcher.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/input/Input.h"
#include "engine/render/Groups.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "level/GameController.h"
#include "level/LevelControllerReferenceProxy.h"
#include "level/SwapMachine.h"
#include "level/screen/InputController.h"
#include "level/views/LevelExitMenuController.h"
#include "match3/model/Grid.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {

using namespace Match3;

void CellMechanicHelpInfo::Describe(TypeBuilder<CellMechanicHelpInfo>& type) {
    QFN_MEMBERS(IsFirstPriority, CellState, NameLocKey, DescriptionLocKey, PreviewScaleMlt, TriggerTypes);
}

void TileMechanicHelpInfo::Describe(TypeBuilder<TileMechanicHelpInfo>& type) {
    QFN_MEMBERS(IsFirstPriority, TileLayerStateIndex, NameLocKey, DescriptionLocKey, PreviewScaleMlt, TriggerTypes);
}

// Joins the listed triggers into one set of flags, so a single entry can answer several gestures;
// an empty list gives None.
HelpTriggerType TileMechanicHelpInfo::TriggerType() const {
    HelpTriggerType all = HelpTriggerType::None;
    for (const HelpTriggerType trigger : TriggerTypes) all = all | trigger;
    return all;
}

void TileMechanicHelpListSettings::Describe(TypeBuilder<TileMechanicHelpListSettings>& type) {
    QFN_MEMBERS(CellInfo, TileInfo);
}

const TileMechanicHelpInfo* TileMechanicHelpListSettings::FindInfoForTile(TileLayerState state,
                                                                          HelpTriggerType trigger) const {
    // Two passes: entries marked as first priority are searched before the rest, and list order
    // decides within each pass. A marked entry at the end of the list therefore beats an unmarked
    // one at its start. The pointer returned refers into the list itself.
    for (const bool firstPriority : {true, false}) {
        for (const TileMechanicHelpInfo& info : TileInfo) {
            if (info.IsFirstPriority == firstPriority && HasAny(info.TriggerType(), trigger) &&
                HasAny(state, info.LayerState()))
                return &info;
        }
    }
    return nullptr;
}

// Uses the same two passes as the tile lookup but takes no trigger, so the gesture does not affect
// which cell entry is found.
const CellMechanicHelpInfo* TileMechanicHelpListSettings::FindInfoForCell(CellLayerState state) const {
    if (state == CellLayerState::None) return nullptr;
    for (const bool firstPriority : {true, false}) {
        for (const CellMechanicHelpInfo& info : CellInfo)
            if (info.IsFirstPriority == firstPriority && HasAny(state, info.CellState)) return &info;
    }
    return nullptr;
}

void TileMechanicHelpPanel::Describe(TypeBuilder<TileMechanicHelpPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_settings, _nameText, _descriptionText, _tileImageRoot, _panel, _displayDuration, _animator,
                _introStateName, _hideStateName, _background, _tileBackground, _stageColorPairs, _tileFadeInDuration,
                _clearOf, _clearOfBeside, OnOutroFinished);
    // What the panel keeps clear of is the level screen's to name; alone, the panel keeps clear of nothing.
    type.Optional({"_clearOf", "_clearOfBeside"});
    type.NeedsEvents("_animator", {"OnOutroFinished"});
}

// The handlers are bound to this object and must not outlive it.
TileMechanicHelpPanel::~TileMechanicHelpPanel() { Unsubscribe(); }

void TileMechanicHelpPanel::Unsubscribe() {
    // Each service is null until the first initialisation, and this method runs before that too.
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &TileMechanicHelpPanel::OnLevelEnded);
    if (_inputController) _inputController->OnTileLongHoldEvent.Remove(this, &TileMechanicHelpPanel::OnTileLongHold);
    if (_swapMachine) {
        _swapMachine->OnSwapAnimationEnded.Remove(this, &TileMechanicHelpPanel::OnSwapEnded);
        _swapMachine->OnTapInput.Remove(this, &TileMechanicHelpPanel::OnTileTap);
    }
}

void TileMechanicHelpPanel::InitializeByContext(IContext& context) {
    // Must come before Inject, which may replace the services: afterwards the old ones could no
    // longer be reached to remove the handlers.
    Unsubscribe();
    context.Inject(_gameController, _tileController, _cellController, _swapMachine, _inputController, _eventDispatcher);
    _eventDispatcher->AddListener(this, &TileMechanicHelpPanel::OnLevelEnded);
    _inputController->OnTileLongHoldEvent.Add(this, &TileMechanicHelpPanel::OnTileLongHold);
    _swapMachine->OnSwapAnimationEnded.Add(this, &TileMechanicHelpPanel::OnSwapEnded);
    _swapMachine->OnTapInput.Add(this, &TileMechanicHelpPanel::OnTileTap);
    // Kept for ShowPanel, which picks the colours by stage.
    _stage = _gameController->Level().Stage();
    for (Tween& fade : std::exchange(_fades, {})) fade.Kill();
    // The node itself stays active and only the inner panel is switched off, so Update can go on
    // running.
    GetNode().SetActive(true);
    HideInstant();
    _animator->Rebind();
}

bool TileMechanicHelpPanel::IsShown() const { return _panel->IsActive(); }

bool TileMechanicHelpPanel::IsExitMenuVisible() const {
    const auto* proxy = GetNode().GetInParents<LevelControllerReferenceProxy>();
    // Outside a level screen there is no proxy, and the menu counts as not visible.
    return proxy && proxy->ExitMenu && proxy->ExitMenu->isExitPanelVisible;
}

// Does not hide the panel itself: it makes the timer run out, so the next Update plays the normal
// hide animation. With the panel closed it has no effect, as ShowPanel sets the timer back to 0.
void TileMechanicHelpPanel::OnLevelEnded(const LevelEndedEvent&) { _displayTimer = _displayDuration; }

void TileMechanicHelpPanel::OnTileLongHold(Coords cell) { TryShowForCellOrTile(cell, HelpTriggerType::LongHold); }

void TileMechanicHelpPanel::OnSwapEnded(Coords first, Coords second, bool succeeded) {
    if (succeeded) return;
    // The second cell is asked only if the first has nothing to show, so one failed swap opens one
    // explanation.
    if (!TryShowForCellOrTile(first, HelpTriggerType::FailedMatchSwipe))
        TryShowForCellOrTile(second, HelpTriggerType::FailedMatchSwipe);
}

void TileMechanicHelpPanel::OnTileTap(Coords cell, int tapCount, bool madeMove) {
    if (madeMove) return;
    TapFeedback(cell);
    // Exactly two taps ask for help; a third tap in the same series gives feedback but does not
    // open the panel again.
    if (tapCount == 2) TryShowForCellOrTile(cell, HelpTriggerType::DoubleTap);
}

void TileMechanicHelpPanel::TapFeedback(Coords cell) {
    Grid& grid = _gameController->Grid();
    Cell* tapped = grid.GetCell(cell);
    if (!tapped) return;
    const double now = Time::Now();
    // The cooldown holds for repeated taps on one cell; another cell reacts at once. A refused tap
    // leaves the stored time alone, so steady tapping still gets feedback once per cooldown.
    if (now - _lastFeedbackTime <= TapFeedbackCooldown && _lastFeedbackCell == cell) return;
    _lastFeedbackTime = now;
    _lastFeedbackCell = cell;
    // A piece that covers several cells has its tile view at the main cell, so a tap on any part
    // of it animates the whole.
    const Cell& main = grid.GetMainCellReference(*tapped);
    // Under ivy or TNT the tile does not react, but the cell view below still does, and it is that
    // of the tapped cell, not the main one.
    if (!main.IsAnyOf(CellState::Ivy | CellState::Tnt)) {
        if (TileView* view = _tileController->GetTileViewByCoord(main.Coords, false))
            view->TriggerTapFeedbackAnimation();
    }
    if (CellView* view = _cellController->GetCellView(cell, true)) view->OnTileTap();
}

bool TileMechanicHelpPanel::TryShowForCellOrTile(Coords cell, HelpTriggerType trigger) {
    if (TryShowForCellOverlay(cell, trigger)) return true;
    const Cell* board = _gameController->Grid().GetCell(cell);
    // A cell covered by a large overlay stops here, so the tile underneath is not explained in its
    // place.
    if (!board || board->HasMultiSizeCellReferenceWithCellOverlay()) return false;
    return TryShowForTile(_gameController->Grid().GetMainCellReference(*board).Coords, trigger);
}

bool TileMechanicHelpPanel::TryShowForCellOverlay(Coords coords, HelpTriggerType) {
    if (IsExitMenuVisible() || !_settings) return false;
    Grid& grid = _gameController->Grid();
    const Cell* cell = grid.GetCell(coords);
    if (!cell) return false;
    // For a large overlay the view and its state are read at the main cell, whichever part was
    // touched.
    if (cell->HasMultiSizeCellReferenceWithCellOverlay()) cell = &grid.GetMainCellReference(*cell, true);
    CellView* view = _cellController->GetCellView(cell->Coords, true);
    if (!view) return false;
    const CellMechanicHelpInfo* info = _settings->FindInfoForCell(view->State());
    if (!info) return false;
    if (!_cellPreview) {
        // A floor drawn by a plain sprite, such as the grass, is copied as its image is.
        const CellLayerView* layer = view->GetView(info->CellState);
        Node* shown = layer ? layer->Shown() : nullptr;
        // Leaves before ReleasePreview, so a failed attempt does not remove a preview that is
        // already on show.
        if (!shown) return false;
        // Clears a tile preview as well, and has to run before the new copy is stored, because it
        // destroys whatever _cellPreview holds.
        ReleasePreview();
        _nameText->SetTextId(info->NameLocKey);
        _descriptionText->SetTextId(info->DescriptionLocKey);
        // The copy belongs to the panel and is destroyed in ReleasePreview; the node on the board
        // is untouched.
        _cellPreview = &shown->Clone(_tileImageRoot.Get());
    }
    FixViewSortingOrder(*_cellPreview, info->PreviewScaleMlt);
    if (auto* overlay = _cellPreview->Get<CellOverlayView>()) overlay->Animate(CellAnimation::Preview);
    ShowPanel();
    return true;
}

bool TileMechanicHelpPanel::TryShowForTile(Coords coords, HelpTriggerType trigger) {
    if (IsExitMenuVisible() || !_settings) return false;
    const Tile* tile = _gameController->Grid().GetTile(coords);
    TileView* view = tile ? _tileController->GetTileViewByCoord(coords, false) : nullptr;
    if (!view) return false;
    const TileMechanicHelpInfo* info = _settings->FindInfoForTile(view->LayerState(), trigger);
    if (!info) return false;
    if (!_tilePreview) {
        _nameText->SetTextId(info->NameLocKey);
        _descriptionText->SetTextId(info->DescriptionLocKey);
        ReleasePreview();
        _tilePreview = &_tileController->CreateTileViewPreviewForTile(*tile);
        // The parent that the controller gave the first preview is remembered, so ReleasePreview
        // can put the view back there.
        if (!_defaultTileParent) _defaultTileParent = _tilePreview->GetNode().Parent();
        _tilePreview->GetNode().SetParent(_tileImageRoot.Get());
    }
    _tilePreview->TriggerPreviewAnimation();
    FixViewSortingOrder(_tilePreview->GetNode(), info->PreviewScaleMlt);
    ShowPanel();
    return true;
}

// Puts the preview at its parent's origin with the entry's scale and fades it in from 0. Earlier
// fades are stopped first, as two of them would fight over the same opacity.
void TileMechanicHelpPanel::FixViewSortingOrder(Node& preview, float scale) {
    preview.SetLocalPosition(Vec3(0));
    preview.SetScale(scale);
    preview.SetActive(true);
    for (Tween& fade : std::exchange(_fades, {})) fade.Kill();
    _fades.push_back(Tweens::Fade(preview, 1, _tileFadeInDuration).From(0));
}

void TileMechanicHelpPanel::ShowPanel() {
    if (IsExitMenuVisible()) return;
    const auto found = std::ranges::find(_stageColorPairs, _stage, &StageColorPair::Stage);
    // A stage without an entry gets the colours of a default StageColorPair.
    const StageColorPair colors = found == _stageColorPairs.end() ? StageColorPair{} : *found;
    _background->color = colors.MainBgColor;
    _tileBackground->color = colors.SecondBgColor;
    _displayTimer = 0;
    // Cancels a hide in progress: with the flag still set, Update would ignore the panel and it
    // would not time out.
    _hiding = false;
    _panel->SetActive(true);
    PlaceClear();
    _animator->Play(_introStateName);
}

// Places the panel either under the top elements or to the left of the board, whichever allows the
// larger scale, and shrinks it to fit. Without a parent, a level screen or any tile it stays at
// its home position at full size.
void TileMechanicHelpPanel::PlaceClear() {
    Node& root = GetNode();
    // The first position is kept, and each call starts again from it at scale 1; otherwise shifts
    // and shrinking would add up from show to show.
    if (!_home) _home = root.Position();
    root.SetScale(1.0f);
    root.SetPosition(*_home);
    const Node* area = root.Parent();
    auto* screen = root.GetInParents<LevelControllerReferenceProxy>();
    if (!area || !screen) return;
    // The board as the tiles on it show it, but for the copy of one that the panel holds.
    std::optional<Rect> board;
    for (const TileView* view : screen->GetNode().GetAllInChildren<TileView>()) {
        if (view->GetNode().IsInside(root)) continue;
        const Rect rect = view->GetNode().WorldRect();
        board = board ? Rect::FromMinMax(glm::min(board->Min(), rect.Min()), glm::max(board->Max(), rect.Max())) : rect;
    }
    if (!board) return;
    // What is seen of the panel, which lies inside the node: measured at its first show, before it has ever moved.
    const Rect home = root.WorldRect(), edges = area->WorldRect();
    if (!_panelInset) {
        const Rect rest = _panel->WorldRect();
        // The first value is the left and bottom margin between node and visible panel, the second
        // the right and top one, both at scale 1.
        _panelInset = std::pair(rest.Min() - home.Min(), home.Max() - rest.Max());
    }
    const Rect shown = Rect::FromMinMax(home.Min() + _panelInset->first, home.Max() - _panelInset->second);
    // A tenth of the total vertical margin: a node 300 high with a visible panel of 200 gives a
    // gap of 10.
    const float gap = 0.1f * (home.height - shown.height);
    // The lowest edge of what stands at the top across a band of the screen.
    const auto lowestOver = [&](float left, float right, bool beside) {
        // Starts at the panel's own top edge, so obstacles can only push it down. A part counts if
        // it overlaps the band horizontally; merely touching its edge is not enough.
        float lowest = shown.Max().y;
        for (const auto* parts : {&_clearOf, &_clearOfBeside}) {
            if (parts == &_clearOfBeside && !beside) continue;
            for (const Ref<Node>& part : *parts) {
                if (!part || !part->IsActiveInTree()) continue;
                const Rect rect = part->WorldRect();
                if (rect.Max().x > left && rect.x < right) lowest = std::min(lowest, rect.y - gap);
            }
        }
        return lowest;
    };
    // Under the panels at the top, down to the board.
    const float under = lowestOver(shown.x, shown.Max().x, false);
    // For example, with the limit at 900, the board's top at 700, a gap of 10 and a panel 200
    // high, the scale is (900 - 700 - 10) / 200 = 0.95.
    const float underScale = std::min(1.0f, (under - board->Max().y - gap) / shown.height);
    // Beside the board, from the screen's edge, under what stands at the top on that side.
    const float sideWidth = board->x - edges.x - 2 * gap;
    const float side = lowestOver(edges.x, board->x, true);
    // Width and height must both fit. A side width of 380 for a panel 500 wide gives 0.76; with
    // ample height this loses to 0.95 under the top elements.
    const float sideScale = std::min({1.0f, sideWidth / shown.width, (side - board->y) / shown.height});
    // On a tie the panel stays under the top elements.
    const bool beside = sideScale > underScale;
    // With no room at all the computed scale can be zero or negative; the floor of 0.1 keeps the
    // panel from vanishing or flipping.
    root.SetScale(std::max(0.1f, beside ? sideScale : underScale));
    const Rect whole = root.WorldRect();
    // The node is measured again after scaling, and the margins shrink by the same ratio.
    const float scale = whole.width / home.width;
    const Rect scaled =
        Rect::FromMinMax(whole.Min() + _panelInset->first * scale, whole.Max() - _panelInset->second * scale);
    // The wanted lower left corner of the visible part: centred in the side strip, or on the
    // panel's home centre, with its top edge at the limit found above.
    const Vec2 to = beside ? Vec2(edges.x + gap + (sideWidth - scaled.width) / 2, side - scaled.height)
                           : Vec2(shown.Center().x - scaled.width / 2, under - scaled.height);
    // Moves the node by the distance between the wanted and the present corner, since its own
    // position need not be that corner.
    root.SetWorldPosition(Vec2(root.WorldPosition()) + to - Vec2(scaled.x, scaled.y));
}

void TileMechanicHelpPanel::Update() {
    // While the hide animation plays the panel is still active; the flag keeps a further press
    // from restarting it.
    if (!_panel->IsActive() || _hiding) return;
    _displayTimer += Time::Delta();
    if (_displayTimer < _displayDuration && !System<Input>().WasPointerPressed()) return;
    _displayTimer = 0;
    _hiding = true;
    _animator->Play(_hideStateName);
}

void TileMechanicHelpPanel::HideInstant() {
    _hiding = false;
    _displayTimer = 0;
    _panel->SetActive(false);
    ReleasePreview();
}

// A fade cut short would leave the pooled view see-through on the board.
void TileMechanicHelpPanel::ResetViewSortingOrder(Node& preview) {
    for (Tween& fade : std::exchange(_fades, {})) fade.Kill();
    if (auto* group = preview.Get<AlphaGroup>()) group->alpha = 1;
}

// Safe to call with no preview held. A tile view is restored to full opacity, scale 1 and its
// former parent before ReleaseItem, because it will be used again; a cell copy is simply
// destroyed. Clearing both references makes the next request build a new preview.
void TileMechanicHelpPanel::ReleasePreview() {
    for (Tween& fade : std::exchange(_fades, {})) fade.Kill();
    if (TileView* preview = _tilePreview.Get()) {
        Node& node = preview->GetNode();
        ResetViewSortingOrder(node);
        node.SetScale(1.0f);
        node.SetLocalPosition(Vec3(0));
        if (_defaultTileParent) node.SetParent(_defaultTileParent.Get());
        preview->ReleaseItem();
    }
    _tilePreview = nullptr;
    if (Node* cell = _cellPreview.Get()) cell->Destroy();
    _cellPreview = nullptr;
}

}  // namespace QFN
