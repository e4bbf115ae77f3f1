#pragma once

#include <random>

#include "core/ui/ContextedUiBehaviour.h"

namespace QFN {

class IPlayerManager;
class IUIWalletManager;
class TimeManager;
class WalletManager;
using IWalletManager = WalletManager;

/// Now and then pays a few coins for writing in the team chat, at most `_dailyCap` times in any window of
/// `_capLengthInSeconds`. A component of the social pop-up's view, which calls it after each message it sends.
class ActivityRewardsManager : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<ActivityRewardsManager>& type);

    /// After a text message.
    void TryRewardRegularMessage();
    /// After an attachment was uploaded and its message sent.
    void TryRewardAttachmentMessage();
    /// Pays unless the window is full; the times of the payments are kept in the saved game.
    bool TryToGiveReward(int reward, const std::string& analyticsItem);

private:
    void InitWithContextInternal(IContext& context) override;
    void TryReward(float chance, int minCoins, int maxCoins, const std::string& analyticsItem);

    int _dailyCap = 5;
    int _capLengthInSeconds = 86400;
    float _regularMessageChance = 0.03f;
    int _regularMessageMinCoins = 10;
    int _regularMessageMaxCoins = 30;
    float _attachmentMessageChance = 0.05f;
    int _attachmentMessageMinCoins = 40;
    int _attachmentMessageMaxCoins = 90;

    Service<IPlayerManager> _playerManager;
    Service<IWalletManager> _walletManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<TimeManager> _timeManager;
    std::mt19937 _random{std::random_device{}()};
};

}  // namespace QFN
