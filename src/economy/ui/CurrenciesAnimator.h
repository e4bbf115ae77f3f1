#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "core/context/IContext.h"
#include "core/scene/ActivePoolItem.h"
#include "economy/ui/CurrencyFlights.h"
#include "economy/ui/OverlayEffects.h"
#include "engine/scene/Component.h"
#include "util/Pool.h"

namespace QFN {

class IEventScores;
class IGameEventResourceManager;

class CurrencyIconsLoader;
class GoPool;
class IScreensBuilder;
class SpriteArrayAnimator;
class Text;
struct Sprite;

/// Whether flying icons of a currency show a count, and its text.
class ICurrenciesCountProvider {
public:
    virtual ~ICurrenciesCountProvider() = default;
    [[nodiscard]] virtual bool ShouldDisplayCount(std::string_view currencyUid) const = 0;
    [[nodiscard]] virtual std::string GetLocalizedCount(std::string_view currencyUid, int count) const = 0;
};

/// A flying currency icon, from the animator's pool.
class GenericFlyingCurrencyItem : public Component, public IPoolItem {
public:
    static void Describe(TypeBuilder<GenericFlyingCurrencyItem>& type);

    [[nodiscard]] SpriteArrayAnimator& FrameAnimator() const { return *_spriteArrayAnimator; }
    void DisplayCount(std::string_view count);

    void OnInstantiate() override;
    void OnSpawn() override;
    void OnRelease() override { SetActive(false); }

private:
    Ref<SpriteArrayAnimator> _spriteArrayAnimator;
    Ref<Text> _countText;
    Vec3 _defaultScale{1};
    float _defaultRotation = 0;
};

/// Flies currencies to the HUD one after another, routes each hit to its target, and tells when all have landed.
/// A component of the wallet view; its icons fly in its own canvas, so flights go on when a screen closes.
class CurrenciesAnimator : public Component, public ICurrencyObjectProvider, public ICurrencyImpactController {
public:
    using StartedCallback = AnimateCurrencyCommand::StartedCallback;

    static void Describe(TypeBuilder<CurrenciesAnimator>& type);

    void Init(IContext& context, ICurrenciesCountProvider* provider);

    /// Queues one batch; `completeCallback` runs once every flight of the queue has landed.
    void AnimateCurrencies(const std::vector<std::pair<std::string, int>>& currencies,
                           StartedCallback visualizationStartedCallback, std::function<void()> completeCallback,
                           std::shared_ptr<const CurrencyFlightSettings> settingsOverride = {},
                           const OrderedMap<std::string, std::vector<Ref<Node>>>* currenciesInstances = nullptr);
    /// Lands everything at once; the action runs after the pending completion.
    void Interrupt(std::function<void()> objInterruptAction);

    Node* GetCurrencyObject(std::string_view currencyUid) override;
    [[nodiscard]] std::optional<Vec3> LandingOfPath(std::string_view pathUid) const override;
    /// Where in the world the icons of a currency land when their receiver is to stand elsewhere by then; nothing for
    /// the end of their path.
    [[nodiscard]] std::optional<Vec3> LandingOf(std::string_view currencyUid) const;
    void AddReceiver(CurrencyImpactReceiver& receiver) override;
    void RemoveReceiver(const CurrencyImpactReceiver& receiver) override;
    void CurrencyCoinHit(const std::string& pathUid, int coinIndex, int renderCount, Vec3 position);

    [[nodiscard]] bool IsBusy() const { return !_commandQueue.empty() || !_finishedCommands.empty(); }

private:
    using CommandPtr = std::shared_ptr<AnimateCurrencyCommand>;

    void Update() override;
    [[nodiscard]] bool IsRelatedToHighestPriorityEvent(std::string_view uid) const;
    [[nodiscard]] std::shared_ptr<const CurrencyFlightSettings> SettingsFor(std::string_view uid) const;
    [[nodiscard]] CommandPtr MakeCommand(const std::string& uid, int count,
                                         const std::shared_ptr<const CurrencyFlightSettings>& settings,
                                         const StartedCallback& started);
    Routine ForceRoutine(CommandPtr command);

    std::vector<CurrencyUidSettingsPair> _settingsList;
    Asset<CurrencyFlightSettings> _defaultSetting;
    Asset<Template> _iconTemplate;
    Ref<Node> _simulationCanvasTransform;
    Asset<InstanceBasedCurrencyFlightSettings> _instanceBasedCurrencyFlightSettings;

    Service<CurrencyIconsLoader> _currencyIconsLoader;
    Service<IScreensBuilder> _screensBuilder;
    /// The event of the HUD on the current screen, whose scores fly, and the event whose score icon stands for an
    /// event score without one of its own, whatever screen shows it.
    Service<IEventScores> _eventScores;
    Service<IGameEventResourceManager> _gameEventResourceManager;
    Service<IVibrationsWrapper> _vibrationsWrapper;
    Service<OverlayEffectRenderer> _effectsRenderer;
    ICurrenciesCountProvider* _currenciesCountProvider = nullptr;
    IContext* _context = nullptr;

    SimplePool<AnimateCurrencyCommand> _animateCommandsPool;
    std::deque<CommandPtr> _commandQueue;
    std::vector<CommandPtr> _finishedCommands;
    std::shared_ptr<GoPool> _currencyItemsPool;
    std::function<void()> _completeCallback;
    OrderedMap<std::string, Ref<CurrencyImpactReceiver>> _receiversDict;
    double _nextCommandStartTime = 0;
};

}  // namespace QFN
