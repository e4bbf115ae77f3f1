/*
 * Declares the passport page that shows the player's own figures, such as trophies, cities,
 * streaks and the rank quest. The view fills its widgets from the injected services when it is
 * shown, and turns taps on the figures into signals, so that a controller decides where they lead.
 * The rank panel it runs itself: opening the panel blocks the flipping of pages, and hiding it
 * allows that again.
 */
#pragma once

#include <memory>
#include <optional>

#include "account/player/GameEventTypes.h"
#include "config_tables/QuestTables.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "world/passport/PassportModal.h"

namespace QFN {

class AsyncAvatar;
class FriendsInbox;
class AsyncLoadableImage;
class BaseNotifierWidget;
class ILocalizationManager;
class QuestManager;
class TamSprigProfile;
class UpdatedConfigs;
class Image;
class LocalizedTextPro;
class Template;
class TimeManager;
class YearBadgesView;

class PassportTabInfoView : public PassportTabView {
public:
    static void Describe(TypeBuilder<PassportTabInfoView>& type);
    static constexpr std::string_view DateFormat = "PASSPORT_INFO_DATE_FORMAT";

    Signal<> TrophiesClicked, CitiesExploredClicked, CitiesCompletedClicked, FriendsClicked, DailyTourClicked,
        ChangeNameClicked;
    Signal<const std::string&> CityItemClicked;

    void SetupLocationConfig(IConfig& config, const UpdatedConfigs& updated);
    void RefreshRanksInfo();
    void RefreshRanksQuest();
    void ResetRanks();
    void ShowQuest();
    void HideQuest();
    void ClaimObjective(const FBConfig::QuestObjectiveConfig& objective);
    void UpdatePlayerAvatar();
    void PrepareForHideFlipping() override {}

    /// The install date in the player's clock, as the pattern of the texts writes it.
    /// By the pattern of the language's texts, in its words.
    [[nodiscard]] static std::string FormatDate(int64_t unixSeconds, std::string_view pattern,
                                                std::string_view languageCode);
    [[nodiscard]] int TotalCityNumber() const { return _totalCityNumber; }

private:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;
    /// The friends' count that the server last gave, and asks it again; a dash until it has answered once.
    void RefreshFriends();

    std::vector<Ref<Text>> _trophiesTexts;
    Ref<Text> _rankProgressText, _nameText, _date, _uid;
    Ref<LocalizedTextPro> _citiesText, _nextCityText, _citiesCompletedText, _friendsText, _dailyTourCompletedText,
        _longestStreak, _currentRankText, _nextRankText, _nextRankTextDescription;
    Ref<AsyncLoadableImage> _currentRankImage;
    Ref<Image> _rankProgressImage;
    Ref<Button> _trophiesButton, _citiesButton, _citiesCompletedButton, _friendsButton, _dailyTourButton,
        _ranksQuestCloseButton;
    std::vector<Ref<Button>> _ranksQuestOpenButton, _changeNameButtons;
    Ref<Node> _questHolder, _objectivesRoot;
    Ref<Animator> _ranksHolderAnimator;
    Asset<Template> _objectiveTemplate, _specialObjectiveTemplate;
    Ref<YearBadgesView> _yearBadgesView;
    Ref<AsyncAvatar> _asyncAvatar;
    Ref<BaseNotifierWidget> _baseNotifierWidget;

    // The quest, time and notifier services are looked up as optional, so their uses are guarded.
    // The player, location, passport, config and localization services are taken as given.
    Service<TimeManager> _timeManager;
    Service<ILocalizationManager> _localizationManager;
    Service<class QuestManager> _questManager;
    Service<IPlayerManager> _playerManager;
    Service<LocationManager> _locationManager;
    Service<PassportManager> _passportManager;
    Service<IConfig> _config;
    Service<NotifierAggregator> _notifiers;
    // Points to the profile inside the account manager and is not owned here. It stays null when
    // the context has no account manager; the page then shows 0 trophies and an empty name and id.
    TamSprigProfile* _profile = nullptr;
    // Cities in the config that are not marked as coming soon, used as the total in the explored
    // and completed texts. It is 0 until SetupLocationConfig has run with the locations.
    int _totalCityNumber = 0;
    std::shared_ptr<FriendsInbox> _friendsInbox;
    std::optional<int> _friendsCount;
};

}  // namespace QFN
