/*
 * Fills the player's info page with profile data, city and friend counts, streaks, the install
 * date and the rank progress, and shows a panel listing all ranks. Services and buttons are wired
 * once when the context arrives, while OnShow reads the values anew each time. The friend count
 * comes later through a callback, and the number of cities follows config updates. The rank
 * summary and the panel both read the same quest, and a claim in the panel goes through that
 * quest. CanBeFlipped is shared between the panel and the passport and is false while the panel is
 * open.
 */
#include "world/passport/PassportTabInfoView.h"

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/player/QuestStates.h"
#include "account/profile/TamSprigProfile.h"
#include "assets/loadable/AsyncLoadable.h"
#include "core/audio/AudioProxy.h"
#include "core/localization/ILocalizationManager.h"
#include "core/localization/LanguageHelper.h"
#include "core/routines/Rx.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "hud/Notifiers.h"
#include "liveops/quests/Quest.h"
#include "liveops/quests/QuestManager.h"
#include "net/TimeManager.h"
#include "social/inbox/FriendsInbox.h"
#include "social/inbox/InboxManager.h"
#include "social/ranks/LeagueExtensions.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/avatars/AsyncAvatar.h"
#include "ui/widgets/avatars/AvatarInfo.h"
#include "util/DateTime.h"
#include "world/cities/LocationManager.h"
#include "world/passport/PassportPageTools.h"
#include "world/passport/PassportRanksObjectiveView.h"

