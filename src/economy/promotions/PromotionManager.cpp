/*
 * Decides which promotions are running and plays their action lists. A config update rebuilds the
 * Promotion objects, groups them by category and calls Refresh, which ends, preloads and starts
 * promotions; Refresh also follows a change to the map or main screen and the end of an action
 * sequence. Auto-show, HUD and banner triggers meet in ExecuteActions, which records the showing
 * and then runs the actions one by one through promises. The running set and the session counts
 * live in memory, while activation times and total counts live in the player's record behind Data.
 * That split lets a rebuilt promotion resume with its old activation time.
 */
#include "economy/promotions/PromotionManager.h"

#include <cmath>

#include "account/level/ILocationProgress.h"
#include "account/level/LevelsOrderingManager.h"
#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "assets/bundles/BundleInfoProvider.h"
#include "assets/bundles/IBundleManager.h"
#include "base/Strings.h"
#include "config/IConfig.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/device/PlatformUtil.h"
#include "core/screens/IScreensManager.h"
#include "economy/promotions/PromotionModal.h"
#include "economy/store/PurchasePath.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "expr/LuaManager.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "net/TimeManager.h"
#include "ui/framework/actions/SimpleActionController.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"

namespace QFN {
namespace {

// A non-empty setting under this key takes precedence over the device's country in GetCountryCode.
constexpr auto CountryKey = "user/country";

bool Contains(const std::vector<std::string>& list, std::string_view item) {
    return std::ranges::find(list, item) != list.end();
}

}  // namespace

// Refresh and MarkPromotionAsShown change state; the others registered here are questions about
// history, purchases and country.
void PromotionManager::Describe(TypeBuilder<PromotionManager>& type) {
    QFN_MEMBERS(Refresh, GetPromotionActivationTime, MarkPromotionAsShown, AnsweredSurveys, InteractedPromotions,
                IsSurveyAnswered, IsPromotionInteracted, WasActive, WasActiveInCurrentCycle,
                WasActiveWithNameStartingFrom, PromotionShowedCountThisSession, PromotionShowedCountTotal,
                TotalPromotionsShowedCountThisSession, GetNumberOfSessionsSinceLastShown, TimeSinceLastShown,
                GetCountryCode, GetCountryTier, IsCountryTier, HasPurchasedWithinPromotion,
                HasNotPurchasedWithinPromotion);
}

PromotionManager::PromotionManager() = default;

// The config event is static and can outlive the manager, so a handler left on it would be called
// on a destroyed object.
PromotionManager::~PromotionManager() {
    IConfig::OnConfigUpdated.Remove(this, &PromotionManager::SetupUnifiedPromotionConfig);
}

void PromotionManager::InitializeByContext(IContext& context) {
    context.Inject(_config, _playerManager, _accountManager, _luaManager, _timeManager, _locationManager,
                   _screensManager, _modalsBuilder, _modalsManager);
    // These services are optional. Without an action controller each action counts as done at
    // once, and without a network observer the device counts as offline, which stops every
    // auto-show.
    _actions = context.TryResolve<SimpleActionController>();
    _levelsOrdering = context.TryResolve<LevelsOrderingManager>();
    _bundleInfoProvider = context.TryResolve<IBundleInfoProvider>();
    _bundleManager = context.TryResolve<IBundleManager>();
    _network = context.TryResolve<INetworkStatusObserver>();
    if (!Data()) BDebug::LogWarning(LogCat::General, "Promotion Data supposed to be initialized");
    // The handler passes the services above to the promotions and refreshes them, so it is
    // attached only after they are resolved.
    FollowConfig(*_config, this, &PromotionManager::SetupUnifiedPromotionConfig);
    _promotionsShowedTotalThisSession = 0;
    _promotionsShowedThisSession.clear();
}

void PromotionManager::ReleaseByContext(IContext&) {
    Unsubscribe();
    IConfig::OnConfigUpdated.Remove(this, &PromotionManager::SetupUnifiedPromotionConfig);
    _activePromotions.clear();
    _promotionsByCategories.clear();
}

void PromotionManager::Subscribe() {
    // Removing the handlers first keeps one registration of each, however many config updates call
    // this.
    Unsubscribe();
    if (_screensManager) _screensManager->OnScreenChanged.Add(this, &PromotionManager::ScreenChangedHandler);
    if (_modalsManager) _modalsManager->ModalShownType.Add(this, &PromotionManager::ModalShownHandler);
}

void PromotionManager::Unsubscribe() {
    if (_screensManager) _screensManager->OnScreenChanged.Remove(this, &PromotionManager::ScreenChangedHandler);
    if (_modalsManager) _modalsManager->ModalShownType.Remove(this, &PromotionManager::ModalShownHandler);
}

// Null while there is no player or the player has no promotion record. The pointer leads into the
// player's own data, so callers fetch it anew for each operation instead of storing it. Through
// it, writes without a record are dropped and queries fall back to a default.
PBGame::PBPromotionData* PromotionManager::Data() const {
    if (!_playerManager || !_playerManager->HasPlayer()) return nullptr;
    auto& record = _playerManager->Player().PlayerDO().PromotionData;
    return record ? &*record : nullptr;
}

double PromotionManager::Now() const { return _timeManager->CurrentTimeStamp(); }

bool PromotionManager::IsNetworkReachable() const { return _network && _network->IsNetworkReachable(); }

void PromotionManager::SetupUnifiedPromotionConfig(IConfig& config, const UpdatedConfigs& updated) {
    // An update that touches neither table leaves the running promotions alone; a change to either
    // one rebuilds both the tiers and the promotions.
    if (!updated.Overlaps<FBConfig::UnifiedPromotionConfig, PBConfig::CountriesTiersConfig>()) return;
    // Tiers come before promotions, because the Refresh below evaluates promotion conditions and
    // those should meet the new country data.
    InitCountries(config);
    // Leaving before the maps are cleared keeps the previous promotions when the new config has no
    // promotion table.
    if (!config.HasConfig(ConfigUtils::GetKey<FBConfig::UnifiedPromotionConfig>()))
        return BDebug::LogWarning(LogCat::Config, "UnifiedPromotionConfig is missing");
    _activePromotions.clear();
    _promotionsByCategories.clear();
    _promotionsByUid.clear();
    for (const auto& [uid, record] : config.Get<FBConfig::UnifiedPromotionConfig>()) {
        auto promotion = std::make_shared<Promotion>(record);
        promotion->Setup(_bundleInfoProvider, _bundleManager, _levelsOrdering);
        _promotionsByUid[promotion->Uid()] = promotion;
        // Promotions without a category share the empty one, so an exclusive promotion among them
        // holds back the others there.
        _promotionsByCategories[promotion->Category().value_or("")].push_back(promotion);
    }
    for (auto& [category, group] : _promotionsByCategories)
        std::ranges::stable_sort(group, [](const auto& a, const auto& b) {
            // Promotions that allow company come first, then the exclusive ones, each part by
            // ascending priority number. StartInactivePromotions relies on this: it stops at the
            // first exclusive promotion it starts, and by then the others have had their turn.
            // Equal priorities keep the order in which the config gave them.
            if (a->AllowMultipleWithinCategory() != b->AllowMultipleWithinCategory())
                return a->AllowMultipleWithinCategory();
            return a->Priority() < b->Priority();
        });
    // The new Promotion objects have loaded nothing yet, so the bundle check must run again even
    // though the player's level is the same.
    _bundlesChecked = false;
    Refresh();
    PromotionsInitialized();
    Subscribe();
}

// Puts the fallback tier at the front of the list, where GetCountryTier expects it, and splits the
// country lists once so that lookups needn't parse them. The cache is keyed by record address; the
// list holds the records alive, so both are cleared and filled together.
void PromotionManager::InitCountries(IConfig& config) {
    _countriesTiersConfig.clear();
    _countriesTiersCodesCached.clear();
    if (!config.HasConfig(ConfigUtils::GetKey<PBConfig::CountriesTiersConfig>()))
        return BDebug::LogWarning(LogCat::Config, "Missing CountriesTiersConfig (not pushed to server?).");
    std::vector<std::shared_ptr<const PBConfig::CountriesTiersConfig>> tiers;
    for (const auto& [uid, record] : config.Get<PBConfig::CountriesTiersConfig>())
        if (record && !std::string_view(record->Uid).empty()) tiers.push_back(record);
    // A tier with no countries is the rest of the world. Only the first such tier moves to the
    // front; the others keep their config order.
    const auto restOfWorld =
        std::ranges::find_if(tiers, [](const auto& tier) { return std::string_view(tier->Countries).empty(); });
    if (restOfWorld != tiers.end()) {
        _countriesTiersConfig.push_back(*restOfWorld);
        for (const auto& tier : tiers)
            if (tier != *restOfWorld) _countriesTiersConfig.push_back(tier);
    } else {
        _countriesTiersConfig = tiers;
        // With no rest-of-world tier, the greatest uid in text order becomes the fallback: of "a",
        // "b" and "c", that is "c".
        std::ranges::stable_sort(_countriesTiersConfig, [](const auto& a, const auto& b) {
            return std::string_view(a->Uid) > std::string_view(b->Uid);
        });
    }
    for (const auto& tier : _countriesTiersConfig) {
        auto& codes = _countriesTiersCodesCached[tier.get()];
        std::string_view left = tier->Countries;
        // "us,ca" gives "us" and "ca". Empty pieces are kept, so "us,\r\nca" gives "us", an empty
        // code and "ca". Codes stay as typed, with their case and spaces, and are later compared
        // exactly with a lower-case country code.
        while (!left.empty()) {
            const size_t at = left.find_first_of(",;\r\n");
            codes.emplace_back(left.substr(0, at));
            if (at == std::string_view::npos) break;
            // A list typed on another system ends its lines with "\r\n": one break, as "\n" is.
            left.remove_prefix(left.substr(at, 2) == "\r\n" ? at + 2 : at + 1);
            // The loop would stop at a separator that ends the text, so the empty piece after it
            // is added here: "us," gives "us" and an empty code.
            if (left.empty()) codes.emplace_back();
        }
    }
}

Promotion* PromotionManager::FindPromotion(std::string_view uid) const {
    const auto found = _promotionsByUid.find(uid);
    return found == _promotionsByUid.end() ? nullptr : found->second.get();
}

// Ending comes first so that an exclusive promotion that is over frees its category, and a
// successor can start in the same pass.
void PromotionManager::Refresh() {
    EndActivePromotions();
    PreloadBundles();
    StartInactivePromotions();
}

void PromotionManager::EndActivePromotions() {
    // Finished promotions are collected first and erased afterwards, since erasing inside this
    // loop would invalidate its iterator. Clearing the list at the end drops the extra references
    // to them.
    for (const auto& [uid, promotion] : _activePromotions)
        if (promotion->ShouldBeDeactivated(*_locationManager, *_luaManager, *_timeManager, *this))
            _cachedPromotionsList.push_back(promotion);
    for (const auto& promotion : _cachedPromotionsList) _activePromotions.erase(promotion->Uid());
    _cachedPromotionsList.clear();
}

void PromotionManager::PreloadBundles() {
    if (!_accountManager) return;
    const std::string highest = _accountManager->Profile().HighestPassedLevelId();
    // Conditions are checked again only when the highest passed level has changed or a config
    // update has reset the flag, so frequent refreshes stay cheap.
    if (_bundlesChecked && highest == _lastLevelCheckedForBundles) return;
    _bundlesChecked = true;
    _lastLevelCheckedForBundles = highest;
    for (const auto& [uid, promotion] : _promotionsByUid)
        if (promotion->ShouldPreloadBundles(*_locationManager, *_luaManager, *_timeManager, *this))
            promotion->PreloadBundles();
}

void PromotionManager::StartInactivePromotions() {
    for (const auto& [category, group] : _promotionsByCategories) {
        // A running exclusive promotion blocks its whole category, including the members that
        // allow company. Those already running stay active, but no new one starts until it ends.
        const bool exclusiveRuns = std::ranges::any_of(group, [this](const auto& promotion) {
            return !promotion->AllowMultipleWithinCategory() && _activePromotions.contains(promotion->Uid());
        });
        if (exclusiveRuns) continue;
        for (const auto& promotion : group) {
            const std::string uid = promotion->Uid();
            if (_activePromotions.contains(uid)) continue;
            if (!promotion->CanBeActivated(*_locationManager, *_timeManager, *this)) continue;
            // Fresh means not yet activated in this cycle or, for a promotion without cycles, not
            // activated before. It is worked out before the activation time is written below,
            // which would turn the answer to false.
            const bool fresh = promotion->IsCycled ? !WasActiveInCurrentCycle(uid) : !WasActive(uid);
            // The reset runs before the predicates so that they judge the state it leaves. If they
            // refuse, no time is recorded, so the promotion is still fresh and the reset runs
            // again at the next attempt.
            if (fresh) promotion->ExecuteResetCall(*_luaManager);
            if (!promotion->CanBeActivatedByPredicates(*_luaManager)) continue;
            promotion->PreloadBundles();
            _activePromotions[uid] = promotion;
            // A promotion that merely resumes, for example after a restart, keeps its first
            // activation time. Writing a new one would move the purchase window that
            // PurchasedWithin measures from it.
            if (fresh) SetPromotionActivationTime(uid, Now());
            // With A allowing company and B and C exclusive in sorted order, A and B can start in
            // one pass, and C waits until B has ended.
            if (!promotion->AllowMultipleWithinCategory()) break;
        }
    }
}

bool PromotionManager::WasActive(std::string_view uid) const {
    const PBGame::PBPromotionData* data = Data();
    if (!data) return false;
    const auto found = data->PromotionsActivationTime.find(uid);
    // Zero, negative and Never entries do not count as activations.
    return found != data->PromotionsActivationTime.end() && found->second > 0 && found->second < Promotion::Never;
}

// Never stands for both no record and no entry, so callers that do arithmetic on the result should
// ask WasActive first, as PurchasedWithin does.
double PromotionManager::GetPromotionActivationTime(std::string_view uid) const {
    const PBGame::PBPromotionData* data = Data();
    if (!data) return Promotion::Never;
    const auto found = data->PromotionsActivationTime.find(uid);
    return found == data->PromotionsActivationTime.end() ? Promotion::Never : found->second;
}

void PromotionManager::SetPromotionActivationTime(std::string_view uid, double time) {
    if (PBGame::PBPromotionData* data = Data()) data->PromotionsActivationTime[uid] = time;
}

bool PromotionManager::WasActiveInCurrentCycle(std::string_view uid) const {
    const Promotion* promotion = FindPromotion(uid);
    if (!promotion) return false;
    return promotion->IsTimestampInCurrentCycle(GetPromotionActivationTime(uid), *_timeManager);
}

// ShouldAutoShow and AutoShow share this test, so the question and the action agree as long as
// nothing changes between them.
bool PromotionManager::CanShowNow(const Promotion& promotion, ScreenType screen,
                                  PromotionAutoShowPriority priority) const {
    return promotion.AutoShowPriority == priority && promotion.ActiveScreens.contains(screen) &&
           promotion.CanAutoShow(*_luaManager);
}

bool PromotionManager::ShouldAutoShow(ScreenType screen, PromotionAutoShowPriority priority) {
    if (!IsNetworkReachable()) return false;
    return std::ranges::any_of(_activePromotions,
                               [&](const auto& entry) { return CanShowNow(*entry.second, screen, priority); });
}

void PromotionManager::AutoShow(ScreenType screen, PromotionAutoShowPriority priority) {
    if (!IsNetworkReachable()) return;
    for (const auto& [uid, promotion] : _activePromotions)
        if (CanShowNow(*promotion, screen, priority)) return InvokeAutoShowActions(*promotion);
}

void PromotionManager::ScreenChangedHandler(ScreenType screen, IScreensController*, ViewPresenter*) {
    if (screen == ScreenType::MapScreen || screen == ScreenType::MainScreen) Refresh();
}

// Modal triggers take no account of AutoShowPriority, unlike screen triggers. Here too the first
// match ends the loop, before its actions can alter the map.
void PromotionManager::ModalShownHandler(ModalsType modal) {
    if (!IsNetworkReachable()) return;
    for (const auto& [uid, promotion] : _activePromotions)
        if (promotion->ActiveModals.contains(modal) && promotion->CanAutoShow(*_luaManager))
            return InvokeAutoShowActions(*promotion);
}

void PromotionManager::InvokeAutoShowActions(Promotion& promotion) {
    // Start comes before Append, so the path of a later purchase begins at the promotion and then
    // names the way in: pop-up, HUD or banner.
    PurchasePath::Start("promotion");
    PurchasePath::Append("auto_popup");
    Analytics::LogEvent(DauInteractionsEvent("auto_popups", "promotions", promotion.Uid()));
    ExecuteActions(promotion, *promotion.AutoShowActions);
}

void PromotionManager::InvokeHudActions(Promotion& promotion) {
    PurchasePath::Start("promotion");
    PurchasePath::Append("hud");
    Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "promotions", ""));
    ExecuteActions(promotion, *promotion.HudActions);
}

