/*
 * Shows a competition's information, its rules and its league prizes in three pop-ups, each a
 * controller paired with a view. A controller's Setup keeps the close callback, and the info and
 * league prize controllers fill their view through DoWhenReady, looking the event up by its uid
 * when they need it. The info view loads a layout into a slot and fills it with avatars, place
 * names and the prizes of the first three places. Clicks and lottery entries travel back from the
 * layout through the view's signals to the info controller. Each close callback is run from
 * OnPostHide and is emptied as it is taken, so one Setup leads to one call at most.
 */
#include "liveops/events/ui/popups/CompetitionEventInfoModals.h"

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/ProfileManager.h"
#include "account/profile/TamSprigProfile.h"
#include "assets/resources/CurrencyIconsLoader.h"
#include "base/Strings.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/localization/ILocalizationManager.h"
#include "core/localization/LanguageHelper.h"
#include "core/screens/IScreensManager.h"
#include "core/ui/SmallComponents.h"
#include "core/ui/UiExtensions.h"
#include "currency/Balance.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/events/sidemap/SideMapGameEvent.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "social/generated/FakeUsersManager.h"
#include "social/ranks/LeagueExtensions.h"
#include "social/teams/ISocialManager.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/avatars/AsyncAvatar.h"
#include "ui/widgets/currency/UIRewardComponent.h"
#include "util/ListExtensions.h"
#include "util/NumberFormatExtension.h"
#include "util/RewardsUtility.h"

namespace QFN {
namespace {

constexpr int LeaguesShown = 5;
constexpr size_t TeamMatesShown = 4;
// One more than TeamMatesShown, because the player's own avatar takes the first slot.
constexpr size_t AvatarsWanted = 5;
constexpr std::string_view LeagueHoldersMessage = "There are {} leagues and only {} image holders";

/// The place's reward in its order, without the prizes sent by post unless they are to be kept.
std::pair<CurrencyDictionary, std::vector<std::string>> PlaceReward(const CompetitionGameEvent& gameEvent,
                                                                    League league, int placeIndex, bool keepPhysical) {
    // The event fills this list with the uids in display order while it returns the amounts, so
    // both come from the same call. A place without a reward gives back two empty containers.
    std::vector<std::string> ordering;
    const auto reward = gameEvent.GetOrderedRewardForPlace(league, placeIndex, ordering);
    CurrencyDictionary copy;
    if (!reward) return {};
    for (const auto& [uid, amount] : *reward)
        if (keepPhysical || !RewardsUtility::IsSpecialReward(uid)) copy[uid] = amount;
    // The order must name only uids that are left in the copy. If the order is A, B, C and B is a
    // special reward that is not kept, the result is A, C with two amounts.
    std::erase_if(ordering, [&](const std::string& uid) { return !copy.contains(uid); });
    return {std::move(copy), std::move(ordering)};
}

}  // namespace

// A place's top prize

void LeagueTopRewardItem::Describe(TypeBuilder<LeagueTopRewardItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_image, _title, _subtitle);
}

// The place counts from 1 here, while the event's rewards count from 0. For uid "abc" and place 2
// the picture is "place2_reward" and the title key is "GAMEEVENT_ABC_PLACE2_REWARD_TITLE"; only
// the text keys use the upper-case uid. When no sprite is found the image keeps the one it has.
void LeagueTopRewardItem::Setup(const GameEventBase& gameEvent, const IGameEventResourceManager& resources, int place) {
    const std::string uid = gameEvent.Uid();
    if (auto sprite = resources.GetSprite(uid, fmt::format("place{}_reward", place))) _image->sprite = sprite;
    _title->SetTextId(fmt::format("GAMEEVENT_{}_PLACE{}_REWARD_TITLE", ToUpper(uid), place));
    _subtitle->SetTextId(fmt::format("GAMEEVENT_{}_PLACE{}_REWARD_SUBTITLE", ToUpper(uid), place));
}

