/*
 * Turns lists of currency amounts into flight commands and plays them from Update, one after
 * another. AnimateCurrencies fills _commandQueue; Update runs the head until it is finished, then
 * moves it to _finishedCommands, where its icons may still be in the air. Once the queue is empty
 * and those commands have completed, they return to the pool and the joined completion callback
 * runs. While flying, a command asks this class for icons and landing points and reports its hits,
 * which go to the receiver registered for the path. Init has to come first, since it makes the
 * icon pool and sets the context without which Update stays idle.
 */
#include "economy/ui/CurrenciesAnimator.h"

#include "assets/pools/GoPool.h"
#include "assets/resources/CurrencyIconsLoader.h"
#include "config_records/EventRecords.h"
#include "core/device/IVibrationsWrapper.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/motion/SmallAnimators.h"
#include "currency/Currencies.h"
#include "economy/ui/IEventScores.h"
#include "engine/animation/Pose.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "log/BDebug.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {

void GenericFlyingCurrencyItem::Describe(TypeBuilder<GenericFlyingCurrencyItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_spriteArrayAnimator, _countText);
    type.Optional({"_countText"});
}

// An empty count hides the text, which matters for a pooled icon that showed a number on its
// previous flight.
void GenericFlyingCurrencyItem::DisplayCount(std::string_view count) {
    if (!_countText) return;
    _countText->SetText(count);
    _countText->SetActive(!count.empty());
}

// Records the template's scale and rotation before any flight changes them. OnSpawn restores them,
// because a flight takes the icon's scale at launch as the size to grow to, and one cut short
// leaves some size in between.
void GenericFlyingCurrencyItem::OnInstantiate() {
    _defaultScale = GetNode().Scale();
    _defaultRotation = GetNode().Rotation();
    SetActive(false);
}

void GenericFlyingCurrencyItem::OnSpawn() {
    GetNode().SetScale(_defaultScale);
    GetNode().SetRotation(_defaultRotation);
    SetActive(true);
}

// The animator

void CurrenciesAnimator::Describe(TypeBuilder<CurrenciesAnimator>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_settingsList, _defaultSetting, _iconTemplate, _simulationCanvasTransform,
                _instanceBasedCurrencyFlightSettings);
}

void CurrenciesAnimator::Init(IContext& context, ICurrenciesCountProvider* provider) {
    _context = &context;
    _currenciesCountProvider = provider;
    context.Inject(_currencyIconsLoader, _vibrationsWrapper, _screensBuilder, _eventScores);
    // These two may be missing and are tested for null before each use.
    _effectsRenderer = context.TryResolve<OverlayEffectRenderer>();
    _gameEventResourceManager = context.TryResolve<IGameEventResourceManager>();
    _animateCommandsPool.SetupResetAction([](AnimateCurrencyCommand& command) { command.Reset(); });
    _animateCommandsPool.Prewarm(5);
    // A repeated Init keeps the existing pool, and with it the icons that are already flying.
    if (!_currencyItemsPool)
        _currencyItemsPool = std::make_shared<GoPool>(_iconTemplate, _simulationCanvasTransform, 10);
}

// The first entry for the currency wins, and others fall back to the default. The result can still
// be null, which callers check.
std::shared_ptr<const CurrencyFlightSettings> CurrenciesAnimator::SettingsFor(std::string_view uid) const {
    const auto found = std::ranges::find(_settingsList, uid, &CurrencyUidSettingsPair::CurrencyUid);
    return found != _settingsList.end() ? found->Settings.Shared() : _defaultSetting.Shared();
}

// Decides which event scores fly on the current screen. With a SideMap event on the HUD, the side
// map score flies and the general and competition scores are left out. The general score stands
// for every type but the three named, including None, so it is the one that flies when no event
// source is available.
bool CurrenciesAnimator::IsRelatedToHighestPriorityEvent(std::string_view uid) const {
    using namespace InventoryItems;
    if (uid == MAYOR_EVENT_SCORE) return true;
    using enum GameEventGameplayType;
    const ScreenType screen = _screensBuilder ? _screensBuilder->CurrenScreenType() : ScreenType::None;
    const GameEventGameplayType type = _eventScores ? _eventScores->HudEventType(screen) : None;
    if (uid == COMPETITION_GAME_EVENT_SCORE) return type == Competition;
    if (uid == SIDE_MAP_EVENT_SCORE) return type == SideMap;
    return uid == GAME_EVENT_SCORE && type != Competition && type != SideMap && type != Mayor;
}

