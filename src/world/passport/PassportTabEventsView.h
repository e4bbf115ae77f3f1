/*
 * Declares the page of event stamps with its slots, the full screen panel and the signals that its
 * controller listens to. The page owns neither the records nor the pictures: it borrows the first
 * from the caller of Setup and holds counted references to the second between OnShow and OnHide.
 */
#pragma once

#include "account/player/GameEventTypes.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "world/passport/GameEventPassportSettings.h"
#include "world/passport/PassportFullscreenStampPanel.h"
#include "world/passport/PassportGameEventStampSlotView.h"
#include "world/passport/PassportGameEventStampView.h"
#include "world/passport/PassportModal.h"

namespace QFN {

class ILocalizationManager;
class SpeechBubbleActivator;
class IGameEventManager;

class PassportTabEventsView : public PassportTabView {
public:
    static void Describe(TypeBuilder<PassportTabEventsView>& type);
    static constexpr std::string_view COMING_SOON_TEXT = "PASSPORT_GAMEEVENT_STAMP_EMPTY";
    static constexpr std::string_view MAIN_IMAGE_ENDING = "_mainbackground";
    static constexpr std::string_view FULL_COMPOSITION_ENDING = "_animated_composition";
    /// The page's states while a stamp is shown over it.
    static constexpr std::string_view ShowFullscreenPanelAnimState = "ShowPanel";
    static constexpr std::string_view HideFullscreenPanelAnimState = "HidePanel";
    /// The stamp's small picture: the event uid without its digits, and this.
    [[nodiscard]] static std::string GetPreviewSpriteName(std::string_view gameEventUid);

    // Keeps the address, not a copy. The vector must outlive the showing, and changes made to it
    // before OnShow are seen there.
    void Setup(const std::vector<GameEventPassportSettings>& states) { _eventsStates = &states; }
    // True if at least one star is reached but not yet visited.
    [[nodiscard]] static bool IsJustUnlockedStar(PassportEventMasteryState state);
    void ShowFullscreenStamp(const std::string& gameEventUid);
    void PrepareForHideFlipping() override {}

    // Both carry the event's uid. The view does no travelling or paying itself, so without a
    // subscriber these clicks have no effect.
    Signal<const std::string&> OnWanderfeedClickedEvent, OnCollectRewardClickedEvent;

private:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    /// Opens the stamp by itself after a while, unless the player opens one first.
    void StartAutoDisplayFullscreen(const std::string& gameEventUid);
    // The uid is a value on purpose; a reference parameter could dangle once the routine is
    // suspended.
    Routine AutoDisplayFullscreen(std::string gameEventUid);
    void GoToWanderfeedScreen(const std::string& gameEventUid);
    void TriggerShowFullscreenPanelAnimation();
    void TriggerHideFullscreenPanelAnimation();
    void ReleasePreviews(std::vector<std::string> names);
    // Shows the placeholder at the index with this text, and hides the stamp there.
    void ShowSlot(size_t index, const std::string& name);
    // The counterpart of ShowSlot: sets the stamp up, hides the placeholder's parts and may start
    // the timer.
    void ShowStamp(size_t index, const GameEventPassportSettings& record, const std::string& name,
                   std::shared_ptr<const Sprite> picture);

    // Runs parallel to _emptySlots: the same index means the same place on the page, and one of
    // the two is shown there.
    std::vector<Ref<PassportGameEventStampView>> _stampsSlots;
    std::vector<Ref<PassportGameEventStampSlotView>> _emptySlots;
    // May be missing, as Describe marks it optional.
    Ref<SpeechBubbleActivator> _speechBubble;
    Ref<PassportFullscreenStampPanel> _fullScreenPanel;
    Service<class GenericResourceProvider> _resourceProvider;
    // Each picture request remembers the value it was made under, and its answer is ignored once
    // the two differ.
    int _shownVersion = 0;
    // Counted in seconds of frame time; it can be set from outside through Describe.
    float _autoDisplayFullScreenDelay = 3;
    Service<ILocalizationManager> _localizationManager;
    Service<PassportManager> _passportManager;
    Service<IPlayerManager> _playerManager;
    Service<IGameEventManager> _gameEventManager;
    // Borrowed, and null from OnHide until the next Setup.
    const std::vector<GameEventPassportSettings>* _eventsStates = nullptr;
    /// The preview pictures that this page holds, one reference each, until it hides.
    std::vector<std::string> _heldPreviews;
    // Tells whether the countdown is running, and stops it when the page hides.
    RoutineHandle _autoDisplay;
};

}  // namespace QFN