void PromotionManager::InvokeBannerActions(Promotion& promotion) {
    PurchasePath::Start("promotion");
    PurchasePath::Append("banner");
    ExecuteActions(promotion, *promotion.BannerActions);
}

// Every trigger is recorded as a showing before its actions run, so HUD and banner taps raise the
// same counts as automatic pop-ups. The record is made even if the list is empty or an action
// later opens nothing.
void PromotionManager::ExecuteActions(Promotion& promotion, const std::vector<PromotionAction>& actions) {
    const std::string uid = promotion.Uid();
    MarkPromotionAsShown(uid);
    if (_playerManager && _playerManager->HasPlayer())
        _playerManager->Player().UpdateLastInteractionTimestamp(uid, Now());
    // The counts have just changed and conditions may depend on them, so an empty list still ends
    // in Refresh, as a finished sequence does.
    if (actions.empty()) return Refresh();
    // The promotion and its list may be rebuilt while an action runs: the sequence keeps its own.
    const auto found = _promotionsByUid.find(uid);
    auto kept = found != _promotionsByUid.end() ? found->second : nullptr;
    RunActions(std::move(kept), std::make_shared<std::vector<PromotionAction>>(actions), 0);
}

// Session counts rise even without a promotion record; the total count and the session number are
// stored only with one. An empty uid is ignored.
void PromotionManager::MarkPromotionAsShown(const std::string& uid) {
    if (uid.empty()) return;
    ++_promotionsShowedTotalThisSession;
    ++_promotionsShowedThisSession[uid];
    if (PBGame::PBPromotionData* data = Data()) {
        ++data->PromotionsDisplayCount[uid];
        data->PromotionsLastShownSessionNumber[uid] = _playerManager->Player().GetNumberOfSessions();
    }
}

