/*
 * Turns a recorded hit into the condition that holds its action back until the cause of the hit
 * has shown up on the board. The factory looks first at the hit's wait link, then at its damage
 * source, and last at the tile id; a null result means that there is nothing to wait for. A
 * condition keeps just ids and coordinates and asks the tick player anew at each poll, so its
 * answer follows the playback. The bolt and whirlpool conditions also write to the marker they
 * find, so polling them is not a pure query.
 */
#include "board/playback/WaitConditions.h"

#include "board/playback/PlaySimulationActionProxy.h"
#include "board/playback/TileTickPlayer.h"
#include "board/render/TileController.h"
#include "log/BDebug.h"
#include "match3/model/Grid.h"

namespace QFN::Match3 {
namespace {

using Proxy = PlaySimulationActionProxy;

class WaitLinkCondition final : public WaitConditionBase {
public:
    explicit WaitLinkCondition(WaitLink waitLink) : _waitLink(waitLink) {}

    // The lightning action inserts a link when its bolt strikes. A link that is already in the set
    // lets the action start at the first poll.
    bool WaitForExpectedState(const Proxy& proxy) const override { return !proxy.TriggeredLinks.contains(_waitLink); }
    std::string GetTextData(const Grid&, const Proxy&) const override {
        return fmt::format("[ waitLinkId={} ]", _waitLink.Id);
    }

private:
    WaitLink _waitLink;
};

class AutoMatchWaitCondition final : public WaitConditionBase {
public:
    explicit AutoMatchWaitCondition(const HitWaitParams& hit) : _tileIds(hit.MatchIds) {}

    bool WaitForExpectedState(const Proxy& proxy) const override {
        // One moving tile is enough to keep the whole match waiting. An empty id list gives false,
        // so nothing is waited for.
        return std::ranges::any_of(_tileIds, [&](int id) { return proxy.TileTickPlayer->NotFrozen(id); });
    }
    std::string GetTextData(const Grid&, const Proxy&) const override {
        std::string text = "[ tile ids : ";
        for (const int id : _tileIds) text += fmt::format("{} ", id);
        return text + "]";
    }

private:
    InlineVector<int, MaxBoardSide> _tileIds;
};

class NotFrozenWaitCondition final : public WaitConditionBase {
public:
    // Holds either one tile or a list of cells: the factory passes -1 as the id when it waits for
    // cells, and leaves the cells empty when it waits for a tile.
    explicit NotFrozenWaitCondition(int tileId, std::vector<Coords> coords = {})
        : _tileId(tileId), _coords(std::move(coords)) {}

    bool WaitForExpectedState(const Proxy& proxy) const override {
        return proxy.TileTickPlayer->NotFrozen(_tileId) || proxy.TileTickPlayer->NotFrozen(_coords);
    }

    std::string GetTextData(const Grid& grid, const Proxy& proxy) const override {
        // Accepts a null view and answers false for it, which both uses below rely on.
        const auto moving = [](const TileView* view) {
            return view && view->TileMotionController().Mode() != TileTransformMode::Frozen;
        };
        std::string text = fmt::format("[ tileId={} ", _tileId);
        if (const TileView* view = _tileId >= 0 ? proxy.TileController->GetExistingTileView(_tileId) : nullptr;
            moving(view))
            text += fmt::format("(tile mode is {})", view->TileMotionController().Mode());
        if (!_coords.empty()) text += "coords : ";
        for (const Coords coords : _coords) {
            const Tile* tile = grid.GetTile(coords);
            // The id comes from the grid but the mode from the view, and the two can disagree. A
            // cell whose grid tile is 7 but that has no view prints "(tile not found id=7)"; -1
            // means that the grid has no tile there either.
            const int id = tile ? tile->Id : -1;
            const TileView* view = proxy.TileController->GetTileViewByCoord(coords, false);
            text += coords.ToString();
            if (!view) text += fmt::format("(tile not found id={}) ", id);
            if (moving(view)) text += fmt::format("(tile {} id={}) ", view->TileMotionController().Mode(), id);
        }
        return text + " ]";
    }

private:
    int _tileId;
    std::vector<Coords> _coords;
};

/// Waits for one shot of a power-up to reach one cell.
class ShotWaitCondition : public WaitConditionBase {
public:
    ShotWaitCondition(int id, Coords hitCoords) : _id(id), _hitCoords(hitCoords) {}

