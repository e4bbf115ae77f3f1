/*
 * Keeps one HUD entry for each active promotion that wants an icon, in step with the promotion
 * manager. A refresh drops the entries of ended promotions, makes the missing ones and books the
 * next refresh for the earliest expiry. An entry is made by Init, Setup and SetupPrefab in that
 * order, and stays hidden until the last has hung the promotion's template under it. When the
 * promotions are initialised anew, all entries are cleared first, and rebuilt at once only if the
 * HUD is visible.
 */
#include "hud/PromotionHud.h"

#include <cmath>

#include "core/routines/Rx.h"
#include "core/screens/IScreensManager.h"
#include "core/ui/UiExtensions.h"
#include "economy/promotions/PromotionManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "net/TimeManager.h"
#include "ui/framework/TutorialElementsHighlighter.h"
#include "ui/widgets/timers/UITimerComponent.h"

namespace QFN {

void PromotionHudViewHandler::Describe(TypeBuilder<PromotionHudViewHandler>& type) {
    type.Extends<GenericHudDrivenHudComponent>();
    QFN_MEMBERS(_actionButton, _loadingHandler, _root);
    type.Optional({"_loadingHandler"});
}

void PromotionHudViewHandler::Init(IContext& context) {
    GenericHudDrivenHudComponent::Init(context);
    _context = &context;
    context.Inject(_promotionManager);
    if (_actionButton) ReplaceOnClick(_actionButton.Get(), this, &PromotionHudViewHandler::ProcessOnPressed);
}

// Clearing _prefabSet makes ShouldBeShown answer false, so the holder cannot appear before
// SetupPrefab is through.
void PromotionHudViewHandler::Setup(std::shared_ptr<Promotion> promotion) {
    _promotion = std::move(promotion);
    _prefabSet = false;
    if (_loadingHandler) _loadingHandler->SetActive(true);
    GetNode().SetActive(false);
}

void PromotionHudViewHandler::SetupPrefab(const std::shared_ptr<const Template>& prefab) {
    // Without a template or a root, _prefabSet stays false and the entry remains hidden.
    if (!prefab || !_root) return;
    // Made inactive, so that the view has its promotion and its content before the node is
    // switched on below.
    Node& instance = prefab->InstantiateInactive(_root.Get());
    _view = instance.Get<PromotionHudView>();
    if (_view) {
        _view->Setup(_promotion);
        _view->LazyInit();
        // Refresh returns early while the promotion or a service is missing, so it comes after
        // Setup and LazyInit.
        _view->Refresh();
        // A template may name its own element type for the tutorial highlight; an empty name
        // leaves the holder's type as it is.
        if (auto* highlighter = GetNode().Get<TutorialElementsHighlighter>();
            highlighter && !_view->OverrideElementType().empty())
            highlighter->SetElementType(_view->OverrideElementType());
    }
    GetNode().SetSize(instance.Size());
    instance.SetActive(true);
    if (_loadingHandler) _loadingHandler->SetActive(false);
    GetNode().SetAsLastSibling();
    // Must be set before TryToShow, because ShouldBeShown requires it.
    _prefabSet = true;
    TryToShow();
}

bool PromotionHudViewHandler::ShouldBeShown() {
    return _prefabSet && _promotion && _screensManager &&
           _promotion->ActiveScreens.contains(_screensManager->GetCurrentScreenType());
}

// The time left and the shown count may have changed while the entry was hidden, so both are read
// again.
void PromotionHudViewHandler::OnShow() {
    if (_view) _view->Refresh();
}

void PromotionHudViewHandler::OnButtonTapped() {
    if (_promotionManager && _promotion) _promotionManager->InvokeHudActions(*_promotion);
}

void PromotionHudView::Describe(TypeBuilder<PromotionHudView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_overrideElementType, _timerHolder, _timer, _staticNotifier);
    type.Optional({"_overrideElementType", "_timerHolder", "_timer", "_staticNotifier"});
}

void PromotionHudView::InitWithContextInternal(IContext& context) { context.Inject(_timeManager, _promotionManager); }

void PromotionHudView::Refresh() {
    if (!_promotion || !_timeManager || !_promotionManager) return;
    if (_timerHolder) {
        _timerHolder->SetActive(_promotion->IsExpirable);
        if (_promotion->IsExpirable && _timer) {
            const double left =
                _promotion->GetExpirationTime(*_timeManager, *_promotionManager) - _timeManager->CurrentTimeStamp();
            // The fraction is cut off and one is added: 90.7 left gives 91, and exactly 90 gives
            // 91 too, so the countdown does not run out before the promotion does.
            _timer->SetupTime(*_timeManager, static_cast<int64_t>(std::trunc(left)) + 1);
        }
    }
    // The badge shows while the count for this session is 0, and goes at the first refresh after
    // it rises.
    if (_staticNotifier)
        _staticNotifier->SetActive(_promotionManager->PromotionShowedCountThisSession(_promotion->Uid()) == 0);
}

