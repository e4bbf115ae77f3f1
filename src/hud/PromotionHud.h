#pragma once

// The HUD's entries of the active promotions: one button each, with the promotion's own template, a countdown to its
// end and a badge until it has been shown in this session.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/ContextedUiBehaviour.h"
#include "engine/animation/Tween.h"
#include "hud/GenericHudManager.h"
#include "hud/HudDrivenComponents.h"

namespace QFN {

class Button;
class Promotion;
class PromotionHudView;
class PromotionManager;
class TimeManager;
class UITimerComponent;

/// The holder of one entry: it shows and hides with the HUD, on the screens that the promotion lists.
class PromotionHudViewHandler : public GenericHudDrivenHudComponent {
public:
    static void Describe(TypeBuilder<PromotionHudViewHandler>& type);

    void Init(IContext& context) override;
    void Setup(std::shared_ptr<Promotion> promotion);
    void SetupPrefab(const std::shared_ptr<const Template>& prefab);

protected:
    bool ShouldBeShown() override;
    void OnShow() override;
    void OnHide() override {}
    void OnButtonTapped() override;

private:
    Ref<Button> _actionButton;
    Ref<Node> _loadingHandler;
    Ref<Node> _root;
    Service<PromotionManager> _promotionManager;
    std::shared_ptr<Promotion> _promotion;
    Ref<PromotionHudView> _view;
    IContext* _context = nullptr;
    bool _prefabSet = false;
};

/// On the root of a promotion's HUD template.
class PromotionHudView : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<PromotionHudView>& type);

    void Setup(std::shared_ptr<Promotion> promotion) { _promotion = std::move(promotion); }
    void Refresh();
    [[nodiscard]] const std::string& OverrideElementType() const { return _overrideElementType; }

private:
    void InitWithContextInternal(IContext& context) override;

    std::string _overrideElementType;
    Ref<Node> _timerHolder;
    Ref<UITimerComponent> _timer;
    Ref<Node> _staticNotifier;
    std::shared_ptr<Promotion> _promotion;
    Service<TimeManager> _timeManager;
    Service<PromotionManager> _promotionManager;
};

/// Keeps one entry for each active promotion that has a HUD template.
class PromotionHudManager : public CustomHudManager {
public:
    static void Describe(TypeBuilder<PromotionHudManager>& type);

    void Init(IContext& context) override;
    void Refresh() override;

private:
    void PromotionsInitializedHandler();
    void Clear();
    void OnDestroy() override;

    Ref<Node> _root;
    Asset<Template> _promotionHudViewHandler;
    std::map<std::string, Ref<PromotionHudViewHandler>> _promotionHudViewHandlers;
    /// Scratch list of the entries whose promotions ended, emptied at each refresh.
    std::vector<std::string> _promotionsToRemove;
    std::optional<Tween> _autoRefreshTweener;
    IContext* _context = nullptr;
    Service<GenericHudManager> _genericHudManager;
    Service<PromotionManager> _promotionManager;
    Service<TimeManager> _timeManager;
};

}  // namespace QFN