CurrenciesAnimator::CommandPtr CurrenciesAnimator::MakeCommand(
    const std::string& uid, int count, const std::shared_ptr<const CurrencyFlightSettings>& settings,
    const StartedCallback& started) {
    CommandPtr command = _animateCommandsPool.Spawn();
    // The command comes from a pool, so an earlier flight's state is cleared before Init fills it.
    command->Reset();
    command->Init(uid, this, _vibrationsWrapper, settings, count, started,
                  Bind(this, [this](const std::string& pathUid, int coinIndex, int renderCount,
                                    Vec3 position) { CurrencyCoinHit(pathUid, coinIndex, renderCount, position); }),
                  _simulationCanvasTransform, _effectsRenderer);
    return command;
}

void CurrenciesAnimator::AnimateCurrencies(const std::vector<std::pair<std::string, int>>& currencies,
                                           StartedCallback visualizationStartedCallback,
                                           std::function<void()> completeCallback,
                                           std::shared_ptr<const CurrencyFlightSettings> settingsOverride,
                                           const OrderedMap<std::string, std::vector<Ref<Node>>>* currenciesInstances) {
    const auto instanceSettings = _instanceBasedCurrencyFlightSettings.Shared();
    for (const auto& [uid, count] : currencies) {
        // A score left out here gets no command, yet the batch's completion callback is still
        // registered below.
        if (InventoryItems::IsGameEventScore(uid) && !IsRelatedToHighestPriorityEvent(uid)) continue;
        // An override applies to the whole batch and goes before each currency's own settings.
        const auto settings = settingsOverride ? settingsOverride : SettingsFor(uid);
        if (!settings) {
            BDebug::LogError(LogCat::General, "No flight settings for {}", uid);
            continue;
        }
        CommandPtr command = MakeCommand(uid, count, settings, visualizationStartedCallback);

        const auto* instances = currenciesInstances ? currenciesInstances->Find(uid) : nullptr;
        bool first = true;
        for (const Ref<Node>& instance : instances ? *instances : std::vector<Ref<Node>>{}) {
            if (!instance) continue;
            // The instance moves under a new holder in the flight canvas and keeps its place on
            // screen. The flight then moves, scales and finally destroys the holder, and the
            // instance with it, so the caller must not count on the instance afterwards.
            Node& holder = Node::Create(instance->name + "_currencyHolder", _simulationCanvasTransform);
            holder.SetWorldPosition(instance->WorldPosition());
            holder.SetScale(1.0f);
            instance->SetParent(&holder, /*keepWorld=*/true);
            if (first) {
                command->SetInstanceBased(&holder, instanceSettings);
                first = false;
                continue;
            }
            // A command flies one instance, so every instance after the first needs a command of
            // its own.
            CommandPtr more = MakeCommand(uid, count, settings, visualizationStartedCallback);
            more->SetInstanceBased(&holder, instanceSettings);
            _commandQueue.push_back(std::move(more));
        }
        _commandQueue.push_back(std::move(command));
    }
    // A batch added while another is pending joins it: the earlier callback runs first, but only
    // when both batches are done. The wrapper is set even if no command was queued, so Update
    // still reports an empty batch.
    _completeCallback = [pending = std::move(_completeCallback), completeCallback = std::move(completeCallback)] {
        if (pending) pending();
        if (completeCallback) completeCallback();
    };
}

void CurrenciesAnimator::Update() {
    if (!_context) return;
    if (!_commandQueue.empty()) {
        if (Time::Now() < _nextCommandStartTime) return;
        const CommandPtr head = _commandQueue.front();
        // Tested before and after: a command that was forced to its end is not started again, and
        // one that fails at once leaves the queue in the same frame.
        if (!head->IsFinished()) head->Execute(*_context);
        if (!head->IsFinished()) return;
        // The delay counts from the moment the head finishes, which can be before its icons land.
        _nextCommandStartTime = Time::Now() + head->GetDelayBeforeNextCurrency();
        _finishedCommands.push_back(head);
        _commandQueue.pop_front();
        return;
    }
    // Finished only frees the queue for the next currency; completed means that the landings and
    // the delay after them are over.
    if (std::ranges::any_of(_finishedCommands, [](const CommandPtr& command) { return !command->Completed(); })) return;
    if (!_completeCallback) return;
    for (CommandPtr& command : std::exchange(_finishedCommands, {})) _animateCommandsPool.Release(std::move(command));
    if (_effectsRenderer) _effectsRenderer->ResetDropFlag();
    // The callback is taken out before the call, and the commands are released by then, so it can
    // start a new batch that neither chains onto itself nor finds the animator busy.
    std::exchange(_completeCallback, {})();
}

// The action does not run here but joins the completion callback, which Update calls after the
// queue has drained.
void CurrenciesAnimator::Interrupt(std::function<void()> objInterruptAction) {
    _completeCallback = [pending = std::move(_completeCallback), action = std::move(objInterruptAction)] {
        if (pending) pending();
        if (action) action();
    };
    for (const CommandPtr& command : _finishedCommands) {
        if (!command->Completed()) command->ForceComplete();
    }
    // Queued commands stay in the queue; Update finds them finished and takes them out in turn.
    for (const CommandPtr& command : _commandQueue) StartRoutine(ForceRoutine(command));
}

