#pragma once

// Small components for the templates of screens and pop-ups.

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "ui/framework/actions/BackKeyRouter.h"

namespace QFN {

class Button;

/// A late one registers a frame after it is enabled, and so after all that were enabled with it.
QFN_ENUM(InitializeOrderType, int, Default, Late);

/// Lets the back key click its node's button. One inside a screen answers for the screen, any other for what lies over
/// the screens (BackKeyRouter); of those enabled in the same place only the newest answers.
class InvokeButtonClickOnBackButtonPress : public Component {
public:
    static void Describe(TypeBuilder<InvokeButtonClickOnBackButtonPress>& type);

    /// For tools: clicks the button of the newest one that the key would reach, interactable or not. False if there is
    /// nothing to click.
    static bool TryDebugInvokeEscButtonForCurrentListeners();

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Register();
    bool OnBackPressed();
    [[nodiscard]] Button* ButtonToClick() const;

    static inline std::vector<InvokeButtonClickOnBackButtonPress*> _instances;
    InitializeOrderType _initOrder = InitializeOrderType::Default;
    BackKeyStage _stage = BackKeyStage::Popup;
    /// Takes the key from the older ones and does nothing with it.
    bool _ignoreClicks = false;
    RoutineHandle _lateRegistration;
};

/// Sounds when the particles on its node grow in number: one time more than its limit in each activation.
class PlaySoundOnParticlesSpawn : public Component {
public:
    static void Describe(TypeBuilder<PlaySoundOnParticlesSpawn>& type);
    void PlaySound();

private:
    void Update() override;
    void OnDisable() override { _playedNumerOfTimes = 0; }

    float _minimalDelay = 0.5f;
    std::string _soundId;
    int _limitNumberOfSounds = 2;
    int _playedNumerOfTimes = 0;
    int _lastParticlesCount = 0;
    double _lastPlayTime = 0;
};

/// A sound for a clip or a button to call.
class PlaySoundOnTrigger : public Component {
public:
    static void Describe(TypeBuilder<PlaySoundOnTrigger>& type);
    void PlayTriggeredSound();

private:
    std::string _soundId;
    bool _enabled = true;
    /// If there is one, it must be active.
    Ref<Node> _relevantObject;
};

/// Silences the clip events of its node's animator.
class DontFireAnimationEvents : public Component {
    void OnStart() override;
};

}  // namespace QFN
