/*
 * Declares the full-screen stamp panel and the record that ties a number of stars to the nodes it
 * shows. The owner calls Init once it has the manager, then Setup for an event and Show; Cleanup
 * empties the panel again. The references to nodes and widgets come from the template through
 * Describe, and the rest is state kept between Setup and Cleanup.
 */
#pragma once

#include "account/player/GameEventTypes.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "world/passport/PassportModal.h"

namespace QFN {

class AsyncLoadableImage;
class AsyncLoadablePrefab;
class ICoroutineExecutor;
class SpeechBubbleActivator;
class SpeechBubbleTriggerButton;
class Image;

/// What the full-screen stamp shows for a number of stars.
struct BgStateData {
    static void Describe(TypeBuilder<BgStateData>& type);
    Ref<Node> BgState;
    std::vector<Ref<Node>> ObjectsToActivate;
};

/// An event's stamp over the whole page: its picture, the dates of its stars, its progress to the third, and its
/// reward.
class PassportFullscreenStampPanel : public Component {
public:
    static void Describe(TypeBuilder<PassportFullscreenStampPanel>& type);
    static constexpr std::string_view CompleteProgressStateDefault = "CompleteProgress";
    static constexpr int PROGRESS_MAX_VALUE = 10;

    // Neither the manager nor the executor is owned, so both must outlive their use here. The
    // executor may be null, and the panel then runs the waiting routine itself.
    void Init(PassportManager& passportManager, ICoroutineExecutor* coroutineExecutor,
              SpeechBubbleActivator* speechBubble);
    void Setup(const std::string& gameEventUid, const std::string& pictureName, const std::string& compositionName,
               std::optional<League> bestLeague, const std::string& title, const std::string& subtitle,
               const std::string& author, bool allowWanderfeedButton, const std::vector<int>& timeStamps,
               std::function<void()> onWanderfeedClick, std::function<void()> onCollectClick);
    void Show();
    void Hide();
    void Cleanup();

    /// A star's day as the stamp writes it: "Jan, 5, 2026".
    [[nodiscard]] static std::string FormatStarDate(int unixSeconds, std::string_view languageCode);

    // Raised by Show after the node is switched on, and by Hide before it is switched off.
    Signal<> onShowEvent, onHideEvent;

private:
    void OnStart() override;
    void OnDisable() override;
    void SetupProgress(const std::string& gameEventUid, int count, bool animate);
    Routine WaitUntilShown(int last, int count, int goal);
    Routine AnimateProgress(int last, int count, int goal);
    void ShowButtons(const std::string& gameEventUid, int count, int goal);

    Ref<Button> CloseButton, Bg, WanderfeedButton, CollectRewardButton;
    Ref<AsyncLoadableImage> FullscreenImage;
    Ref<AsyncLoadablePrefab> FullscreenAnimatedForeground;
    Ref<Animator> AnimatorRef;
    Ref<Text> TitleText, HandwritingSubtitleText, HandwritingAuthorText, ProgressText;
    // Entry 0 belongs to the first star, entry 1 to the second.
    std::vector<Ref<Text>> StarCompletedDateTexts;
    // Indexed by the star index itself, so unlike the dates above, entry 0 is for index 0. An
    // index past the end shows no state.
    std::vector<BgStateData> StarsActivationStates;
    std::vector<Ref<Node>> AllStates;
    std::vector<Ref<SpeechBubbleTriggerButton>> _speechBubbleTriggers;
    Ref<Image> ProgressFill;
    std::string CompleteProgressState = std::string(CompleteProgressStateDefault);
    float ProgressBarAnimationDuration = 1, ProgressBarAnimationStartDelay = 1;
    std::string _showSfxUid = "Placeables_ConstructionCompleted";
    PassportManager* _passportManager = nullptr;
    ICoroutineExecutor* _coroutineExecutor = nullptr;
    std::string _gameEventUid;
    bool _allowWanderfeedButton = false;
    std::function<void()> _onWanderfeedClick, _onCollectClick;
    // The waiting routine starts the progress one as its last step, so stopping the run means
    // stopping both.
    RoutineHandle _progress, _waiting;
};

}  // namespace QFN
