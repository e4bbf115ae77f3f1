/*
 * Connects the board to what surrounds it: boosts, lessons, events, races and reports. Services
 * are mostly looked up in the context at the moment of the call, so the board also runs where some
 * are not registered; a missing one gives false, null, `nullopt` or no action. A reskin takes two
 * steps: `PickTileReskin` chooses a tile kind and notes it with the event manager, and
 * `ReskinSprite` fetches the picture for a sprite name.
 */
#include "level/LevelBoardLinks.h"

#include "account/level/Level.h"
#include "account/level/LevelConfigExtension.h"
#include "base/OrderedMap.h"
#include "base/Random.h"
#include "board/render/LevelHolder.h"
#include "core/events/IGameEventResourceManager.h"
#include "engine/ui/Image.h"
#include "level/ITutorialManager.h"
#include "level/boosters/BoostersManager.h"
#include "level/reports/LevelAnalyticsReporter.h"
#include "liveops/events/CollectionGameEvent.h"
#include "liveops/events/GameEventSettings.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/IGameEventMatch3Manager.h"
#include "liveops/events/ui/GameEventIcon.h"
#include "liveops/races/IRaceEventMatch3Manager.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {

using namespace Match3;

// Borrowed, not owned: the pointer holds only until `ReleaseByContext` clears it, and the methods
// that use it test it first.
void LevelBoardLinks::InitializeByContext(IContext& context) { _context = &context; }

void LevelBoardLinks::ReleaseByContext(IContext&) { _context = nullptr; }

std::vector<std::string> LevelBoardLinks::EligibleBoosts(const Level& level) const {
    return LevelConfigExtension::TrueEligibleBoosts(level.Config());
}

bool LevelBoardLinks::IsLevelBusyWithTutorial(const Level& level) const {
    const auto lessons = _context ? _context->TryResolve<ITutorialManager>() : nullptr;
    return lessons && lessons->IsLevelBusyWithTutorial(level.LevelUid(), static_cast<int>(level.Stage()));
}

bool LevelBoardLinks::IsInfiniteBoosterActive(std::string_view booster) const {
    const auto boosters = _context ? _context->TryResolve<BoostersManager>() : nullptr;
    return boosters && boosters->IsInfiniteBoosterActive(booster);
}

void LevelBoardLinks::ReportStuckEvent(std::string_view action) {
    if (!_context) return;
    const auto reporter = _context->TryResolve<LevelAnalyticsReporter>();
    const auto holder = _context->TryResolve<LevelHolder>();
    // The holder can exist without a level, and the report needs one, so in that case nothing is
    // sent.
    if (reporter && holder && holder->level) reporter->ReportStuckEvent(*holder->level, action);
}

void LevelBoardLinks::Setup(Level& level) {
    if (!_context) return;
    const auto events = _context->TryResolve<IGameEventMatch3Manager>();
    const auto races = _context->TryResolve<IRaceEventMatch3Manager>();
    // The event's set-up shows its doubling at once, which counts the attempt in play once the races do: on a retry
    // they must not still count the lost one. Their own set-up reads the event's.
    if (races) races->ForgetAttemptInPlay();
    if (events) events->Setup(level);
    if (races) races->Setup(level);
}

bool LevelBoardLinks::IsCollectRace() const {
    const auto races = _context ? _context->TryResolve<IRaceEventMatch3Manager>() : nullptr;
    return races && races->IsCollectEvent();
}

// Tells whether the manager is registered, not whether an event is running at the moment.
bool LevelBoardLinks::HasGameEvent() const { return _context && _context->TryResolve<IGameEventMatch3Manager>(); }

bool LevelBoardLinks::HasRaces() const { return _context && _context->TryResolve<IRaceEventMatch3Manager>(); }

void LevelBoardLinks::AddGameEventScore(int score) {
    if (const auto events = _context ? _context->TryResolve<IGameEventMatch3Manager>() : nullptr)
        events->AddGameEventScore(score);
}

void LevelBoardLinks::AddRaceScore(int score) {
    if (const auto races = _context ? _context->TryResolve<IRaceEventMatch3Manager>() : nullptr) races->AddScore(score);
}

