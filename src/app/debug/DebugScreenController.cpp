/*
 * Runs the debug screen: it gathers the services that panels use, opens panels by id and keeps
 * them on a stack. Init has to come first, as it stores the context and exit callback and shows
 * the main panel. ShowPanel hides the current top, creates the new panel and pushes it;
 * OnBackClicked undoes one such step, or leaves the screen when the stack is empty. Update runs
 * alongside and brings the main panel back in line with what is actually under panelsRoot. The
 * level flags are static, so they outlast the screen.
 */
#include "app/debug/DebugScreenController.h"

#include "liveops/trivia/DailyTriviaManager.h"

#include <cmath>

#include "account/level/LevelsOrderingManager.h"
#include "account/login/IAccountManager.h"
#include "account/login/ResetPlayer.h"
#include "account/player/IPlayerManager.h"
#include "account/profile/ProfileManager.h"
#include "app/debug/DebugPanelController.h"
#include "assets/IAssetsManager.h"
#include "assets/resources/IResourceCache.h"
#include "base/Log.h"
#include "config/IConfig.h"
#include "config/IConfigsLoader.h"
#include "core/commands/SmallCommands.h"
#include "core/context/IContext.h"
#include "core/device/MultiDevice.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/routines/CoroutineExecutor.h"
#include "economy/lives/LivesManager.h"
#include "economy/store/offers/AdInvocationManager.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/system/Device.h"
#include "engine/system/Settings.h"
#include "engine/ui/Button.h"
#include "level/M3LLoader.h"
#include "level/boosters/BoostersManager.h"
#include "level/start/LevelStarter.h"
#include "level/start/SideMapLevelStart.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/leaderboards/ILeaderboardManager.h"
#include "liveops/quests/QuestManager.h"
#include "platform/ads/IAdsManager.h"
#include "platform/ads/VideoAdsPresenter.h"
#include "ui/framework/ModalsType.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "world/cities/LocationManager.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {

void DebugPanelEntry::Describe(TypeBuilder<DebugPanelEntry>& type) {
    QFN_MEMBERS(id, panel);
    // An entry may have no panel; ShowPanel then treats its id like an unknown one.
    type.Optional({"panel"});
}

void DebugScreenController::Describe(TypeBuilder<DebugScreenController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(panelsRoot, mainPanel, panels, _settingsButton, _autoPopupButton, ShowPanel, OnBackClicked,
                OnResetPlayer, OnSettingsClicked, OnAutoPopupClicked, ShowAllLevels, UnlockAllLevels,
                OnTestAssetBundleClicked, GeneratePerformanceReport);
    // ShowMain checks both buttons for null, so a screen can do without them.
    type.Optional({"_settingsButton", "_autoPopupButton"});
}

void DebugScreenController::Init(IContext& context, std::function<void()> exitCallback) {
    _context = &context;
    _closeCallback = std::move(exitCallback);

    // Some services exist only once the player is logged in, or only in some builds.
    playerManager = context.TryResolve<IPlayerManager>();
    eventDispatcher = context.TryResolve<IEventDispatcher>();
    config = context.TryResolve<IConfig>();
    configLoader = context.TryResolve<IConfigsLoader>();
    questManager = context.TryResolve<QuestManager>();
    walletManager = context.TryResolve<WalletManager>();
    boosterManager = context.TryResolve<BoostersManager>();
    _modalsBuilder = context.Link<IModalsBuilder>();
    adsManager = context.TryResolve<IAdsManager>();
    assetsManager = context.TryResolve<IAssetsManager>();
    leaderboardManager = context.TryResolve<ILeaderboardManager>();
    resourceCacheHandle = context.TryResolve<IResourceCacheHandle>();
    mapPlaceableManager = context.TryResolve<MapPlaceableManager>();
    uiWalletManager = context.TryResolve<IUIWalletManager>();
    livesManager = context.TryResolve<LivesManager>();
    coroutineExecutor = context.TryResolve<ICoroutineExecutor>();
    gameEventManager = context.TryResolve<IGameEventManager>();
    localizationManager = context.TryResolve<ILocalizationManager>();
    locationManager = context.TryResolve<LocationManager>();
    accountManager = context.TryResolve<IAccountManager>();
    profileManager = context.TryResolve<IProfileManager>();
    levelStatesDependenciesManager = context.TryResolve<LevelStatesDependenciesManager>();
    videoAds = context.TryResolve<VideoAdsPresenter>();
    mapAdsManager = context.TryResolve<AdInvocationManager>();
    dailyTriviaManager = context.TryResolve<DailyTriviaManager>();
    levelLoader = context.TryResolve<ILevelLoader>();
    starter = context.TryResolve<LevelStarter>();
    debugStarter = context.TryResolve<DebugLevelStarter>();
    _restartable = context.Link<IRestartable>();

    ShowMain(true);
    const Settings& settings = System<Settings>();
    // Without a stored value the flag keeps what it had, which is true at program start. A stored
    // 1 turns it on and any other number turns it off.
    if (settings.HasKey(TriggerGachaSpinKey)) TriggerGachaSpinAfterIAP = settings.GetInt(TriggerGachaSpinKey) == 1;
}