// Runs the action at the given index and calls itself with the next one when its promise resolves.
// Two actions go through indexes 0 and 1, and index 2 ends in Refresh. An action whose promise
// stays unresolved therefore holds back the later ones and that Refresh. The lambda's shared
// pointers keep the list and the promotion alive between steps.
void PromotionManager::RunActions(std::shared_ptr<Promotion> promotion,
                                  std::shared_ptr<std::vector<PromotionAction>> actions, size_t next) {
    if (next >= actions->size()) return Refresh();
    const PromotionAction& action = (*actions)[next];
    ActionParams params;
    if (action.ActionParams)
        for (const auto& [key, value] : *action.ActionParams) params[key] = value;
    Promise<> done = _actions ? _actions->ExecuteAction(action.ActionUid, params) : Promise<>::Resolved();
    done.Then(this, [this, promotion, actions, next] { RunActions(promotion, actions, next + 1); });
}

// Only an active promotion gets a pop-up. The promise has to be resolved on each path that opens
// none, or RunActions would wait on it without end; otherwise it passes to the pop-up, which then
// answers for it.
void PromotionManager::ShowPromotionModal(const std::string& promotionUid, std::optional<Promise<>> promise) {
    const auto found = _activePromotions.find(promotionUid);
    if (found == _activePromotions.end()) {
        // No pop-up opens, and the sequence that asked goes on.
        if (promise) promise->Resolve();
        return;
    }
    const auto popup =
        _modalsBuilder ? _modalsBuilder->CreateModalView<GenericPromoController>(ModalsType::GenericPromo) : nullptr;
    if (!popup) {
        if (promise) promise->Resolve();
        return;
    }
    popup->Setup(found->second, std::move(promise));
    popup->ShowModal(found->second->GetShowMode(), ModalsTags::Promotion);
    CurrentlyShownPromotion = found->second;
}