// The info layout

void CompetitionInfoLayout::Describe(TypeBuilder<CompetitionInfoLayout>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_avatars, _placeTexts, _goButton);
    // A layout may come without a Go button, so OnWake tests for it before wiring the click.
    type.Optional({"_goButton"});
}

void CompetitionInfoLayout::OnWake() {
    if (_goButton) ReplaceOnClick(_goButton, this, [this] { OnGoButtonClicked(); });
}

void CompetitionInfoLayoutGenericInitializable::Describe(TypeBuilder<CompetitionInfoLayoutGenericInitializable>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_placeRewards, _topRewardImage);
    type.Optional({"_topRewardImage"});
}

// The reward widgets get the context here, ahead of the SetupReward calls in InitPlacesRewards.
void CompetitionInfoLayoutGenericInitializable::InitWithContextInternal(IContext& context) {
    _gameEventManager = context.Link<IGameEventManager>();
    _iconsLoader = context.Link<CurrencyIconsLoader>();
    for (UIRewardComponent* reward : _placeRewards)
        if (reward) reward->Init(context);
}

void CompetitionInfoLayoutGenericInitializable::Init(const std::string& gameEventUid) {
    // Must come first, since the next call reads the event manager and the icon loader.
    LazyInit();
    InitPlacesRewards(gameEventUid);
}

void CompetitionInfoLayoutGenericInitializable::InitPlacesRewards(const std::string& gameEventUid) {
    // A missing manager, an unknown uid and an event that is not a competition all end as null,
    // and the widgets are then left as they are.
    const auto* competition =
        _gameEventManager
            ? dynamic_cast<const CompetitionGameEvent*>(_gameEventManager->FindGameEventByUid(gameEventUid))
            : nullptr;
    if (!competition) return;
    // Side-map events show their posted prizes among the ordinary ones; for other competitions
    // PlaceReward filters them out.
    const bool keepPhysical = dynamic_cast<const SideMapGameEvent*>(competition) != nullptr;
    // Places count from 0, and a layout with fewer than three widgets simply shows fewer places.
    for (int place = 0; place < 3 && place < static_cast<int>(_placeRewards.size()); ++place) {
        const auto [reward, ordering] = PlaceReward(*competition, League::Fire, place, keepPhysical);
        // A place without a reward is still set up, with empty data, so the widget is not passed
        // over.
        if (UIRewardComponent* widget = _placeRewards[place]) widget->SetupReward(reward, ordering);
        // The large picture takes the icon of the first uid in the first place's order, after
        // filtering. With nothing left in that order, or no icon found, the picture is not
        // touched.
        if (place == 0 && _topRewardImage && !ordering.empty())
            if (auto icon = _iconsLoader->GetCurrencySprite(ordering.front())) _topRewardImage->sprite = icon;
    }
}

// The info view

void CompetitionEventInfoViewPresenter::Describe(TypeBuilder<CompetitionEventInfoViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_layoutSlot);
    type.NeedsSounds({"QuestBlueprintReward_Outro"});
    type.NeedsTexts({PlaceLoc});
}

void CompetitionEventInfoViewPresenter::OnContextInitialized(IContext& context) {
    _resourceManager = context.Link<IGameEventResourceManager>();
    _gameEventManager = context.Link<IGameEventManager>();
    _playerManager = context.Link<IPlayerManager>();
    _timeManager = context.Link<TimeManager>();
    // The slot is given the resource manager, so that link has to be made before this line.
    _layoutSlot->Init(_resourceManager);
}

