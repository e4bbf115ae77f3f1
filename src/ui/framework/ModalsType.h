#pragma once

#include "base/Enum.h"

namespace QFN {

/// The pop-ups. Links name them by name or number, so new ones go at the end.
QFN_ENUM(ModalsType, int, None, LevelStart, LevelDescription, LevelSuccess, TradingCardStart, BuyBoost, LevelOutOfMoves,
         MapNoMoreLives, Generic, LocationsPanel, DailyEvent, Store, GachaClaim, SettingsModal, Social,
         FacebookConnected, MapPoiPopup, GenericModal, NoConnectionModal, SyncServerModal, Quests, DebugModal,
         ObjectivesNotEnough, NextDestinationModal, DialogModal, OutOfMovesGacha, StoreGacha, IAPClaimModal,
         CurrenciesRewardModal, WatchVideoAdModal, CaptainQuest, NotificationConfirm, OutOfMovesBoosterOfferModal,
         FurryPals, AnimalRewardModal, Menu, StartLevelAdReward, AdLootbox, BuddyGiftCard, InteractableDialog,
         GameEvent, GameEventVictory, GameEventLoseLevelWarning, Passport, CompetitionEventGeneric,
         CompetitionEventInfo, EventLeaderboard, DailyTrivia, PhysicalRewards, LeagueRewards, CompetitionEventRules,
         CompetitionPromotionDemotion, ArtSelfie, GenericPromo, WeeklyEventCongrats, Basket, TipJarModal, Steal,
         VaduSocial, MonetizrModal, Story, DailyCollectInfo, CityLoading, ChangeName, EndlessTreasure, IapPurchase,
         RaceEventInfo, RaceEventCompetition, SaveProgress, ClaimGift, FoodEventCompetition, FoodEventInfo,
         DiscoEventCompetition, DiscoEventInfo, RoundStart, SideMapLeaderboard, LeaderboardModal, QrCodeReaderModal,
         MayorLeaderboardModal, UseBoost, Community, MoreGames, ProgressLost, SignIn);

/// An immediate pop-up opens as soon as nothing holds it back, over any other. A delayed one waits its turn.
QFN_ENUM(ShowMode, int, Immediate, Delayed);

/// Pop-ups that were pushed under one tag follow each other in the queue.
namespace ModalsTags {
inline constexpr const char *CaptainQuest = "CaptainQuest", *Quest = "Quest", *Level = "Level",
                            *GameEvent = "GameEvent", *DailyEvent = "DailyEvent", *Social = "Social", *Iap = "Iap",
                            *Menu = "Menu", *Tutorial = "Tutorial", *NotEnough = "NotEnough", *News = "News",
                            *Passport = "Passport", *Promotion = "Promotion", *Steal = "Steal",
                            *EndlessTreasure = "EndlessTreasure", *RaceEvent = "RaceEvent", *FoodEvent = "FoodEvent",
                            *DiscoEvent = "DiscoEvent";
}  // namespace ModalsTags

/// What a pop-up's controller is given just before it is shown. A pop-up waits in the queue once for each distinct
/// value.
struct ModalSetupParamsBase {
    virtual ~ModalSetupParamsBase() = default;
    [[nodiscard]] virtual bool Equals(const ModalSetupParamsBase& other) const {
        return typeid(*this) == typeid(other);
    }
};
using ModalSetupParams = std::shared_ptr<const ModalSetupParamsBase>;

}  // namespace QFN
