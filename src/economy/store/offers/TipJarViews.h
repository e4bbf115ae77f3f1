#pragma once

#include <functional>

#include "core/ui/ContextedUiBehaviour.h"
#include "economy/store/StoreItemViews.h"
#include "economy/store/offers/TipJar.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Asset.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class Animator;
class AsyncLoadableImage;
class Button;
class LocalizedTextPro;
class Template;
class UITimerComponent;

/// One jar of the selection pop-up: its picture, time, main and extra rewards, and its lock.
class TipJarView : public Component {
public:
    static void Describe(TypeBuilder<TipJarView>& type);

    void Setup(const TipJar& jar, ILocationProgress* cities, std::function<void()> onSelected);
    /// The size that the name takes to fit its card, and the size that it is given, so that the cards side by side
    /// name their jars alike.
    [[nodiscard]] float TitleFitSize();
    void SetTitleSize(float size);

private:
    Ref<LocalizedTextPro> _title;
    float _titleFontSize = 0;
    Ref<LocalizedTextPro> _extraRewardTitle;
    Ref<AsyncLoadableImage> _thumbnail;
    Ref<UITimerComponent> _timerText;
    Ref<AsyncLoadableImage> _mainRewardIcon;
    Ref<LocalizedTextPro> _mainRewardNumber;
    /// The extra rewards' pictures, by the icon key that a jar names.
    std::vector<Ref<Node>> _additionalRewardsIcons;
    Ref<Button> _selectButton;
    Ref<LocalizedTextPro> _levelLocked;
    std::vector<Ref<Node>> _unlockedHolders;
    std::vector<Ref<Node>> _lockedHolders;
};

class TipJarViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<TipJarViewPresenter>& type);
    /// The jars' names side by side read at one size: that of the one that shrinks most to fit its card.
    void ShareTheTitlesSize();

    void Setup(const std::vector<TipJar>& tipJars, TipJarManager* manager);
    void ToggleShowMessageAgain();

    Signal<const TipJar&> TipJarSelected;

protected:
    void OnContextInitialized(IContext& context) override;

private:
    Ref<Node> _root;
    Asset<Template> _itemTemplate;
    Ref<Node> _toggleToShowMessageAgain;
    Ref<Button> _toggleButton;
    TipJarManager* _manager = nullptr;
    ILocationProgress* _locationManager = nullptr;
};
using ITipJarViewPresenter = TipJarViewPresenter;

/// The choice of a jar to fill. A choice closes it.
class TipJarController : public BaseModalsController<ITipJarViewPresenter> {
public:
    using BaseModalsController::Setup;
    void Setup(std::vector<TipJar> tipJars, std::function<void(const TipJar&)> tipJarSelectedCallback,
               TipJarManager* manager);
    /// Runs when the pop-up next closes, and is then dropped.
    void SetupOneTimeCloseAction(std::function<void()> action) { _closeAction = std::move(action); }

private:
    void OnShow() override;
    void OnHide() override;
    void OnSelected(const TipJar& jar);

    std::vector<TipJar> _tipJars;
    std::function<void(const TipJar&)> _tipJarSelectedCallback;
    std::function<void()> _closeAction;
    TipJarManager* _manager = nullptr;
};

/// The jar's entry among the shop's items: pick one, watch it fill, or collect it.
class IAPTipJarsView : public ContextedUiBehaviour, public IClosableStoreAction {
public:
    static void Describe(TypeBuilder<IAPTipJarsView>& type);

    void SetupStoreCloseAction(std::function<void()> closeStoreAction) override {
        _closeStoreAction = std::move(closeStoreAction);
    }
    void Refresh();

private:
    void InitWithContextInternal(IContext& context) override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnClicked();

    std::vector<Ref<Node>> _unselectedObjects, _inProgressObjects, _collectObjects;
    std::vector<Ref<Animator>> _inProgressAnimators;
    Ref<Button> _button;
    Ref<Animator> _mainAnimator;
    Ref<AsyncLoadableImage> _asyncLoadableImage;
    Ref<LocalizedTextPro> _title;
    Ref<UITimerComponent> _timerComponent;
    std::function<void()> _closeStoreAction;
    Tween _refresh;
    TipJarManager* _manager = nullptr;
    TimeManager* _timeManager = nullptr;
};

}  // namespace QFN
