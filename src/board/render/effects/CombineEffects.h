// What is shown when power-ups are swapped into each other, before their damage.
#pragma once

#include <array>

#include "board/render/effects/EffectBase.h"
#include "engine/animation/Rig.h"
#include "match3/model/CardinalDirections.h"

namespace QFN::Match3 {

class TilesResources;
class TileView;

/// Carries the two swapped tiles' views on holders of its own, which its clip moves. A view is given back, hidden,
/// when the effect ends; one that goes to its pool before that is given back then.
class TileCarryingEffect : public ActivePoolItem {
public:
    static void Describe(TypeBuilder<TileCarryingEffect>& type);

    void OnRelease() override;
    /// For the end of the clip.
    virtual void OnAnimationFinished();

protected:
    /// Either view may be null.
    void Borrow(TileView* first, TileView* second);
    void GiveViewsBack();

    struct Loan {
        Ref<TileView> View;
        Ref<Node> Parent;
        Vec3 LocalPosition{};
    };
    std::array<Loan, 2> _loans;
    Ref<Node> _firstTileHolder, _secondTileHolder;

private:
    void GiveBack(Loan& loan, bool hide);
};

/// Two colour bombs.
class BoltBoltCombineEffect : public TileCarryingEffect {
public:
    void Setup(TileView* firstTileView, TileView* secondTileView, std::function<void()> onExplosion);
    void OnAnimationFinished() override;

private:
    std::function<void()> _onExplosion;
};

class BombLinebreakerCombineEffect : public TileCarryingEffect {
public:
    void Setup(TileView* firstTileView, TileView* secondTileView) { Borrow(firstTileView, secondTileView); }
};

/// Lets two bombs circle each other. No effect of the board uses it.
class OldBombBombCombineEffect : public TileCarryingEffect {
public:
    static void Describe(TypeBuilder<OldBombBombCombineEffect>& type);

    void Setup(TileView& firstTileView, TileView& secondTileView, float time);

private:
    int _cyclesNumber = 4;
    float _verticalOffset = 0.1f;
};

/// Two bombs that swell into one.
class BombBombCombineEffect : public ActivePoolItem {
public:
    static void Describe(TypeBuilder<BombBombCombineEffect>& type);

    void OnSpawn() override;
    void OnRelease() override;
    /// Called when the bomb bursts.
    void SetCallback(std::function<void()> callback) { _callback = std::move(callback); }

private:
    std::string _animName;
    Ref<Rig> _sk;
    std::function<void()> _callback;
};

/// A colour bomb that charges while its lightning strikes.
class BoltRegularTileCombine : public ActivePoolItem {
public:
    static void Describe(TypeBuilder<BoltRegularTileCombine>& type);

    void OnRelease() override;
    /// The state's speed must be the parameter `speed`. Without a clip, the callback is dropped.
    void PlayClipWithDuration(std::string_view stateName, float boltAnimDuration, std::function<void()> callback);
    void OnAnimEnded() { InvokeOnce(_callback); }

private:
    Ref<Animator> _animator;
    std::function<void()> _callback;
};

/// The puffs into the four cells around a propeller that takes off.
class SmallCrossExplosionEffect : public ActivePoolItem {
public:
    static void Describe(TypeBuilder<SmallCrossExplosionEffect>& type);

    /// Shows the arms in those directions.
    void Setup(CardinalDirections dir);

private:
    Ref<Node> _topObj, _leftObj, _rightObj, _bottomObj;
};

/// The burst of a bomb with a line breaker.
class TripleLineBreakerFX : public ActivePoolItem {
public:
    static void Describe(TypeBuilder<TripleLineBreakerFX>& type);

    /// The arrows are blue for a line breaker without a colour.
    void Init(TileKinds kindLineBreaker, const TilesResources& tilesResources);

private:
    std::vector<Ref<Drawable>> _arrows;
};

/// How long the playback waits for the effect beside it.
class PauseSimulationSettingComponent : public Component {
public:
    static void Describe(TypeBuilder<PauseSimulationSettingComponent>& type);

    float PauseDuration = 0;
};

}  // namespace QFN::Match3
