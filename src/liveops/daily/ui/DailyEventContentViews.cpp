/*
 * Turns the daily tour's record into what the pop-up shows: level buttons, the letters of the
 * word, the picture, the tile cover and the jigsaw. Data comes in through RefreshView, where a
 * view reads _context and brings its children in line, or leaves them alone when there is nothing
 * to read. Lists grow and shrink through SetExactCount, which keeps surviving items together with
 * their state. Changes over time run as routines. The two progress views hold the target in
 * _lastValue and the progress last shown in _currentValue, so OnDisable can complete an animation
 * that was cut short.
 */
#include "liveops/daily/ui/DailyEventContentViews.h"

#include <random>

#include "assets/loadable/AsyncImage.h"
#include "core/audio/AudioProxy.h"
#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/events/ui/Jigsaw.h"
#include "log/BDebug.h"
#include "util/StringExtensions.h"

namespace QFN {
namespace {

/// 0 to count - 1 in an order that one seed always gives.
std::vector<int> ShuffledSequence(int count, int seed) {
    // A count of 0 gives an empty list, and the shuffle loop then doesn't run.
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // The standard fixes the numbers that mt19937 yields for a seed, while std::shuffle and the
    // standard distributions may differ between libraries. Drawing with a plain remainder keeps
    // the order the same on all platforms.
    std::mt19937 generator(static_cast<std::uint32_t>(seed));
    // Fisher-Yates from the back: with count 4, i runs 3, 2, 1 and swaps with a j in 0..3, 0..2
    // and 0..1. Index 0 has nothing left to swap with.
    for (int i = count - 1; i > 0; --i) {
        const int j = static_cast<int>(generator() % static_cast<std::uint32_t>(i + 1));
        std::swap(order[i], order[j]);
    }
    return order;
}

/// Makes the list as long as `count`, cloning the template beside itself.
template <class T>
void SetExactCount(std::vector<Ref<T>>& instances, T& prototype, int count) {
    // Surplus goes from the back, so the remaining items keep their index. A reference may already
    // be empty if its node went away by other means, hence the check before Destroy.
    while (std::ssize(instances) > count) {
        if (instances.back()) instances.back()->GetNode().Destroy();
        instances.pop_back();
    }
    while (std::ssize(instances) < count) {
        Node& copy = prototype.GetNode().Clone(prototype.GetNode().Parent());
        // The templates are switched off in their owner's OnWake, so a clone has to be switched on
        // here.
        copy.SetActive(true);
        instances.push_back(copy.Get<T>());
    }
}

}  // namespace

// The levels

void DailyEventLevelButton::Describe(TypeBuilder<DailyEventLevelButton>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(CharacterText, LevelNumberTexts, UnknownCharacterText, LevelButton, UnlockSFX, LockSFX, GoToSFX,
                SequenceUnlockAnimDelay, SequenceResetAnimDelay, _anim, PlayUnlockSFX, PlayLockSFX);
    type.Optional({"UnknownCharacterText"});
    // PlayClips plays these names and compares them with the animator's current state, so they
    // must match the states of the animator exactly.
    type.NeedsStates("_anim",
                     {LocketToCurrentClip, CurrentClip, CurentToCollectedClip, CollectedClip, CollectedToCurrentClip});
}

void DailyEventLevelButton::OnWake() {
    if (!_anim) _anim = GetNode().Get<Animator>();
    if (LevelButton) {
        // The handler reads _levelHash at the moment of the tap. A later Setup can therefore give
        // the button another level without binding it again.
        LevelButton->onClick.Add(this, [this] {
            AudioProxy::PlaySound(GoToSFX);
            OnButtonPressedEvent(_levelHash);
        });
    }
}

void DailyEventLevelButton::OnEnable() {
    // A normalized time of 1 is the end of the clip, so a button that was hidden halfway through
    // one comes back in its final pose.
    if (_anim && !_anim->CurrentState().empty()) _anim->Play(_anim->CurrentState(), 1);
    // Clips queued while the button was hidden have no routine yet. OnDisable emptied the handle,
    // which lets a new one start here.
    if (!_clipsToPlay.empty() && !_clipsSwapRoutine) _clipsSwapRoutine = StartRoutine(PlayClips());
}

void DailyEventLevelButton::Setup(std::string_view chr, std::string_view levelName, int levelHash,
                                  DailyEventLevelState state, int orderIndex, int totalCount) {
    // Index and count must be stored before SetCurrentLevelState, which works out its delays from
    // them.
    _orderIndex = orderIndex;
    _totalCount = totalCount;
    CharacterText->SetText(chr);
    if (UnknownCharacterText) UnknownCharacterText->ForceLayout();
    _levelHash = levelHash;
    for (const auto& text : LevelNumberTexts)
        if (text) text->SetText(levelName);
    SetCurrentLevelState(state);
}

// Adds the state's clip to the end of the queue without replacing what waits there, so states set
// in quick succession play one after another.
void DailyEventLevelButton::SetCurrentLevelState(DailyEventLevelState state) {
    using enum DailyEventLevelState;
    std::string_view clip = CurrentClip;
    float delay = 0;
    switch (state) {
        case Locked:
            clip = LocketToCurrentClip;
            // Staggers the buttons from first to last: at 0.25 s a step, index 0 starts at once
            // and index 3 after 0.75 s.
            delay = SequenceUnlockAnimDelay * static_cast<float>(_orderIndex);
            break;
        case CurrentUnlocked: clip = CurentToCollectedClip; break;
        case Collected: clip = CollectedClip; break;
        case ResetFromCollected:
            clip = CollectedToCurrentClip;
            // Runs the other way, from last to first. With 7 levels and 0.2 s a step, index 6
            // waits 0.2 s and index 2 waits 1 s. The max keeps an index beyond the count from
            // giving a negative delay.
            delay = std::max(SequenceResetAnimDelay * static_cast<float>(_totalCount - _orderIndex), 0.f);
            break;
        default: break;
    }
    // Queued first and without delay, this holds the button in its collected look until its turn
    // to reset comes.
    if (delay > 0 && state == ResetFromCollected) _clipsToPlay.emplace_back(0.f, std::string(CollectedClip));
    _clipsToPlay.emplace_back(delay, std::string(clip));
    // A running routine picks up the new clip by itself, and a second one would compete for the
    // same queue. A button that is inactive in the tree leaves its queue for OnEnable to start.
    if (!_clipsSwapRoutine && GetNode().IsActiveInTree()) _clipsSwapRoutine = StartRoutine(PlayClips());
}

// Empties the queue one clip at a time. A delay starts counting only when the previous clip has
// ended, so the delays add to the playing times.
Routine DailyEventLevelButton::PlayClips() {
    while (!_clipsToPlay.empty()) {
        // Copies the entry, since pop_front destroys the original and both values are used after
        // the waits below.
        const auto [delay, clip] = _clipsToPlay.front();
        _clipsToPlay.pop_front();
        if (delay > 0) co_await Seconds(delay);
        // Without an animator the loop still runs on, so that the queue empties.
        if (!_anim) continue;
        _anim->SetEnabled(true);
        // The wait that follows ends when the clip reaches its end, when the animator has moved to
        // another state, or when the animator is gone.
        _anim->Play(clip);
        while (_anim && _anim->CurrentState() == clip && _anim->NormalizedTime() < 1) co_await NextFrame();
    }
    // Marks the routine as finished; otherwise SetCurrentLevelState would take it for running and
    // never start another.
    _clipsSwapRoutine = {};
}

void DailyEventLevelButton::PlayUnlockSFX() { AudioProxy::PlaySound(UnlockSFX); }
void DailyEventLevelButton::PlayLockSFX() { AudioProxy::PlaySound(LockSFX); }

void DailyEventLevelsListSetter::Describe(TypeBuilder<DailyEventLevelsListSetter>& type) {
    type.Extends<DailyEventStateView>();
    QFN_MEMBERS(ButtonTemplate, DebugPlayUnlockSequence);
}

void DailyEventLevelsListSetter::OnWake() {
    DailyEventStateView::OnWake();
    // The template serves only as the source for clones and must not show up as a level of its
    // own.
    ButtonTemplate->SetActive(false);
}

void DailyEventLevelsListSetter::RefreshView() {
    const IDailyEvent* tour = _context ? _context->DailyEvent() : nullptr;
    if (!tour) return;
    const auto& levels = tour->Record().LevelProgress;
    // From here _instances[i] exists for each level index, which the loop below relies on.
    SetExactCount(_instances, *ButtonTemplate, static_cast<int>(levels.size()));
    const auto has = [&levels](DailyEventLevelState state) {
        return std::ranges::any_of(levels, [state](const auto& level) { return level.State() == state; });
    };
    const bool anyReset = has(DailyEventLevelState::ResetFromCollected);
    const bool anyUnlocked = has(DailyEventLevelState::CurrentUnlocked);
    for (int i = 0; i < std::ssize(levels); ++i) {
        const auto& level = levels[i];
        auto state = level.State();
        // When a level has just been unlocked as well, levels that were reset go straight to
        // Current, without the staggered reset sequence. Resets alone keep that sequence.
        if (state == DailyEventLevelState::ResetFromCollected && anyReset && anyUnlocked)
            state = DailyEventLevelState::Current;
        auto& button = *_instances[i];
        button.Setup(DailyEventRecord::ToUtf8(level.Char()), level.Location().LevelName, level.Location().GetHashCode(),
                     state, i, static_cast<int>(levels.size()));
        // Buttons are reused between refreshes. Without the removal, a button refreshed three
        // times would report one tap three times.
        button.OnButtonPressedEvent.RemoveAll(this);
        button.OnButtonPressedEvent.Add(this, [this](int hash) {
            if (_context) _context->OnLevelSelected(hash);
        });
    }
}

// Queues the staggered locked clip on the existing buttons, then lets RefreshView queue the real
// state behind it and put back the level names that the plain indices replaced.
void DailyEventLevelsListSetter::DebugPlayUnlockSequence() {
    const IDailyEvent* tour = _context ? _context->DailyEvent() : nullptr;
    if (!tour) return;
    const auto& levels = tour->Record().LevelProgress;
    // The buttons date from the last refresh, so their number may differ from that of the levels;
    // the loop stops at the shorter of the two.
    for (int i = 0; i < std::ssize(_instances) && i < std::ssize(levels); ++i) {
        _instances[i]->Setup(DailyEventRecord::ToUtf8(levels[i].Char()), std::to_string(i),
                             levels[i].Location().GetHashCode(), DailyEventLevelState::Locked, i,
                             static_cast<int>(levels.size()));
    }
    RefreshView();
}

// The word

void DailyEventCharacterItem::Describe(TypeBuilder<DailyEventCharacterItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(CharacterText, DashObject, RevealSFX, _animation, PlayRevealSFX);
    type.NeedsStates("_animation", {"Reveal"});
}

void DailyEventCharacterItem::OnEnable() {
    // Jumps to the end of the current clip, so a reveal cut off by hiding doesn't play again.
    if (_animation && !_animation->CurrentState().empty()) _animation->Play(_animation->CurrentState(), 1);
}

void DailyEventCharacterItem::SetCharacter(std::string_view chr) { CharacterText->SetText(chr); }

// Plays the reveal only when this item has itself seen the change from locked to open. Calls with
// true and then false play it; a first call with false just shows the letter.
void DailyEventCharacterItem::SetLockedState(bool locked, bool isPuzzleChar) {
    CharacterText->SetActive(!locked);
    // The first call has no earlier state to compare with: it only records one, so letters that
    // were already won don't animate when the word is built.
    if (!_wasAsigned) {
        _wasAsigned = true;
    } else if (!locked && _lastLockedValue && isPuzzleChar && _animation) {
        _animation->Play("Reveal");
    }
    // The dash depends on the kind of character alone and stays on after the letter is won.
    DashObject->SetActive(isPuzzleChar);
    _lastLockedValue = locked;
}

void DailyEventCharacterItem::PlayRevealSFX() { AudioProxy::PlaySound(RevealSFX); }

void DailyEventCharacterListSetter::Describe(TypeBuilder<DailyEventCharacterListSetter>& type) {
    type.Extends<DailyEventStateView>();
    QFN_MEMBERS(CharacterTemplate);
}

void DailyEventCharacterListSetter::OnWake() {
    DailyEventStateView::OnWake();
    CharacterTemplate->SetActive(false);
}

// Dropping the items also drops their memory of the locked state. The next showing builds new
// ones, whose first SetLockedState plays no reveal.
void DailyEventCharacterListSetter::OnDisable() { SetExactCount(_instances, *CharacterTemplate, 0); }

void DailyEventCharacterListSetter::RefreshView() {
    if (!_context) return;
    const auto& characters = _context->CharacterList;
    SetExactCount(_instances, *CharacterTemplate, static_cast<int>(characters.size()));
    for (int i = 0; i < std::ssize(characters); ++i) {
        const auto& entry = characters[i];
        _instances[i]->SetCharacter(DailyEventRecord::ToUtf8(entry.Character));
        // Only an unfinished puzzle character is locked. A finished one shows letter and dash, and
        // any other character shows its letter without a dash.
        _instances[i]->SetLockedState(entry.IsPuzzleChar && !entry.IsComplete, entry.IsPuzzleChar);
    }
}

// The picture

void DailyEventPOIImageSetter::Describe(TypeBuilder<DailyEventPOIImageSetter>& type) {
    type.Extends<DailyEventStateView>();
    QFN_MEMBERS(_additionalImages, _jigsawPieces, _fallbackSprite, _jigsawForegroundSprite);
    type.Optional({"_additionalImages", "_fallbackSprite", "_jigsawForegroundSprite"});
}

void DailyEventPOIImageSetter::Show(const std::shared_ptr<const Sprite>& sprite) {
    if (!_img) return;
    _img->ReplaceSprite(sprite);
}

// Registers the images that share the picture, then takes the sprite from the game's own assets
// or, failing that, has AsyncImage load it.
void DailyEventPOIImageSetter::RefreshView() {
    if (!_img) _img = GetNode().Get<AsyncImage>();
    const IDailyEvent* tour = _context ? _context->DailyEvent() : nullptr;
    const std::string path = tour ? tour->POIImage() : std::string();
    // Having no tour ends here too, since the path is then empty.
    if (path.empty()) {
        BDebug::LogError(LogCat::General, "Daily event POI Image is empty.");
        return;
    }
    if (!_img) return;
    const auto receive = [this](Image* image) {
        // Refreshes repeat, so an image already handed over is skipped. The stored pointers are
        // only compared here, never followed.
        if (!image || std::ranges::find(_registered, image) != _registered.end()) return;
        _registered.push_back(image);
        _img->AddImageToReceive(image);
    };
    for (const auto& image : _additionalImages) receive(image.Get());
    for (const auto& piece : _jigsawPieces) {
        if (!piece) continue;
        receive(&piece->BackgroundImage());
        if (_jigsawForegroundSprite) piece->ForegroundImage().sprite = _jigsawForegroundSprite;
    }
    if (auto shipped = FindAsset<Sprite>(path)) return Show(shipped);
    // The callback may run after this view has gone, so it tests its own reference and the image
    // before it shows the fallback.
    _img->Load(path + "?v=DailyEvent", "DailyEvent", [self = Ref(this)](const std::string&) {
        if (self && self->_img && self->_fallbackSprite) self->Show(self->_fallbackSprite.Shared());
    });
}

// The cover grid

void ProgressGridSetter::Describe(TypeBuilder<ProgressGridSetter>& type) {
    type.Extends<DailyEventStateView>();
    QFN_MEMBERS(_clearDelay, _clearDuration, _revealSFX, _debugRatio, DebugTestAnim, PlayRevealSFX);
}

void ProgressGridSetter::OnStart() { CacheTiles(); }

void ProgressGridSetter::CacheTiles() {
    // Called from several places, because a refresh may come before OnStart. The tiles are
    // gathered once, and children added later aren't picked up.
    if (!_tilesState.empty()) return;
    // Tiles start out marked as cleared, so those that the first Clear uncovers jump to the end of
    // their animation. Only tiles covered before and cleared later play it.
    for (Node* child : GetNode().Children()) _tilesState.push_back({child, child->Get<Animator>(), true});
}

void ProgressGridSetter::PlayRevealSFX() { AudioProxy::PlaySound(_revealSFX); }

void ProgressGridSetter::RefreshView() {
    const IDailyEvent* tour = _context ? _context->DailyEvent() : nullptr;
    if (!tour) return;
    CacheTiles();
    const auto& record = tour->Record();
    // Seeds the tile order from the event's id, so one event uncovers its tiles in the same order
    // at each showing.
    _lastHash = GetStableHashCode(record.EventConfigUid());
    const float progress = std::clamp(record.Progress(), 0.f, 1.f);
    float delay = 0, duration = 0;
    // _lastValue starts at 1, so a first refresh with less progress counts as a change. A tour
    // already complete takes the branch below and, with _lastUpdateTime at -1000, is still drawn.
    if (progress != _lastValue) {
        _lastValue = progress;
        if (!DailyEventPopupVisualStateSwitcher::GetIsEventOver(record.State())) {
            delay = _clearDelay;
            duration = _clearDuration;
        }
    } else if (Time::Now() - _lastUpdateTime <= MIN_REFRESH_DELAY) {
        // Renewing the time makes the window slide: repeats 0.5 s apart are all ignored until
        // there is a pause of more than 1 s. A Clear that is under way keeps running meanwhile.
        _lastUpdateTime = Time::Now();
        return;
    }
    // Two Clear routines would work on the same tiles, so the old one stops before the new one
    // starts.
    StopRoutines();
    StartRoutine(Clear(_lastHash, progress, delay, duration));
    _lastUpdateTime = Time::Now();
}

Routine ProgressGridSetter::Clear(int hash, float progress, float delay, float duration) {
    // With no progress there is nothing to uncover, so the cover is put in place without the wait.
    if (delay > 0 && progress > 0) co_await Seconds(delay);
    PlayRevealSFX();
    const int count = static_cast<int>(_tilesState.size());
    const auto order = ShuffledSequence(count, hash);
    // Rounds up, so the smallest progress clears a tile: 9 tiles at 0.5 give 4.5, hence 5 cleared
    // and 4 covered.
    const int cleared = static_cast<int>(std::ceil(progress * static_cast<float>(count)));
    // Covered tiles come from the front of the order and cleared ones from the back. More progress
    // moves the border forward, so tiles cleared earlier stay cleared.
    for (int i = 0; i < count - cleared; ++i) SetTileInactive(_tilesState[order[i]]);
    float timer = 0;
    for (int j = 0; j < cleared; ++j) {
        if (cleared > 1 && duration > 0) {
            // The timer counts in shares of the duration. Five tiles start at 0, 0.25, 0.5, 0.75
            // and 1; a single tile skips this, as the divisor would be 0.
            while (timer < static_cast<float>(j) / static_cast<float>(cleared - 1)) {
                co_await NextFrame();
                timer += Time::Delta() / duration;
            }
        }
        auto& tile = _tilesState[order[count - cleared + j]];
        // The mark still holds the tile's former state here: one cleared before skips to the end,
        // a covered one plays from the start.
        SetTileActive(tile, tile.IsActive);
    }
    // Reached only when the run completes, which is how OnDisable recognizes one that was cut off.
    _currentValue = _lastValue;
}

void ProgressGridSetter::ApplyInstantly(int hash, float progress) {
    const int count = static_cast<int>(_tilesState.size());
    const auto order = ShuffledSequence(count, hash);
    // The seed, the rounding and the split must stay the same as in Clear, or closing the pop-up
    // would uncover other tiles than the animation does.
    const int cleared = static_cast<int>(std::ceil(progress * static_cast<float>(count)));
    for (int i = 0; i < count; ++i) {
        auto& tile = _tilesState[order[i]];
        if (i < count - cleared) {
            SetTileInactive(tile);
        } else {
            SetTileActive(tile, true);
        }
    }
}

void ProgressGridSetter::OnDisable() {
    if (_currentValue == _lastValue) return;
    // Records the target as shown, so a second OnDisable without new progress does nothing.
    _currentValue = _lastValue;
    ApplyInstantly(_lastHash, _lastValue);
}

void ProgressGridSetter::SetTileActive(TileStateData& tile, bool skipAnimation) {
    tile.IsActive = true;
    if (!tile.TileObject || !tile.TileAnimator) return;
    tile.TileAnimator->SetEnabled(true);
    // A tile whose image is already fully transparent has nothing left to fade.
    if (const auto* image = tile.TileObject->GetInChildren<Image>(true); image && image->color.a <= 0) return;
    tile.TileAnimator->Play("Tile_Puzzle", skipAnimation ? 1.f : 0.f);
}

void ProgressGridSetter::SetTileInactive(TileStateData& tile) {
    tile.IsActive = false;
    if (!tile.TileObject) return;
    // The animator goes off first, so that it doesn't write over the position and colours set by
    // hand below.
    if (tile.TileAnimator) tile.TileAnimator->SetEnabled(false);
    if (tile.TileObject->ChildCount() > 0) tile.TileObject->Child(0).SetPosition({0, 0});
    for (auto* image : tile.TileObject->GetAllInChildren<Image>(true)) {
        auto color = image->color;
        // Pure black turns white while other tints stay, and the alpha returns to 1: (0, 0, 0, 0)
        // becomes (1, 1, 1, 1), and (0.5, 0.5, 0.5, 0) becomes (0.5, 0.5, 0.5, 1).
        if (color.r == 0 && color.g == 0 && color.b == 0) color = Color(1, 1, 1, 1);
        color.a = 1;
        image->color = color;
    }
}

void ProgressGridSetter::DebugTestAnim() {
    CacheTiles();
    // Covering the tiles first clears their marks, so those that the test uncovers play in full.
    for (auto& tile : _tilesState) SetTileInactive(tile);
    StopRoutines();
    StartRoutine(Clear(1252, _debugRatio, 0, _clearDuration));
}

// The jigsaw

void DailyEventRevealAdapter::Describe(TypeBuilder<DailyEventRevealAdapter>& type) {
    type.Extends<DailyEventStateView>();
    QFN_MEMBERS(_clearDelay, _clearDuration, _debugRatio, DebugResetAllPuzzleItems, DebugTestAnim);
}

float DailyEventRevealAdapter::TourProgress() const {
    const IDailyEvent* tour = _context ? _context->DailyEvent() : nullptr;
    return tour ? tour->Progress() : -1.f;
}

// Takes the present progress as known, so the first refresh animates only what has changed since.
// Without a tour this is -1, which differs from any clamped progress.
void DailyEventRevealAdapter::OnStart() { _lastValue = TourProgress(); }

void DailyEventRevealAdapter::OnEnable() { ShowWhenEnabled(TourProgress()); }

void DailyEventRevealAdapter::OnDisable() {
    // The tolerance is far below one piece of twelve, about 0.083, so a missing piece is still
    // noticed.
    if (std::abs(_currentValue - _lastValue) <= 0.01f) return;
    _currentValue = _lastValue;
    SetAtOnce(_currentValue);
}

// Starts an animated reveal on new progress and an immediate one on a repeat, unless the repeat
// follows too soon after the last refresh.
void DailyEventRevealAdapter::RefreshView() {
    const IDailyEvent* tour = _context ? _context->DailyEvent() : nullptr;
    if (!tour) return;
    OnRefresh();
    const float progress = std::clamp(tour->Progress(), 0.f, 1.f);
    if (progress != _lastValue) {
        _lastValue = progress;
        // The wait and the animation are kept for a level whose reveal is pending. An event that
        // is over or whose sight was visited shows its pieces at once.
        const bool instant = DailyEventPopupVisualStateSwitcher::GetIsEventOver(tour->Record().State()) ||
                             tour->Record().State() == DailyEventRecordState::POIVisited ||
                             !_context->IsCurrentEventHasPendingRevealLevelState();
        OnProgressChanged();
        StartRoutine(ClearRoutine(progress, instant ? 0 : _clearDelay, instant ? 0 : _clearDuration));
    } else if (Time::Now() - _lastUpdateTime > MinRefreshDelay()) {
        StartRoutine(ClearRoutine(progress, 0, 0));
        OnProgressReapplied(progress);
    }
    // Set on each refresh that has a tour, so a quick series of repeats keeps putting off the
    // immediate redraw.
    _lastUpdateTime = Time::Now();
}

Routine DailyEventRevealAdapter::ClearRoutine(float progress, float delay, float duration) {
    if (delay > 0 && progress > 0) co_await Seconds(delay);
    // No duration means no sound and no piece-by-piece reveal.
    if (duration <= 0) {
        SetAtOnce(progress);
        co_return;
    }
    PlayRevealSound();
    progress = std::clamp(progress, 0.f, 1.f);
    const float shown = ShownRatio();
    const auto total = static_cast<float>(TotalPieces());
    // Counts only the missing pieces: at progress 0.5 of 12 pieces with 2 shown, 6 - 2 = 4 remain
    // to be revealed.
    const float toReveal = progress * total - static_cast<float>(ShownPieces());
    if (progress < shown || toReveal < 0) {
        // Progress that went back is normal and just redrawn. It is logged only when the ratio
        // hasn't gone back but more pieces are shown than the progress calls for.
        if (toReveal < 0 && progress >= shown) {
            BDebug::LogError(LogCat::DailyEvent,
                             "Puzzle reveal items count is incorrect. value={}, totalItems={}, activeItems={}, current "
                             "progress={}, target progress={}",
                             toReveal, total, ShownPieces(), shown, progress);
        }
        SetAtOnce(progress);
    } else {
        float timer = 0;
        int revealed = 0;
        while (timer <= duration) {
            timer += Time::Delta();
            // Spreads the pieces evenly: 4 pieces over 1 s fall due at 0.25, 0.5, 0.75 and 1 s. A
            // long frame may reveal several at once, and the min stops the last frame from going
            // past the total.
            const float target = std::min(toReveal, std::floor(timer / duration * toReveal));
            while (static_cast<float>(revealed) < target) {
                RevealOnePiece();
                ++revealed;
            }
            co_await NextFrame();
        }
    }
    if (progress >= 1) FinishPicture();
    _currentValue = _lastValue;
}

void DailyEventRevealAdapter::DebugResetAllPuzzleItems() { ResetPicture(); }

void DailyEventRevealAdapter::DebugTestAnim() {
    // The reset comes before the routine, which reveals only what the picture doesn't show yet.
    ResetPicture();
    StartRoutine(ClearRoutine(_debugRatio, 0, _clearDuration));
}

void DailyEventJigsawAdapter::Describe(TypeBuilder<DailyEventJigsawAdapter>& type) {
    type.Extends<DailyEventRevealAdapter>();
    QFN_MEMBERS(_revealSfx, _jigsawView, PlayRevealSfx);
}

void DailyEventJigsawAdapter::PlayRevealSfx() { AudioProxy::PlaySound(_revealSfx); }

// The jigsaw only adds pieces: one that goes back starts afresh.
void DailyEventJigsawAdapter::SetAtOnce(float progress) {
    // Refreshing on a step back keeps the pieces in line with the lower progress before Animate
    // adds its share.
    if (progress < _jigsawView->CurrentRevealProgressRatio()) _jigsawView->Refresh();
    _jigsawView->Animate(progress);
}

void DailyEventJigsawAdapter::ResetPicture() { _jigsawView->Refresh(); }

float DailyEventJigsawAdapter::ShownRatio() const { return _jigsawView->CurrentRevealProgressRatio(); }

int DailyEventJigsawAdapter::TotalPieces() const { return JigsawDailyEventView::TotalPuzzleCount; }

int DailyEventJigsawAdapter::ShownPieces() const { return _jigsawView->ActivePuzzleItemsCount(); }

void DailyEventJigsawAdapter::RevealOnePiece() { _jigsawView->AnimateSingleOnePuzzleItemReveal(); }

void DailyEventJigsawAdapter::FinishPicture() { _jigsawView->Finish(); }

void DailyEventJigsawAdapter::ShowWhenEnabled(float progress) {
    // Covers a missing tour too, whose progress is -1, and a tour that has gone back since the
    // last refresh.
    if (progress <= 0 || progress < _lastValue) {
        _jigsawView->Refresh();
    } else {
        // Shows the old progress on purpose of order: if 0.25 was shown and the tour is now at
        // 0.5, the picture opens with 3 of 12 pieces and RefreshView reveals the other 3.
        _jigsawView->Animate(_currentValue);
    }
}

}  // namespace QFN
