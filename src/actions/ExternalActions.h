#pragma once

// The named actions that credit a message's reward, or lead out of the game.

#include "ui/framework/actions/ISimpleAction.h"

namespace QFN {

/// These two take amounts by uid, and throw, before anything is credited, for one that is no whole number.
class IAMReward : public InstantAction, public IPayingAction {
    void Run(IContext& context, const ActionParams& params) override;
};
/// "loc" names the pop-up's texts. Resolves when the pop-up closes.
class IAMRewardViaPopup : public ISimpleAction, public IPayingAction {
public:
    Promise<> Execute(IContext& context, const ActionParams& params) override;
};

/// Takes "url", and a "visiting_marker" to note in the saved game.
QFN_INSTANT_ACTION(OpenExternal);
QFN_INSTANT_ACTION(OpenFacebook);
QFN_INSTANT_ACTION(OpenFacebookGroup);
QFN_INSTANT_ACTION(OpenInstagram);
QFN_INSTANT_ACTION(OpenFacebookLogin);

}  // namespace QFN
