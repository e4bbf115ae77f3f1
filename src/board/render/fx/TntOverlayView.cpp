/*
 * Draws a TNT area as a wall of cell-sized pieces with a count badge, and plays its ticks, reveal
 * and explosion. Init and OnUpdate both end in Refresh, which copies count, position and size from
 * the layer into members and redraws badge and wall. The explosion takes two steps:
 * DestroySelfWithFx starts an animation, and the event at its end removes the node and spawns the
 * effect from the position and size that Refresh stored last.
 */
#include "board/render/fx/TntOverlayView.h"

#include "board/render/IGridController.h"
#include "board/render/TileResourceSelector.h"
#include "board/render/fx/FxRenderer.h"
#include "core/audio/AudioProxy.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "log/BDebug.h"
#include "ui/widgets/effects/MotionWidgets.h"

namespace QFN::Match3 {

void TntTiledImage::Describe(TypeBuilder<TntTiledImage>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_tntTileImage, _sprites);
}

void TntTiledImage::Refresh(bool edgeTop, bool edgeRight, bool edgeBottom, bool edgeLeft) {
    // The flags count as 0 or 1, so 1 means the middle. A bottom edge alone gives row 2, column 1
    // and so sprite 7; a one-cell area has all four edges and gets sprite 4.
    const int row = 1 - edgeTop + edgeBottom, column = 1 - edgeLeft + edgeRight;
    _tntTileImage->sprite = _sprites[row * 3 + column];
}

void BadgeSpriteEntry::Describe(TypeBuilder<BadgeSpriteEntry>& type) { QFN_MEMBERS(badgeSprite, rgb); }

void TntOverlayView::Describe(TypeBuilder<TntOverlayView>& type) {
    type.Extends<CellOverlayView>();
    QFN_MEMBERS(_tick0Sfx, _explosionSfx, _ranOutSfx, _animator, _revealAnimState, _collectAnimState, _destroyAnimState,
                OnDestroyAnimationEnd);
    QFN_MEMBERS(_colorTileBadgeCountHolder, _uncoloredTileBadgeCountHolder, _countTextColoredTile,
                _countTextUncoloredTile, _autoChangeTextColor, _badgesColorsMap, _uncoloredTileBadgeColor,
                _targetsSprites, _coloredTileBadgeImage, _uncoloredTileBadgeImage, _uncoloredTargetImage);
    QFN_MEMBERS(_tiledImageTemplate, _localScaleOnPreview, _scaledPanel, _revealDelay, _shakeBoardDuration,
                _borderTileMarginX, _borderTileMarginY, _particleSystemScaler);
    type.Optional({"_particleSystemScaler", "_targetsSprites"});
    type.SoundNames({"_tick0Sfx", "_explosionSfx", "_ranOutSfx"});
    type.NeedsEvents("_animator", {"OnDestroyAnimationEnd"});
}

void TntOverlayView::InitByContext(IContext& context) {
    CellOverlayView::InitByContext(context);
    context.Inject(_fxRenderer, _gridController, _resourceSelector);
}

void TntOverlayView::Refresh(const ICellLayer& layer) {
    const auto* tnt = dynamic_cast<const TntCellLayer*>(&layer);
    if (!tnt) return;
    // The stored count starts at 0, so the first refresh is silent. After that a change in either
    // direction ticks, unless the stored count is already 0.
    if (tnt->Count != _lastCount && _lastCount > 0) {
        AudioProxy::PlaySound(_tick0Sfx);
        _animator->Play(_collectAnimState);
    }
    _lastCount = tnt->Count;
    _coords = tnt->Coords;
    _sizeX = tnt->SizeX;
    _sizeY = tnt->SizeY;
    RefreshBadges(tnt->Target, tnt->Kind, std::to_string(tnt->Count));
    RefreshWallTiles(_sizeX, _sizeY);
}

