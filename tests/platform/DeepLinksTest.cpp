/*
 * Follows a deep link from its address to its effect. The first tests call the factories directly:
 * an address becomes a link with a type and parameters, and the link becomes a command. The later
 * ones run a whole game and hand it links at launch, while it loads, or through the platform's
 * signal during play, then wait for the pop-up or the lack of one. Pop-ups and screens change over
 * several frames, so these tests await a state rather than read it straight after a call.
 */
#include <gmock/gmock.h>

#include "actions/DeepLinkCommandFactory.h"
#include "core/device/PlatformUtil.h"
#include "core/screens/IScreensManager.h"
#include "economy/wallet/WalletManager.h"
#include "social/inbox/FriendsInbox.h"
#include "support/GameFixture.h"
#include "ui/deeplink/DeepLinkCommands.h"
#include "ui/deeplink/DeepLinkFactory.h"
#include "ui/deeplink/IDeepLinkManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"

namespace QFN::DeepLinksTests {
namespace {

using namespace Deeplink;

TEST(DeepLinkFactoryTest, ReadsTheKindFromTheHostAndTheParametersFromTheQuery) {
    // The host is matched whatever its case, and a slash after it is ignored. An unknown host
    // gives None but still keeps its parameters. Values are decoded after the query is split, so
    // regular%3D100 arrives whole as regular=100.
    const struct {
        const char* url;
        DeepLinkType type;
        std::vector<std::pair<std::string, std::string>> params;
    } cases[] = {
        {"tamsprig://PROMO?action=x", DeepLinkType::Promo, {{"action", "x"}}},
        {"tamsprig://other?a=1", DeepLinkType::None, {{"a", "1"}}},
        {"tamsprig://gift?reward=regular%3D100&title=A%20gift",
         DeepLinkType::GenericGift,
         {{"reward", "regular=100"}, {"title", "A gift"}}},
        {"tamsprig://buddygift", DeepLinkType::BuddyGift, {}},
        {"tamsprig://artselfieshareinstall?", DeepLinkType::ArtSelfieShareInstall, {}},
        {"tamsprig://modal/?action=a&screen=map", DeepLinkType::Modal, {{"action", "a"}, {"screen", "map"}}},
    };
    for (const auto& [url, type, params] : cases) {
        const DeepLinkPtr link = DeepLinkFactory::GenerateFromUrl(url);
        ASSERT_TRUE(link) << url;
        EXPECT_EQ(link->Url, url);
        EXPECT_EQ(link->Type, type) << url;
        // The count is compared first, so a parameter that was not expected fails as well as a
        // missing one.
        ASSERT_EQ(link->Params.size(), params.size()) << url;
        for (const auto& [key, value] : params) EXPECT_EQ(link->Param(key), value) << url;
    }
    // An empty address is no link and gives null, while text that is no address at all throws.
    EXPECT_FALSE(DeepLinkFactory::GenerateFromUrl(""));
    EXPECT_THROW(std::ignore = DeepLinkFactory::GenerateFromUrl("no address"), std::invalid_argument);

    const DeepLinkPtr fromNotification = DeepLinkFactory::GenerateFromAction("modal", "action=open_store");
    EXPECT_EQ(fromNotification->Url, "tamsprig://modal?action=open_store");
    EXPECT_EQ(fromNotification->Type, DeepLinkType::Modal);
}

TEST(DeepLinkFactoryTest, APopUpLinkIsForTheScreenItNamesOrForAny) {
    // Returns a copy, because the pointer made here is gone when the lambda ends.
    const auto link = [](std::string_view url) { return *DeepLinkFactory::GenerateFromUrl(url); };
    EXPECT_TRUE(DeepLinkFactory::ShouldShowModal(link("tamsprig://modal?action=a"), ScreenType::MainScreen));
    EXPECT_TRUE(
        DeepLinkFactory::ShouldShowModal(link("tamsprig://modal?action=a&screen=MapScreen"), ScreenType::MapScreen));
    EXPECT_FALSE(
        DeepLinkFactory::ShouldShowModal(link("tamsprig://modal?action=a&screen=MapScreen"), ScreenType::MainScreen));
    // A screen name that is not known does not block the pop-up on the main screen.
    EXPECT_TRUE(DeepLinkFactory::ShouldShowModal(link("tamsprig://modal?screen=nowhere"), ScreenType::MainScreen));
    // A promo link is refused here even with an action, because the kind must be Modal.
    EXPECT_FALSE(DeepLinkFactory::ShouldShowModal(link("tamsprig://promo?action=a"), ScreenType::MainScreen));
    EXPECT_EQ(DeepLinkFactory::GetScreenType(link("tamsprig://modal?screen=Globe")), ScreenType::MainScreen);

    // The comparison is exact: "True" with a capital counts as not immediate, the same as no
    // entry.
    EXPECT_EQ(DeepLinkFactory::GetShowMode({{"immediate", "true"}}), ShowMode::Immediate);
    EXPECT_EQ(DeepLinkFactory::GetShowMode({{"immediate", "True"}}), ShowMode::Delayed);
    EXPECT_EQ(DeepLinkFactory::GetShowMode({}), ShowMode::Delayed);
}

TEST(DeepLinkCommandFactoryTest, MakesTheCommandOfEachKind) {
    DeepLinkCommandFactory factory;
    const auto make = [&](std::string_view url) {
        const DeepLinkPtr link = DeepLinkFactory::GenerateFromUrl(url);
        return factory.MakeCommand(link->Type, *link);
    };
    // A link of kind None has no command, so the factory returns null and callers have to check
    // for it.
    EXPECT_FALSE(make("tamsprig://nothing?a=1"));
    for (const char* url :
         {"tamsprig://promo?action=a", "tamsprig://gift?reward=regular=5", "tamsprig://buddygift?from_uid=u",
          "tamsprig://poishare?poi_uid=p", "tamsprig://artselfieshareinstall", "tamsprig://modal?action=a"})
        EXPECT_TRUE(make(url)) << url;

    const auto promo =
        std::dynamic_pointer_cast<DeeplinkPromoCommand>(make("tamsprig://promo?action=open_store&category=gems"));
    ASSERT_TRUE(promo);
    EXPECT_EQ(promo->Action(), "open_store");

    // A pop-up that a link opens is shown at once, whatever the link says.
    const auto modal = std::dynamic_pointer_cast<DeepLinkOpenModalCommand>(
        make("tamsprig://modal?action=a&screen=map&immediate=false"));
    ASSERT_TRUE(modal);
    // The action is taken out of the parameters, the screen stays, and immediate=false from the
    // link is overwritten with true.
    EXPECT_EQ(modal->Params(), (ActionParams{{"screen", "map"}, {"immediate", "true"}}));

    // A friend's invitation asks its sender for friendship.
    const auto invite =
        std::dynamic_pointer_cast<AcceptFriendInviteCommand>(make("tamsprig://invite?from_uid=u&sent_time=1"));
    ASSERT_TRUE(invite);
    EXPECT_EQ(invite->FromUid(), "u");
}

class DeepLinksInTheGame : public GameFixture {
protected:
    IDeepLinkManager& Links() { return Resolve<IDeepLinkManager>(); }
    ScreenType Screen() { return Resolve<IScreensManager>().GetCurrentScreenType(); }
    bool IsOpen(ModalsType type) { return Resolve<IModalsManager>().IsShowingModal(type); }
    /// Starts the game and waits on the globe or the map with no pop-up open.
    void StartAtRest() {
        Start();
        auto& modals = Resolve<IModalsManager>();
        modals.HideAllModals();
        // Hiding the pop-ups takes some frames to finish, and the start may still be moving
        // between screens, so both have to settle before a test goes on.
        Await("the globe or the map", [&] {
            return !modals.IsShowingAModal(true) && HasAny(Screen(), ScreenType::MapScreen | ScreenType::MainScreen);
        });
    }
};

TEST_F(DeepLinksInTheGame, ALaunchLinkOpensItsPopUpOnTheScreenThatItNames) {
    // The launch link has to be in the options before Start, which is when the game is launched
    // with it.
    options.link = "tamsprig://modal?action=OpenSettingsModal&screen=MapScreen";
    Start();
    // Both parts must hold in the same frame: settings opened over another screen would not do.
    Await("the settings over the map",
          [&] { return Screen() == ScreenType::MapScreen && IsOpen(ModalsType::SettingsModal); });
    // The manager lets go of the current link once its command is done, so null here means
    // finished.
    Await("the link to be carried out", [&] { return !Links().CurrentDeepLink(); });
}

// A window brought back to the front was not opened by the link again: the link's pop-up, closed, stays closed.
TEST_F(DeepLinksInTheGame, ALaunchLinkIsNotCarriedOutAgainWhenTheGameComesBackToTheFront) {
    options.link = "tamsprig://modal?action=OpenSettingsModal&screen=MapScreen";
    Start();
    Await("the settings over the map",
          [&] { return Screen() == ScreenType::MapScreen && IsOpen(ModalsType::SettingsModal); });
    Resolve<IModalsManager>().HideAllModals();
    // The pop-up has to be closed before the focus changes; otherwise one left over could not be
    // told from one opened again.
    Await("no pop-up", [&] { return !IsOpen(ModalsType::SettingsModal); });
    SetFocus(false);
    Frames(30);
    SetFocus(true);
    // Gives a repeated link 300 frames to show itself before its absence is checked.
    Frames(300);
    EXPECT_FALSE(IsOpen(ModalsType::SettingsModal));
    EXPECT_FALSE(Links().CurrentDeepLink());
}

TEST_F(DeepLinksInTheGame, ALinkOpenedWhileTheGameLoadsOpensItsPopUpOnceTheStartAllows) {
    // Two frames after the launch the game is still loading, so the address arrives before the
    // game can act on it and must be kept until the start is through.
    Launch();
    Frames(2);
    System<PlatformPlugin>().OpenUrl("tamsprig://modal?action=OpenSettingsModal&screen=MapScreen");
    Start();
    Await("the settings over the map",
          [&] { return Screen() == ScreenType::MapScreen && IsOpen(ModalsType::SettingsModal); });
    Await("the link to be carried out", [&] { return !Links().CurrentDeepLink(); });
}

TEST_F(DeepLinksInTheGame, ALinkOpenedWhileThePlayerPlaysRunsItsAction) {
    Start();
    Resolve<IModalsManager>().HideAllModals();
    Await("no pop-up", [&] { return !IsOpen(ModalsType::SettingsModal); });
    System<PlatformPlugin>().OnDeepLinkUrl.Emit("tamsprig://promo?action=OpenSettingsModal");
    // Read before another frame runs, so the manager must take up the link within the signal
    // itself.
    EXPECT_EQ(Links().CurrentDeepLink()->Type, DeepLinkType::Promo);
    Await("the settings", [&] { return IsOpen(ModalsType::SettingsModal); });
}

TEST_F(DeepLinksInTheGame, AnInviteOfAPlayerThatIsNoneIsLeftQuietlyAndTheNextLinkStillRuns) {
    Start();
    Resolve<IModalsManager>().HideAllModals();
    Await("no pop-up", [&] { return !IsOpen(ModalsType::SettingsModal); });
    // Empties the errors of the start-up, so that the check below sees those of the invitation
    // alone.
    std::ignore = TakeErrors();
    System<PlatformPlugin>().OnDeepLinkUrl.Emit("tamsprig://invite?from_uid=someone&sent_time=1");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    // An invitation that comes to nothing must still be finished off, or it would hold up this
    // link.
    System<PlatformPlugin>().OnDeepLinkUrl.Emit("tamsprig://promo?action=OpenSettingsModal");
    Await("the settings", [&] { return IsOpen(ModalsType::SettingsModal); });
}

// Anyone can write a link: one that names an action paying what its own parameters say pays nothing, in either form,
// and the gift link, whose gift the server issued, stays the way to give.
TEST_F(DeepLinksInTheGame, ALinkThatWritesItsOwnRewardPaysNothing) {
    StartAtRest();
    const auto coins = [&] { return Resolve<IWalletManager>().Balance().GetValueFor("regular"); };
    const int64_t before = coins();
    std::ignore = TakeErrors();
    // Two paying actions, each tried as a pop-up link and as a promo link, since the two kinds
    // reach their action by different commands.
    for (const char* url : {"tamsprig://modal?action=give_reward&regular=5000",
                            "tamsprig://modal?action=give_reward_via_popup&regular=5000",
                            "tamsprig://promo?action=give_reward&regular=5000",
                            "tamsprig://promo?action=give_reward_via_popup&regular=5000"}) {
        SCOPED_TRACE(url);
        System<PlatformPlugin>().OnDeepLinkUrl.Emit(url);
        // Time for a payment or a reward pop-up to come through, so that an unchanged balance
        // means something.
        Frames(60);
        EXPECT_EQ(coins(), before);
        EXPECT_FALSE(IsOpen(ModalsType::CurrenciesRewardModal));
        // Taking the errors empties them, so each address has to log its own refusal.
        EXPECT_THAT(TakeErrors(),
                    testing::Contains(testing::HasSubstr("A link pays only a gift that the server issued")));
    }
}

TEST_F(DeepLinksInTheGame, InAppMessagesWaitWhileAPopUpIsOpen) {
    // The game must be at rest first: a pop-up left from the start would already be holding
    // messages back.
    StartAtRest();
    auto& modals = Resolve<IModalsManager>();
    EXPECT_FALSE(System<PlatformPlugin>().messagesSuppressed);
    Resolve<IModalsBuilder>().ShowModal(ModalsType::SettingsModal);
    // Holds before a frame has run, so messages are held back from the request on, not from when
    // the pop-up is seen open.
    EXPECT_TRUE(System<PlatformPlugin>().messagesSuppressed);
    Await("the settings", [&] { return IsOpen(ModalsType::SettingsModal); });
    modals.HideAllModals();
    Await("no pop-up", [&] { return !modals.IsShowingAModal(true); });
    EXPECT_FALSE(System<PlatformPlugin>().messagesSuppressed);
}

}  // namespace
}  // namespace QFN::DeepLinksTests
