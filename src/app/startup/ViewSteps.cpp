// Which controller serves each screen and each pop-up.
#include "app/debug/DebugScreen.h"
#include "app/startup/StartupSteps.h"
#include "economy/merch/MerchViews.h"
#include "economy/popups/AnimalRewardModal.h"
#include "economy/popups/RewardPopups.h"
#include "economy/promotions/PromotionModal.h"
#include "economy/store/IapPurchaseModal.h"
#include "economy/store/StoreModal.h"
#include "economy/store/StoreModalView.h"
#include "economy/store/offers/AdInvocationManager.h"
#include "economy/store/offers/BasketViews.h"
#include "economy/store/offers/EndlessTreasure.h"
#include "economy/store/offers/OutOfMovesBoosterOfferController.h"
#include "economy/store/offers/TipJarViews.h"
#include "economy/wheel/BuddyGiftCard.h"
#include "economy/wheel/GachaPopups.h"
#include "hud/HudMenu.h"
#include "level/popups/BuyBoost.h"
#include "level/popups/GameEventLoseLevelWarning.h"
#include "level/popups/LevelStartDescription.h"
#include "level/popups/LevelSuccessController.h"
#include "level/popups/OutOfMovesController.h"
#include "level/popups/UseBoost.h"
#include "level/screen/LevelScreenPresenter.h"
#include "level/start/SideMapLevelStart.h"
#include "level/start/StartLevelAdReward.h"
#include "level/start/StartLevelModal.h"
#include "liveops/daily/ui/DailyEventPopupController.h"
#include "liveops/events/sidemap/SideMapLeaderboard.h"
#include "liveops/events/ui/popups/CompetitionEventGenericModal.h"
#include "liveops/events/ui/popups/CompetitionEventInfoModals.h"
#include "liveops/events/ui/popups/CompetitionEventPromotionDemotionModal.h"
#include "liveops/events/ui/popups/DailyCollectGameEventModal.h"
#include "liveops/events/ui/popups/EventLeaderboardModal.h"
#include "liveops/events/ui/popups/GameEventModal.h"
#include "liveops/events/ui/popups/GameEventVictoryModal.h"
#include "liveops/leaderboards/LeaderboardModalController.h"
#include "liveops/quests/AdLootbox.h"
#include "liveops/quests/ChangeNameModal.h"
#include "liveops/quests/GenericInteractableDialog.h"
#include "liveops/races/ui/RaceCompetitionModal.h"
#include "liveops/races/ui/RaceInfoModal.h"
#include "liveops/trivia/DailyTriviaModal.h"
#include "platform/qr/QrCodeReader.h"
#include "social/community/CommunityModal.h"
#include "social/community/MoreGamesModal.h"
#include "social/mascot/VaduSocial.h"
#include "social/settings/SaveProgressModal.h"
#include "social/settings/SettingsModalController.h"
#include "social/settings/WeeklyEventCongrats.h"
#include "social/signin/FacebookConnectedModal.h"
#include "social/signin/SignInModal.h"
#include "social/stealing/StealModal.h"
#include "social/teams/SocialModalController.h"
#include "ui/framework/actions/GenericModal.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/framework/screens/LandingScreen.h"
#include "world/globe/EarthScreenController.h"
#include "world/globe/LocationsPanel.h"
#include "world/map/popups/CityLoadingModal.h"
#include "world/map/popups/LocalsModal.h"
#include "world/map/popups/NoMoreLivesModal.h"
#include "world/map/screen/MapScreenController.h"
#include "world/map/sidemap/SideMapController.h"
#include "world/narrative/DialogModal.h"
#include "world/narrative/QuestModals.h"
#include "world/narrative/StoryModal.h"
#include "world/pals/FurryPalsModal.h"
#include "world/passport/PassportModal.h"
#include "world/poi/POIScreen.h"
#include "world/poi/map/MapPoiPopupController.h"
#include "world/poi/selfie/ArtSelfieModal.h"
#include "world/wonders/ObjectiveNotEnoughResources.h"

