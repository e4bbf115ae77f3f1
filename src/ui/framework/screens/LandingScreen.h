/*
 * Declares the landing screen's view, which forwards button taps as signals, and its controller,
 * which acts on them. The split lets the controller decide when taps count, by adding and removing
 * its listeners.
 */
#pragma once

#include "account/signin/AccountType.h"
#include "base/OrderedMap.h"
#include "ui/framework/screens/BaseScreensController.h"

namespace QFN {

class GenericModalFactory;
class SocialAvatar;

class LandingViewPresenter : public ScreensViewPresenter {
public:
    static void Describe(TypeBuilder<LandingViewPresenter>& type);

    // Only records the account; the buttons and avatar change at the next
    // RefreshThirdPartyLoginsView.
    void SetAccountAlreadyConnected(AccountType accountType) { _accountsAlreadyConnected.push_back(accountType); }
    /// Shows who is signed in, or else the providers that are on offer.
    void RefreshThirdPartyLoginsView();

    Signal<> PlayButtonClickedEvent;
    Signal<AccountType> OnPlatformConnectButtonClickedEvent;
    Signal<> ResetEvent;

private:
    void OnContextInitialized(IContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
    bool OfferToQuit();
    // Named in Describe, as are the other button handlers, so a rename must be made there too.
    void OnPlay() { PlayButtonClickedEvent(); }
    void OnConnect(AccountType accountType) { OnPlatformConnectButtonClickedEvent(accountType); }
    void OnReset() { ResetEvent(); }
    void OnTestBundles();

    OrderedMap<AccountType, Ref<Button>> _accountConnectButtonDict;
    Ref<Node> _invitation;
    Ref<SocialAvatar> _socialAvatar;
    // Only searched for one active type, so order and duplicates do not matter.
    std::vector<AccountType> _accountsAlreadyConnected;
    // Empty until OnContextInitialized, which OfferToQuit allows for.
    Service<GenericModalFactory> _genericModalFactory;
};

/// The screen with the play button, for a start that does not log in by itself.
class LandingScreenController : public BaseScreensController<LandingViewPresenter> {
    void OnContextInitialized() override;
    void OnShow() override;
    // Also safe after a login has begun, since removing listeners twice changes nothing.
    void OnHide() override { DisableListeners(); }
    void OnTransitionCompleted() override { EnableListeners(); }
    void EnableListeners();
    void DisableListeners();
    void OnPlay();
    void OnConnect(AccountType accountType);
    void OnLoginDone(CommandStatus status, CommandCode code);
};

}  // namespace QFN
