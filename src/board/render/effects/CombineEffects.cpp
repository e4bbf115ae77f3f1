/*
 * Runs the pooled effects that play when boosters are combined. The carrying effects borrow tile
 * views: they note each view's parent and position, hang it under a holder that they animate, and
 * put it back at the end. A view can come back in three ways: the animation ends, the effect is
 * released, or the tile itself is released first. Giving back empties the loan, so these ways may
 * overlap. The other effects play a clip, or set up their parts by direction or colour.
 */
#include "board/render/effects/CombineEffects.h"

#include "board/render/TileView.h"
#include "board/render/TilesResources.h"
#include "core/routines/Rx.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "match3/engine/SimulationInputParams.h"
#include "match3/model/TileRules.h"

namespace QFN::Match3 {

// Here, because the rules link no engine.
void BoltBoosterComboAnimSettings::Describe(TypeBuilder<BoltBoosterComboAnimSettings>& type) {
    QFN_MEMBERS(lightningsSpawnStartDelay, lightningsSpawnDuration, lightningsLivetimeAfterAllSpawned, lightningsWidth,
                additionalPauseAfterLightningsDespawned, lightningsSpawnType, lightningsOrderType,
                lightningsSpawnRatioOverTime, additionalDelayForBoltRegular, minDuration, lightningStepTime);
}

void TileCarryingEffect::Describe(TypeBuilder<TileCarryingEffect>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_firstTileHolder, _secondTileHolder, OnAnimationFinished);
    type.NeedsEvents("", {"OnAnimationFinished"});
}

void TileCarryingEffect::Borrow(TileView* first, TileView* second) {
    for (const auto& [view, holder, loan] :
         {std::tuple(first, _firstTileHolder, &_loans[0]), std::tuple(second, _secondTileHolder, &_loans[1])}) {
        // Either tile may be missing; its loan then stays empty and is skipped later on.
        if (!view) continue;
        // The parent and local position have to be noted before the move to the holder, as they
        // are what GiveBack restores.
        Node& node = view->GetNode();
        *loan = {view, node.Parent(), node.LocalPosition()};
        // Otherwise the tile's own animator could go on moving it while the holder carries it.
        view->Animator().SetAnimatorEnabled(false);
        node.SetParent(holder, true);
        // If the tile is released while on loan, it goes back to its parent at once, without being
        // hidden. The captured pointer leads into `_loans`, which lives as long as the effect.
        view->OnReleaseEvent.Add(this, [this, loan] { GiveBack(*loan, false); });
    }
}

void TileCarryingEffect::GiveBack(Loan& loan, bool hide) {
    // Empties the loan first, so a second call for the same tile finds no view and returns.
    const auto [view, parent, localPosition] = std::exchange(loan, {});
    if (!view) return;
    // Otherwise a later release of the tile would still call into an effect that no longer holds
    // it.
    view->OnReleaseEvent.RemoveAll(this);
    Node& node = view->GetNode();
    node.SetParent(parent);
    node.SetLocalPosition(localPosition);
    node.SetRotation(0);
    view->ResetScale();
    view->Animator().SetAnimatorEnabled(true);
    view->RunningBoltBoltAnimation = false;
    if (hide) view->Hide();
}

void TileCarryingEffect::GiveViewsBack() {
    for (Loan& loan : _loans) GiveBack(loan, true);
}

void TileCarryingEffect::OnAnimationFinished() {
    // Before the release, which would end the views' own routines along with the effect's.
    GiveViewsBack();
    ReleaseEffect(*this);
}

void TileCarryingEffect::OnRelease() {
    // Covers an effect that is released before its animation ends. After a normal end the loans
    // are already empty and this does nothing.
    GiveViewsBack();
    ActivePoolItem::OnRelease();
}

void BoltBoltCombineEffect::Setup(TileView* firstTileView, TileView* secondTileView,
                                  std::function<void()> onExplosion) {
    // Has to come first, as it fills the loans that the loop goes through. GiveBack clears the
    // flag again.
    Borrow(firstTileView, secondTileView);
    for (const Loan& loan : _loans) {
        if (loan.View) loan.View->RunningBoltBoltAnimation = true;
    }
    _onExplosion = std::move(onExplosion);
}

void BoltBoltCombineEffect::OnAnimationFinished() {
    // Runs while the tiles are still on loan; the base call then returns and hides them.
    InvokeOnce(_onExplosion);
    TileCarryingEffect::OnAnimationFinished();
}

void OldBombBombCombineEffect::Describe(TypeBuilder<OldBombBombCombineEffect>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_firstTileHolder, _secondTileHolder, _cyclesNumber, _verticalOffset);
}

