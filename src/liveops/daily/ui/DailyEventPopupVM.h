// The daily tour's pop-up as values that a template follows: the word's letters, the levels and the timers and
// buttons that the call-to-action allows. Whoever shows it assigns the tour and the button.
#pragma once

#include "liveops/daily/DailyEvent.h"
#include "liveops/daily/ui/DailyEventPopupController.h"
#include "ui/framework/binding/Binding.h"

namespace QFN {

QFN_ENUM(DailyEventPopupLevelState, int, None, Locked, Collected);
QFN_ENUM(DailyEventDirectorType, int, None, SetCurrentLevel, LevelCollect);

/// One level of the tour, with its letter.
class LevelProgressVM : public DescribedContext<LevelProgressVM> {
public:
    static void Describe(TypeBuilder<LevelProgressVM>& type);

    explicit LevelProgressVM(const DailyEventLevelProgress& levelProgress);

    void SetStatus(DailyEventLevelState status);

    void OnClick() { OnClickEvent(LevelHashCode); }

    Signal<int> OnClickEvent;
    int LevelHashCode = 0;
    std::string Character;
    DailyEventLevelState Status = DailyEventLevelState::Locked;
};

/// One letter of the word; a letter without a level counts as complete.
struct CharacterProgressVM {
    CharacterProgressVM(char16_t character, bool isComplete, bool isPuzzleChar)
        : IsComplete(isComplete), Character(DailyEventRecord::ToUtf8(character)), IsPuzzleCharacter(isPuzzleChar) {}

    bool IsComplete = false;
    std::string Character;
    bool IsPuzzleCharacter = false;
};

/// A letter that has been revealed, with its place in the word.
struct UnlockedCharacter {
    UnlockedCharacter(int characterOrder, char16_t character)
        : CharacterOrder(characterOrder), Character(DailyEventRecord::ToUtf8(character)) {}

    int CharacterOrder = 0;
    std::string Character;
};

/// Views reach it through a context holder, and read its values by name.
class DailyEventPopupVM : public DescribedContext<DailyEventPopupVM> {
public:
    static void Describe(TypeBuilder<DailyEventPopupVM>& type);

    /// Without a tour until one is assigned; a view should rather be given one at once.
    DailyEventPopupVM();
    explicit DailyEventPopupVM(IDailyEvent* dailyEvent);
    ~DailyEventPopupVM() override;

    /// None once the tour is gone: a view model may outlive the tour that it was given.
    [[nodiscard]] IDailyEvent* DailyEvent() const { return _lifetime.expired() ? nullptr : _dailyEvent; }
    /// Follows the record's state from now on, and lists the word's letters and the levels afresh.
    void SetDailyEvent(IDailyEvent* value);

    [[nodiscard]] DailyEventButtonType ButtonType() const { return _buttonType; }
    /// Also shows or hides the timers and the states of the main button.
    void SetButtonType(DailyEventButtonType value);

    /// One state for each level, in order.
    void SetLevelStates(std::span<const DailyEventLevelProgress> levelProgress);
    /// Moves each level on by one step, and marks the letters that the levels no longer hide.
    void UpdateWordCharsAndLevelStatus();

    void CallToAction() { CallToActionButtonClicked(); }
    void CollectLevel();
    void RefreshCharacterList() { Notify("CharacterList"); }
    void RefreshLevelList() { Notify("LevelList"); }

    [[nodiscard]] static bool GetIsNotCollectedStateActive(DailyEventButtonType type);
    [[nodiscard]] static bool GetIsCoollectStateActive(DailyEventButtonType type);
    [[nodiscard]] static bool GetIsRewardCollected(DailyEventRecordState state);
    [[nodiscard]] static bool GetIsEventOver(DailyEventRecordState state);
    [[nodiscard]] static bool GetIsMainCTAButtonActive(DailyEventButtonType type);

    Signal<int> OnLevelClicked;
    Signal<> CallToActionButtonClicked;
    Signal<> OnLevelStatesUpdated;

    std::vector<CharacterProgressVM> CharacterList;
    std::vector<std::shared_ptr<LevelProgressVM>> LevelList;
    TimeSpan RemainingTime{};
    std::string Word;
    float Progress = 0;
    std::string LockedImage;
    bool IsMainButtonInteractable = false;
    bool IsNotCollectedStateActive = false;
    bool IsCollectStateActive = false;
    bool IsRewardCollected = false;
    bool IsEventOver = false;
    bool IsMainCTAButtonActive = false;
    bool IsNextEventTimerActive = false;
    bool ShowNextEventTimer = false;
    TimeSpan NextEventTime{};
    bool ShowHeaderTimer = false;

private:
    void OnEventStateChanged(DailyEventRecordState state);
    void Unsubscribe();

    IDailyEvent* _dailyEvent = nullptr;
    std::weak_ptr<const void> _lifetime;
    DailyEventButtonType _buttonType = DailyEventButtonType::NoButton;
};

}  // namespace QFN