void PromotionManager::MarkInteracted(std::string_view key) {
    PBGame::PBPromotionData* data = Data();
    // A repeated key is stored once, so the saved list doesn't grow with each interaction.
    if (data && !Contains(data->InteractedPromotions, key)) data->InteractedPromotions.emplace_back(key);
}

void PromotionManager::MarkSurveyAnswered(std::string_view surveyUid) {
    if (!_playerManager || !_playerManager->HasPlayer()) return;
    // Survey answers sit directly in the player's data, so they can be stored even when the
    // promotion record is absent.
    auto& answered = _playerManager->Player().PlayerDO().AnsweredSurveys;
    if (!Contains(answered, surveyUid)) answered.emplace_back(surveyUid);
}

std::vector<std::string> PromotionManager::AnsweredSurveys() const {
    if (!_playerManager || !_playerManager->HasPlayer()) return {};
    return _playerManager->Player().PlayerDO().AnsweredSurveys;
}

std::vector<std::string> PromotionManager::InteractedPromotions() const {
    const PBGame::PBPromotionData* data = Data();
    return data ? data->InteractedPromotions : std::vector<std::string>{};
}

bool PromotionManager::IsSurveyAnswered(const std::string& surveyUid) const {
    return Contains(AnsweredSurveys(), surveyUid);
}

