#pragma once

#include "board/render/TileLayerRendererBase.h"
#include "engine/animation/Rig.h"
#include "match3/model/Coords.h"

namespace QFN::Match3 {

/// What the renderers of covers, blockers and creatures share: a rig that appears, idles, takes hits and goes, and a
/// picture for each hit point. An empty animation name is skipped. Owned by the root of the layer's template.
class RiggedLayerRenderer : public DelayedAppearLayerRenderer {
public:
    static void Describe(TypeBuilder<RiggedLayerRenderer>& type);

    /// Undoes what the last tile did, and idles.
    void ResetToDefault() override;
    void Hide() override { _sk->GetNode().SetActive(false); }
    void Show() override { _sk->GetNode().SetActive(true); }
    /// Shows it, and plays its entrance at once.
    void OnSpawn();
    void PlayAppearAfterDelay() override;
    void PlayTapFeedback(ITileLayerView* layerView) override;
    void PlayPreview() override;
    void PlayVisitorPreview() override;

    /// Shows that many hit points. The first call after a reset plays no transition.
    virtual void SetLayer(int level);
    virtual void PlayHit() { PlayThenIdle({_hitAnimName}); }
    /// Calls back once: when the animation ends, or when the object is switched off before that.
    virtual void PlayDestroy(std::function<void()> onDone);
    /// Spreads the picture over so many cells, up and to the right of the tile's own.
    void Cover(Coords cells);

    /// How long the effects of its hits and of its end last.
    [[nodiscard]] float DestroyDuration() const { return _destroyDuration; }

protected:
    [[nodiscard]] virtual std::string IdleName() const { return _idleAnimName; }
    /// The pulse and glow that every layer plays on a tap, for those that play it without the rig's tap animation
    /// or before their own.
    void PulseOnTap(ITileLayerView* layerView) { DelayedAppearLayerRenderer::PlayTapFeedback(layerView); }
    /// The wait before an entrance, for those that play an entrance of their own in place of the rig's.
    void WaitToAppear() { DelayedAppearLayerRenderer::PlayAppearAfterDelay(); }
    /// Starts over once at a random moment, which keeps neighbours out of step.
    virtual void PlayIdle();
    virtual void QueueIdle();
    /// Plays each once, in place of what was playing. Answers the last, or null if there is none.
    Rig::Entry Play(std::initializer_list<std::string_view> names);
    void PlayThenIdle(std::initializer_list<std::string_view> names);
    /// Calls back at the end of the last, or so many seconds later where `seconds` is not negative.
    void DestroyWith(std::initializer_list<std::string_view> names, std::function<void()> onDone, float seconds = -1);
    [[nodiscard]] bool IsDestroying() const { return _isDestroying; }
    /// A creature that acts before its entrance is there from then on, and makes no entrance after all.
    void ShowWithoutAppearing() {
        _isPlayedAppear = true;
        Show();
    }
    void OnDisable() override { CallOnDestroyCallback(); }
    /// At the end of the last animation of a destruction: by default the tile is told at once.
    virtual void OnDestroyAnimationEnded() { CallOnDestroyCallback(); }
    void CallOnDestroyCallback();

    /// Its node holds all the art.
    Ref<Rig> _sk;
    /// One for each hit point, the last to go first.
    std::vector<Ref<Node>> _layers;
    std::string _idleAnimName = "Idle";
    std::string _appearAnimName = "Appear";
    std::string _hitAnimName = "Match";
    std::string _destroyAnimName = "Destroy";
    /// Without one, a tap makes the layer pulse.
    std::string _tapFeedbackName = "Tap";
    std::string _previewAnimName;
    std::string _visitorPreviewStateName = "InfoScreen";
    /// Negative until the first is set.
    int _currentLevel = -1;
    /// The sound of its end waits so long, for a creature that leaves only after a last reaction.
    float _destroySoundDelay = 0;

private:
    bool _showsTopLayerOnly = false;
    /// The side of the square that the art is drawn for.
    int _drawnCells = 1;
    std::string _destroySoundUid;
    float _destroyDuration = 1.5f;
    int _sortingOrderChangeOnDestroy = 10;
    bool _isDestroying = false;
    std::function<void()> _currentOnDestroyCallback;
};

}  // namespace QFN::Match3