// The uid and avatars are stored before the slot is refreshed, because SetupLayout reads them from
// the members and not from arguments.
void CompetitionEventInfoViewPresenter::SetupMain(const std::string& gameEventUid,
                                                  const std::vector<std::string>& avatarUrls) {
    _infoType = CompetitionInfoType::Main;
    _gameEventUid = gameEventUid;
    _avatarUrls = avatarUrls;
    _layoutSlot->Refresh(gameEventUid, "infolayout_main");
    _layoutSlot->InvokeOnGo([this](Node& content) {
        if (auto* layout = content.GetInChildren<CompetitionInfoLayout>(true)) SetupLayout(*layout);
    });
    AudioProxy::PlaySound("QuestBlueprintReward_Outro");
    // Opening the info counts as an interaction with the event, recorded only when a player
    // exists.
    if (_playerManager->HasPlayer())
        _playerManager->Player().UpdateLastInteractionTimestamp(gameEventUid, _timeManager->CurrentTimeStamp());
}

void CompetitionEventInfoViewPresenter::SetupLayout(CompetitionInfoLayout& layout) {
    const auto& avatars = layout.GetAvatarImages();
    if (!_avatarUrls.empty() && !avatars.empty()) {
        // Avatars are filled all or none: five urls for five images are matched by index, while
        // four urls for five images log an error and change no image.
        if (_avatarUrls.size() == avatars.size()) {
            for (size_t index = 0; index < avatars.size(); ++index)
                if (AsyncAvatar* avatar = avatars[index]) avatar->Setup(AvatarInfo(_avatarUrls[index], ""));
        } else {
            BDebug::LogError(LogCat::General,
                             "Count mismatch while trying to initialize avatars for {}; images count = "
                             "{} urls count = {}",
                             _gameEventUid, avatars.size(), _avatarUrls.size());
        }
    }
    const std::string place = Localization->getLocalizedText(PlaceLoc);
    const auto& places = layout.GetPlacesTextGraphics();
    // The index starts at 0 and the ordinal at 1, so the first text shows the ordinal of 1 in the
    // system language, a space and the localized word for a place.
    for (size_t index = 0; index < places.size(); ++index)
        if (Text* text = places[index])
            text->SetText(ToOrdinal(static_cast<int>(index) + 1, LanguageHelper::GetISOCodeFromSystemLanguageEx()) +
                          " " + place);
    if (auto* rewards = layout.GetNode().GetInChildren<CompetitionInfoLayoutGenericInitializable>(true))
        rewards->Init(_gameEventUid);
    // SetupLayout can run again for the same layout. Remembering the wired one keeps a single Go
    // click from being raised twice.
    if (_wiredLayout.Get() != &layout) {
        layout.OnGoButtonClicked.Add(this, [this] { GoButtonClicked(); });
        _wiredLayout = &layout;
    }
}

// The entry goes to the event manager first; the signal then lets the controller save the contact
// details.
void CompetitionEventInfoViewPresenter::LotterySubmittedHandler(const std::string& email,
                                                                const std::string& phoneNumber) {
    _gameEventManager->TryParticipateInLottery(_gameEventUid);
    SubmittedToLottery(email, phoneNumber);
}

// The uid may no longer lead to an event, in which case both casts give null and only the avatars
// are cleared. The casts are tested separately, so an event that is both kinds gets both sets of
// marks.
void CompetitionEventInfoViewPresenter::OnHide() {
    _avatarUrls.clear();
    auto* gameEvent = _gameEventManager ? _gameEventManager->FindGameEventByUid(_gameEventUid) : nullptr;
    if (auto* competition = dynamic_cast<CompetitionGameEvent*>(gameEvent)) competition->MarkInfoShown();
    if (auto* sideMap = dynamic_cast<SideMapGameEvent*>(gameEvent)) {
        sideMap->MarkIntroDone();
        sideMap->MarkClean();
    }
}

// The info controller

void CompetitionEventInfoModalController::OnInitializeByContext(IContext& context) {
    context.Inject(_accountManager, _screensManager, _modalsManager, _gameEventManager);
    _fakeUsersManager = context.Link<FakeUsersManager>();
    _profileManager = context.Link<IProfileManager>();
    _socialManager = context.Link<ISocialManager>();
}

