// The daily tour pop-up's view state: the switcher at the root of its template, which advances the tour's levels as the
// pop-up shows them and tells every part of the view to draw itself, and the small parts that follow the state.
#pragma once

#include "core/ui/ContextedUiBehaviour.h"
#include "engine/scene/Component.h"
#include "liveops/daily/ui/DailyEventPopupController.h"
#include "match3/model/RandomSystem.h"
#include "util/RewardsUtility.h"

namespace QFN {

class Animator;
class CurrencyIconsLoader;
class DailyEventManager;
class GenericInfoPanel;
class ILocalizationManager;
class Image;
struct Sprite;
class LocalizedTextPro;
class DailyEventRewardsPanel;
class Text;

/// A view part that passes the tour's state changes on to the parts below it.
class IDailyEventStateChangeEventProvider {
public:
    virtual ~IDailyEventStateChangeEventProvider() = default;
    Signal<DailyEventRecordState> OnDailyEventStateChangedEvent;
};

struct LevelProgressData {
    int LevelHashCode = 0;
    char16_t Character = 0;
    DailyEventLevelState Status = DailyEventLevelState::Locked;
};

struct CharacterProgressData {
    bool IsComplete = false;
    char16_t Character = 0;
    bool IsPuzzleChar = false;
};

/// The generator that the tour's picture draws its pieces from. The first seed stays for the whole run.
class DailyEventRandomSystem {
public:
    static void Reset(std::uint32_t seed);
    /// In [0, to).
    static int Next(int to);
    static inline std::uint32_t Seed = 0;

private:
    static inline Match3::RandomSystem _random;
};

class DailyEventPopupVisualStateSwitcher final : public ContextedUiBehaviour,
                                                 public IDailyEventStateChangeEventProvider {
public:
    static constexpr auto INVALID_STATE = static_cast<DailyEventRecordState>(-1);
    static void Describe(TypeBuilder<DailyEventPopupVisualStateSwitcher>& type);

    /// Before the controller starts a brand-new tour.
    void InitDailyEventView(DailyEventPopupViewModel& model);
    void OnDailyEventUpdated();
    /// Draws the view, reveals what was won and draws it again.
    void RefreshView();
    [[nodiscard]] IDailyEvent* DailyEvent() const { return _model ? _model->DailyEvent : nullptr; }
    [[nodiscard]] DailyEventPopupViewModel* Model() const { return _model; }
    void OnLevelSelected(int levelHash);
    void CallToAction();
    void ToggleNextTourEnabled(bool toggle);

    [[nodiscard]] static bool GetIsEventOver(DailyEventRecordState state);
    [[nodiscard]] bool GetIsCurrentEventTimerActive() const;
    [[nodiscard]] bool GetIsNextEventStartTimerActive() const;
    [[nodiscard]] bool IsCurrentEventHasPendingRevealLevelState() const;
    [[nodiscard]] DailyEventButtonType ButtonType() const {
        return DailyEventPopupViewModel::GetButtonType(DailyEvent());
    }

    /// Every part of the view draws itself from the lists and the model.
    Signal<> OnDailyEventStateUpdated;
    std::vector<LevelProgressData> LevelList;
    std::vector<CharacterProgressData> CharacterList;
    Ref<Text> NameText;

private:
    void InitWithContextInternal(IContext& context) override;
    void OnStart() override;
    void OnDisable() override;
    void InitLevelViewStates();
    void SetLevelStates();
    /// Whether a level or a letter changed.
    bool UpdateWordCharsAndLevelStatus();
    void UpdateInfoPanel();
    void UpdateTexts();

    Ref<Text> _levelsCountLeftText;
    std::string _levelsCountLeftLocKey = "DAILY_EVENT_POPUP_PUZZLE_REWARD_TEXT";
    DailyEventPopupViewModel* _model = nullptr;
    IDailyEvent* _lastDailyEvent = nullptr;
    /// The serial of the tour last drawn: the address alone may be that of a new tour made where it lay.
    std::uint64_t _lastDailyEventSerial = 0;
    DailyEventRecordState _lastDailyEventState = INVALID_STATE;
    CurrencyIconsLoader* _iconsLoader = nullptr;
    Service<DailyEventManager> _dailyEventManager;
    ILocalizationManager* _localizationManager = nullptr;
    ILocationProgress* _locationManager = nullptr;
    std::string _speechBubbleInfoTextLocKey;
    std::string _speechBubbleLoseMessageLocKey = "DAILY_EVENT_POPUP_LOSE_SPEECH";
    std::string _completeAnimTrigger = "Complete";
    Ref<Animator> _animator;
    float _infoPanelAutoOpenDelay = 2;
    Ref<GenericInfoPanel> _infoPanel;
    Ref<LocalizedTextPro> _infoPanelText;
    Ref<DailyEventRewardsPanel> _rewardsPanel;
    Ref<Text> _textGoButton;
    bool _isCompleteAnimPlayed = false;
    bool _wasBrandNewOnInit = false;
};

/// A part of the view that draws itself at each update of the switcher above it.
class DailyEventStateView : public Component {
public:
    static void Describe(TypeBuilder<DailyEventStateView>& type);

protected:
    void OnWake() override;
    void OnDestroy() override;
    virtual void RefreshView() = 0;

