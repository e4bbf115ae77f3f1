#pragma once

#include <optional>
#include <string>

#include "currency/Balance.h"
#include "ui/widgets/currency/UICurrencyComponents.h"

namespace QFN {

class Animator;
class Image;
struct Sprite;
class Text;
class UITextNumberIncrementationAnimation;

/// A price that takes its warning look when a balance does not cover it.
class UICurrencyInsufficientComponent : public UICurrencyBaseComponent {
public:
    static void Describe(TypeBuilder<UICurrencyInsufficientComponent>& type);

    using UICurrencyBaseComponent::Setup;
    void Setup(Asset<Sprite> icon, int number) override;
    void SetValue(int value) override;

    virtual void SetupInsufficient(const Balance& balance, std::string_view currencyUid);
    /// With null, against the balance that it was last given.
    virtual void CheckForInsufficient(const Balance* newBalance);
    void Highlight(bool highlight);

protected:
    /// Shown in place of the number.
    Ref<Text> _insufficientNumber;

    int _goalNumber = 0;
    std::string _currencyUid;
    /// Of that currency.
    int64_t _balanceValue = 0;
};

/// What the player has over what is needed, "120/250", counted up from an earlier balance.
class UICurrencyInsufficientComponentWithGoal : public UICurrencyInsufficientComponent {
public:
    static void Describe(TypeBuilder<UICurrencyInsufficientComponentWithGoal>& type);

    using UICurrencyInsufficientComponent::Setup;
    void Setup(Asset<Sprite> icon, int number) override;
    void SetupInsufficient(const Balance& balance, std::string_view currencyUid) override;
    void CheckForInsufficient(const Balance* newBalance) override;

    void LockAnimation(bool locked) { _locked = locked; }
    void SetupPreviousBalance(const Balance& balance) { _previousBalance = balance; }
    void SetupTimeDelay(float seconds) { _timeDelay = seconds; }
    /// Now, or when it is next shown.
    void EnablePulsationAnimation(bool enable);

private:
    void OnEnable() override;

    Ref<Text> _goalNumberText;
    Ref<UITextNumberIncrementationAnimation> _textIncrementationAnimation;
    Ref<Image> _additionalCurrencyImage;
    Ref<Animator> _animator;
    std::string _pulseBool = "Idle";
    /// Shows no more than the goal.
    bool _clamp = true;

    std::optional<Balance> _previousBalance;
    std::optional<bool> _pulseOnEnable;
    float _timeDelay = 0;
    bool _animated = false, _locked = false;
};
using IUICurrencyInsufficientComponentBalanceDeltaSupport = UICurrencyInsufficientComponentWithGoal;

}  // namespace QFN
