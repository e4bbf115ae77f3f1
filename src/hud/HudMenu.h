#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/widgets/behaviours/MaterialSwapper.h"

namespace QFN {

class Animator;
class BaseNotifierWidget;
class Button;
class IContext;
class LocalizedTextPro;
class NotifierAggregator;
class PlatformManager;

/// The names that menu taps are logged with.
QFN_ENUM(MenuItems, int, Travel = 0, Social = 1, Selfie = 2, ComingSoon = 3, DailyEvent = 4, Explore = 5, Passport = 6,
         GetCoins = 7, Friends = 8, NextStop = 9, Ranks = 10, Settings = 11, LikeUs = 12, Achievements = 13,
         HelpDesk = 14, FAQ = 15, Facebook = 16, Vadu = 17, WebChat = 18);

/// One row of the HUD menu, leading to a feature. A locked row shows why, hides its badge and only plays its click.
class HudMenuItemBase : public Component {
public:
    static void Describe(TypeBuilder<HudMenuItemBase>& type);

    virtual void Init(IContext& context);
    virtual void DeInit() {}
    [[nodiscard]] virtual bool ShouldBeShown() { return true; }
    virtual void Refresh();
    virtual void RefreshMaterial();
    virtual void RefreshUIElements(bool isLocked);
    [[nodiscard]] virtual bool IsLocked() { return false; }
    [[nodiscard]] virtual std::string GetLocalizedLockReason() { return "Not implemented"; }
    /// The click, then the menu closes.
    virtual void OnClickAction();

    void SetupCloseCallback(std::function<void()> callback) { _callback = std::move(callback); }
    void InvokeOnClickAnimator();
    /// What the badges of the row count, which the menu button's count includes; 0 for a row without one.
    [[nodiscard]] int BadgeCount() const;

protected:
    static void LogTap(MenuItems item);
    /// The text in the player's language, or its id where there is no language.
    [[nodiscard]] static std::string Localized(IContext* context, std::string_view textId);
    [[nodiscard]] LocalizedTextPro* LockReasonText() const { return _lockReasonText.Get(); }

    IContext* _context = nullptr;

private:
    Ref<LocalizedTextPro> _lockReasonText;
    Ref<Animator> _onClickAnimator;
    Ref<Node> _notifierHolder;
    MaterialSwapper _materialSwapper;
    Ref<Button> _button;
    std::function<void()> _callback;
};

/// Always locked, for a feature still to come.
class ComingSoon : public HudMenuItemBase {
public:
    static void Describe(TypeBuilder<ComingSoon>& type);
    [[nodiscard]] bool IsLocked() override { return true; }
    void OnClickAction() override;
};

/// Opens the settings.
class SettingsMenuItem : public HudMenuItemBase {
public:
    static void Describe(TypeBuilder<SettingsMenuItem>& type);
    void OnClickAction() override;
};

/// Signs in with Facebook and restarts; shown only online and while not signed in there.
class LoginToFacebookMenuItem : public HudMenuItemBase {
public:
    static void Describe(TypeBuilder<LoginToFacebookMenuItem>& type);
    void Init(IContext& context) override;
    [[nodiscard]] bool ShouldBeShown() override;
    void OnClickAction() override;

private:
    Ref<PlatformManager> _facebook;
};

/// A row that opens the teams' pop-up once teams are open; online only.
class TeamsMenuItem : public HudMenuItemBase {
public:
    static void Describe(TypeBuilder<TeamsMenuItem>& type);
    [[nodiscard]] bool IsLocked() override;
    void OnClickAction() override;

protected:
    /// The name its tap is counted under.
    [[nodiscard]] virtual MenuItems TapItem() const = 0;
};

/// The player's team, once teams are open; online only.
class SocialMenuItem : public TeamsMenuItem {
public:
    static void Describe(TypeBuilder<SocialMenuItem>& type);
    [[nodiscard]] std::string GetLocalizedLockReason() override;

protected:
    [[nodiscard]] MenuItems TapItem() const override { return MenuItems::Social; }
};

/// The world players' leaderboard, once trophies are open.
class RanksMenuItem : public HudMenuItemBase {
public:
    static void Describe(TypeBuilder<RanksMenuItem>& type);
    [[nodiscard]] bool IsLocked() override;
    [[nodiscard]] std::string GetLocalizedLockReason() override;
    void OnClickAction() override;
};

/// The help centre; online only, and the menu stays open.
class FAQMenuItem : public HudMenuItemBase {
public:
    static void Describe(TypeBuilder<FAQMenuItem>& type);
    void OnClickAction() override;
};

/// The player's tickets when one has a new answer, else the help centre; online only, and the menu stays open.
class ContactUsMenuItem : public HudMenuItemBase {
public:
    static void Describe(TypeBuilder<ContactUsMenuItem>& type);
    void OnClickAction() override;
};

/// The game's social group page.
class LikeUsMenuItem : public HudMenuItemBase {
public:
    static void Describe(TypeBuilder<LikeUsMenuItem>& type);
    void OnClickAction() override;
};

/// The teams, once they are open; its reason frame always shows, with an invitation while unlocked.
class CommunityMenuItem : public TeamsMenuItem {
public:
    static void Describe(TypeBuilder<CommunityMenuItem>& type);
    void Refresh() override;
    [[nodiscard]] std::string GetLocalizedLockReason() override;

protected:
    [[nodiscard]] MenuItems TapItem() const override { return MenuItems::Social; }
};

/// The teams, to give friends lives, once teams are open; online only.
class GiftFriendsMenuItem : public TeamsMenuItem {
public:
    static void Describe(TypeBuilder<GiftFriendsMenuItem>& type);
    [[nodiscard]] std::string GetLocalizedLockReason() override;

protected:
    [[nodiscard]] MenuItems TapItem() const override { return MenuItems::Friends; }
};

/// The QR code reader that links a web chat, once teams are open.
class WebChatMenuItem : public HudMenuItemBase {
public:
    static void Describe(TypeBuilder<WebChatMenuItem>& type);
    [[nodiscard]] bool IsLocked() override;
    [[nodiscard]] std::string GetLocalizedLockReason() override;
    void OnClickAction() override;
};

/// The view of the HUD menu.
class HudMenuController : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<HudMenuController>& type);

private:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnDestroy() override;

    /// Puts the rows whose badges count something above the others, each group in the template's order, so that what
    /// the menu button counts is in sight as the menu opens.
    void PutRowsWithBadgesFirst();

    std::vector<Ref<HudMenuItemBase>> _menuItems;
    /// The rows in the template's order.
    std::vector<Ref<HudMenuItemBase>> _rows;
    Ref<BaseNotifierWidget> _helpDeskNotifierWidget, _selfieNotifierWidget, _vaduNotifierWidget,
        _passportNotifierWidget, _poiNotifierWidget, _iapNotifier;
};

/// The pop-up that the bottom bar's menu button opens.
class MenuController : public BaseModalsController<HudMenuController> {
public:
    using BaseModalsController::Setup;
    void Setup(std::function<void()> onHide) { _onHide = std::move(onHide); }

private:
    void OnHide() override {
        if (_onHide) _onHide();
    }

    std::function<void()> _onHide;
};

}  // namespace QFN