std::optional<std::pair<TileKinds, std::string>> LevelBoardLinks::PickTileReskin(const Level& level) {
    const auto bridge = _context ? _context->TryResolve<IGameEventMatch3Manager>() : nullptr;
    if (!bridge) return std::nullopt;
    // Cleared before the early returns below, so a level without a reskin does not keep the kind
    // chosen for the one before.
    bridge->SetNormalTileSelectedForReskinOnThisLevel(TileKinds::None);
    if (level.Stage() > Stage::Best) return std::nullopt;
    const auto events = _context->TryResolve<IGameEventManager>();
    const auto resources = _context->TryResolve<IGameEventResourceManager>();
    const auto screens = _context->TryResolve<IScreensBuilder>();
    if (!events || !resources || !screens) return std::nullopt;
    const ScreenType screen = screens->CurrenScreenType();
    const GameEventBase* gameEvent = events->GetHighestPriorityEvent([screen](GameEventBase& candidate) {
        return candidate.Status() == GameEventStatus::Active && candidate.CanShowInScreen(screen);
    });
    // A collection event that comes out on top means no reskin at all; an event of lower priority
    // is not tried in its place.
    if (!gameEvent || dynamic_cast<const CollectionGameEvent*>(gameEvent)) return std::nullopt;
    const auto settings = resources->GetSettings(gameEvent->Uid());
    if (!settings || settings->normalTileReskin.empty()) return std::nullopt;

    // Keyed by kind, so a kind listed twice keeps its last sprite and is no likelier to be picked
    // than the others.
    OrderedMap<TileKinds, std::string> sprites;
    for (const GameEventSettings::TileKindSpritePair& reskin : settings->normalTileReskin)
        sprites[reskin.tileKind] = reskin.sprite;
    std::vector<TileKinds> candidates;
    // Only kinds that the level uses can be chosen. If the event reskins three kinds and the level
    // has one of them, that one is certain; if it has none, there is no reskin.
    for (const auto& [kind, sprite] : sprites)
        if (std::ranges::find(level.UsedKinds, kind) != level.UsedKinds.end()) candidates.push_back(kind);
    if (candidates.empty()) return std::nullopt;
    // Drawn outside the attempt's own generator, so the choice does not shift the numbers that the
    // moves are played with.
    const TileKinds chosen = Random::Pick(candidates);
    bridge->SetNormalTileSelectedForReskinOnThisLevel(chosen);
    return std::pair(chosen, sprites.at(chosen));
}

std::shared_ptr<const Sprite> LevelBoardLinks::ReskinSprite(const std::string& spriteName) const {
    if (!_context) return nullptr;
    const auto bridge = _context->TryResolve<IGameEventMatch3Manager>();
    // Sprites belong to the active event, whose uid is passed below, so an event type without
    // reskins ends the search here.
    if (!bridge || !bridge->IsNormalTileReskinGameEventType()) return nullptr;
    const auto resources = _context->TryResolve<IGameEventResourceManager>();
    return resources ? resources->GetSprite(bridge->ActiveGameEventUid(), spriteName) : nullptr;
}

std::optional<Asset<Sprite>> LevelBoardLinks::EventCellBackground(int index) const {
    // Each lookup depends on the one before, and a null is handed down the chain to the single
    // test at the end.
    const auto events = _context ? _context->TryResolve<IGameEventManager>() : nullptr;
    const GameEventBase* gameEvent = events ? events->GetCurrentSideMapEvent() : nullptr;
    const auto resources = gameEvent ? _context->TryResolve<IGameEventResourceManager>() : nullptr;
    const auto settings = resources ? resources->GetSettings(gameEvent->Uid()) : nullptr;
    // With 3 backgrounds, 0 to 2 are valid, and -1 or 3 gives `nullopt`. `std::ssize` is signed,
    // so it compares with `index` without a conversion to unsigned.
    if (settings && index >= 0 && index < std::ssize(settings->CellBgs)) return settings->CellBgs[index];
    return std::nullopt;
}

void LevelBoardLinks::RefreshEventIcon(Node& view) {
    auto* icon = view.GetInChildren<GameEventIcon>(true);
    if (!icon) return;
    // The icon has to know the context of the attempt in play before `Refresh`, or the refresh
    // would not count it.
    if (_context) icon->CountAttemptInPlayIn(*_context);
    icon->Refresh();
    // Tested after `Refresh`, which may change the sprite: the icon's node is hidden while there
    // is no sprite and shown again once there is one.
    if (const Ref<Image> image = icon->ImageRef()) icon->GetNode().SetActive(image->sprite != nullptr);
}

}  // namespace QFN