void PromotionHudManager::Describe(TypeBuilder<PromotionHudManager>& type) {
    type.Extends<CustomHudManager>();
    QFN_MEMBERS(_root, _promotionHudViewHandler);
}

void PromotionHudManager::Init(IContext& context) {
    _context = &context;
    context.Inject(_promotionManager, _timeManager);
    _genericHudManager = context.TryResolve<GenericHudManager>();
    // Removing first keeps a single subscription when Init runs again.
    _promotionManager->PromotionsInitialized.Remove(this, &PromotionHudManager::PromotionsInitializedHandler);
    _promotionManager->PromotionsInitialized.Add(this, &PromotionHudManager::PromotionsInitializedHandler);
}

// Entries that are still active are kept as they are; only the difference to the active set is
// destroyed or made. The loading state is lifted at the end even when the services are not there
// yet.
void PromotionHudManager::Refresh() {
    SetIsLoading(true);
    if (_promotionManager && _timeManager && _context) {
        _promotionManager->Refresh();
        const auto& active = _promotionManager->ActivePromotions();
        // The ended uids are collected first, because erasing from the map inside this loop would
        // invalidate its iterator.
        for (const auto& [uid, handler] : _promotionHudViewHandlers)
            if (!active.contains(uid)) _promotionsToRemove.push_back(uid);
        for (const std::string& uid : _promotionsToRemove) {
            if (const auto& handler = _promotionHudViewHandlers[uid]) handler->GetNode().Destroy();
            _promotionHudViewHandlers.erase(uid);
        }
        _promotionsToRemove.clear();
        // The pending refresh is killed before a new one is booked, so at most one is waiting.
        if (_autoRefreshTweener) _autoRefreshTweener->Kill();
        _autoRefreshTweener.reset();
        double earliest = Promotion::Never;
        for (const auto& [uid, promotion] : active) {
            if (!promotion->ShouldShowHudIcon()) continue;
            // Counted before the check for an existing entry, so that promotions already on the
            // HUD still set the time of the next refresh.
            if (promotion->IsExpirable)
                earliest = std::min(earliest, promotion->GetExpirationTime(*_timeManager, *_promotionManager));
            if (_promotionHudViewHandlers.contains(uid) || !_promotionHudViewHandler || !_root) continue;
            Node& node = _promotionHudViewHandler->InstantiateInactive(_root.Get());
            node.name = "Promotion: " + uid;
            node.SetAsLastSibling();
            auto* handler = node.Get<PromotionHudViewHandler>();
            if (!handler) {
                node.Destroy();
                continue;
            }
            // Init supplies the services, and Setup resets the flag that SetupPrefab sets;
            // swapping the last two would leave the entry hidden.
            handler->Init(*_context);
            handler->Setup(promotion);
            handler->SetupPrefab(promotion->GetHudPrefab());
            _promotionHudViewHandlers[uid] = handler;
        }
        const double now = _timeManager->CurrentTimeStamp();
        // With now at 1000 and ends at 1300 and 1600, the refresh comes after 301, just past the
        // first end, and then books the next. Nothing is booked when no promotion expires or the
        // earliest end has already passed.
        if (earliest < Promotion::Never && earliest > now)
            _autoRefreshTweener = Rx::Invoke(this, static_cast<float>(earliest - now + 1), [this] { Refresh(); });
    }
    SetIsLoading(false);
}

// Kills the booked refresh as well, which would otherwise bring the entries back later.
void PromotionHudManager::Clear() {
    for (const auto& [uid, handler] : _promotionHudViewHandlers)
        if (handler) handler->GetNode().Destroy();
    _promotionHudViewHandlers.clear();
    if (_autoRefreshTweener) _autoRefreshTweener->Kill();
    _autoRefreshTweener.reset();
}

// Refresh keeps an entry whose uid is known, along with the promotion object it was made with, so
// the old entries must go first. With the HUD hidden they are made at the next Refresh.
void PromotionHudManager::PromotionsInitializedHandler() {
    Clear();
    if (_genericHudManager && _genericHudManager->IsHudVisible()) Refresh();
}

void PromotionHudManager::OnDestroy() {
    Clear();
    if (_promotionManager)
        _promotionManager->PromotionsInitialized.Remove(this, &PromotionHudManager::PromotionsInitializedHandler);
    _context = nullptr;
}

}  // namespace QFN