// Opens a panel over the current one, which is hidden but kept alive so that Back can show it
// again. The stack changes only at the end, so a failure needs just the new instance destroyed and
// the old top shown.
void DebugScreenController::ShowPanel(std::string panelId) {
    const auto entry = std::ranges::find(panels, panelId, &DebugPanelEntry::id);
    if (entry == panels.end() || !entry->panel) return;

    if (Node* top = TopPanel()) top->SetActive(false);
    Node& instance = entry->panel->Instantiate(panelsRoot.Get());
    auto* panel = instance.GetInChildren<DebugPanelController>(true);
    // The template holds no DebugPanelController. Nothing has been pushed yet, so TopPanel still
    // gives the panel hidden above.
    if (!panel) {
        if (Node* top = TopPanel()) top->SetActive(true);
        Log::Warning("Failed to open debug panel: {}", panelId);
        instance.Destroy();
        return;
    }
    // Must be set before OnInit, so that the panel can already reach this screen and its services
    // there.
    panel->debugScreenController = this;
    panel->OnInit();
    // Pushed after OnInit, so while that runs TopPanel and OpenPanelCount still describe the stack
    // without this panel.
    _panelsQueue.emplace_back(&instance);
    ShowMain(false);
}

// With A opened and then B, the first Back destroys B and shows A, the second destroys A and shows
// the main panel, and the third calls the exit callback.
void DebugScreenController::OnBackClicked() {
    if (_panelsQueue.empty()) {
        if (_closeCallback) _closeCallback();
        return;
    }
    // Destroy comes before the pop because TopPanel reads the back of the stack. The node may
    // already be gone, in which case only its entry is removed.
    if (Node* top = TopPanel()) top->Destroy();
    _panelsQueue.pop_back();
    if (Node* top = TopPanel())
        top->SetActive(true);
    else
        ShowMain(true);
}

void DebugScreenController::OnResetPlayer() { ResetPlayer::Invoke(); }

void DebugScreenController::OnSettingsClicked() {
    _modalsBuilder->ShowModal(ModalsType::SettingsModal, ShowMode::Immediate, ModalsTags::Menu);
}

// This and UnlockAllLevels exclude each other: each sets its own flag and clears the other's.
// Neither offers a way back to both being off.
void DebugScreenController::ShowAllLevels() {
    ShowAllLevelsOnMap = true;
    UnlockAllLevelsOnMap = false;
}

void DebugScreenController::UnlockAllLevels() {
    ShowAllLevelsOnMap = false;
    UnlockAllLevelsOnMap = true;
}

void DebugScreenController::OnTestAssetBundleClicked() {
    // Written before the restart, so that the setting is in place when the game comes up again.
    System<Settings>().SetInt("AssetBundleTest", 1);
    System<AssetLibrary>().UnloadUnused();
    _restartable->Restart();
}

// A null email is printed as N/A, while an empty one is printed as it is. MAIL_POSTFIX puts line
// breaks between the player's text and the device details.
std::string DebugScreenController::GenerateMailBody(std::string_view feedbackBody, const std::string* email) const {
    const Device& device = System<Device>();
    return fmt::format("{}{}Email : {}, User ID : {}, OS : {}, Device Model : {}", feedbackBody, MAIL_POSTFIX,
                       email ? *email : "N/A", MultiDevice::GetUserId(), device.operatingSystem, device.model);
}

// Uses units of 1024 * 1024 bytes: 1572864 bytes with 2 decimals gives "1.50 MB". Zero and
// negative sizes give "-", and negative decimals count as 0.
std::string DebugScreenController::FormatBytesToMB(long long bytes, int decimals) {
    if (bytes < 1) return "-";
    const float megabytes = static_cast<float>(bytes) * (1.f / (1 << 20));
    return fmt::format("{:.{}f} MB", megabytes, std::max(decimals, 0));
}

std::string DebugScreenController::FormatBytesToKB(long long bytes) {
    if (bytes < 1) return "-";
    // nearbyint in the default rounding mode takes halves to the even number: 1536 bytes is 1.5
    // and gives 2, 2560 bytes is 2.5 and also gives 2, and 512 bytes gives 0.
    const auto kilobytes = static_cast<long long>(std::nearbyint(static_cast<float>(bytes) * (1.f / (1 << 10))));
    std::string digits = std::to_string(kilobytes);
    // Groups the digits in threes from the right, so an insertion never shifts a position still to
    // come. 1228800 gets a space at 4, then at 1, and becomes "1 228 800". The index is signed so
    // that short numbers start at or below zero and skip the loop.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, " ");
    return digits + " KB";
}

void DebugScreenController::Update() {
    // A panel may leave by another way than Back.
    std::erase_if(_panelsQueue, [](const Ref<Node>& panel) { return !panel; });
    // Counts the children of panelsRoot rather than the stack, so anything placed there keeps the
    // main panel hidden. With no panelsRoot the main panel is shown.
    const bool anyPanel = panelsRoot && panelsRoot->ChildCount() > 0;
    if (!mainPanel) return;
    // ShowMain is called only when the main panel's state disagrees with the children, not on
    // every update.
    if (anyPanel && mainPanel->IsActive())
        ShowMain(false);
    else if (!anyPanel && !mainPanel->IsActive())
        ShowMain(true);
}

// The settings and auto-popup buttons appear and vanish with the main panel, so they are not shown
// over an open tool.
void DebugScreenController::ShowMain(bool shown) {
    if (mainPanel) mainPanel->SetActive(shown);
    if (_settingsButton) _settingsButton->SetActive(shown);
    if (_autoPopupButton) _autoPopupButton->SetActive(shown);
}

}  // namespace QFN
