#pragma once

// One amount with its icon. They only show what they are given.

#include <functional>
#include <string>

#include "base/Math.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"

namespace QFN {

class Animator;
class Button;
class Image;
class LocalizedTextPro;
struct Sprite;
class Text;

class UICurrencyBaseComponent : public Component {
public:
    static void Describe(TypeBuilder<UICurrencyBaseComponent>& type);

    virtual void Setup(Asset<Sprite> icon, int value);
    virtual void Setup(Asset<Sprite> icon, std::string_view text);
    virtual void Setup(std::string_view text);
    virtual void SetValue(int value);

    [[nodiscard]] Color TextColor() const;
    void SetTextColor(Color color);

protected:
    void SetIcon(Asset<Sprite> icon);

    Ref<Image> _icon;
    Ref<Text> _number;
};

/// Counts from the amount before a multiplier up to the amount.
class UICurrencyAnimatedComponent : public UICurrencyBaseComponent {
public:
    static void Describe(TypeBuilder<UICurrencyAnimatedComponent>& type);

    void SetupMultiplier(int multiplier) { _multiplier = multiplier; }
    using UICurrencyBaseComponent::Setup;
    void Setup(Asset<Sprite> icon, int value) override;
    /// Counts only if the text is a number.
    void Setup(Asset<Sprite> icon, std::string_view text) override;
    /// Now, or when it is next shown.
    void Animate();

private:
    void OnEnable() override;
    Routine Count();

    int _multiplier = 1;
    float _initialDelay = 0.5f, _timeOfAnimation = 2;
    int _targetValue = 0, _initialValue = 0;
    bool _shouldBeAnimatedOnEnable = false;
};

class UICurrencyBaseComponentWithButton : public UICurrencyBaseComponent {
public:
    static void Describe(TypeBuilder<UICurrencyBaseComponentWithButton>& type);

    /// Takes a callback made with Bind.
    void SetButtonAction(std::function<void()> action);
    void EnableButton(bool enable);
    void SetButtonInteractable(bool interactable);

protected:
    Ref<Button> _button;
};

class UICurrencyBaseComponentWithName : public UICurrencyBaseComponentWithButton {
public:
    static void Describe(TypeBuilder<UICurrencyBaseComponentWithName>& type);

    virtual void SetName(std::string_view nameId);

protected:
    Ref<LocalizedTextPro> _textName;
};

class ICustomCurrencyLocalizator {
public:
    virtual ~ICustomCurrencyLocalizator() = default;
    virtual void UseCustomLocalization(bool use) = 0;
};

class ICurrencyDelayedAnimation {
public:
    virtual ~ICurrencyDelayedAnimation() = default;
    virtual void EnableAnimationWithDelay(float delay) = 0;
};

/// A prize with a second, wider text for amounts that are words.
class UICurrencyComponentLeagueReward : public UICurrencyBaseComponent,
                                        public ICustomCurrencyLocalizator,
                                        public ICurrencyDelayedAnimation {
public:
    static void Describe(TypeBuilder<UICurrencyComponentLeagueReward>& type);

    using UICurrencyBaseComponent::Setup;
    void Setup(Asset<Sprite> icon, std::string_view text) override;
    void UseCustomLocalization(bool use) override;
    void EnableAnimationWithDelay(float delay) override;

private:
    Ref<Text> _extraNumberText;
    Ref<Animator> _animator;
    Ref<Node> _animationHolder;
};

class UICurrencyComponentWithSignedValue : public UICurrencyBaseComponent {
public:
    static void Describe(TypeBuilder<UICurrencyComponentWithSignedValue>& type);

    void SetValue(int value) override;

    bool IgnoreSign = false;
};

/// An amount for every so many minutes.
class UICurrencyGenerationRateComponent : public UICurrencyBaseComponent {
public:
    static void Describe(TypeBuilder<UICurrencyGenerationRateComponent>& type);

    using UICurrencyBaseComponent::Setup;
    void Setup(Asset<Sprite> icon, int number, float time);

private:
    Ref<Text> _time;
};

/// Hands out a view's text without telling where it sits.
class UILocalizedTextProvider : public Component {
public:
    static void Describe(TypeBuilder<UILocalizedTextProvider>& type);

    [[nodiscard]] LocalizedTextPro& LocalizedText() const { return *_localizedText; }

private:
    Ref<LocalizedTextPro> _localizedText;
};

}  // namespace QFN