// Looks the event up on each call instead of holding a pointer to it, so callers must expect null,
// as after OnPostHide has cleared the uid.
CompetitionGameEvent* CompetitionEventInfoModalController::Event() const {
    return !_eventUid.empty() ? dynamic_cast<CompetitionGameEvent*>(_gameEventManager->FindGameEventByUid(_eventUid))
                              : nullptr;
}

// For Lottery only the uid, callback and type are stored; avatars are gathered and the view is
// filled for the other types.
void CompetitionEventInfoModalController::Setup(GameEventBase& gameEvent, CompetitionInfoType competitionInfoType,
                                                std::function<void()> closeCallback) {
    _eventUid = gameEvent.Uid();
    _closeCallback = std::move(closeCallback);
    _lastShownType = competitionInfoType;
    if (competitionInfoType == CompetitionInfoType::Lottery) return;

    _avatarUrls = {_accountManager->Profile().Avatar()};
    const std::vector<RPC::Teams::TeamMemberData> mates =
        _socialManager ? _socialManager->TeamMates() : std::vector<RPC::Teams::TeamMemberData>{};
    // The mates are shuffled again only when their number changes, so reopening the pop-up with
    // the same count shows the same faces in the same order.
    if (!_cachedTeamMateAvatars || mates.size() != _lastFriendsCount) {
        std::vector<std::string> avatars;
        for (const auto& mate : mates) avatars.emplace_back(mate.Avatar);
        Shuffle(avatars);
        _cachedTeamMateAvatars = std::move(avatars);
        _lastFriendsCount = mates.size();
    }
    for (size_t index = 0; index < TeamMatesShown && index < _cachedTeamMateAvatars->size(); ++index)
        _avatarUrls.push_back((*_cachedTeamMateAvatars)[index]);
    // Generated users fill the gaps. With two team mates there are three urls, so two generated
    // avatars are added; with four mates there are already five and the list is not asked for.
    if (_avatarUrls.size() <= TeamMatesShown)
        for (const UserPublicProfile& fake : _fakeUsersManager->GetFakeUsersPublicProfiles()) {
            // Tested before the push, so the list stops at five however many generated users there
            // are.
            if (_avatarUrls.size() >= AvatarsWanted) break;
            _avatarUrls.push_back(fake.Avatar());
        }
    // The uid and urls are read when the view is ready, not copied now, so the view gets the
    // values held at that moment.
    DoWhenReady(Bind(this, [this] {
        if (View) View->SetupMain(_eventUid, _avatarUrls);
    }));
}

void CompetitionEventInfoModalController::OnShow() {
    // Handlers are removed before they are added, so showing twice without a hide between does not
    // make one click run OnGo twice.
    Unsubscribe();
    View->SubmittedToLottery.Add(this, &CompetitionEventInfoModalController::OnSubmittedToLottery);
    View->GoButtonClicked.Add(this, &CompetitionEventInfoModalController::OnGo);
}

void CompetitionEventInfoModalController::Unsubscribe() {
    if (!View) return;
    View->SubmittedToLottery.Remove(this, &CompetitionEventInfoModalController::OnSubmittedToLottery);
    View->GoButtonClicked.Remove(this, &CompetitionEventInfoModalController::OnGo);
}

void CompetitionEventInfoModalController::OnHide() { Unsubscribe(); }

void CompetitionEventInfoModalController::OnGo() {
    // Dropped before the modals are hidden, so that OnPostHide finds no callback: leaving by Go
    // does not run what the opener planned for an ordinary close.
    _closeCallback = nullptr;
    const auto* sideMap = dynamic_cast<const SideMapGameEvent*>(Event());
    // A side map that is still running leads to its own home screen; an ended one, any other
    // competition or a missing event leads to the map.
    const ScreenType home = sideMap && !sideMap->IsEnded() ? sideMap->HomeScreen() : ScreenType::MapScreen;
    if (_screensManager->GetCurrentScreenType() != home) ScreensBuilder->ShowScreen(home);
    _modalsManager->HideAllModals();
}