namespace QFN {
namespace {

// Registers one controller under each modal type passed in. The fold expression makes one
// RegisterView call per argument, from left to right, and resolves the builder anew for each. The
// controller can't be deduced and must be named in the call. Each argument has to be exactly a
// ModalsType, so a ScreenType passed by mistake does not compile.
template <class TController>
void RegisterModal(IContext& context, std::same_as<ModalsType> auto... types) {
    (context.Resolve<IModalsBuilder>().RegisterView<TController>(types), ...);
}

// The counterpart for screens, which goes through IScreenRegisterer instead of the modals builder.
// Several types may share a controller: the call for LevelControllerWrapper below passes three,
// and so expands to three RegisterView calls with the same controller.
template <class TController>
void RegisterScreen(IContext& context, std::same_as<ScreenType> auto... types) {
    (context.Resolve<IScreenRegisterer>().RegisterView<TController>(types), ...);
}

// GenericModalController serves both GenericModal and ProgressLost. They remain separate types for
// whoever opens them, but a change to that controller affects both.
void RegisterGeneralModals(IContext& context) {
    RegisterModal<GenericModalController>(context, ModalsType::GenericModal);
    RegisterModal<NoConnectionModalController>(context, ModalsType::NoConnectionModal);
    RegisterModal<GenericModalController>(context, ModalsType::ProgressLost);
    // Not to be confused with DialogModal, which has a different controller and is registered with
    // the story modals.
    RegisterModal<GenericInteractableDialogController>(context, ModalsType::InteractableDialog);
    RegisterModal<CompetitionEventGenericModalController>(context, ModalsType::CompetitionEventGeneric);
}

// The groups only divide up a long list; all of them register with the same builder.
// CompetitionEventGeneric, for instance, belongs to events by name but is registered with the
// general modals, and that makes no difference to how it is found.
void RegisterEventModals(IContext& context) {
    RegisterModal<GameEventModalController>(context, ModalsType::GameEvent);
    RegisterModal<GameEventVictoryModalController>(context, ModalsType::GameEventVictory);
    RegisterModal<GameEventLoseLevelWarningController>(context, ModalsType::GameEventLoseLevelWarning);
    RegisterModal<CompetitionEventInfoModalController>(context, ModalsType::CompetitionEventInfo);
    RegisterModal<EventLeaderboardModalController>(context, ModalsType::EventLeaderboard);
    RegisterModal<PhysicalRewardModalController>(context, ModalsType::PhysicalRewards);
    RegisterModal<CompetitionEventLeagueRewardsModalController>(context, ModalsType::LeagueRewards);
    RegisterModal<CompetitionEventRulesModalController>(context, ModalsType::CompetitionEventRules);
    RegisterModal<CompetitionEventPromotionDemotionModalController>(context, ModalsType::CompetitionPromotionDemotion);
    RegisterModal<WeeklyEventCongratsController>(context, ModalsType::WeeklyEventCongrats);
    RegisterModal<DailyCollectGameEventModalController>(context, ModalsType::DailyCollectInfo);
    // The type and the controller have little in common by name here. RoundStart is served by the
    // side map's start controller, while LevelStart has StartLevelController, in the level group.
    RegisterModal<SideMapStartLevelController>(context, ModalsType::RoundStart);
    // One controller serves the leaderboards of both the side map and the mayor map, so work on
    // either has to be checked against the other. EventLeaderboard and LeaderboardModal have
    // controllers of their own.
    RegisterModal<SideMapLeaderboardModalController>(context, ModalsType::SideMapLeaderboard);
    RegisterModal<SideMapLeaderboardModalController>(context, ModalsType::MayorLeaderboardModal);
    RegisterModal<LeaderboardModalController>(context, ModalsType::LeaderboardModal);
}

// Races, food events and disco events each take two types, one for the information and one for the
// competition itself, with a separate controller for each. Another event of this kind needs both
// registrations. The daily event and the trivia have a single type each.
void RegisterRaceModals(IContext& context) {
    RegisterModal<DailyEventPopupController>(context, ModalsType::DailyEvent);
    RegisterModal<DailyTriviaController>(context, ModalsType::DailyTrivia);
    RegisterModal<RaceEventInfoModalController>(context, ModalsType::RaceEventInfo);
    RegisterModal<RaceEventModalController>(context, ModalsType::RaceEventCompetition);
    RegisterModal<FoodCarnivalModalController>(context, ModalsType::FoodEventCompetition);
    RegisterModal<FoodEventInfoModalController>(context, ModalsType::FoodEventInfo);
    RegisterModal<DiscoRushModalController>(context, ModalsType::DiscoEventCompetition);
    RegisterModal<DiscoRushInfoModalController>(context, ModalsType::DiscoEventInfo);
}

// Running out of moves is spread over several types: LevelOutOfMoves and
// OutOfMovesBoosterOfferModal are here, and OutOfMovesGacha is in the store group. Each has its
// own controller, so a change to one does not reach the others by itself.
void RegisterLevelModals(IContext& context) {
    RegisterModal<StartLevelController>(context, ModalsType::LevelStart);
    RegisterModal<LevelStartDescriptionController>(context, ModalsType::LevelDescription);
    RegisterModal<LevelSuccessController>(context, ModalsType::LevelSuccess);
    RegisterModal<BuyBoostController>(context, ModalsType::BuyBoost);
    RegisterModal<UseBoostModalController>(context, ModalsType::UseBoost);
    RegisterModal<OutOfMovesController>(context, ModalsType::LevelOutOfMoves);
    RegisterModal<OutOfMovesBoosterOfferController>(context, ModalsType::OutOfMovesBoosterOfferModal);
}

// The spelling of the types varies: IAPClaimModal and IapPurchase differ in case, and some types
// end in Modal while others do not. A search for a type should ignore case and leave out the
// suffix.
void RegisterStoreModals(IContext& context) {
    RegisterModal<StoreModalController>(context, ModalsType::Store);
    RegisterModal<GachaClaimModalController>(context, ModalsType::GachaClaim);
    RegisterModal<OutOfMovesGachaController>(context, ModalsType::OutOfMovesGacha);
    RegisterModal<StoreGachaController>(context, ModalsType::StoreGacha);
    RegisterModal<IAPClaimModalController>(context, ModalsType::IAPClaimModal);
    RegisterModal<WatchVideoAdController>(context, ModalsType::WatchVideoAdModal);
    RegisterModal<StartLevelAdRewardController>(context, ModalsType::StartLevelAdReward);
    RegisterModal<AdLootboxController>(context, ModalsType::AdLootbox);
    RegisterModal<GenericPromoController>(context, ModalsType::GenericPromo);
    RegisterModal<BasketController>(context, ModalsType::Basket);
    RegisterModal<TipJarController>(context, ModalsType::TipJarModal);
    RegisterModal<MonetizrController>(context, ModalsType::MonetizrModal);
    RegisterModal<EndlessTreasureController>(context, ModalsType::EndlessTreasure);
    RegisterModal<IapPurchaseModalController>(context, ModalsType::IapPurchase);
}

// StartLevelAdReward and AnimalRewardModal are also rewards by name, but they are registered in
// the store and world groups. Look through all the groups before adding a type, so that it is not
// registered a second time.
void RegisterWalletModals(IContext& context) {
    RegisterModal<NoMoreLivesController>(context, ModalsType::MapNoMoreLives);
    RegisterModal<CurrenciesRewardModalController>(context, ModalsType::CurrenciesRewardModal);
    RegisterModal<ClaimGiftModalController>(context, ModalsType::ClaimGift);
}

void RegisterStoryModals(IContext& context) {
    // Another pair whose names do not match: opening TradingCardStart brings up
    // LocalsModalController, so a search for one name alone will not find the other.
    RegisterModal<LocalsModalController>(context, ModalsType::TradingCardStart);
    RegisterModal<ObjectiveNotEnoughResourcesController>(context, ModalsType::ObjectivesNotEnough);
    RegisterModal<DialogModalController>(context, ModalsType::DialogModal);
    RegisterModal<StoryModalController>(context, ModalsType::Story);
}

// CommunityScreenController and MoreScreenController are called screens but are registered as
// modals. They are therefore opened by a ModalsType, and no ScreenType stands for them in
// RegisterScreensCommand.
void RegisterSocialModals(IContext& context) {
    RegisterModal<SocialModalController>(context, ModalsType::Social);
    RegisterModal<FacebookConnectedController>(context, ModalsType::FacebookConnected);
    RegisterModal<BuddyGiftCardController>(context, ModalsType::BuddyGiftCard);
    RegisterModal<StealModalController>(context, ModalsType::Steal);
    RegisterModal<VaduSocialController>(context, ModalsType::VaduSocial);
    RegisterModal<ChangeNameModalController>(context, ModalsType::ChangeName);
    RegisterModal<QrCodeReaderController>(context, ModalsType::QrCodeReaderModal);
    RegisterModal<CommunityScreenController>(context, ModalsType::Community);
    RegisterModal<MoreScreenController>(context, ModalsType::MoreGames);
}

// NotificationConfirm is the type that leads to NotificationController. It is a pop-up of the game
// and separate from RegisterNotificationsCommand, which is a start-up step of its own, queued
// before the screens and modals.
void RegisterMenuModals(IContext& context) {
    RegisterModal<SettingsModalController>(context, ModalsType::SettingsModal);
    RegisterModal<NotificationController>(context, ModalsType::NotificationConfirm);
    RegisterModal<MenuController>(context, ModalsType::Menu);
    RegisterModal<SaveProgressModalController>(context, ModalsType::SaveProgress);
    RegisterModal<SignInModalController>(context, ModalsType::SignIn);
}

// MapPoiPopup is a modal, while the similarly named POIScreen is a full screen with its own
// controller, registered in RegisterScreensCommand. The two take different enums and different
// registries, so they can't stand in for each other.
void RegisterWorldModals(IContext& context) {
    RegisterModal<LocationPanelController>(context, ModalsType::LocationsPanel);
    RegisterModal<MapPoiPopupController>(context, ModalsType::MapPoiPopup);
    RegisterModal<NextDestinationModalController>(context, ModalsType::NextDestinationModal);
    RegisterModal<FurryPalsModalController>(context, ModalsType::FurryPals);
    RegisterModal<AnimalRewardModalController>(context, ModalsType::AnimalRewardModal);
    RegisterModal<PassportModalController>(context, ModalsType::Passport);
    RegisterModal<ArtSelfieModalController>(context, ModalsType::ArtSelfie);
    RegisterModal<CityLoadingModalController>(context, ModalsType::CityLoading);
}

}  // namespace

// Runs every group in a single call, without waiting in between. No modal type occurs in two
// groups, so their order does not matter; keep it that way when adding one. If a registration
// throws, StartupStep::Execute logs it and fails the step, and the groups after it, as well as the
// sign-in page, are left out while the start-up goes on.
void RegisterModalsCommand::Run(IIncrementalContext& context) {
    RegisterGeneralModals(context);
    RegisterEventModals(context);
    RegisterRaceModals(context);
    RegisterLevelModals(context);
    RegisterStoreModals(context);
    RegisterWalletModals(context);
    RegisterStoryModals(context);
    RegisterSocialModals(context);
    RegisterMenuModals(context);
    RegisterWorldModals(context);
    // The page of the sign-in services of our own, which their clients open.
    context.Add<SignInPage, ISignInPage>();
}

// Queued before the modals, and well before TryShowLandingScreenCommand, which comes after the
// registrations. ShowLoadingScreenCommand is queued earlier than this step, so it can't count on
// anything registered here.
void RegisterScreensCommand::Run(IIncrementalContext& context) {
    // The type MainScreen stands for the globe: its controller is EarthScreenController, and the
    // map has a type of its own.
    RegisterScreen<EarthScreenController>(context, ScreenType::MainScreen);

    RegisterScreen<MapScreenController>(context, ScreenType::MapScreen);

    RegisterScreen<LandingScreenController>(context, ScreenType::LandingScreen);

    RegisterScreen<POIScreenController>(context, ScreenType::POIScreen);

    // Ordinary, side map and mayor levels share one controller, which therefore has to cope with
    // all three types. HelpingHands levels are kept apart, with a wrapper of their own.
    RegisterScreen<LevelControllerWrapper>(context, ScreenType::LevelScreen, ScreenType::SideMapLevelScreen,
                                           ScreenType::MayorLevelScreen);

    RegisterScreen<HelpingHandsLevelControllerWrapper>(context, ScreenType::HelpingHands);

    RegisterScreen<DebugScreenControllerWrapper>(context, ScreenType::DebugScreen);

    // The side map and the mayor map have separate controllers, although their levels and their
    // leaderboards share one each.
    RegisterScreen<SideMapController>(context, ScreenType::SideMapScreen);
    RegisterScreen<MayorMapController>(context, ScreenType::MayorScreen);
}

}  // namespace QFN
