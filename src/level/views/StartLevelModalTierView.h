#pragma once

#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "ui/widgets/behaviours/MaterialSwapper.h"

namespace QFN {

class AlphaGroup;
class CurrencyIconsLoader;
class IScreensManager;
class Image;
struct Sprite;
class Text;
class UICurrencyBaseComponent;

QFN_ENUM(StartLevelTierState, int, Locked = 0, Current = 1, Passed = 2);

/// One stage row of the start-level pop-up: the stage's reward, a tick once it is won, and the star (or, on the
/// mayor's screens, the medal) of a stage that is played or won.
class StartLevelModalTierView : public ContextedUiBehaviour {
public:
    using State = StartLevelTierState;

    static void Describe(TypeBuilder<StartLevelModalTierView>& type);

    /// Takes the first currency of a reward string such as "regular=40".
    void Setup(std::string_view reward, State state, int rewardPercent, bool showStar);

private:
    void InitWithContextInternal(IContext& context) override;

    Ref<UICurrencyBaseComponent> _rewardComponent;
    Ref<Text> _rewardPercent;
    Ref<Node> _checkMarkHolder, _rewardHolder, _completionOutlineHolder, _starHolder, _medalHolder;
    MaterialSwapper _materialSwapper;
    Ref<Image> _fillerImage;
    Asset<Sprite> _defaultStageSprite, _currentStageCustomSprite;
    Ref<AlphaGroup> _canvasGroup;
    float _lockedCanvasGroupAlpha = 0.4f;

    Service<CurrencyIconsLoader> _currencyIconsLoader;
    Service<IScreensManager> _screensManager;
};

}  // namespace QFN