void TntOverlayView::RefreshBadges(TntTargetType targetType, TileKinds color, const std::string& countText) {
    const bool isColored = targetType == TntTargetType::Simple;
    const auto& images = isColored ? _coloredTileBadgeImage : _uncoloredTileBadgeImage;
    for (size_t i = 0; i < images.size(); ++i) {
        images[i]->sprite = FindBadgeSprite(isColored ? color : _uncoloredTileBadgeColor, i);
    }
    if (!isColored) _uncoloredTargetImage->sprite = FindTargetSprite(targetType);
    _colorTileBadgeCountHolder->SetActive(isColored);
    _uncoloredTileBadgeCountHolder->SetActive(!isColored);
    for (const auto& text : {_countTextColoredTile, _countTextUncoloredTile}) {
        text->SetText(countText);
        // The text of an uncoloured badge takes the colour of Blue, whatever
        // _uncoloredTileBadgeColor says.
        if (_autoChangeTextColor) text->color = GetColorForKind(isColored ? color : TileKinds::Blue);
    }
}

Asset<Sprite> TntOverlayView::FindBadgeSprite(TileKinds color, size_t index) const {
    if (!_badgesColorsMap.contains(color)) {
        BDebug::LogError(LogCat::Match3, "Color badge sprite not found for tileKinds: {}", color);
        if (_badgesColorsMap.empty()) return {};
        // The first entry stands in for the missing colour, so the badge still has a picture.
        color = _badgesColorsMap.begin()->first;
    }
    const auto& sprites = _badgesColorsMap.at(color).badgeSprite;
    // A badge may have more images than the entry has sprites; the surplus images get none.
    return index < sprites.size() ? sprites[index] : nullptr;
}

Color TntOverlayView::GetColorForKind(TileKinds kind) const {
    const BadgeSpriteEntry* entry = _badgesColorsMap.Find(kind);
    return entry ? entry->rgb : Color::White();
}

Asset<Sprite> TntOverlayView::FindTargetSprite(TntTargetType target) const {
    // The order decides: for these two targets the board's selected variant wins, even if
    // _targetsSprites has an entry for them.
    if (target == TntTargetType::Sticker) return _resourceSelector->SelectedStickerVariant.CurrentGoalSprite();
    if (target == TntTargetType::Litter) return _resourceSelector->SelectedLitterVariant.FullSprite;
    if (const Asset<Sprite>* sprite = _targetsSprites.Find(target)) return *sprite;
    // A target that is also a goal shows the goal's icon, which the city may give a look of its own.
    if (Asset<Sprite> goal = _resourceSelector->FindTntTargetSprite(target); goal.IsSet()) return goal;
    BDebug::LogError(LogCat::Match3, "Target sprite not found for tntTarget: {}", target);
    return {};
}

void TntOverlayView::RefreshWallTiles(int sizeX, int sizeY) {
    // Sizes below 1 count as 1, so there is at least one piece and the divisions by cells below
    // never divide by zero.
    const int width = std::max(sizeX, 1), height = std::max(sizeY, 1);
    Node& pattern = _tiledImageTemplate->GetNode();
    // Pieces are kept between refreshes and only the difference is cloned or destroyed: going from
    // 2x2 to 3x2 adds two.
    while (std::ssize(_tiledImagesInstances) < width * height) {
        _tiledImagesInstances.emplace_back(&pattern.Clone(pattern.Parent()).Require<TntTiledImage>());
    }
    for (; std::ssize(_tiledImagesInstances) > width * height; _tiledImagesInstances.pop_back()) {
        _tiledImagesInstances.back()->GetNode().Destroy();
    }

    const Vec2 cells{width, height};
    // Both anchors meet in the middle of the area, so the size comes from SetSize alone. With a
    // 100 unit cell, 3x2 cells and margins of 5, the panel is 310 by 210.
    _scaledPanel->SetAnchors(cells / 2.0f, cells / 2.0f);
    _scaledPanel->SetSize(GetNode().Size() * cells + 2.0f * Vec2(_borderTileMarginX, _borderTileMarginY));
    _scaledPanel->SetPosition({0, 0});
    for (int index = 0; index < width * height; ++index) {
        // Rows count from the bottom. In a 2x2 area index 3 is column 1, row 1: its anchors run
        // from (0.5, 0.5) to (1, 1), and its top and right edges pick sprite 2.
        const int column = index % width, row = index / width;
        TntTiledImage& piece = *_tiledImagesInstances[index];
        piece.GetNode().SetAnchors(Vec2(column, row) / cells, Vec2(column + 1, row + 1) / cells);
        piece.GetNode().SetOffsets({0, 0}, {0, 0});
        piece.Refresh(row == height - 1, column == width - 1, row == 0, column == 0);
        piece.SetActive(true);
    }
    if (_particleSystemScaler) _particleSystemScaler->SetParticlesEmitterSize(width, height);
}

