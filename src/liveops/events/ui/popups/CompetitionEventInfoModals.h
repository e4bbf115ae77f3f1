// Three small windows that explain a competition: its info with a sample of the competitors and the top prizes, its
// rules, and the first prize of each league.
#pragma once

#include <functional>

#include "core/ui/ContextedUiBehaviour.h"
#include "liveops/events/GameEventPopupTypes.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "util/DateTime.h"

namespace QFN {

class AsyncAvatar;
class CompetitionGameEvent;
class CurrencyIconsLoader;
class FakeUsersManager;
class GameEventBase;
class GameEventReplaceableGo;
class IAccountManager;
class IGameEventManager;
class IGameEventResourceManager;
class IModalsManager;
class IPlayerManager;
class IProfileManager;
class ISocialManager;
class IScreensManager;
class Image;
class LocalizedTextPro;
class TimeManager;
class Text;
class UIRewardComponent;

/// The first prize of a place, with its own picture and texts.
class LeagueTopRewardItem : public Component {
public:
    static void Describe(TypeBuilder<LeagueTopRewardItem>& type);

    // The resource manager comes in as an argument because this plain Component links no service
    // itself; the caller has to hold one, as the league rewards view does in its _resourceManager.
    void Setup(const GameEventBase& gameEvent, const IGameEventResourceManager& resources, int place);

private:
    Ref<Image> _image;
    Ref<LocalizedTextPro> _title, _subtitle;
};

/// The root of an event's info layout: the competitors' pictures, the places and maybe a button that leads on.
class CompetitionInfoLayout : public Component {
public:
    static void Describe(TypeBuilder<CompetitionInfoLayout>& type);

    // Both getters hand out a reference to the layout's own vector, so the result must not be kept
    // longer than the layout lives.
    [[nodiscard]] const std::vector<Ref<AsyncAvatar>>& GetAvatarImages() const { return _avatars; }
    [[nodiscard]] const std::vector<Ref<Text>>& GetPlacesTextGraphics() const { return _placeTexts; }

    // This signal belongs to the layout, while GoButtonClicked belongs to the presenter. The
    // controller is typed on the presenter's interface, which exposes the second and not this one.
    Signal<> OnGoButtonClicked;

private:
    void OnWake() override;

    std::vector<Ref<AsyncAvatar>> _avatars;
    std::vector<Ref<Text>> _placeTexts;
    Ref<Button> _goButton;
};

/// The prizes of the Fire league's first three places, on an info layout.
class CompetitionInfoLayoutGenericInitializable : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<CompetitionInfoLayoutGenericInitializable>& type);

    void Init(const std::string& gameEventUid);
    void InitPlacesRewards(const std::string& gameEventUid);

protected:
    void InitWithContextInternal(IContext& context) override;

private:
    std::vector<Ref<UIRewardComponent>> _placeRewards;
    Ref<Image> _topRewardImage;
    Service<IGameEventManager> _gameEventManager;
    Service<CurrencyIconsLoader> _iconsLoader;
};

// The controller is a template over this interface, so it reaches the window through these signals
// and setup calls and whatever ModalsViewPresenter offers, without knowing the concrete view.
class ICompetitionEventInfoViewPresenter : public ModalsViewPresenter {
public:
    /// The e-mail address and the phone number.
    Signal<const std::string&, const std::string&> SubmittedToLottery;
    Signal<> GoButtonClicked;

    // Pure, so a concrete view must fill the main page. SetupLottery has an empty body instead,
    // and CompetitionEventInfoViewPresenter does not override it, so calling it on that view
    // changes nothing.
    virtual void SetupMain(const std::string& gameEventUid, const std::vector<std::string>& avatarUrls) = 0;
    /// The lottery page is empty.
    virtual void SetupLottery(const std::string& gameEventUid, bool isSubmitted, DateTime endTime) {}
};

class CompetitionEventInfoViewPresenter : public ICompetitionEventInfoViewPresenter {
public:
    static constexpr std::string_view PlaceLoc = "PLACE_LOC";

    static void Describe(TypeBuilder<CompetitionEventInfoViewPresenter>& type);

    void SetupMain(const std::string& gameEventUid, const std::vector<std::string>& avatarUrls) override;
    /// For a form that a template binds: enters the lottery, then tells the controller.
    void LotterySubmittedHandler(const std::string& email, const std::string& phoneNumber);

protected:
    void OnContextInitialized(IContext& context) override;
    void OnHide() override;

private:
    // Takes a reference and so has no null case: a caller that may have no layout must test for
    // one before the call.
    void SetupLayout(CompetitionInfoLayout& layout);

    Ref<GameEventReplaceableGo> _layoutSlot;
    CompetitionInfoType _infoType = CompetitionInfoType::Main;
    // A vector of the view's own, not a reference to the controller's list of the same name; a
    // change to that list does not show up here by itself.
    std::vector<std::string> _avatarUrls;
    std::string _gameEventUid;
    Ref<CompetitionInfoLayout> _wiredLayout;