void OldBombBombCombineEffect::Setup(TileView& firstTileView, TileView& secondTileView, float time) {
    Borrow(&firstTileView, &secondTileView);
    // Read after Borrow, because the positions are relative to the holders from then on.
    const Vec3 p1 = firstTileView.GetNode().LocalPosition(), p2 = secondTileView.GetNode().LocalPosition();
    // The arc grows with the horizontal distance: x of -50 and 50 with an offset of 0.5 give a
    // bulge of 50. Tiles one above the other have a bulge of 0 and pass in a straight line.
    const Vec3 middle = (p1 + p2) / 2.0f, bulge{0, _verticalOffset * std::abs(p1.x - p2.x), 0};
    // Each cycle has two halves: a time of 2 with 2 cycles gives four halves of 0.5.
    const float halfTurn = time / 2 / _cyclesNumber;

    Tween circling = Tweens::Sequence(this);
    for (int half = 0; half < 2 * _cyclesNumber; ++half) {
        // The roles swap at each half. The first tile goes over the top to p2 while the second
        // goes below to p1; then the second, now at p1, takes the upper path. After an even number
        // of halves both are back where they began.
        const Ref<TileView> front = half % 2 == 0 ? &firstTileView : &secondTileView;
        const Ref<TileView> back = half % 2 == 0 ? &secondTileView : &firstTileView;
        circling.Append(
            Tweens::FollowLocalPath(front->GetNode(), {middle + bulge, p2}, halfTurn).SetEase(Ease::InOutSine));
        circling.Join(
            Tweens::FollowLocalPath(back->GetNode(), {middle - bulge, p1}, halfTurn).SetEase(Ease::InOutSine));
        // Appended after the pair of moves, so the layers change while the tiles are at the ends
        // of their paths. The tiles are captured as Refs because they are used much later.
        circling.AppendCallback([front, back] {
            front->MoveLayersOnTop();
            back->MoveLayersToBottom();
        });
    }
    circling.OnComplete(this, [this] {
        // Must precede GiveViewsBack, which empties the loans. A tile released on the way has left
        // an empty one, hence the check.
        for (const Loan& loan : _loans) {
            if (loan.View) loan.View->MoveLayersToBottom();
        }
        GiveViewsBack();
    });
}

void BombBombCombineEffect::Describe(TypeBuilder<BombBombCombineEffect>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_animName, _sk);
    type.NeedsAnimations("_sk", {"BombBoost_combo"});
}

void BombBombCombineEffect::OnSpawn() {
    ActivePoolItem::OnSpawn();
    _sk->AddAnimation(0, _animName, false);
    if (!_sk->HasAnimation("BombBoost_combo")) return;
    // The callback is looked up when the time is up, not now, so it can still be set after the
    // spawn. If the rig lacks the clip, no timer starts.
    Rx::Invoke(this, _sk->DurationOf("BombBoost_combo"), [this] { InvokeOnce(_callback); });
}

void BombBombCombineEffect::OnRelease() {
    // The object is reused, and its next user must not inherit this callback.
    _callback = {};
    // OnSpawn adds its animation to the track's queue, so anything left there would play first.
    _sk->ClearTracks();
    ActivePoolItem::OnRelease();
}

void BoltRegularTileCombine::Describe(TypeBuilder<BoltRegularTileCombine>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_animator, OnAnimEnded);
    type.NeedsStates("_animator", {"Main"});
    type.NeedsParameters("_animator", {"speed"});
    type.NeedsEvents("_animator", {"OnAnimEnded"});
}

void BoltRegularTileCombine::OnRelease() {
    _callback = {};
    ActivePoolItem::OnRelease();
}

void BoltRegularTileCombine::PlayClipWithDuration(std::string_view stateName, float boltAnimDuration,
                                                  std::function<void()> callback) {
    constexpr float ShortestDuration = 0.01f;
    _animator->Play(stateName);
    // A state without length can't be scaled to a duration; the method ends here and the callback
    // is not kept.
    if (_animator->CurrentLength() <= 0) return;
    // A clip of length 1 that should last 0.5 plays at speed 2. The lower bound keeps a duration
    // of 0 from dividing by zero.
    _animator->SetFloat("speed", _animator->CurrentLength() / std::max(boltAnimDuration, ShortestDuration));
    _callback = std::move(callback);
}

void SmallCrossExplosionEffect::Describe(TypeBuilder<SmallCrossExplosionEffect>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_topObj, _leftObj, _rightObj, _bottomObj);
}

void SmallCrossExplosionEffect::Setup(CardinalDirections dir) {
    // `dir` may combine several directions: N with E shows the top and right parts. All four are
    // set each time, so nothing remains from an earlier use.
    _topObj->SetActive(HasAny(dir, CardinalDirections::N));
    _leftObj->SetActive(HasAny(dir, CardinalDirections::W));
    _rightObj->SetActive(HasAny(dir, CardinalDirections::E));
    _bottomObj->SetActive(HasAny(dir, CardinalDirections::S));
}

void TripleLineBreakerFX::Describe(TypeBuilder<TripleLineBreakerFX>& type) {
    type.Extends<ActivePoolItem>();
    QFN_MEMBERS(_arrows);
}

void TripleLineBreakerFX::Init(TileKinds kindLineBreaker, const TilesResources& tilesResources) {
    // Kinds without a colour of their own take the blue one.
    const Color color = tilesResources.Get(IsColored(kindLineBreaker) ? kindLineBreaker : TileKinds::Blue).Color;
    for (const auto& arrow : _arrows) arrow->color = color;
}

void PauseSimulationSettingComponent::Describe(TypeBuilder<PauseSimulationSettingComponent>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(PauseDuration);
}

}  // namespace QFN::Match3