void TntOverlayView::Animate(CellAnimation anim) {
    if (anim == CellAnimation::TapFeedback) _animator->Play(_collectAnimState);
    if (anim != CellAnimation::Preview) return;
    // The preview reads no layer: it shows a fixed 2x2 sample with a count of 5.
    RefreshBadges(TntTargetType::Simple, TileKinds::Blue, "5");
    RefreshWallTiles(2, 2);
    GetNode().SetPivot({1, 1});
    GetNode().SetPosition({0, 0});
    GetNode().SetScale(_localScaleOnPreview);
}

void TntOverlayView::SetShown(bool shown) {
    _scaledPanel->SetActive(shown);
    _animator->SetEnabled(shown);
}

void TntOverlayView::Reveal(float time) {
    // A new call replaces a reveal that is still waiting, so two never run side by side.
    _revealRoutine.Stop();
    if (!GetNode().IsActiveInTree()) return SetShown(true);
    // _revealDelay is the least wait: a time of 0.3 with a delay of 1 waits 1 second.
    _revealRoutine = StartRoutine(RevealAfter(std::max(time, _revealDelay)));
}

Routine TntOverlayView::RevealAfter(float seconds) {
    co_await Seconds(seconds);
    // Comes before Play because it also enables the animator.
    SetShown(true);
    _animator->Play(_revealAnimState);
}

void TntOverlayView::Hide() {
    CellOverlayView::Hide();
    SetShown(false);
}

void TntOverlayView::DestroySelfWithFx() {
    // A reveal that is still due would take the fuse's place, and the overlay would never go.
    _revealRoutine.Stop();
    // The overlay may still be hidden with its animator off, and without the animation's end event
    // it would not explode.
    SetShown(true);
    AudioProxy::PlaySound(_ranOutSfx);
    _countTextColoredTile->SetText("0");
    _countTextUncoloredTile->SetText("0");
    _isStartedDestroyAnim = true;
    _animator->Play(_destroyAnimState);
}

void TntOverlayView::OnDestroyAnimationEnd() {
    // Reading the flag also clears it, so a repeated event, or one that comes without
    // DestroySelfWithFx, does nothing.
    if (std::exchange(_isStartedDestroyAnim, false)) DestroyAndPlayFx();
}

void TntOverlayView::DestroyAndPlayFx() {
    // A line is logged ahead of each stage, so a crash log shows how far the explosion got.
    CrashLoggerService::Log("DestroyAndPlayFx called");
    GetNode().Destroy();

    CrashLoggerService::Log("tnt explosion sfx called");
    AudioProxy::StopSound(_ranOutSfx);
    AudioProxy::PlaySound(_explosionSfx);

    CrashLoggerService::Log("tnt spawn effect called");
    // _coords is the lower left cell, so half of the size less one leads to the middle: a 3x2 area
    // at (2, 3) has its centre at (3, 3.5).
    const Vec2 centre = _coords.ToVector2() + Vec2(_sizeX - 1, _sizeY - 1) / 2.0f;
    _fxRenderer->SpawnConfigurableEffectWithCustomParameters(centre, FxType::TntDestroy, {.x = _sizeX, .y = _sizeY}, 3);

    if (_shakeBoardDuration <= 0) return;
    CrashLoggerService::Log("tnt shake board called");
    // The shift binds tighter than the xor, so only the bits of y move. The same centre gives the
    // same identity.
    const int identity = int(std::bit_cast<unsigned>(centre.x) ^ std::bit_cast<unsigned>(centre.y) << 2);
    _gridController->DoTweenShakeBoard(identity, _shakeBoardDuration, ShakeSettingsType::ClearBoard);
}

}  // namespace QFN::Match3
