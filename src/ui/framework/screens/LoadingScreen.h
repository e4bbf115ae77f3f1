#pragma once

#include "ui/framework/screens/BaseScreensController.h"

namespace QFN {

class ImageTipsView;
class ProgressCommandsManager;
class Slider;
class Text;
class TextTipsView;

/// The first thing on screen: it is part of the main scene, and gets its controller some frames later.
class LoadingViewPresenter : public ScreensViewPresenter {
public:
    static void Describe(TypeBuilder<LoadingViewPresenter>& type);

    /// The bar eases towards it, and never moves back.
    void UpdateProgress(float progress);
    void SetTransparency(float transparency) override;

private:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void Update() override;

    Ref<Slider> _progressBar;
    Ref<Text> _percentageText;
    Ref<TextTipsView> _textTips;
    Ref<ImageTipsView> _imageTips;
    float _progress = 0;
    float _currentProgress = 0;
    /// In seconds: how slowly the bar gets going, and how long since its target last changed.
    float _animTimer = 5;
    float _moveTimer = 0;
    int _shownPercentage = -1;
};

/// Shows the progress of the start-up.
class LoadingScreenController : public BaseScreensController<LoadingViewPresenter> {
    void OnContextInitialized() override;
    void OnShow() override;
    void OnHide() override;
    void OnProgress(float progress);

    Service<ProgressCommandsManager> _progressLoader;
};

}  // namespace QFN
