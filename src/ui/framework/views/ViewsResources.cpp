/*
 * Maps a screen or pop-up type to its template's name. Screens are looked up in a full table;
 * pop-ups go through a table of exceptions first and then a naming rule. An empty optional means
 * that the type has no entry or is not a known value, which differs from an entry whose name is an
 * empty string.
 */
#include "ui/framework/views/ViewsResources.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"

namespace QFN {

std::optional<std::string> ViewsResources::GetPrefabName(ScreenType type) const {
    using enum ScreenType;
    // Built once, at the first call. Several types may share a template, as the level screens
    // share LevelCanvas, so a name cannot be turned back into a type.
    static const std::map<ScreenType, std::string> screenMappings{
        {None, "None"},
        {LoadingScreen, "LoadingScreen"},
        {MainScreen, "EarthScreen"},
        {WorldCityScreen, "CityScreen"},
        {MapScreen, "MapScreen"},
        {PassportScreen, "PassportScreen"},
        {HelpingHands, "LevelCanvas"},
        {LevelScreen, "LevelCanvas"},
        {SideMapLevelScreen, "LevelCanvas"},
        {DebugScreen, "DebugScreen"},
        {POIScreen, "PoiScreen"},
        {IAPStore, ""},
        {VisitFriendScreen, "VisitScreen"},
        {LandingScreen, "LandingScreen"},
        {SideMapScreen, "SideMapScreen"},
        {MayorScreen, "SideMapScreen"},
        {MayorLevelScreen, "LevelCanvas"},
    };
    // A type added to the enum but not here gives an empty optional, as no rule makes up a
    // screen's name.
    const auto found = screenMappings.find(type);
    return found == screenMappings.end() ? std::nullopt : std::optional(found->second);
}

// A pop-up's template is its type's name, ending in "Modal", but for these.
std::optional<std::string> ViewsResources::GetPrefabName(ModalsType type) const {
    using enum ModalsType;
    static const std::map<ModalsType, std::string> exceptions{
        {None, "None"},
        {Generic, ""},
        {LocationsPanel, "LocationsPanel"},
        {OutOfMovesGacha, "OutOfMovesGacha"},
        {StoreGacha, "StoreGacha"},
        {StartLevelAdReward, "StartLevelAdReward"},
        {VaduSocial, "VaduSocial"},
        {LevelStart, "StartLevelModal"},
        {RoundStart, "StartLevelModal"},
        {LevelDescription, "LevelStartDescriptionPanel"},
        {TradingCardStart, "TradingCardsModal"},
        {BuyBoost, "BuyBoostPanel"},
        {UseBoost, "UseBoostModal"},
        {LevelOutOfMoves, "OutOfMovesPanel"},
        {MapNoMoreLives, "OutOfLivesModal"},
        {FacebookConnected, "FbConnectedModal"},
        {MapPoiPopup, EntityStatusPrefabName},
        {Quests, "GenericGoalModal"},
        {ObjectivesNotEnough, "ObjectiveNotEnoughResources"},
        {NextDestinationModal, "ObjectiveLevelsUnlockedModal"},
        {CaptainQuest, "CaptainTravelTipsModal"},
        {InteractableDialog, "GenericInteractableDialogModal"},
        {PhysicalRewards, "PhysicalRewardModal"},
        {LeagueRewards, "CompetitionEventLeagueRewardsModal"},
        {CompetitionPromotionDemotion, "PromotionDemotionScreen"},
        {DailyCollectInfo, "DailyCollectEventModal"},
        {DiscoEventCompetition, "DiscoRushCompetitionModal"},
        {DiscoEventInfo, "DiscoRushInfoModal"},
        {MayorLeaderboardModal, "MayorLeaderboardModal"},
    };
    // The exceptions come first, since the rule would give them another name: LevelStart would
    // become LevelStartModal, not StartLevelModal.
    if (const auto found = exceptions.find(type); found != exceptions.end()) return found->second;
    // Turns away a number cast to the enum that matches none of its values, before a name is made
    // from it.
    if (std::ranges::count(EnumValues<ModalsType>(), type) == 0) return std::nullopt;
    const std::string name = ToString(type);
    // The ending is added only where it is missing, so a name never ends in ModalModal.
    return name.ends_with("Modal") ? name : name + "Modal";
}

// These tables are filled from the asset. Nothing here copies the maps above into them, so a
// template renamed there must be renamed in the asset too.
void ScreenResources::Describe(TypeBuilder<ScreenResources>& type) { QFN_MEMBERS(ScreenTypes, ModalTypes); }

}  // namespace QFN
