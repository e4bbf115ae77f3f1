#pragma once

#include <functional>
#include <optional>

#include "social/mascot/VaduSocialList.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class Animator;
class GenericColorPalette;
class IConfig;
class IModalsBuilder;
class IUIWalletManager;
class Image;
class LocalizedTextPro;
class LockManager;
class Rig;
class SkeletonUiRandomPlayer;
class StealingManager;
class TimeManager;
class Toggle;
struct Sprite;

/// What the mascot's social pop-up shows in a mode.
struct VaduSocialViewModel {
    /// Throws std::invalid_argument for a mode that is not one.
    [[nodiscard]] static VaduSocialViewModel Create(VaduSocialMode mode);

    bool FennecEnabled = false;
    std::string TitleLoc;
    std::string SubtitleLoc;
    std::string BottomTextLoc;
    VaduSocialMode Mode = VaduSocialMode::Revenge;
    bool BottomButtonsEnabled = false;
};

/// The mascot's social pop-up: two tabs of players to rob (random players and revenges, team mates), or the news of
/// the steals by others.
class VaduSocialViewPresenter : public ModalsViewPresenter {
public:
    static constexpr auto FriendsTabTrigger = "FriendsTab";
    static constexpr auto ToggleBgEnabledColorId = "toggle_enabled_bg";
    static constexpr auto ToggleBgDisabledColorId = "toggle_disabled_bg";
    static constexpr auto ToggleTextEnabledColorId = "toggle_enabled_text";
    static constexpr auto ToggleTextDisabledColorId = "toggle_disabled_text";
    static constexpr auto VaduLockedTextLocKey = "STEAL_MODAL_NEWS_LOCKED_EMPTY_STATE";

    static void Describe(TypeBuilder<VaduSocialViewPresenter>& type);

    void Setup(const VaduSocialViewModel& viewModel);
    void RefreshForCurrentMode();
    void UpdateInfo(bool hasRecords);

    Signal<const std::string&> OnTargetSelected;

protected:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

private:
    void Setup_Internal(const VaduSocialViewModel& viewModel, bool fromToggle);
    void OnRevengeToggleValueChanged(bool value);
    void OnFriendsToggleValueChanged(bool value);
    void OnFetchDone(bool success, const std::shared_ptr<PreparedStealData>& stealsData);
    void SetupMischiefNews(const RPC::Stealing::FetchRecentSteals& recentSteals);
    void LookOfToggle(Image& image, Text& text, bool enabled);
    void PassOnTarget(const std::string& uid) { OnTargetSelected(uid); }

    Ref<Animator> _animator;
    std::vector<std::string> _vaduAnimations;
    std::vector<std::string> _vaduRevengeAnimations;
    Ref<SkeletonUiRandomPlayer> _vaduPlayer;
    Ref<Node> _topFennecGo;
    Ref<Toggle> _revengeToggle, _friendsToggle;
    Ref<Image> _revengeToggleImage, _friendsToggleImage;
    Ref<Text> _revengeToggleText, _friendsToggleText;
    Ref<Node> _togglesHolder;
    Ref<LocalizedTextPro> _titleTextLoc, _subTitleTextLoc, _bottomDescTextLoc;
    Ref<VaduSocialScrollView> _vaduScrollView;
    Ref<Node> _loadingIndicator;
    Asset<Sprite> _toggleEnabledBgSprite, _toggleDisabledBgSprite;
    Ref<Node> _noStealsText;
    Ref<LocalizedTextPro> _vaduLockedText;
    Ref<GenericColorPalette> _colorPalette;

    VaduSocialMode _mode = VaduSocialMode::Revenge;
    Service<StealingManager> _stealingManager;
    Service<LockManager> _lockManager;
    Service<IConfig> _config;
    Service<TimeManager> _timeManager;
    int _toggleSwitchCounter = 0;
};

using IVaduSocialViewPresenter = VaduSocialViewPresenter;

/// Opened by the steal pop-up to choose another victim, and by the HUD for the news of the steals by others. Its
/// close callback gets the chosen uid, or none.
class VaduSocialController : public BaseModalsController<IVaduSocialViewPresenter> {
public:
    using IModalsController::Setup;
    void Setup(VaduSocialMode mode, std::function<void(std::optional<std::string>)> onCloseCallback);

    /// Other pop-ups of the queue go first.
    [[nodiscard]] int DisplayPriority() const override { return -100; }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnTargetSelectedHandler(const std::string& uid);

    std::function<void(std::optional<std::string>)> _onCloseCallback;
    std::optional<std::string> _selectedTarget;
};

/// Opens the news of the steals by others, as the HUD's button and the menu's do. The steals that it shows stay the
/// list to show while it is open, and count as seen once it closes while `owner` lives; the wallet shows the coins
/// that the thieves took.
void ShowMischiefNews(Owner owner, IModalsBuilder& modals, Service<StealingManager> stealing, IUIWalletManager* wallet);

}  // namespace QFN