bool PromotionManager::IsPromotionInteracted(const std::string& key) const {
    return Contains(InteractedPromotions(), key);
}

// Any stored entry whose uid begins with the prefix counts, whatever its time, while WasActive
// also checks the value. An empty prefix matches every entry.
bool PromotionManager::WasActiveWithNameStartingFrom(const std::string& prefix) const {
    const PBGame::PBPromotionData* data = Data();
    if (!data) return false;
    return std::ranges::any_of(data->PromotionsActivationTime,
                               [&](const auto& entry) { return entry.first.starts_with(prefix); });
}

int PromotionManager::PromotionShowedCountThisSession(const std::string& uid) const {
    if (uid.empty()) return 0;
    const auto found = _promotionsShowedThisSession.find(uid);
    return found == _promotionsShowedThisSession.end() ? 0 : found->second;
}

int PromotionManager::PromotionShowedCountTotal(const std::string& uid) const {
    const PBGame::PBPromotionData* data = Data();
    return uid.empty() || !data ? 0 : data->PromotionsDisplayCount.GetOr(uid);
}

// Returns -1 if no showing is recorded and 0 if the last one was in this session. Shown in session
// 12 and asked in session 15, it gives 3. A condition such as "at least 2" must treat -1
// separately.
int PromotionManager::GetNumberOfSessionsSinceLastShown(const std::string& uid) const {
    const PBGame::PBPromotionData* data = Data();
    if (uid.empty() || !data) return -1;
    const auto found = data->PromotionsLastShownSessionNumber.find(uid);
    if (found == data->PromotionsLastShownSessionNumber.end()) return -1;
    return _playerManager->Player().GetNumberOfSessions() - found->second;
}

