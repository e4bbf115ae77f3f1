/*
 * Declares a booster slot that its owner drives from outside: Setup names the booster and the
 * tap's receiver, SetState decides what is drawn, and SetHighlighted adds a label that fits the
 * state.
 */
#pragma once

#include "ui/framework/views/ContextedUiBehaviour.h"
#include "ui/widgets/behaviours/MaterialSwapper.h"

namespace QFN {

class BoostersManager;
class Button;
class ClockCountdownText;
class CurrencyIconsLoader;
class ILocalizationManager;
class Image;
class IPlayerManager;
class Text;
using IBoosterManager = BoostersManager;

// Only Empty and NonEmpty leave the slot's button open to taps.
QFN_ENUM(BoosterSlotState, int, Locked = 0, Empty = 1, Infinite = 2, NonEmpty = 3);

/// One pre-level booster slot of the start-level pop-up: locked, to buy, free for a while, or in stock, and whether it
/// goes into the next level.
class BoosterView : public ContextedUiBehaviour {
public:
    using State = BoosterSlotState;

    static void Describe(TypeBuilder<BoosterView>& type);

    // May be called again to give the slot another booster; it also takes the highlight off. With
    // an empty callback a tap does nothing.
    void Setup(const std::string& boosterUid, std::function<void(const std::string&)> clickCallback);
    void SetHighlighted(bool highlighted);
    void SetState(State state, bool isEquipped);

    [[nodiscard]] State GetState() const { return _state; }

private:
    void InitWithContextInternal(IContext& context) override;

    Ref<Image> _boosterImage;
    Ref<Text> _boosterNumber;
    Ref<Button> _actionButton;
    MaterialSwapper _materialSwapper;
    Ref<ClockCountdownText> _clockCountdownText;
    Ref<Node> _equippedBG, _infiniteLabel, _purchaseLabel, _useLabel, _equippedMarker, _lockMarker, _buyMarker,
        _numberMarker;

    bool _isEquipped = false;
    // SetHighlighted reads this: Empty gets the purchase label, the other states the use label.
    State _state = State::Locked;
    std::string _boosterUid;
    std::function<void(const std::string&)> _clickCallback;

    Service<CurrencyIconsLoader> _currencyIconsLoader;
    Service<IPlayerManager> _playerManager;
    Service<ILocalizationManager> _localizationManager;
    Service<IBoosterManager> _boosterManager;
};

}  // namespace QFN
