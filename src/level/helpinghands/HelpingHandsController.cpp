#include "level/helpinghands/HelpingHandsController.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "account/level/Level.h"
#include "board/playback/Match3SimulationPlayer.h"
#include "board/render/IGridController.h"
#include "board/render/TilesResources.h"
#include "board/render/frame/BoardFitter.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/animation/Tweens.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "level/helpinghands/HelpingHandsAnimationSettings.h"
#include "level/helpinghands/HelpingHandsContentController.h"
#include "level/helpinghands/HelpingHandsEvents.h"
#include "level/screen/GoalPanel.h"
#include "level/screen/LevelRevealer.h"
#include "level/screen/Match3ResourceProvider.h"

namespace QFN {
namespace {

/// A part that lies inside another part of the list moves with it already, and would move twice.
std::vector<Ref<Node>> Outermost(std::vector<Ref<Node>> parts) {
    std::erase_if(parts, [&parts](const Ref<Node>& part) {
        return std::ranges::any_of(parts, [&part](const Ref<Node>& other) {
            return part && other && other != part && part->IsInside(*other);
        });
    });
    return parts;
}

/// The board's cells at `cells` (pixels) with the frame that is drawn around them, which the picture keeps clear of.
Rect Framed(const Rect& cells, const Node& grid, float unit) {
    const auto* fitter = grid.GetInParents<Match3::BoardFitter>();
    const float frame = fitter ? fitter->Margin() * unit : 0;
    return Rect::FromMinMax(cells.Min() - Vec2(frame), cells.Max() + Vec2(frame));
}

}  // namespace

void HelpingHandsAnimationSettings::Describe(TypeBuilder<HelpingHandsAnimationSettings>& type) {
    QFN_MEMBERS(GridMoveDuration, GridMoveOffset, GridEaseType);
}

HelpingHandsController::HelpingHandsController(Ref<Node> holder, const HelpingHandsAnimationSettings* settings)
    : _helpingHandsHolder(std::move(holder)), _helpingHandsAnimationSettings(settings) {}

HelpingHandsController::~HelpingHandsController() = default;

HelpingHandsContentController* HelpingHandsController::Content() const { return _contentController.Get(); }

void HelpingHandsController::InitializeByContext(IContext& context) {
    _context = &context;
    _gridController = &context.Resolve<Match3::IGridController>();
    _board = &_gridController->Transform();
    if (_gridTransformsList.empty()) {
        _gridTransformsList = Outermost({&_gridController->PerimeterTransform(), &_gridController->Transform(),
                                         &_gridController->OverlayTransform(), &_gridController->HintRectTransform(),
                                         &_gridController->RainOverlayTransform(), _helpingHandsHolder});
    }
    if (_gridAnimateTransforms.empty()) {
        _gridAnimateTransforms = Outermost({&_gridController->PerimeterTransform(), &_gridController->Transform(),
                                            &_gridController->HintRectTransform()});
    }
    _levelRevealer = context.TryResolve<ILevelRevealer>();
    _tilesResources = context.Link<Match3::TilesResources>();
    _eventDispatcher = &context.Resolve<IEventDispatcher>();
    _resourceProvider = context.Link<IMatch3SharedResourceProvider>();
    _levelSkipper = context.TryResolve<ILevelSkipper>();
    _eventDispatcher->RemoveListener(this, &HelpingHandsController::OnGoalItemFilled);
    _eventDispatcher->AddListener(this, &HelpingHandsController::OnGoalItemFilled);
    _eventDispatcher->RemoveListener<HelpingHandsAnimateGridEvent>(this, &HelpingHandsController::OnAnimateGrid);
    _eventDispatcher->AddListener<HelpingHandsAnimateGridEvent>(this, &HelpingHandsController::OnAnimateGrid);
    _localization = context.Link<ILocalizationManager>();
    _simulationPlayer = context.Link<Match3::Match3SimulationPlayer>();
}

void HelpingHandsController::ReleaseByContext(IContext&) {
    _context = nullptr;
    if (_eventDispatcher) {
        _eventDispatcher->RemoveListener(this, &HelpingHandsController::OnGoalItemFilled);
        _eventDispatcher->RemoveListener<HelpingHandsAnimateGridEvent>(this, &HelpingHandsController::OnAnimateGrid);
    }
    _gridAnimateTransforms.clear();
    KillTweens();
    if (_contentController) _contentController->Uninit();
}

void HelpingHandsController::KillTweens() {
    for (const Tween& tween : _tweeners) tween.Kill(true);
    _tweeners.clear();
}

void HelpingHandsController::Spawn() {
    if (_contentController || !_context || !_helpingHandsHolder) return;
    const auto prefab = _resourceProvider->GetPrefab(Match3ResKeys::HelpingHands);
    if (!prefab) return;
    _contentController = &prefab->Instantiate<HelpingHandsContentController>(_helpingHandsHolder.Get());
    _contentController->Init(*_context);
    _contentController->GetNode().SetActive(false);
}

void HelpingHandsController::AdjustPosition() {
    _initialGridPositions.clear();
    if (_helpingHandsHolder) _holderScale = _helpingHandsHolder->Scale();
    Vec3 offset = _tilesResources->HelpingHandOffset();
    // The board goes down to leave room for the picture above it, but no lower than the room between the panels lets
    // its frame and what hangs under it stand: a wide window has fitted the board to its whole height already, and
    // the picture stands beside it there.
    const std::optional<Rect> room = _levelRevealer ? _levelRevealer->RoomBetweenPanels() : std::nullopt;
    const Node* grid = _board.Get();
    if (room && grid && offset.y < 0 && grid->LocalRect().Size().y > 0 && grid->Scale().y > 0) {
        const Rect board = Screen::BoundsOf(*grid);
        const float unit = board.Size().y / (grid->LocalRect().Size().y * grid->Scale().y);
        const float free = Framed(board, *grid, unit).Min().y - (room->Min().y + RoomGap);
        if (unit > 0) offset.y = std::max(offset.y, -std::max(0.0f, free) / unit);
    }
    for (const Ref<Node>& part : _gridTransformsList) {
        if (!part) {
            _initialGridPositions.emplace_back(0);
            continue;
        }
        _initialGridPositions.push_back(part->LocalPosition());
        part->SetLocalPosition(part->LocalPosition() + offset);
    }
}

void HelpingHandsController::RestorePosition() {
    if (_initialGridPositions.size() == _gridTransformsList.size()) {
        for (size_t i = 0; i < _gridTransformsList.size(); ++i)
            if (_gridTransformsList[i]) _gridTransformsList[i]->SetLocalPosition(_initialGridPositions[i]);
        if (_helpingHandsHolder) _helpingHandsHolder->SetScale(_holderScale);
    }
    _initialGridPositions.clear();
    ShowBoard();
}

void HelpingHandsController::ShowBoard() {
    _boardFade.Kill();
    if (!_board) return;
    if (auto* group = _board->Get<AlphaGroup>()) group->alpha = 1;
}

void HelpingHandsController::FadeBoardOut() {
    if (!_board) return;
    _boardFade.Kill();
    const HelpingHandsAnimationSettings defaults;
    const Curve ease =
        _helpingHandsAnimationSettings ? _helpingHandsAnimationSettings->GridEaseType : defaults.GridEaseType;
    _boardFade = Tweens::Fade(*_board, 0, FinishedFitDuration).SetEase(ease);
}

void HelpingHandsController::OnAnimateGrid() {
    KillTweens();
    const HelpingHandsAnimationSettings defaults;
    const HelpingHandsAnimationSettings& settings =
        _helpingHandsAnimationSettings ? *_helpingHandsAnimationSettings : defaults;
    Vec3 offset = settings.GridMoveOffset;
    // The level's panels stay where they stand, so that the moves, the goals and the boosters are in sight while the
    // level is played under its picture: the board slides no lower than the panel below it, and the picture takes the
    // room that is left between the board and the panels above.
    const std::optional<Rect> room = _levelRevealer ? _levelRevealer->RoomBetweenPanels() : std::nullopt;
    Node* grid = _gridController ? &_gridController->Transform() : nullptr;
    if (room && grid && grid->LocalRect().Size().y > 0 && grid->Scale().y > 0) {
        Rect board = Screen::BoundsOf(*grid);
        // The board's parts and the picture's holder share the board's room: pixels for one of its units.
        const float unit = board.Size().y / (grid->LocalRect().Size().y * grid->Scale().y);
        // The frame, and the exits drawn on it, stay in that room too.
        const float lowest = room->Min().y + RoomGap;
        const float foot = unit > 0 ? Framed(board, *grid, unit).Min().y : board.Min().y;
        if (unit > 0 && foot + offset.y * unit < lowest) offset.y = (lowest - foot) / unit;
        board.y += offset.y * unit;
        if (unit > 0) PlacePicture(Framed(board, *grid, unit), unit, settings.GridMoveDuration, settings.GridEaseType);
    }
    for (const Ref<Node>& part : _gridAnimateTransforms) {
        if (!part) continue;
        // Killing a slide completes it, so the part lands where it was going.
        _tweeners.push_back(Tweens::MoveLocal(*part, part->LocalPosition() + offset, settings.GridMoveDuration)
                                .SetEase(settings.GridEaseType));
    }
}

void HelpingHandsController::PlacePicture(const Rect& board, float unit, float duration, Curve ease) {
    if (!_contentController || !_helpingHandsHolder) return;
    Node& holder = *_helpingHandsHolder;
    const Rect picture = Screen::BoundsOf(_contentController->GetNode());
    if (picture.Size().y <= 0) return;
    std::vector<Rect> keptClear = _levelRevealer ? _levelRevealer->ShownPanelParts() : std::vector<Rect>{};
    keptClear.push_back(board);
    const Rect screen = Screen::SafeRect();
    // Over the board, or beside it where a wide window leaves room there: wherever the picture is largest.
    // Beside the board it stands as high as the panels there let it, under them, leaving the lower corner to a lesson's
    // speaker.
    const std::array<PictureColumn, 3> columns{{
        {board.Center().x, screen.width - 2 * RoomGap},
        {(board.Max().x + screen.Max().x) / 2, screen.Max().x - board.Max().x - 2 * RoomGap, true},
        {(screen.x + board.x) / 2, board.x - screen.x - 2 * RoomGap, true},
    }};
    std::optional<PicturePlace> place;
    const PictureColumn* chosen = nullptr;
    for (const PictureColumn& column : columns) {
        const auto found = PlacePictureInColumn(picture.Size(), column, screen, keptClear, board.Center().y);
        if (found && (!place || found->scale > place->scale + 0.01f)) {
            place = found;
            chosen = &column;
        }
    }
    // In a room too small it keeps a size that its pieces can be told apart at, and stands on the board's top.
    if (!place) {
        const float height = picture.Size().y * MinPictureScale;
        place = PicturePlace{MinPictureScale, {board.Center().x, board.Max().y + RoomGap + height / 2}};
    }
    // The holder scales the picture about its own origin.
    const Vec2 origin = Screen::FromWorld(holder, holder.WorldPosition());
    const auto holderAt = [&](const PicturePlace& at) {
        const Vec2 centreFromOrigin = (picture.Center() - origin) * at.scale;
        const Vec2 shift = (at.centre - centreFromOrigin - origin) / unit;
        return HolderPlace{holder.LocalPosition() + Vec3(shift, 0), holder.Scale() * at.scale};
    };
    _besideAtTop.reset();
    _besideAtFoot.reset();
    // Beside the board, the same column's foot, at the size that it has under the panels or smaller, where a speaker
    // stands under them.
    if (chosen && chosen->atTop) {
        PictureColumn foot = *chosen;
        foot.atTop = false;
        foot.atFoot = true;
        if (auto low = PlacePictureInColumn(picture.Size(), foot, screen, keptClear, screen.y)) {
            low->scale = std::min(low->scale, MakeWayScale * place->scale);
            if (const auto centred =
                    PlacePictureInColumn(picture.Size() * low->scale, foot, screen, keptClear, screen.y))
                low->centre = centred->centre;
            _besideAtTop = holderAt(*place);
            _besideAtFoot = holderAt(*low);
        }
    }
    MoveHolder(_makingWay && _besideAtFoot ? *_besideAtFoot : holderAt(*place), duration, ease);
}

void HelpingHandsController::MoveHolder(const HolderPlace& place, float duration, Curve ease) {
    if (!_helpingHandsHolder) return;
    _tweeners.push_back(Tweens::MoveLocal(*_helpingHandsHolder, place.position, duration).SetEase(ease));
    _tweeners.push_back(Tweens::Scale(*_helpingHandsHolder, place.scale, duration).SetEase(ease));
}

void HelpingHandsController::MakeWayForSpeaker(bool makeWay) {
    if (std::exchange(_makingWay, makeWay) == makeWay) return;
    const std::optional<HolderPlace>& to = makeWay ? _besideAtFoot : _besideAtTop;
    if (!to) return;
    const HelpingHandsAnimationSettings defaults;
    const Curve ease =
        _helpingHandsAnimationSettings ? _helpingHandsAnimationSettings->GridEaseType : defaults.GridEaseType;
    // A slide still on its way lands first, where it was going.
    KillTweens();
    MoveHolder(*to, MakeWayDuration, ease);
}

std::optional<HelpingHandsController::PicturePlace> HelpingHandsController::PlacePictureInColumn(
    Vec2 size, const PictureColumn& column, const Rect& screen, const std::vector<Rect>& keptClear, float nearY) {
    // The picture's middle at one of its sizes, in the free stretch of the column whose middle is nearest `nearY`.
    const auto middleAt = [&](float scale) -> std::optional<Vec2> {
        const Vec2 picture = size * scale;
        if (picture.x > column.width) return std::nullopt;
        const float left = column.x - picture.x / 2, right = column.x + picture.x / 2;
        std::vector<std::pair<float, float>> taken;
        for (const Rect& part : keptClear) {
            if (part.x < right + RoomGap && left - RoomGap < part.Max().x)
                taken.emplace_back(part.y - RoomGap, part.Max().y + RoomGap);
        }
        taken.emplace_back(screen.Max().y - RoomGap, std::numeric_limits<float>::max());
        std::ranges::sort(taken);
        std::optional<Vec2> best;
        float from = screen.y + RoomGap;
        for (const auto& [low, high] : taken) {
            if (low - from >= picture.y) {
                const float y = column.atTop    ? low - picture.y / 2
                                : column.atFoot ? from + picture.y / 2
                                                : (from + low) / 2;
                const Vec2 middle{column.x, y};
                if (!best || std::abs(middle.y - nearY) < std::abs(best->y - nearY)) best = middle;
            }
            from = std::max(from, high);
        }
        return best;
    };
    if (!middleAt(MinPictureScale)) return std::nullopt;
    // Never larger than the template draws it. A size that fits leaves every smaller one room.
    float fits = MinPictureScale, fitsNot = 1;
    if (middleAt(1)) fits = 1;
    for (int step = 0; step < 16 && fits < 1; ++step) {
        const float scale = (fits + fitsNot) / 2;
        (middleAt(scale) ? fits : fitsNot) = scale;
    }
    return PicturePlace{fits, *middleAt(fits)};
}

void HelpingHandsController::OnGoalItemFilled(const GoalUiItemFilled&) {
    if (_contentController) _contentController->AnimNextMatch3GoalRevealStep(false);
}

void HelpingHandsController::Hide() {
    if (_contentController) _contentController->GetNode().SetActive(false);
}

void HelpingHandsController::ResetForLevel(QFN::Level& level) {
    _makingWay = false;
    _besideAtTop.reset();
    _besideAtFoot.reset();
    if (!_contentController) return;
    _contentController->GetNode().SetActive(false);
    ShowBoard();
    _contentController->ResetForLevel(level, *_localization);
}

void HelpingHandsController::Reveal() {
    if (_contentController) _contentController->Reveal();
}

void HelpingHandsController::PreFinish() {
    if (_levelSkipper) _levelSkipper->ForbidToSkip();
    if (_contentController) _contentController->PreFinish();
    _simulationPlayer->Complete();
}

void HelpingHandsController::NarrativeFinishedAction() {
    if (!_contentController) return;
    _contentController->Finish();
    // Its tiles, its frame and its cells would stand out around the buttons, and no move is left to make on it.
    FadeBoardOut();
    FitFinishedPicture();
}

void HelpingHandsController::FitFinishedPicture() {
    // The board fades away: the coloured picture, with the buttons under it, takes the middle of the room between the
    // panels, as wide and as high as that room lets it and up to the size that its template draws it at.
    const std::optional<Rect> room = _levelRevealer ? _levelRevealer->RoomBetweenPanels() : std::nullopt;
    Node* grid = _gridController ? &_gridController->Transform() : nullptr;
    if (!room || !grid || !_contentController || !_helpingHandsHolder || grid->LocalRect().Size().y <= 0 ||
        grid->Scale().y <= 0 || _helpingHandsHolder->Scale().y <= 0)
        return;
    const float unit = Screen::BoundsOf(*grid).Size().y / (grid->LocalRect().Size().y * grid->Scale().y);
    Rect shown = Screen::BoundsOf(_contentController->GetNode());
    if (const HelpingHandsInfoPanel* info = _contentController->InfoPanel()) {
        const Rect buttons = Screen::BoundsOf(info->GetNode());
        shown = Rect::FromMinMax(glm::min(shown.Min(), buttons.Min()), glm::max(shown.Max(), buttons.Max()));
    }
    if (unit <= 0 || shown.Size().x <= 0 || shown.Size().y <= 0) return;
    const Vec2 free = room->Size() - Vec2(2 * RoomGap);
    const float scale =
        std::min({free.x / shown.Size().x, free.y / shown.Size().y, _holderScale.y / _helpingHandsHolder->Scale().y});
    // It never shrinks: where the room is too small for it, it stays where it was played.
    if (scale < 1) return;
    KillTweens();
    Node& holder = *_helpingHandsHolder;
    // The holder scales the picture about its own origin.
    const Vec2 origin = Screen::FromWorld(holder, holder.WorldPosition());
    const Vec2 shift = (room->Center() - (shown.Center() - origin) * scale - origin) / unit;
    const HelpingHandsAnimationSettings defaults;
    const Curve ease =
        _helpingHandsAnimationSettings ? _helpingHandsAnimationSettings->GridEaseType : defaults.GridEaseType;
    _tweeners.push_back(
        Tweens::MoveLocal(holder, holder.LocalPosition() + Vec3(shift, 0), FinishedFitDuration).SetEase(ease));
    _tweeners.push_back(Tweens::Scale(holder, holder.Scale() * scale, FinishedFitDuration).SetEase(ease));
}

void HelpingHandsController::ResetContent() {
    if (_contentController) _contentController->ResetContent();
}

}  // namespace QFN