    Ref<DailyEventPopupVisualStateSwitcher> _context;
};

struct DailyEventButtonState {
    static void Describe(TypeBuilder<DailyEventButtonState>& type);

    DailyEventButtonType ButtonStatus = DailyEventButtonType::NoButton;
    Ref<Node> Object;
};

/// Shows the object of the present call-to-action.
class CTAButtonsActiveSetter final : public Component {
public:
    static void Describe(TypeBuilder<CTAButtonsActiveSetter>& type);

    std::vector<DailyEventButtonState> ButtonStates;
    Ref<Node> MainCTAButtonRoot;

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RefreshView();

    Ref<DailyEventPopupVisualStateSwitcher> _context;
};

/// Shows the caption of the tour's state.
class CTATextsActiveSetter final : public DailyEventStateView {
public:
    static void Describe(TypeBuilder<CTATextsActiveSetter>& type);

    Ref<Node> PlayLevelsCTAState, KnowMoreState, CollectRewardCTAState, RewardCollectedCTAState, InProgressActiveState;

private:
    void RefreshView() override;
};

/// The call-to-action's button.
class CallToActionButtonSetter final : public Component {
public:
    static void Describe(TypeBuilder<CallToActionButtonSetter>& type);

private:
    void OnStart() override;
};

/// Lets the call-to-action come in: at once to collect, after a while to discover the sight.
class CallToActionButtonAnimatorSetter final : public DailyEventStateView {
public:
    static void Describe(TypeBuilder<CallToActionButtonAnimatorSetter>& type);

private:
    void RefreshView() override;
    Routine ShowAfter(float seconds);

    float _activationDelay = 4;
};

QFN_ENUM(DailyEventTimerType, int, CurrentEventEnding, NextEventStart);

/// A countdown to the end of the tour or to the next one.
class DailyEventTimerSetter final : public DailyEventStateView {
public:
    static void Describe(TypeBuilder<DailyEventTimerSetter>& type);
    void SetLocalization(ILocalizationManager* localization) { _localization = localization; }

    Ref<Text> TimerText;
    DailyEventTimerType TimerType = DailyEventTimerType::CurrentEventEnding;

private:
    void Update() override;
    void RefreshView() override;

    ILocalizationManager* _localization = nullptr;
};

/// The objects of a tour that is over, and of the wait for the next one.
class NextEventTimerActiveSetter final : public DailyEventStateView {
public:
    static void Describe(TypeBuilder<NextEventTimerActiveSetter>& type);

private:
    void RefreshView() override;

    std::vector<Ref<Node>> _timerStates;
    Ref<Node> _dailyEventSuccessState, _dailyEventFailState;
};

/// A speech panel that its button toggles and that the next touch anywhere closes.
class GenericInfoPanel final : public Component {
public:
    static void Describe(TypeBuilder<GenericInfoPanel>& type);

    void Switch() { _shown ? Hide() : Show(); }
    void Show();
    void Hide();
    /// In seconds of game time; only on an active panel.
    void Show(float delay);
    [[nodiscard]] bool IsShown() const { return _shown; }

private:
    void OnWake() override;
    void LateUpdate() override;
    void OnTouchUp();
    Routine ShowAfter(float delay);

    Ref<Animator> _showHideAnimator;
    Ref<Button> _invokeButton;
    bool _justShown = false, _shown = false;
};

/// One reward of the tour.
class DailyEventRewardPreviewIcon final : public Component {
public:
    static void Describe(TypeBuilder<DailyEventRewardPreviewIcon>& type);
    void Setup(const std::shared_ptr<const Sprite>& sprite, std::string_view currencyUid, int count,
               bool enablePlusObject);

private:
    Ref<Image> _icon;
    Ref<Text> _countText;
    std::vector<std::string> _showCountForCurrencies;
    Ref<Node> _plusObject;
};

/// The tour's rewards in a row, after a gift.
class DailyEventRewardsPanel final : public Component {
public:
    static void Describe(TypeBuilder<DailyEventRewardsPanel>& type);
    void Init(CurrencyIconsLoader* iconsLoader, const RewardMap* reward);

private:
    void OnWake() override;

    Ref<DailyEventRewardPreviewIcon> _iconTemplate;
    Ref<Node> _staticGiftIcon, _contentRoot;
    float _spacing = 2;
    std::vector<Ref<DailyEventRewardPreviewIcon>> _iconsInstances;
};

}  // namespace QFN
