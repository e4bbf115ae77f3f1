/*
 * Declares the controller for the event pages of the passport, where several pages can share one
 * config and differ by their local page index. SetupLocalPage has to come before the page is
 * shown, since the index decides which positions SetupCurrentState picks. The records it builds
 * stay in this object, and the view reads them from here.
 */
#pragma once

#include "account/player/GameEventTypes.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "util/RewardsUtility.h"
#include "world/passport/GameEventPassportSettings.h"
#include "world/passport/PassportModal.h"
#include "world/passport/PassportTabEventsView.h"

namespace QFN {

class IModalsManager;
class IModalsBuilder;
class IUIWalletManager;
class IGameEventManager;
class WalletManager;

class PassportTabEventsController : public PassportTabController<PassportTabEventsView> {
public:
    // Slots on one page; it ties a config position to its page and to its place there, so position
    // 10 is the third slot of page 1.
    static constexpr int SLOTS_COUNT = 8;
    /// Paid for an event whose own reward for all its stars is empty.
    static inline const RewardMap _fallbackFullProgressReward{
        {"regular", 100}, {"shovel", 1}, {"bomb", 1}, {"linecrush", 1}, {"lightningstrike", 1}};

    [[nodiscard]] int LocalPageIndex() const { return _localPageIndex; }
    void SetupLocalPage(int localPageIndex) { _localPageIndex = localPageIndex; }
    [[nodiscard]] int MaxPositionIndex() const;
    // Rounds up from a zero-based position: a highest position of 7 gives 15 / 8 = 1 page, and 8
    // gives 16 / 8 = 2.
    [[nodiscard]] int LocalPagesAmount() const { return (MaxPositionIndex() + SLOTS_COUNT) / SLOTS_COUNT; }
    [[nodiscard]] const std::vector<GameEventPassportSettings>& CurrentState() const { return _currentState; }

    void SetupCurrentState(std::vector<GameEventPassportSettings>& list) const;
    void UpdateVisitedState(const std::vector<GameEventPassportSettings>& list) const;
    void GoToPOIForGameEvent(const std::string& gameEventUid);
    /// Credits the event's reward for all its stars, or a fallback one.
    void CollectFullProgressReward(const std::string& gameEventUid);

private:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

    // The view keeps a pointer to this vector, so it is refilled in place and must live as long as
    // the view shows it.
    std::vector<GameEventPassportSettings> _currentState;
    Service<IPlayerManager> _playerManager;
    Service<IModalsManager> _modalsManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<WalletManager> _walletManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<PassportManager> _passportManager;
    // May be null; check it before use.
    Service<IGameEventManager> _gameEventManager;
    Service<NotifierAggregator> _notifiers;
    Ref<IContext> _context;
    int _localPageIndex = 0;
};

}  // namespace QFN
