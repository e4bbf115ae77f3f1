// The daily tour outside its pop-up: the map's widget with the tour's state and time, the HUD menu's entry, the row of
// numbered levels of a streak and the replay of an intro when the tour's state changed.
#pragma once

#include "core/routines/ITickSystem.h"
#include "hud/HudMenu.h"
#include "liveops/daily/ui/DailyEventPopupVisualStateSwitcher.h"
#include "ui/framework/binding/Binding.h"

namespace QFN {

class ILocationProgress;

/// What the map's widget shows. The widget's parts read it whenever it changes.
class DailyEventWidgetVM : public DescribedContext<DailyEventWidgetVM> {
public:
    static void Describe(TypeBuilder<DailyEventWidgetVM>& type);

    void OnButtonClick() { OnClick(); }

    Signal<> OnClick;
    /// After any value below changed.
    Signal<> Changed;
    DailyEventRecordState Status = DailyEventRecordState::POIVisited;
    bool IsInPreview = false;
    bool IsVisible = false;
    TimeSpan RemainingTime{};
    std::string AnimatorTrigger;
};

/// The tour's button on the city map, with its state and countdown, and a bubble that suggests playing. Made with the
/// HUD; shown whenever the HUD shows it, once the tour's preview level is won.
class DailyEventWidgetController final : public ContextedUiBehaviour,
                                         public ITickable,
                                         public IDailyEventStateChangeEventProvider {
public:
    static constexpr float TICK_DURATION = 1;
    static constexpr std::string_view ANIMATOR_TRIGGER_SHOW = "Show", ANIMATOR_TRIGGER_HIDE = "Hide";
    static void Describe(TypeBuilder<DailyEventWidgetController>& type);

    void Init(IContext& context);
    void Show();
    void Hide();
    void Tick() override;
    void UpdateState();
    void ShowSpeechBubble();
    void HideSpeechBubble();

private:
    void InitWithContextInternal(IContext& context) override { Init(context); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnWidgetClick();
    void SuggestedToPlayHandler();
    void OnDailyEventStateChangedEventHandler(DailyEventRecordState state) { OnDailyEventStateChangedEvent(state); }
    void ApplyViewModel();

    Ref<Animator> _speechBubbleAnimator, _animator;
    Ref<Node> _content;
    Ref<Button> _button;
    Ref<Text> _timerText;
    /// Also the context of the widget's own holder, which its setters follow.
    std::shared_ptr<DailyEventWidgetVM> _viewModel = std::make_shared<DailyEventWidgetVM>();
    // Links that turn false when the app context is freed, which may come before this widget is destroyed.
    Service<ITickSystem> _tickSystem;
    Service<DailyEventManager> _dailyEventManager;
    Service<ILocalizationManager> _localizationManager;
    float _timer = 0;
    bool _speechBubbleShown = false;
};

struct DailyEventWidgetState {
    static void Describe(TypeBuilder<DailyEventWidgetState>& type);

    DailyEventRecordState EventStatus = DailyEventRecordState::None;
    Ref<Node> Object;
    bool IsGoButtonEnabled = true;
};

/// Shows the object of the widget's state, and lets its button be tapped in the states that allow it.
class DailyEventWidgetGroupSetter final : public EnumGroupSetter<DailyEventRecordState, DailyEventWidgetState> {
public:
    static void Describe(TypeBuilder<DailyEventWidgetGroupSetter>& type);

    void Apply() override;

private:
    Ref<Button> _goButton;
};

/// The HUD menu's entry of the tour: locked until the tour may be played, and then telling in which city.
class DailyEventMenuItem final : public HudMenuItemBase {
public:
    static constexpr std::string_view DAILY_EVENT_LOCK_REASON = "MENU_DAILYEVENT_LOCK_REASON";
    static constexpr std::string_view PLAY_IN_LOC_KEY = "MENU_DAILYEVENT_PLAY_IN";
    static constexpr std::string_view UNLOCK_OR_PLAY_IN_LOC_KEY = "MENU_DAILYEVENT_UNLOCK_OR_PLAY_IN";
    static void Describe(TypeBuilder<DailyEventMenuItem>& type);

    void Init(IContext& context) override;
    void Refresh() override;
    [[nodiscard]] bool IsLocked() override;
    [[nodiscard]] std::string GetLocalizedLockReason() override;
    void OnClickAction() override;

    /// The format with the city in it: at {0}, or after it.
    [[nodiscard]] static std::string PlaceCity(std::string format, std::string_view city);

private:
    ILocationProgress* _locationManager = nullptr;
    Service<DailyEventManager> _dailyEventManager;
    ILocalizationManager* _localizationManager = nullptr;
};

/// A numbered level of the streak: done, to play, or the one being played.
class DailyEventStreakListItem final : public Component {
public:
    static void Describe(TypeBuilder<DailyEventStreakListItem>& type);
    void Setup(std::string_view levelName, bool isCompleted, bool isCurrent);
    [[nodiscard]] Node& RectTransformRef() { return GetNode(); }

private:
    Ref<Node> _completedIcon, _notCompletedIcon, _checkmarkIcon, _closeIcon;
    Ref<Text> _numberText;
};

class DailyEventStreakPanel final : public Component {
public:
    static void Describe(TypeBuilder<DailyEventStreakPanel>& type);
    /// The icons before `currentIndex` are done.
    void SetupStreaksIcons(int totalCount, int currentIndex);
    [[nodiscard]] const std::vector<Ref<DailyEventStreakListItem>>& Items() const { return _listInstances; }

private:
    void OnWake() override;

    Ref<Node> _layoutHolder;
    Ref<DailyEventStreakListItem> _listItemTemplate;
    float _spacing = 10;
    std::vector<Ref<DailyEventStreakListItem>> _listInstances;
};

/// Plays its animator's intro again when the tour's state changed since this object last showed it, in this run.
class DailyEventAnimatorResetter final : public Component {
public:
    static void Describe(TypeBuilder<DailyEventAnimatorResetter>& type);
    void RefreshView();

private:
    void OnWake() override;
    void OnEnable() override { RefreshView(); }
    void OnDestroy() override;
    void OnStateChange(DailyEventRecordState state);
    [[nodiscard]] DailyEventRecordState Stored() const;
    Routine ResetAfterTwoFrames();

    std::string _animatorResetTrigger = "Intro";
    Ref<Animator> _anim;
    DailyEventRecordState _current = DailyEventRecordState::BrandNew;
    DailyEventRecordState _lastDailyEventState = DailyEventRecordState::BrandNew;
    IDailyEventStateChangeEventProvider* _provider = nullptr;
    /// The provider's own component, to tell whether it is still there.
    Ref<Component> _providerComponent;
    static inline std::map<std::string, DailyEventRecordState> _lastDailyEventStateThisSession;
};

}  // namespace QFN
