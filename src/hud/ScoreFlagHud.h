// The HUD buttons that the points of a won level fly into, with a "+N" flag where they land.
#pragma once

#include <vector>

#include "engine/animation/Tween.h"
#include "hud/HudDrivenComponents.h"

namespace QFN {

class Animator;
class CurrencyImpactReceiver;
class Text;
struct LevelRewardInterruptionEvent;

/// A button that the icons of its points land on: each flight raises a "+N" flag when the first icon lands and keeps
/// the button on screen until the flag's highlight ends. Cutting the level's rewards short lands the flag at once, or
/// lets the next flight run without its delays.
class ScoreFlagHudComponent : public GenericHudDrivenHudComponent {
public:
    static void Describe(TypeBuilder<ScoreFlagHudComponent>& type);

protected:
    /// Joins the wallet display's flights.
    void InitImpactReceiver(IContext& context);
    /// Shows the button through the flight: "+amount" after timeTillFirstLand, the end of the highlight after
    /// highlightSeconds.
    void PlayFlag(int amount, float timeTillFirstLand, float highlightSeconds);
    /// The handler of the bus event; the button listens for it where its own lifetime wants.
    void OnLevelRewardInterruption(const LevelRewardInterruptionEvent& event);

    Ref<Animator> _fxAnimator;
    Ref<CurrencyImpactReceiver> _impactReceiver;
    Ref<Text> _deltaText;

private:
    void OnHighlightEnded();

    /// The rewards were cut short before the flight was scheduled.
    bool _canceled = false;
    /// The flag's two delayed steps.
    std::vector<Tween> _cancelableTweeners;
};

}  // namespace QFN