// An empty field leaves the stored value as it was. The profile is changed before the two calls
// below that pass it on.
void CompetitionEventInfoModalController::OnSubmittedToLottery(const std::string& email,
                                                               const std::string& phoneNumber) {
    TamSprigProfile& profile = _accountManager->Profile();
    if (!email.empty()) profile.SetProvidedEmail(email);
    if (!phoneNumber.empty()) profile.SetPhoneNumber(phoneNumber);
    _accountManager->SyncFirebaseData();
    _profileManager->UpdateLocalUserProfileIfNeeded();
}

void CompetitionEventInfoModalController::OnPostHide() {
    // Needs the uid, so it must stay ahead of the clear at the end. Closing the lottery type does
    // not mark the info as shown.
    if (_lastShownType == CompetitionInfoType::Main)
        if (CompetitionGameEvent* competition = Event()) competition->MarkInfoShown();
    if (const auto callback = std::exchange(_closeCallback, nullptr)) callback();
    _eventUid.clear();
}

// The rules

void CompetitionEventRulesViewPresenter::Describe(TypeBuilder<CompetitionEventRulesViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_backgroundCloseButton);
}

void CompetitionEventRulesViewPresenter::OnEnable() {
    // Wired at each enable and removed in OnDisable, so the click works only while the view is
    // enabled.
    ReplaceOnClick(_backgroundCloseButton, this, [this] { HideFromCloseButton(); });
}

void CompetitionEventRulesViewPresenter::OnDisable() { RemoveOnClickListeners(_backgroundCloseButton); }

void CompetitionEventRulesModalController::Setup(GameEventBase&, std::function<void()> onCloseCallback) {
    _closeCallback = std::move(onCloseCallback);
}

void CompetitionEventRulesModalController::OnPostHide() {
    // The member is emptied before the call, so a callback that sets the rules up again keeps the
    // new callback it passes.
    if (const auto callback = std::exchange(_closeCallback, nullptr)) callback();
}

// The league rewards

void CompetitionEventLeagueRewardsViewPresenter::Describe(
    TypeBuilder<CompetitionEventLeagueRewardsViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_topPlaceItems, _leagueIcons, _leagueRewards, _leagueRows);
}

void CompetitionEventLeagueRewardsViewPresenter::OnContextInitialized(IContext& context) {
    _resourceManager = context.Link<IGameEventResourceManager>();
    for (UIRewardComponent* reward : _leagueRewards)
        if (reward) reward->Init(context);
}