    Service<IGameEventResourceManager> _resourceManager;
    Service<IGameEventManager> _gameEventManager;
    Service<IPlayerManager> _playerManager;
    Service<TimeManager> _timeManager;
};

class CompetitionEventInfoModalController : public BaseModalsController<ICompetitionEventInfoViewPresenter> {
public:
    using IModalsController::Setup;

    // By the C++ lookup rules this Setup would hide the base class's overloads of the same name;
    // the using line above keeps them callable on this type. The callback is taken by value, so a
    // caller can move it in.
    void Setup(GameEventBase& gameEvent, CompetitionInfoType competitionInfoType, std::function<void()> closeCallback);
    [[nodiscard]] const std::vector<std::string>& AvatarUrls() const { return _avatarUrls; }

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnPostHide() override;
    void Unsubscribe();
    void OnGo();
    // The parameters match SubmittedToLottery, e-mail first and phone number second. Both are
    // plain strings, so swapping them would still compile.
    void OnSubmittedToLottery(const std::string& email, const std::string& phoneNumber);
    // Gives a pointer, so callers have to allow for null: the class holds a uid and the event
    // manager, not the event.
    [[nodiscard]] CompetitionGameEvent* Event() const;

    // Holding the uid instead of a pointer means that a window which outlives its event keeps
    // nothing dangling.
    std::string _eventUid;
    std::function<void()> _closeCallback;
    CompetitionInfoType _lastShownType = CompetitionInfoType::Main;
    std::vector<std::string> _avatarUrls;
    // The optional keeps "nothing cached yet" apart from "cached and found empty". A plain vector
    // would look the same in both cases, so an empty result could not count as a cached one.
    std::optional<std::vector<std::string>> _cachedTeamMateAvatars;
    size_t _lastFriendsCount = 0;

    Service<FakeUsersManager> _fakeUsersManager;
    Service<IAccountManager> _accountManager;
    Service<IProfileManager> _profileManager;
    Service<ISocialManager> _socialManager;
    Service<IScreensManager> _screensManager;
    Service<IModalsManager> _modalsManager;
    Service<IGameEventManager> _gameEventManager;
};

// Adds nothing to its base, but gives the rules window a view type of its own for the controller's
// template argument.
class ICompetitionEventRulesViewPresenter : public ModalsViewPresenter {};

/// The rules are the template's own; a tap on the background closes.
class CompetitionEventRulesViewPresenter : public ICompetitionEventRulesViewPresenter {
public:
    static void Describe(TypeBuilder<CompetitionEventRulesViewPresenter>& type);

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Button> _backgroundCloseButton;
};

class CompetitionEventRulesModalController : public BaseModalsController<ICompetitionEventRulesViewPresenter> {
public:
    using IModalsController::Setup;

    // The callback is the one field that this class adds; it stores no uid, unlike the info
    // controller above.
    void Setup(GameEventBase& gameEvent, std::function<void()> onCloseCallback);

private:
    void OnPostHide() override;

    std::function<void()> _closeCallback;
};

class ICompetitionEventLeagueRewardsViewPresenter : public ModalsViewPresenter {
public:
    // Asks for a CompetitionGameEvent by reference, so the caller must already have found the
    // event, checked its type and dealt with a missing one.
    virtual void Setup(const CompetitionGameEvent& gameEvent) = 0;
};

class CompetitionEventLeagueRewardsViewPresenter : public ICompetitionEventLeagueRewardsViewPresenter {
public:
    static void Describe(TypeBuilder<CompetitionEventLeagueRewardsViewPresenter>& type);

    void Setup(const CompetitionGameEvent& gameEvent) override;

protected:
    void OnContextInitialized(IContext& context) override;

private:
    std::vector<Ref<LeagueTopRewardItem>> _topPlaceItems;
    std::vector<Ref<Image>> _leagueIcons;
    std::vector<Ref<UIRewardComponent>> _leagueRewards;
    /// One a league, from Stone: a league that the event is not played in keeps its row hidden.
    std::vector<Ref<Node>> _leagueRows;
    Service<IGameEventResourceManager> _resourceManager;
};

class CompetitionEventLeagueRewardsModalController
    : public BaseModalsController<ICompetitionEventLeagueRewardsViewPresenter> {
public:
    using IModalsController::Setup;

    // Takes a uid where the other two controllers take the event itself, so a caller needs no
    // event at hand. The view's Setup wants a CompetitionGameEvent, which is why this controller
    // links the event manager to look one up.
    void Setup(const std::string& eventUid, std::function<void()> closeCallback);

private:
    void OnInitializeByContext(IContext& context) override;
    void OnPostHide() override;
    void PlayOpenningSound() override;

    std::function<void()> _closeCallback;
    Service<IGameEventManager> _gameEventManager;
};

}  // namespace QFN
