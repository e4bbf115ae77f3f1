/*
 * Holds the texts that name what a player did in the interface, grouped in namespaces by category.
 * They go to DauInteractionsEvent as category, family and, where there is one, item. A tap on a
 * menu entry, for example, combines TapOnHud::Name, TapOnHud::Menu and the name of a MenuItems
 * value. Several texts recur under different categories, so a family means something only together
 * with its category.
 */
#pragma once

#include <string>

#include "base/Enum.h"

// The texts of DauInteractionsEvent. Each `Name` is a category; the rest are families and items.
namespace QFN::DauInteractions {

// Inside each namespace below, `Name` means that namespace's own category and not this text.
inline constexpr auto Name = "dau_interactions";
inline constexpr auto Missing = "missing";

namespace TapOnHud {
inline constexpr auto Name = "tap_on_hud";
// Passport, Social, Selfie, DailyEvent, Settings and Vadu are constants here and also values of
// MenuItems. That works only while the enum keeps its values in a scope of its own.
inline constexpr auto Passport = "passport";
inline constexpr auto PassportVip = "passport_vip";
inline constexpr auto StatsPage = "stats_page";
inline constexpr auto EventsPage = "events_page";
inline constexpr auto CityPage = "city_page";
inline constexpr auto RestoreButton = "restore_button";
inline constexpr auto PreviewButton = "preview_button";
inline constexpr auto CompleteButton = "complete_button";
inline constexpr auto DiscoverButton = "discover_button";
inline constexpr auto Globe = "globe";
inline constexpr auto CitiesList = "cities_list";
inline constexpr auto LeaderBoards = "leader_boards";
inline constexpr auto Social = "social";
inline constexpr auto Home = "home";
// The item comes from the spelling of the MenuItems value, so renaming a value there changes what
// is reported. It keeps its capitals: the menu entry is "Passport", while the family above is
// "passport".
inline constexpr auto Menu = "menu";
inline constexpr auto Wanderfeed = "wanderfeed";
inline constexpr auto WanderfeedLevel = "wanderfeed_level";
// Within TapOnHud this hides the namespace DauInteractions::Promotions; the same goes for Selfie
// and Vadu.
inline constexpr auto Promotions = "promotions";
inline constexpr auto Selfie = "selfie";
inline constexpr auto Story = "story";
inline constexpr auto Level = "level";
inline constexpr auto Play = "play";
inline constexpr auto Lives = "lives";
inline constexpr auto Trophies = "trophies";
inline constexpr auto Wallet = "wallet";
inline constexpr auto Shop = "shop";
// The four plus buttons have a family each, so that their taps are counted apart.
inline constexpr auto PlusButtonRegular = "plus_button_regular";
inline constexpr auto PlusButtonPremium = "plus_button_premium";
inline constexpr auto PlusButtonVip = "plus_button_vip";
inline constexpr auto PlusButtonBoost = "plus_button_boost";
// The tap that is made on the HUD; taps on the settings themselves go under TapOnSettings.
inline constexpr auto Settings = "settings";
inline constexpr auto FurryPals = "furry_pals";
inline constexpr auto Vadu = "vadu";
inline constexpr auto DailyTrivia = "daily_trivia";
inline constexpr auto DailyEvent = "daily_event";
inline constexpr auto Event = "event";
inline constexpr auto Rank = "rank";
inline constexpr auto SpecialPromo = "special_promo";

/// Their names are the items of the family `Menu`.
QFN_ENUM(MenuItems, int, Travel, Social, Selfie, ComingSoon, DailyEvent, Explore, Passport, GetCoins, Friends, NextStop,
         Ranks, Settings, LikeUs, Achievements, HelpDesk, FAQ, Facebook, Vadu, WebChat);

/// Throws for a tab other than 0, 1 or 2.
[[nodiscard]] std::string GetItemByPassportPage(int passportTab);
}  // namespace TapOnHud

namespace TapOnSettings {
inline constexpr auto Name = "tap_on_settings";
inline constexpr auto Bgm = "bgm";
inline constexpr auto Sfx = "sfx";
inline constexpr auto Vo = "vo";
inline constexpr auto Vibration = "vibration";
inline constexpr auto Notifs = "notifs";
inline constexpr auto Hints = "hints";
inline constexpr auto Faq = "faq";
inline constexpr auto Privacy = "privacy";
inline constexpr auto Terms = "terms";
// Invite::Fb has the same text, "fb", and only the category tells the two apart.
inline constexpr auto Fb = "fb";
inline constexpr auto FbGroup = "fb_group";
inline constexpr auto Insta = "insta";
inline constexpr auto Community = "community";
}  // namespace TapOnSettings

namespace AutoPopups {
inline constexpr auto Name = "auto_popups";
// "promotions" is a family here and in TapOnHud, and a category in Promotions::Name.
inline constexpr auto Promotions = "promotions";
inline constexpr auto GameEvent = "game_event";
// Singular, whereas the HUD's family is "furry_pals"; a search for one exact text misses the
// other.
inline constexpr auto FurryPal = "furry_pal";
inline constexpr auto RateUs = "rate_us";
inline constexpr auto Passport = "passport";
}  // namespace AutoPopups

namespace Poi {
inline constexpr auto Name = "poi";
inline constexpr auto PoiLike = "poi_like";
inline constexpr auto PoiShare = "poi_share";
inline constexpr auto PoiOpenLink = "poi_open_link";
}  // namespace Poi

namespace Selfie {
inline constexpr auto Name = "selfie";
// These texts repeat the category as a prefix, while those of BuddyGiftCard do not.
inline constexpr auto SelfieRecognizeSent = "selfie_recognize_sent";
inline constexpr auto SelfieClose = "selfie_close";
inline constexpr auto SelfieShare = "selfie_share";
}  // namespace Selfie

namespace BuddyGiftCard {
inline constexpr auto Name = "buddy_gift_card";
// Bare words that need their category to be understood. CurrencyFlow::Share::BuddyGiftCard spells
// the card out instead, as in "send_buddy_gift_card".
inline constexpr auto Rolled = "rolled";
inline constexpr auto Accepted = "accepted";
inline constexpr auto Sent = "sent";
inline constexpr auto RejectedToSend = "rejected_to_send";
inline constexpr auto RejectedToReceive = "rejected_to_receive";
}  // namespace BuddyGiftCard

namespace Vadu {
inline constexpr auto Name = "vadu";
// Not the text of BuddyGiftCard::RejectedToSend, which is "rejected_to_send".
inline constexpr auto RejectToSend = "reject_to_send";
inline constexpr auto Steal = "steal";
// CurrencyFlow::Vadu uses the same two texts for the money that moves, so both kinds of event can
// be matched on them.
inline constexpr auto Revenge = "revenge";
inline constexpr auto NotRevenge = "not_revenge";
}  // namespace Vadu

namespace Replay {
inline constexpr auto Name = "replay";
inline constexpr auto ReplayInteractionHappened = "replay_interaction_happened";
inline constexpr auto ReplayShared = "replay_shared";
}  // namespace Replay

namespace Promotions {
inline constexpr auto Name = "promotions";
inline constexpr auto Survey = "survey";
inline constexpr auto Input = "input";
// Longer than CurrencyFlow::Social::IceBreaker, which is "ice_breaker"; the two do not match as
// texts.
inline constexpr auto IceBreaker = "ice_breaker_survey";
}  // namespace Promotions

namespace RaceEvent {
inline constexpr auto Name = "race_event";
inline constexpr auto RaceStart = "race_start";
}  // namespace RaceEvent

namespace Invite {
inline constexpr auto Name = "invite";
inline constexpr auto InviteFriends = "invite_friends";
// The three ways to send an invitation, beside the general "invite_friends".
inline constexpr auto Whatsapp = "whatsapp";
inline constexpr auto Fb = "fb";
inline constexpr auto Sms = "sms";
}  // namespace Invite

}  // namespace QFN::DauInteractions
