/*
 * Turns a tour and its call-to-action into plain values that a template can bind to, and announces
 * changes by name. Assigning a tour copies its word, progress, letters and levels and follows the
 * record's state; the button type and the level states are pushed in from outside. The tour must
 * come before the button, since one timer depends on both. The tour is held by a plain pointer
 * guarded by a weak lifetime, so the model can outlive it.
 */
#include "liveops/daily/ui/DailyEventPopupVM.h"

#include "engine/runtime/TypeBuilder.h"
#include "log/BDebug.h"

namespace QFN {

using enum DailyEventButtonType;
using enum DailyEventLevelState;

// Copies the level's values; the model does not follow the record by itself, and later states
// arrive through SetStatus.
LevelProgressVM::LevelProgressVM(const DailyEventLevelProgress& levelProgress)
    : LevelHashCode(levelProgress.LevelHashCode()),
      Character(DailyEventRecord::ToUtf8(levelProgress.Char())),
      Status(levelProgress.State()) {}

void LevelProgressVM::Describe(TypeBuilder<LevelProgressVM>& type) { QFN_MEMBERS(LevelHashCode, Character, Status); }

void LevelProgressVM::SetStatus(DailyEventLevelState status) {
    Status = status;
    Notify("Status");
}

void DailyEventPopupVM::Describe(TypeBuilder<DailyEventPopupVM>& type) {
    // Views find values by these names, and the strings given to Notify must match them exactly: a
    // renamed field needs both changed.
    QFN_MEMBERS(Word, Progress, LockedImage, IsMainButtonInteractable, IsNotCollectedStateActive, IsCollectStateActive,
                IsRewardCollected, IsEventOver, IsMainCTAButtonActive, IsNextEventTimerActive, ShowNextEventTimer,
                ShowHeaderTimer, CallToAction, CollectLevel);
    // Exposed through its getter, because the field behind it is private and SetButtonType has to
    // update the values that depend on it.
    type.Property("ButtonType", &DailyEventPopupVM::ButtonType);
}

DailyEventPopupVM::DailyEventPopupVM() {
    BDebug::LogError(LogCat::General, "#DE# Default constructor, consider use constructor with parameters");
}

DailyEventPopupVM::DailyEventPopupVM(IDailyEvent* dailyEvent) { SetDailyEvent(dailyEvent); }

// The record's event forgets a model that is gone, and the tour may already be gone.
DailyEventPopupVM::~DailyEventPopupVM() = default;

void DailyEventPopupVM::Unsubscribe() {
    // Goes through DailyEvent(), which is null once the tour's lifetime has expired, so the record
    // of a destroyed tour is never touched.
    if (IDailyEvent* tour = DailyEvent())
        tour->Record().OnStateChangedEvent.Remove(this, &DailyEventPopupVM::OnEventStateChanged);
}

void DailyEventPopupVM::SetDailyEvent(IDailyEvent* value) {
    // Must run while _dailyEvent and _lifetime still describe the old tour; after the assignments
    // below, the old record could no longer be reached. Passing null just drops the old tour and
    // its subscription.
    Unsubscribe();
    _dailyEvent = value;
    _lifetime = value ? value->Lifetime() : std::weak_ptr<const void>();
    if (!_dailyEvent) return;
    DailyEventRecord& record = _dailyEvent->Record();
    record.OnStateChangedEvent.Add(this, &DailyEventPopupVM::OnEventStateChanged);
    // A tour given when it is already over shows so at once, not only from its next change of state.
    OnEventStateChanged(record.State());
    Word = _dailyEvent->Word();
    Notify("Word");
    Progress = _dailyEvent->Progress();
    Notify("Progress");

    CharacterList.clear();
    for (const char16_t letter : DailyEventRecord::ToUtf16(Word)) {
        const char16_t lower = DailyEventRecord::ToLower(letter);
        const bool isPuzzleChar = _dailyEvent->IsContainsProgressCharacter(lower);
        // A letter that no level hides is complete from the start; a puzzle letter is complete
        // only if the record says so. Both questions are asked in lower case, so a capital in the
        // word matches its level's letter.
        CharacterList.emplace_back(lower, !isPuzzleChar || record.IsCharacterCompleted(lower), isPuzzleChar);
    }
    RefreshCharacterList();

    LevelList.clear();
    for (const DailyEventLevelProgress& level : record.LevelProgress) {
        auto& model = *LevelList.emplace_back(std::make_shared<LevelProgressVM>(level));
        // Each level reports its own click, and this passes the hash code on, so a listener needs
        // only the one signal of the whole model.
        model.OnClickEvent.Add(this, [this](int levelHash) { OnLevelClicked(levelHash); });
    }
    RefreshLevelList();
}

void DailyEventPopupVM::OnEventStateChanged(DailyEventRecordState state) {
    IsEventOver = GetIsEventOver(state);
    Notify("IsEventOver");
    IsRewardCollected = GetIsRewardCollected(state);
    Notify("IsRewardCollected");
}

// Recomputes everything that hangs on the button. For KnowMoreSmall on a tour already won, the
// header timer is off, the next-event timer is shown and active, and the main button is active,
// but neither the collect nor the not-collected state is.
void DailyEventPopupVM::SetButtonType(DailyEventButtonType value) {
    _buttonType = value;
    Notify("ButtonType");
    const bool small = value == NoButton || value == KnowMoreSmall;
    ShowHeaderTimer = !small;
    Notify("ShowHeaderTimer");
    ShowNextEventTimer = small;
    Notify("ShowNextEventTimer");
    // Reads IsEventOver as the last state change left it, so the tour's state has to be up to date
    // before the button is set.
    IsNextEventTimerActive = IsEventOver && value != StartNext;
    Notify("IsNextEventTimerActive");
    IsMainCTAButtonActive = GetIsMainCTAButtonActive(value);
    Notify("IsMainCTAButtonActive");
    IsCollectStateActive = GetIsCoollectStateActive(value);
    Notify("IsCollectStateActive");
    IsNotCollectedStateActive = GetIsNotCollectedStateActive(value);
    Notify("IsNotCollectedStateActive");
}

void DailyEventPopupVM::SetLevelStates(std::span<const DailyEventLevelProgress> levelProgress) {
    // States are matched to models by position, and the shorter list sets the limit. The signal
    // follows the loop, so listeners find all the matched levels updated.
    for (size_t i = 0; i < levelProgress.size() && i < LevelList.size(); ++i) {
        LevelList[i]->SetStatus(levelProgress[i].State());
    }
    OnLevelStatesUpdated();
}

void DailyEventPopupVM::UpdateWordCharsAndLevelStatus() {
    if (!DailyEvent()) return;
    DailyEventRecord& record = _dailyEvent->Record();
    // Gathered before the record is changed below. A letter shared by two levels stays hidden
    // while either of them hides it.
    std::vector<char16_t> hidden;
    for (const DailyEventLevelProgress& level : record.LevelProgress) {
        if (level.State() != Collected && level.State() != CurrentUnlocked) hidden.push_back(level.Char());
    }
    for (int index = 0; index < record.LevelCount(); ++index) {
        // The state is read once per level, so a level takes a single step: Locked becomes Current
        // and stops there, while CurrentUnlocked becomes Collected. Other states stay as they are.
        const DailyEventLevelState state = record.LevelProgress[index].State();
        if (state == Locked) record.UpdateProgressState(index, Current);
        if (state == CurrentUnlocked) record.UpdateProgressState(index, Collected);
    }
    const std::u16string word = DailyEventRecord::ToUtf16(Word);
    for (size_t index = 0; index < word.size() && index < CharacterList.size(); ++index) {
        // A letter is complete when no level still hides it, which includes letters that never had
        // a level. Only the word's letter is lowered here, so the levels' letters are expected in
        // lower case.
        const bool isComplete = std::ranges::find(hidden, DailyEventRecord::ToLower(word[index])) == hidden.end();
        CharacterList[index].IsComplete = isComplete;
    }
}

void DailyEventPopupVM::CollectLevel() { Log::Info("Collect level"); }

// KnowMoreSmall and NoButton belong to neither this state nor the collect state.
bool DailyEventPopupVM::GetIsNotCollectedStateActive(DailyEventButtonType type) {
    return type == Go || type == KnowMore || type == StartNext;
}

bool DailyEventPopupVM::GetIsCoollectStateActive(DailyEventButtonType type) { return type == Collect; }

bool DailyEventPopupVM::GetIsRewardCollected(DailyEventRecordState state) {
    return state == DailyEventRecordState::EventIsOverPlayerSuccess;
}

bool DailyEventPopupVM::GetIsEventOver(DailyEventRecordState state) {
    using enum DailyEventRecordState;
    // Completed counts as over although the reward is not yet collected; GetIsRewardCollected
    // holds only for EventIsOverPlayerSuccess.
    return state == Completed || state == EventIsOverPlayerSuccess || state == EventIsOverPlayerFail;
}

bool DailyEventPopupVM::GetIsMainCTAButtonActive(DailyEventButtonType type) { return type != NoButton; }

}  // namespace QFN