    std::string GetTextData(const Grid&, const Proxy&) const override {
        return fmt::format("[ coords={} ]", _hitCoords);
    }

protected:
    int _id;
    Coords _hitCoords;
};

struct BombWaitCondition final : ShotWaitCondition {
    using ShotWaitCondition::ShotWaitCondition;
    bool WaitForExpectedState(const Proxy& proxy) const override {
        // Goes by the bomb's id alone; the cell serves just the report.
        return !proxy.TileTickPlayer->BoardObjectFactory().WasBombSpawned(_id);
    }
};

/// Until the rocket or tuk-tuk has reached the cell, or has come and gone.
template <MarkerKind Targets>
struct PassingWaitCondition : ShotWaitCondition {
    using ShotWaitCondition::ShotWaitCondition;
    bool WaitForExpectedState(const Proxy& proxy) const override {
        return !proxy.TileTickPlayer->HasReached(Targets, _id, _hitCoords);
    }
};

struct LinebreakerWaitCondition final : PassingWaitCondition<MarkerKind::RocketTarget> {
    using PassingWaitCondition::PassingWaitCondition;
    std::string GetTextData(const Grid&, const Proxy&) const override {
        return fmt::format("[ coords={} ] ", _hitCoords);
    }
};

struct TukTukWaitCondition final : PassingWaitCondition<MarkerKind::TukTukTarget> {
    using PassingWaitCondition::PassingWaitCondition;
};

struct PropellerWaitCondition final : ShotWaitCondition {
    using ShotWaitCondition::ShotWaitCondition;
    bool WaitForExpectedState(const Proxy& proxy) const override {
        // Waits while a target marker with this propeller's id exists, whichever cell it stands
        // on.
        return proxy.TileTickPlayer->BoardObjectFactory().Find(MarkerKind::PropellerTarget, _id);
    }
    std::string GetTextData(const Grid&, const Proxy&) const override { return fmt::format("[ propellerId={} ]", _id); }
};

/// While a target of the shot stands on the cell.
template <MarkerKind Target>
struct TargetWaitCondition : ShotWaitCondition {
    using ShotWaitCondition::ShotWaitCondition;
    bool WaitForExpectedState(const Proxy& proxy) const override {
        // A missing marker ends the wait, whether it was deleted or not yet created. Markers must
        // therefore be on the board before a hit that depends on them is polled.
        BoardMarker* target = proxy.TileTickPlayer->BoardObjectFactory().Find(Target, _id, _hitCoords);
        // Tells the marker that an action is now waiting on it. This changes shared board state
        // although the method is const.
        if (target) target->WaitConditionStarted = true;
        return target;
    }
};

struct BoltWaitCondition final : TargetWaitCondition<MarkerKind::BoltTarget> {
    using TargetWaitCondition::TargetWaitCondition;
};

struct WhirlpoolWaitCondition final : TargetWaitCondition<MarkerKind::WhirlpoolTarget> {
    using TargetWaitCondition::TargetWaitCondition;
};

/// A hit that does not name its shot has nothing to wait for.
template <class Condition, class Info>
WaitCondition ForShot(const HitWaitParams& hit, int Info::* id) {
    // Each kind of info names its id field differently, so the caller passes a pointer to that
    // field. Without the info the result is null and the action does not wait.
    const Info* info = hit.Boost<Info>();
    return info ? std::make_unique<Condition>(info->*id, hit.Coords) : nullptr;
}

}  // namespace

WaitCondition ActionWaitConditionFactory::Create(const OptionalHit& hit, int tileId) {
    using enum DamageSource;
    // True if the hit shares at least one flag with the given sources. The dereferences of the hit
    // below count on an empty hit having none of them.
    const auto isFrom = [&](DamageSource sources) { return HasAny(SourceOf(hit), sources); };

    // Must come first: a hit with a link waits for that link even if its source would match a case
    // below.
    if (hit && hit->OptionalWaitLink) return std::make_unique<WaitLinkCondition>(*hit->OptionalWaitLink);
    if (isFrom(AutoMatch)) return std::make_unique<AutoMatchWaitCondition>(*hit);
    if (isFrom(AnyBomb)) return ForShot<BombWaitCondition>(*hit, &BombInfo::BombId);
    if (isFrom(LineBreakerArrow)) return ForShot<LinebreakerWaitCondition>(*hit, &LineBreakerInfo::Id);
    if (isFrom(PropellerOrPropellerCombo)) return ForShot<PropellerWaitCondition>(*hit, &PropellerInfo::PropellerId);
    if (isFrom(RemoveColorTiles)) {
        // The missing info is logged, and ForShot then returns null, so the action still plays,
        // without a wait.
        if (!hit->Boost<BoltInfo>()) BDebug::LogError(LogCat::General, "Bolt info is null for {}", hit->Coords);
        return ForShot<BoltWaitCondition>(*hit, &BoltInfo::BoltId);
    }
    if (isFrom(Whirlpool)) return ForShot<WhirlpoolWaitCondition>(*hit, &WhirlpoolInfo::WhirlpoolId);
    if (isFrom(TukTuk)) return ForShot<TukTukWaitCondition>(*hit, &TukTukInfo::Id);
    // With no travelling cause, tile 12 is waited for until it is frozen, while -1 gives no
    // condition.
    return tileId < 0 ? nullptr : std::make_unique<NotFrozenWaitCondition>(tileId);
}

WaitCondition ActionWaitConditionFactory::Create(std::vector<Coords> cells) {
    return std::make_unique<NotFrozenWaitCondition>(-1, std::move(cells));
}

}  // namespace QFN::Match3
