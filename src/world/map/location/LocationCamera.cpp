/*
 * Turns places in map pixels into scroll positions of the map's camera and takes it there, at once
 * or by a glide. A level's place comes from config, CalcContentPosition scales it and keeps it
 * within the content's ends, and the result goes to the camera directly or through a tween. A
 * glide is that tween plus a routine that awaits it, and they share one pending callback, which
 * Complete empties as it calls it.
 */
#include "world/map/location/LocationCamera.h"

#include "config/IConfig.h"
#include "config_tables/CityTables.h"
#include "config_tables/LevelTables.h"
#include "config_tables/TradingCardTables.h"
#include "engine/animation/Tweens.h"
#include "world/map/location/FragmentController.h"

namespace QFN {

// Trading cards are searched first, so a card's place wins over the level's own, even when a
// wonder is asked for.
Vec2 LocationCamera::GetLevelPosition(std::string_view uid, bool placeable) const {
    for (const auto& [cardUid, card] : _config->Get<FBConfig::TradingCardConfig>()) {
        if (card.LevelUid() == uid) return MapPoint(card.Position());
    }
    const auto level = _config->Get<FBConfig::LevelConfig>().Find(uid);
    if (!level) return {};
    if (placeable) {
        for (const auto& [wonderUid, wonder] : _config->Get<FBConfig::MapPlaceableConfigT>()) {
            if (wonder->LevelUid != uid) continue;
            // A place of (0, 0) counts as not set. Such a wonder, or a fake one, falls back to the
            // level's position, and the search ends at the first wonder that names the level.
            const FBConfig::PointT place = wonder->Position.value_or(FBConfig::PointT{});
            if (!wonder->Fake && (place.X != 0 || place.Y != 0)) return {place.X, place.Y};
            break;
        }
    }
    return MapPoint(level.Position());
}

Rect LocationCamera::LoadingArea() const {
    const Rect view = _camera->VisibleRect();
    const Vec2 margin{0, view.height * LOADING_AREA_SIZE / 2};
    return Rect::FromMinMax(view.Min() - margin, view.Max() + margin);
}

Vec2 LocationCamera::CalcContentPosition(Vec2 focus) const {
    // The point sits a tenth below the middle of the band that the HUD's bars leave clear, and the content's ends stop
    // at the bars' edges.
    const float height = _camera->GetViewport().height;
    const float bottom = _camera->BottomInset(), top = _camera->TopInset();
    const float y = bottom + (height - bottom - top) * (0.5f - FOCUS_Y_OFFEST_FROM_CENTER_RATIO) - focus.y * _scale;
    // With a height of 1000, bars of 100 each and content of 3000, y stays within -2100 and 100: a
    // focus at 50 scaled units gives 100 + 800 * 0.4 - 50 = 370, cut to 100. The upper limit is
    // applied last, so content shorter than the band rests on the bottom bar.
    return {0, std::min(std::max(y, height - top - _camera->GetBoundaries().height), bottom)};
}

void LocationCamera::MoveToPosition(Vec2 position, const MoveToLevelSettings& settings,
                                    std::function<void()> onComplete) {
    // Complete must come before StopMoving, which would drop the old callback uncalled.
    Complete();
    StopMoving();
    _currentMovementCompleteCallback = std::move(onComplete);

    const float from = _camera->GetViewportPosition().y, to = CalcContentPosition(position).y;
    const float speed = settings.FocusingSpeedMultiplier > 0.01f ? settings.FocusingSpeedMultiplier : 1;
    // Half of the scaled reference width at the default 2 seconds and a multiplier of 2 takes 2 /
    // 2 * 0.5 = 0.5 seconds. A multiplier of 0.01 or less counts as 1, which also rules out a
    // division by zero.
    const float seconds = settings.FocusingTime / speed * Clamp01(std::abs(to - from) / (_scale * REFERENCE_SIZE));
    _cameraMoveTween = Tweens::Value(this, from, to, seconds, [this](float y) { _camera->FocusOnPosition({0, y}); });
    _cameraMoveTween.SetEase(_cameraMoveEaseType);
    _glide = StartRoutine(this, Glide(settings.WaitAfterComplete));
}

void LocationCamera::StopMoving() {
    _glide.Stop();
    _cameraMoveTween.Kill();
    _currentMovementCompleteCallback = nullptr;
}

Routine LocationCamera::Glide(float waitAfterComplete) {
    co_await _cameraMoveTween;
    // The callback runs before the wait, so IsGliding turns false here while IsMoving holds on for
    // up to 5 seconds more.
    Complete();
    if (waitAfterComplete > 0) co_await Seconds(std::min(waitAfterComplete, 5.0f));
}

void LocationCamera::Complete() {
    // The field is emptied before the call, so a callback that starts another move does not get
    // called a second time by it.
    if (const auto callback = std::exchange(_currentMovementCompleteCallback, nullptr)) callback();
}

}  // namespace QFN