namespace QFN {

void PassportTabInfoView::Describe(TypeBuilder<PassportTabInfoView>& type) {
    type.Extends<PassportTabView>();
    QFN_MEMBERS(_trophiesTexts, _rankProgressText, _nameText, _date, _uid, _citiesText, _nextCityText,
                _citiesCompletedText, _friendsText, _dailyTourCompletedText, _longestStreak, _currentRankText,
                _nextRankText, _nextRankTextDescription, _currentRankImage, _rankProgressImage, _trophiesButton,
                _citiesButton, _citiesCompletedButton, _friendsButton, _dailyTourButton, _ranksQuestCloseButton,
                _ranksQuestOpenButton, _changeNameButtons, _questHolder, _objectivesRoot, _ranksHolderAnimator,
                _objectiveTemplate, _specialObjectiveTemplate, _yearBadgesView, _asyncAvatar, _baseNotifierWidget);
    // These three may be missing, so each use checks them.
    type.Optional({"_yearBadgesView", "_baseNotifierWidget", "_asyncAvatar"});
    type.NeedsTexts({DateFormat});
    type.NeedsTriggers("_ranksHolderAnimator", {"Hide"});
}

void PassportTabInfoView::OnContextInitialized(IContext& context) {
    _profile = &context.Resolve<IAccountManager>().Profile();
    context.Inject(_playerManager, _locationManager, _passportManager, _config, _localizationManager, _timeManager,
                   _notifiers);
    _questManager = context.Link<QuestManager>();
    // Friends can be fetched only where there is an inbox; otherwise the count stays a dash.
    if (context.TryResolve<InboxManager>()) _friendsInbox = std::make_shared<FriendsInbox>(context);
    FollowConfig(*_config, this, &PassportTabInfoView::SetupLocationConfig);
    // Wired once for the life of the page, so OnShow and OnHide need not touch the buttons.
    for (const auto& button : _ranksQuestOpenButton) PassportPage::Replace(button, this, [this] { ShowQuest(); });
    PassportPage::Replace(_ranksQuestCloseButton, this, [this] { HideQuest(); });
    PassportPage::Replace(_trophiesButton, this, [this] { TrophiesClicked(); });
    PassportPage::Replace(_citiesButton, this, [this] { CitiesExploredClicked(); });
    PassportPage::Replace(_citiesCompletedButton, this, [this] { CitiesCompletedClicked(); });
    PassportPage::Replace(_friendsButton, this, [this] { FriendsClicked(); });
    PassportPage::Replace(_dailyTourButton, this, [this] { DailyTourClicked(); });
    for (const auto& button : _changeNameButtons) PassportPage::Replace(button, this, [this] { ChangeNameClicked(); });
}

void PassportTabInfoView::OnDestroy() {
    // The signal belongs to the config type, not to one object, so it outlives this page and would
    // go on calling it.
    IConfig::OnConfigUpdated.RemoveAll(this);
    PassportTabView::OnDestroy();
}

void PassportTabInfoView::SetupLocationConfig(IConfig& config, const UpdatedConfigs& updated) {
    // Updates that leave the cities alone keep the count as it is.
    if (!updated.Overlaps<FBConfig::LocationConfig>()) return;
    _totalCityNumber = 0;
    // Adds 1 for each city that is not marked as coming soon. This is the total shown behind both
    // city counts.
    for (const auto& [uid, city] : config.Get<FBConfig::LocationConfig>()) _totalCityNumber += !city.IsComingSoon();
}

void PassportTabInfoView::RefreshFriends() {
    if (!_friendsText) return;
    // Shows the last known count at once, or a dash before the first answer, and replaces it when
    // the fetch ends.
    _friendsText->FormatSetArgs({_friendsCount ? Data(*_friendsCount) : Data("\u2013")});
    if (!_friendsInbox) return;
    _friendsInbox->FetchFriends(Bind(this, [this](FriendsAnswer answer, std::vector<UserPublicProfile> friends) {
        // After a failed fetch the text keeps what it showed, and so does the stored count.
        if (answer != FriendsAnswer::Done) return;
        _friendsCount = static_cast<int>(friends.size());
        // Checked again because the answer can arrive long after the check at the top.
        if (_friendsText) _friendsText->FormatSetArgs({*_friendsCount});
    }));
}

std::string PassportTabInfoView::FormatDate(int64_t unixSeconds, std::string_view pattern,
                                            std::string_view languageCode) {
    return QFN::FormatDate(FromUnixTimeSecondsUtc(static_cast<double>(unixSeconds)), pattern, languageCode);
}

void PassportTabInfoView::OnShow() {
    for (const auto& text : _trophiesTexts) {
        if (text) text->SetText(std::to_string(_profile ? _profile->Trophies : 0));
    }
    if (_citiesText) _citiesText->FormatSetArgs({_locationManager->GetUnlockedLocationsCount(), _totalCityNumber});
    if (_nextCityText) {
        // There may be no such city, and the name is then left empty.
        const auto last = _locationManager->GetLocationByUid(_locationManager->GetLastUnlockedLocation());
        _nextCityText->FormatSetArgs({last ? last->LocalizedName() : ""});
    }
    int completed = 0;
    for (const auto& [uid, city] : _config->Get<FBConfig::LocationConfig>()) {
        // Goes through the configured cities, so a city that is unlocked but no longer in the
        // config doesn't count.
        if (!_locationManager->IsLocationUnlocked(uid)) continue;
        const auto location = _locationManager->GetLocationByUid(uid);
        completed += location && location->IsCompleted();
    }
    if (_citiesCompletedText) _citiesCompletedText->FormatSetArgs({completed, _totalCityNumber});
    RefreshFriends();
    if (_dailyTourCompletedText)
        _dailyTourCompletedText->FormatSetArgs({_playerManager->Player().NumberOfCompletedDailyTours()});
    if (_longestStreak) _longestStreak->FormatSetArgs({_playerManager->Player().LongestWinStreak()});
    if (_nameText) _nameText->SetText(_profile ? _profile->Name() : "");
    if (_date && _timeManager) {
        // The install date in the device's own clock.
        const std::time_t now = std::time(nullptr);
        std::tm local{}, utc{};
        localtime_r(&now, &local);
        gmtime_r(&now, &utc);
        // Both broken-down times are read back as local time, so their difference is the offset
        // from UTC. Two hours ahead of UTC with no daylight saving, noon UTC gives 14:00 and
        // 12:00, hence 7200 seconds. Added to the install time, it lets a formatter that works in
        // UTC print the local date.
        const int64_t offset = static_cast<int64_t>(std::mktime(&local) - std::mktime(&utc));
        _date->SetText(FormatDate(static_cast<int64_t>(_timeManager->InstallDate) + offset,
                                  _localizationManager->getLocalizedText(DateFormat),
                                  LanguageHelper::GetISOCodeFromSystemLanguageEx()));
    }
    // The install day itself counts as day 1, so 0 days since the install is passed as 1.
    if (_yearBadgesView && _timeManager) _yearBadgesView->Refresh(_timeManager->DaysSinceInstall() + 1);
    if (_uid) _uid->SetText(_profile ? _profile->Uid() : "");
    RefreshRanksInfo();
    UpdatePlayerAvatar();
    CanBeFlipped = true;
    if (_baseNotifierWidget && _notifiers) _baseNotifierWidget->Init(_notifiers->GetBadgeQuestNotifier());
}

void PassportTabInfoView::UpdatePlayerAvatar() {
    if (_asyncAvatar && _profile) _asyncAvatar->Setup(AvatarInfo(*_profile));
}

void PassportTabInfoView::OnHide() {
    HideQuest();
    // HideQuest puts the panel away after a delay, but a page that is leaving can't wait for the
    // fade, so it goes at once.
    PassportPage::Toggle(_questHolder, false);
}

void PassportTabInfoView::RefreshRanksInfo() {
    int start = 0, current = 0, max = 0;
    _passportManager->GetRankQuestProgress(start, current, max);
    // The bar covers the stretch from start to max: with start 10, current 25 and max 40 it stands
    // at 15 / 30 = 0.5. Equal ends give 0, which avoids a division by zero, and the clamp holds
    // values outside the stretch at the ends.
    if (_rankProgressImage)
        _rankProgressImage->fillAmount =
            max == start ? 0 : std::clamp(float(current - start) / (max - start), 0.f, 1.f);
    // The text uses the plain totals, 25/40 in the same example, not the share of the stretch.
    if (_rankProgressText) _rankProgressText->SetText(fmt::format("{}/{}", current, max));
    Quest* quest = _passportManager->RanksQuest();
    // The bar and its text are already up to date at this point; without a quest just the rank
    // names and the picture keep their content.
    if (!quest || !_questManager) return;
    // Needed before the states are read below, so that they reflect the player's present progress.
    _questManager->QuestsConditionsRefresh();
    const auto& objectives = quest->GetObjectives();
    if (objectives.empty()) return ResetRanks();
    const auto show = [this](const FBConfig::QuestObjectiveConfig& reached,
                             const FBConfig::QuestObjectiveConfig& next) {
        if (_currentRankText) _currentRankText->SetTextId(reached.Title());
        if (_nextRankText) _nextRankText->SetTextId(next.Title());
        if (_nextRankTextDescription) _nextRankTextDescription->SetTextId(next.Desc());
        if (_currentRankImage) _currentRankImage->Show(reached.Thumbnail());
    };
    // At the end there is no further rank, so the last one fills both places.
    if (quest->IsFinished(true)) return show(objectives.back(), objectives.back());
    if (quest->GetState() == QuestState::WaitingForCondition) return ResetRanks();
    const FBConfig::QuestObjectiveConfig* reached = nullptr;
    const FBConfig::QuestObjectiveConfig* next = nullptr;
    // Relies on the objectives being in rank order: the walk stops at the first one not reached.
    // With the states Claimed, Done and then an open one, the second is the current rank and the
    // third the next.
    for (const auto& objective : objectives) {
        const ObjectiveState state = quest->GetObjectiveState(objective.Uid());
        if (state == ObjectiveState::Done || state == ObjectiveState::Claimed) {
            reached = &objective;
        } else {
            next = &objective;
            break;
        }
    }
    // Not even the first rank is reached, so there is no current rank to name.
    if (!reached) return ResetRanks();
    // All ranks can be reached while the quest is not yet finished; the last one then stands for
    // the next as well.
    show(*reached, next ? *next : *reached);
}

// Clears the names and the picture but leaves the progress bar, which RefreshRanksInfo has already
// set.
void PassportTabInfoView::ResetRanks() {
    if (_currentRankImage) _currentRankImage->Hide();
    for (const Ref<LocalizedTextPro>& text : {_currentRankText, _nextRankText, _nextRankTextDescription}) {
        if (text) text->SetRawText("");
    }
}

void PassportTabInfoView::ShowQuest() {
    // Keeps the passport from turning its page under the open panel, and tells a pending hide that
    // the panel is wanted again.
    CanBeFlipped = false;
    RefreshRanksQuest();
    PassportPage::Toggle(_questHolder, true);
}

void PassportTabInfoView::HideQuest() {
    CanBeFlipped = true;
    // CanBeFlipped is restored even if the panel is not visible, but an animation that nobody sees
    // is not started.
    if (!_questHolder || !_questHolder->IsActiveInTree()) return;
    if (_ranksHolderAnimator) _ranksHolderAnimator->SetTrigger("Hide");
    // The panel is put away once it has faded.
    Rx::Invoke(this, 0.35f, [this] {
        // False here means that ShowQuest ran again within the 0.35 seconds, and the reopened
        // panel has to stay.
        if (CanBeFlipped) PassportPage::Toggle(_questHolder, false);
    });
}

void PassportTabInfoView::RefreshRanksQuest() {
    Quest* quest = _passportManager->RanksQuest();
    if (!quest || !_objectivesRoot) return;
    // The list is built anew each time, so entries from an earlier opening don't pile up.
    _objectivesRoot->DestroyChildren();
    const auto& objectives = quest->GetObjectives();
    bool currentMarked = false;
    // Runs backwards to put the highest rank first. That rank, the last objective, gets the
    // special template.
    for (auto it = objectives.rbegin(); it != objectives.rend(); ++it) {
        const Asset<Template>& entryTemplate =
            it == objectives.rbegin() ? _specialObjectiveTemplate : _objectiveTemplate;
        if (!entryTemplate) continue;
        auto* entry = entryTemplate->Instantiate(_objectivesRoot.Get()).Get<PassportRanksObjectiveView>();
        if (!entry) continue;
        // A copy, because the claim callback runs later and must not depend on a reference into
        // the quest's list.
        const FBConfig::QuestObjectiveConfig objective = *it;
        const ObjectiveState state = quest->GetObjectiveState(objective.Uid());
        entry->Setup(objective, state, [this, objective] { ClaimObjective(objective); });
        if (state != ObjectiveState::Done && state != ObjectiveState::Claimed) continue;
        entry->SetReachedBackground();
        // Going downwards, the first reached rank is the highest. With ranks 1 and 2 of 4 reached,
        // 4 and 3 are passed over, 2 becomes the current one and 1 gets just the reached
        // background.
        if (!std::exchange(currentMarked, true)) entry->SetAsCurrent();
    }
}

void PassportTabInfoView::ClaimObjective(const FBConfig::QuestObjectiveConfig& objective) {
    AudioProxy::PlaySound("ClaimOrRevealButtonTap");
    // Through the quest, which claims only a reached rank and starts counting towards the next one.
    if (Quest* quest = _passportManager->RanksQuest()) quest->ClaimObjective(objective.Uid());
    // Reads the states back from the quest, so the entries show what was really claimed.
    RefreshRanksQuest();
}

}  // namespace QFN