// Fills the pop-up in three passes over the leagues, for rows, icons and rewards, and then the top
// prizes of the Fire league. The lists are bounded separately, so they may differ in length.
void CompetitionEventLeagueRewardsViewPresenter::Setup(const CompetitionGameEvent& gameEvent) {
    const std::string uid = gameEvent.Uid();
    // The players of a side-map or mayor event stay in the league that they start in, so that league alone has prizes
    // to show; the others would be empty rows.
    const bool oneLeague = gameEvent.SpecialType() == SpecialCompetitionEventType::SideMap;
    const CompetitionEventLeaderboard* leaderboard = gameEvent.EventLeaderboard();
    // Without a leaderboard the player counts as being in Stone, so a side-map event then shows
    // the Stone row alone.
    const League own = leaderboard ? leaderboard->CurrentLeague() : League::Stone;
    // True for all leagues in an ordinary competition. In a side-map event with the player in
    // league 2, it holds for 2 and fails for 0, 1, 3 and 4.
    const auto played = [&](int league) { return !oneLeague || League(league) == own; };
    for (int league = 0; league < static_cast<int>(_leagueRows.size()); ++league)
        if (Node* row = _leagueRows[league]) row->SetActive(league < LeaguesShown && played(league));

    // Too few holders are logged but do not stop the set-up; the loop below ends at the shorter of
    // the two counts.
    if (_leagueIcons.size() < LeaguesShown)
        BDebug::LogError(LogCat::General, LeagueHoldersMessage, LeaguesShown, _leagueIcons.size());
    for (int league = 0; league < LeaguesShown && league < static_cast<int>(_leagueIcons.size()); ++league)
        if (Image* icon = _leagueIcons[league]; icon && played(league))
            if (auto sprite = _resourceManager->GetSprite(uid, LeagueExtensions::ToSpriteName(League(league))))
                icon->sprite = sprite;

    if (_leagueRewards.size() < LeaguesShown)
        BDebug::LogError(LogCat::General, LeagueHoldersMessage, LeaguesShown, _leagueRewards.size());
    for (int league = 0; league < LeaguesShown && league < static_cast<int>(_leagueRewards.size()); ++league) {
        if (!played(league)) continue;
        // Each row shows the first place's reward. Fire leaves out its posted prizes because the
        // top items below show them; the other leagues have no such items and keep theirs in the
        // row.
        const auto [reward, ordering] = PlaceReward(gameEvent, League(league), 0, League(league) != League::Fire);
        if (UIRewardComponent* widget = _leagueRewards[league]) widget->SetupReward(reward, ordering);
    }

    // Gathered over all items, since they share one parent row that can be hidden only when none
    // of them is used. The parent is left alone when it is the view's own node, as switching that
    // off would hide the whole pop-up.
    bool anySpecial = false;
    for (size_t index = 0; index < _topPlaceItems.size(); ++index) {
        LeagueTopRewardItem* item = _topPlaceItems[index];
        if (!item) continue;
        std::vector<std::string> ordering;
        const auto reward = gameEvent.GetOrderedRewardForPlace(League::Fire, static_cast<int>(index), ordering);
        const bool special = reward && std::ranges::any_of(*reward, [](const auto& entry) {
                                 return RewardsUtility::IsSpecialReward(entry.first);
                             });
        // The index is the place from 0 for the reward lookup, but the item's names count from 1,
        // so index 0 asks for "place1_reward".
        if (special) item->Setup(gameEvent, *_resourceManager, static_cast<int>(index) + 1);
        // Set both ways, so an item hidden for one event comes back for the next one that has a
        // posted prize at that place.
        item->GetNode().SetActive(special);
        anySpecial = anySpecial || special;
    }
    // Their row takes no room when no place wins a prize sent by post.
    if (!_topPlaceItems.empty() && _topPlaceItems.front())
        if (Node* row = _topPlaceItems.front()->GetNode().Parent(); row && row != &GetNode())
            row->SetActive(anySpecial);
}

void CompetitionEventLeagueRewardsModalController::OnInitializeByContext(IContext& context) {
    context.Inject(_gameEventManager);
}

// The callback is stored even when the uid leads to no competition; the view is then not filled.
void CompetitionEventLeagueRewardsModalController::Setup(const std::string& eventUid,
                                                         std::function<void()> closeCallback) {
    _closeCallback = std::move(closeCallback);
    const auto* competition =
        dynamic_cast<const CompetitionGameEvent*>(_gameEventManager->FindGameEventByUid(eventUid));
    if (!competition) return;
    DoWhenReady(Bind(this, [this, eventUid] {
        // Looked up again because the event may be gone by the time the view is ready. The uid is
        // captured by value, as the caller's string may not live that long.
        const auto* found = dynamic_cast<const CompetitionGameEvent*>(_gameEventManager->FindGameEventByUid(eventUid));
        if (View && found) View->Setup(*found);
    }));
}

void CompetitionEventLeagueRewardsModalController::PlayOpenningSound() { AudioProxy::PlaySound("OpenWallet"); }

void CompetitionEventLeagueRewardsModalController::OnPostHide() {
    if (const auto callback = std::exchange(_closeCallback, nullptr)) callback();
}

}  // namespace QFN
