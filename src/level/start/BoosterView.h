// One pre-level booster's slot in the level's start pop-up.
#pragma once

#include <functional>
#include <string>

#include "base/Enum.h"
#include "core/context/Service.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "ui/widgets/behaviours/MaterialSwapper.h"
#include "ui/widgets/behaviours/TimedTip.h"

namespace QFN {

class BoostersManager;
class Button;
class ClockCountdownText;
class CurrencyIconsLoader;
class ILocalizationManager;
class Image;
class IPlayerManager;
class LockManager;
class Text;
using IBoosterManager = BoostersManager;

QFN_ENUM(BoosterViewState, int, Locked = 0, Empty = 1, Infinite = 2, NonEmpty = 3);

/// Shows a booster as locked, used up, free for a while or in stock, and whether it goes onto the board; its button
/// asks for it, or for more of it.
class BoosterView : public ContextedUiBehaviour {
public:
    using State = BoosterViewState;
    using ClickCallback = std::function<void(const std::string& boosterUid)>;

    static void Describe(TypeBuilder<BoosterView>& type);

    void Setup(std::string boosterUid, ClickCallback clickCallback);
    /// Points the player at it: with a word to buy it when it is used up, to use it otherwise.
    void SetHighlighted(bool highlighted);
    void SetState(State state, bool isEquipped);

    [[nodiscard]] State CurrentState() const { return _state; }
    [[nodiscard]] bool IsEquipped() const { return _isEquipped; }
    [[nodiscard]] const std::string& BoosterUid() const { return _boosterUid; }
    /// What a tap on the padlock says: the level that opens the booster, or nothing while no tip shows.
    [[nodiscard]] std::string ShownLockReason() const;

private:
    void InitWithContextInternal(IContext& context) override;
    void OnDisable() override;
    void OnActionClick();
    void ShowLockReason();

    Ref<Image> _boosterImage;
    Ref<Text> _boosterNumber;
    Ref<Button> _actionButton;
    MaterialSwapper _materialSwapper;
    Ref<ClockCountdownText> _clockCountdownText;
    Ref<Node> _equippedBG, _infiniteLabel, _purchaseLabel, _useLabel, _equippedMarker, _lockMarker, _buyMarker,
        _numberMarker;
    // A tap on the padlock says which level opens the booster, for a moment.
    Ref<Button> _lockButton;
    Ref<Node> _lockTip;
    Ref<Text> _lockTipText;
    float _lockTipSeconds = TimedTip::DefaultSeconds;

    bool _isEquipped = false;
    State _state = State::Locked;
    std::string _boosterUid;
    ClickCallback _clickCallback;
    TimedTip _lockTipShower;

    Service<CurrencyIconsLoader> _currencyIconsLoader;
    Service<IPlayerManager> _playerManager;
    Service<ILocalizationManager> _localizationManager;
    Service<IBoosterManager> _boosterManager;
    Service<LockManager> _lockManager;
};

}  // namespace QFN