int PromotionManager::TimeSinceLastShown(const std::string& uid) const {
    if (!_playerManager || !_playerManager->HasPlayer()) return std::numeric_limits<int>::max();
    // Counts seconds from the last interaction that ExecuteActions stored, rounded to a whole
    // number: 90.4 becomes 90.
    const double since = std::nearbyint(Now() - _playerManager->Player().GetLastInteractionTimestamp(uid));
    // Converting a double outside the range of int is undefined behaviour, so such a value becomes
    // the largest int: 3000000000 gives 2147483647. The negated form also catches NaN, for which
    // both comparisons are false.
    if (!(since >= std::numeric_limits<int>::min() && since <= std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(since);
}

std::string PromotionManager::GetCountryCode() const {
    std::string code = System<Settings>().GetString(CountryKey);
    if (code.empty()) code = PlatformUtil::GetCurrentCountryCode();
    return ToLower(code);
}

// Looks for the country in the tiers after the first and falls back to the first. With a
// rest-of-world tier, then one for "us,ca" and one for "de", "ca" gets the second tier's tag and
// "fr" the first's. If several tiers list the country, the earliest wins; with no tiers the tag is
// empty.
std::string PromotionManager::GetCountryTier(const std::string& countryCode) const {
    if (_countriesTiersConfig.empty()) return "";
    const auto matches = [&](const PBConfig::CountriesTiersConfig& tier) {
        const auto cached = _countriesTiersCodesCached.find(&tier);
        if (cached == _countriesTiersCodesCached.end()) return false;
        if (std::string_view(tier.Countries).empty()) return countryCode.empty();
        return Contains(cached->second, countryCode);
    };
    for (size_t index = 1; index < _countriesTiersConfig.size(); ++index)
        if (matches(*_countriesTiersConfig[index])) return _countriesTiersConfig[index]->TierTag;
    return _countriesTiersConfig.front()->TierTag;
}

bool PromotionManager::IsCountryTier(const std::string& tier) const {
    // Tags are compared without regard to case. With no tiers loaded only an empty tag matches.
    return ToLower(GetCountryTier(GetCountryCode())) == ToLower(tier);
}

// Tells whether this item was bought during the promotion's latest recorded activation. The result
// is empty when the question has no meaning: no uid, no player, an unknown promotion or one that
// was never activated. Both callers turn that into false, so they aren't opposites of each other.
std::optional<bool> PromotionManager::PurchasedWithin(const std::string& iapUid, const std::string& promotionUid,
                                                      bool withoutHistory) const {
    if (promotionUid.empty() || !_playerManager || !_playerManager->HasPlayer()) return std::nullopt;
    const Promotion* promotion = FindPromotion(promotionUid);
    if (!promotion || !WasActive(promotionUid)) return std::nullopt;
    const auto& history = _playerManager->Player().PlayerDO().IAPHistory;
    if (history.empty()) return withoutHistory;
    // A promotion without a duration has no end of its own, so every purchase since its activation counts.
    const double from = GetPromotionActivationTime(promotionUid);
    // Both ends count: activated at 1000 with a duration of 3600, purchases stamped from 1000 to
    // 4600 match.
    const double to = promotion->Duration() > 0 ? from + promotion->Duration() : Promotion::Never;
    return std::ranges::any_of(history, [&](const PBGame::PBIAPRecord& purchase) {
        return std::string_view(purchase.Uid) == iapUid && purchase.Timestamp >= from && purchase.Timestamp <= to;
    });
}

bool PromotionManager::HasPurchasedWithinPromotion(const std::string& iapUid, const std::string& promotionUid) const {
    return PurchasedWithin(iapUid, promotionUid, false).value_or(false);
}

bool PromotionManager::HasNotPurchasedWithinPromotion(const std::string& iapUid,
                                                      const std::string& promotionUid) const {
    const auto purchased = PurchasedWithin(iapUid, promotionUid, false);
    // Without this check a promotion that never ran would read as one in which the player bought
    // nothing, and conditions built on that would pass.
    if (!purchased) return false;
    if (_playerManager->Player().PlayerDO().IAPHistory.empty()) return true;
    return !*purchased;
}

}  // namespace QFN
