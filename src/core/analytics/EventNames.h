/*
 * Keeps the event names apart from the keys of their parameters, so that code which builds an
 * event and code which reads one share a single spelling. An event takes its name from EventNames
 * and its keys from the other two namespaces. GenericTaxonomyProperties has the category, family
 * and item that sort an event, as FunnelEvent does; CustomEventParameters has the keys for
 * particular details. A constant can be renamed freely, but its text is part of the recorded data.
 */
#pragma once

// The names of analytics events and of their parameters. Dashboards match these texts, misspellings included.
namespace QFN {

namespace EventNames {
inline constexpr auto Login = "login";
inline constexpr auto Iap = "iap";
inline constexpr auto PoiInstall = "poi_install";
inline constexpr auto ArtSelfieInstall = "art_selfie_install";
inline constexpr auto ReplayInstall = "replay_install";
inline constexpr auto Resume = "resume";
// The text is shortened to "error_msg", so searching the data for the constant's name finds
// nothing.
inline constexpr auto ErrorMessage = "error_msg";
inline constexpr auto DeepLinkReceived = "deep_link_received";
inline constexpr auto Level = "level";
inline constexpr auto LevelExtra = "level_extra";
// The word order differs from the constant and from its neighbours: "start_level", not
// "level_started".
inline constexpr auto LevelStarted = "start_level";
// A separate event from FunnelStuck, which reports a flow that was started and never ended.
inline constexpr auto LevelStuck = "level_stuck";
inline constexpr auto SaveGameSelected = "save_game_selected";
inline constexpr auto SaveGameApplied = "save_game_applied";
inline constexpr auto SaveGameMissing = "save_game_missing";
inline constexpr auto FunnelStuck = "funnel_stuck";
inline constexpr auto Survey = "survey";
}  // namespace EventNames

namespace GenericTaxonomyProperties {
// FunnelEvent writes these three in this order: category, family, item.
inline constexpr auto Category = "category";
inline constexpr auto Family = "family";
inline constexpr auto Item = "item";
}  // namespace GenericTaxonomyProperties

namespace CustomEventParameters {
inline constexpr auto City = "city";
inline constexpr auto LoginType = "login_type";
inline constexpr auto NotificationId = "notification_id";
inline constexpr auto NotificationType = "notification_type";
inline constexpr auto NotificationsEnabled = "notifications_enabled";
// The four Facebook keys stand for personal details, so an event or property that uses one carries
// personal data. Apple and Google have keys for an id and a name alone.
inline constexpr auto FacebookId = "facebook_id";
inline constexpr auto FacebookDisplayName = "facebook_display_name";
inline constexpr auto FacebookDob = "facebook_dob";
inline constexpr auto FacebookGender = "facebook_gender";
inline constexpr auto EventId = "event_id";
inline constexpr auto PurchaseValue = "purchase_value";
// Not the same key as StoreProductId, "store_product_id"; an event can carry both.
// Engagement::Sale::ProductId repeats this text.
inline constexpr auto ProductId = "product_id";
inline constexpr auto ProductFamily = "product_family";
inline constexpr auto CurrencyName = "currency_name";
inline constexpr auto CurrencyAmount = "currency_amount";
inline constexpr auto PoiUid = "poi_uid";
inline constexpr auto LevelOutcome = "level_outcome";
// The text, not the constant, is the key that dashboards look for, so its spelling has to stay as
// it is.
inline constexpr auto ShuffleCount = "shufle_count";
inline constexpr auto InitialMoves = "initial_moves";
inline constexpr auto MovesLeft = "moves_left";
inline constexpr auto CountBoostersUsed = "count_boosters_used";
inline constexpr auto CountSuperBoosts = "count_superboosts";
// Constant and text put the words in a different order: the key is "powerups_enabled".
inline constexpr auto EnabledPowerups = "powerups_enabled";
inline constexpr auto Difficulty = "difficulty";
inline constexpr auto LevelNum = "level_num";
inline constexpr auto LevelUid = "level_uid";
inline constexpr auto SenderUid = "sender_uid";
// The key says "delta" where the constant does not: "goal_delta_percentage".
inline constexpr auto GoalPercentage = "goal_delta_percentage";
inline constexpr auto NumberTimesPlayed = "number_times_played";
inline constexpr auto TacticalAssistValue = "tactical_assist_value";
inline constexpr auto AssistWinValue = "assist_win_value";
inline constexpr auto AssistLossValue = "assist_loss_value";
inline constexpr auto StrategicAssistEnabled = "strategic_assist_enabled";
inline constexpr auto OverlossValue = "overloss_value";
inline constexpr auto AssistAimValue = "assist_aim_value";
inline constexpr auto AssistOnLossStreak = "assist_on_loss_streak";
inline constexpr auto SkillModifier = "skill_modifier";
// The key is just "hash", which does not say by itself that a configuration is meant.
inline constexpr auto ConfigHash = "hash";
inline constexpr auto EventList = "event_list";
inline constexpr auto LivesRemaining = "lives_remaining";
inline constexpr auto LossReason = "loss_reason";
inline constexpr auto UsdSpent = "usd_spent";
inline constexpr auto CoinsSpent = "coins_spent";
inline constexpr auto VipLevel = "vip_level";
inline constexpr auto NumberOfTimes5MovesBought = "number_of_times_5moves_bought";
inline constexpr auto Duration = "duration";
// CurrentScreen, NextScreen, Condition and Stacktrace correspond to the four arguments of the
// ErrorMessage event.
inline constexpr auto CurrentScreen = "current_screen";
// Belongs with CurrencyName and CurrencyAmount further up; CurrencyFlowEvent has an argument for
// each of the three.
inline constexpr auto CurrencyMovement = "currency_movement";
inline constexpr auto LocalizedPrice = "localize_price";
inline constexpr auto StoreProductId = "store_product_id";
inline constexpr auto PurchaseSource = "purchase_source";
inline constexpr auto PurchasePath = "purchase_path";
inline constexpr auto Condition = "condition";
inline constexpr auto Stacktrace = "stacktrace";
inline constexpr auto NextScreen = "next_screen";
inline constexpr auto AppleId = "apple_id";
inline constexpr auto AppleName = "apple_name";
inline constexpr auto GoogleId = "google_id";
inline constexpr auto GoogleName = "google_name";
// The five score keys share the form "<kind>_event_score". "completion" and "competition" are easy
// to take for each other, and a mix-up compiles.
inline constexpr auto CompletionEventTypeScore = "completion_event_score";
inline constexpr auto CompetitionEventTypeScore = "competition_event_score";
inline constexpr auto CollectionEventTypeScore = "collection_event_score";
inline constexpr auto SideMapEventTypeScore = "sidemap_event_score";
inline constexpr auto RaceEventTypeScore = "race_event_score";
inline constexpr auto RandomSeed = "random_seed";
inline constexpr auto PlayerMoves = "player_moves";
// The keys drop the constant's prefix and read "feature" and "url", like the arguments of
// DeepLinkReceivedEvent.
inline constexpr auto DynamicLinkFeature = "feature";
inline constexpr auto DynamicLinkUrl = "url";
inline constexpr auto AdBonus = "ad_bonus";
inline constexpr auto StuckDetails = "stuck_details";
inline constexpr auto ForceSyncUp = "force_sync_up";
inline constexpr auto UseRemote = "use_remote";
inline constexpr auto GotLocal = "got_local";
inline constexpr auto GotRemote = "got_remote";
// Stars, highest city and highest level each have a remote and a local key, so that the two states
// of progress can be compared side by side. A new measure needs both.
inline constexpr auto RemoteStars = "remote_stars";
inline constexpr auto RemoteMaxCity = "remote_max_city";
inline constexpr auto RemoteMaxLevel = "remote_max_level";
inline constexpr auto LocalStars = "local_stars";
inline constexpr auto LocalMaxCity = "local_max_city";
inline constexpr auto LocalMaxLevel = "local_max_level";
// The text is shorter than the constant: "apply_immediately".
inline constexpr auto ApplyChangesImmediately = "apply_immediately";
// The counterpart of this key is ServerUid; unlike the progress keys above, this pair says
// "server" and not "remote".
inline constexpr auto LocalUid = "local_uid";
inline constexpr auto ServerUid = "server_uid";
inline constexpr auto RemotePlayerNotNull = "remote_player_not_null";
inline constexpr auto RemoteProgressSelected = "remote_progress_selected";
inline constexpr auto FunnelId = "funnel_id";
// SurveyUid, AnswerUid and AnswerNumber match the arguments of SurveyEvent, in the same order.
inline constexpr auto SurveyUid = "survey_uid";
inline constexpr auto AnswerUid = "answer_uid";
inline constexpr auto AnswerNumber = "answer_number";
}  // namespace CustomEventParameters

}  // namespace QFN