Routine CurrenciesAnimator::ForceRoutine(CommandPtr command) {
    // Only a started command has landings to force, so a pending one is started first; otherwise
    // its receivers would get no hits. The routine holds its own pointer, which keeps the command
    // alive over the frame of waiting.
    if (command->CurrentStatus == CommandStatus::Pending) command->Execute(*_context);
    co_await NextFrame();
    command->ForceComplete();
}

Node* CurrenciesAnimator::GetCurrencyObject(std::string_view currencyUid) {
    // The text is asked for an amount of 1, as it labels a single icon and not the whole sum.
    const std::string count = _currenciesCountProvider && _currenciesCountProvider->ShouldDisplayCount(currencyUid)
                                  ? _currenciesCountProvider->GetLocalizedCount(currencyUid, 1)
                                  : std::string();
    auto sprites = _currencyIconsLoader ? _currencyIconsLoader->GetCurrencySprites(currencyUid)
                                        : std::vector<std::shared_ptr<const Sprite>>{nullptr};
    // A list with one null sprite means that the loader has no icon. An event score may then
    // borrow the last score icon of its event.
    if (sprites.size() == 1 && !sprites.front() && InventoryItems::IsGameEventScore(currencyUid) &&
        _gameEventResourceManager && _eventScores) {
        if (const auto icon = _eventScores->LastScoreIcon(currencyUid))
            sprites = {_gameEventResourceManager->GetSprite(icon->EventUid, icon->SpriteName)};
    }
    // The flight that receives null here stops launching icons.
    if (sprites.size() == 1 && !sprites.front()) {
        BDebug::LogError(LogCat::General, "Couldn't find icons for currency: {}", currencyUid);
        return nullptr;
    }
    auto* item = _currencyItemsPool->Spawn<GenericFlyingCurrencyItem>();
    if (!item) return nullptr;
    item->GetNode().SetAsLastSibling();
    item->FrameAnimator().SetupSprites({sprites.begin(), sprites.end()});
    item->DisplayCount(count);
    return &item->GetNode();
}

// Goes by the currency's own settings, so a flight queued with an override may land elsewhere.
std::optional<Vec3> CurrenciesAnimator::LandingOf(std::string_view currencyUid) const {
    const auto settings = SettingsFor(currencyUid);
    const CurrencyImpactReceiver* receiver =
        settings ? _receiversDict.GetOr(settings->Route().TransformDrivenPathUid) : nullptr;
    return receiver ? receiver->Landing() : std::nullopt;
}

std::optional<Vec3> CurrenciesAnimator::LandingOfPath(std::string_view pathUid) const {
    if (pathUid.empty()) return std::nullopt;
    const CurrencyImpactReceiver* receiver = _receiversDict.GetOr(std::string(pathUid));
    if (!receiver) return std::nullopt;
    if (const auto landing = receiver->Landing()) return landing;
    // Where the receiver rests: a widget that is still to show, or is coming in, stands off its place by what its
    // motion adds, and the icons are to end on it once it is there.
    Node* node = &receiver->GetNode();
    // Every level adds the gap between its resting and present position, turned into world space
    // by its parent. A widget 80 units above its rest inside a panel 20 to the right of its own,
    // both unscaled, gets (0, -80) and then (-20, 0). Parents count because the motion may belong
    // to a panel that carries the widget.
    Vec3 at = node->WorldPosition();
    for (; node->Parent(); node = node->Parent())
        at += node->Parent()->ToWorld(Pose::RestingPosition(*node)) - node->Parent()->ToWorld(node->Position3D());
    return at;
}

// A path has one receiver, and a later one with the same path uid replaces the earlier.
void CurrenciesAnimator::AddReceiver(CurrencyImpactReceiver& receiver) {
    _receiversDict.insert_or_assign(receiver.PathUid(), &receiver);
}

// The path uid is the key, so it must not change between adding and removing.
void CurrenciesAnimator::RemoveReceiver(const CurrencyImpactReceiver& receiver) {
    _receiversDict.erase(receiver.PathUid());
}

// A path without a receiver is no error: the hit is dropped and the flight still completes.
void CurrenciesAnimator::CurrencyCoinHit(const std::string& pathUid, int coinIndex, int renderCount, Vec3 position) {
    if (pathUid.empty()) return;
    if (CurrencyImpactReceiver* receiver = _receiversDict.GetOr(pathUid))
        receiver->Receive(coinIndex, renderCount, position);
}

}  // namespace QFN
