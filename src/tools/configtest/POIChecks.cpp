// The rules of the points of interest and the trading cards: places with their texts, entities with a name, a category
// and by their type an icon, content with its addresses, and cards whose two levels agree and point back at them.
#include "config/IConfig.h"
#include "config_records/ContentRecords.h"
#include "config_records/SocialRecords.h"
#include "config_tables/CityTables.h"
#include "config_tables/LevelTables.h"
#include "config_tables/POITables.h"
#include "config_tables/TradingCardTables.h"
#include "tools/configtest/ConfigTester.h"

namespace QFN::Testers {
namespace {

/// Ten times the value in single precision, rounded half to even, as the sort orders are compared.
int Tenths(float value) { return static_cast<int>(std::nearbyint(static_cast<double>(10.f * value))); }

}  // namespace

// Checks that each place has a name, a country and a text, and that the text exists in
// POITextConfig. A failed rule adds a message and the walk goes on, so one run lists the problems
// of the whole table.
Routine ConfigTesterBehaviour::TestPOILocationConfig() {
    const std::string configName = "POILocationConfig";
    const auto places = _config->Get<FBConfig::POILocationConfig>();
    const auto texts = _config->Get<FBConfig::POITextConfig>();
    Log::Warning("Checking {}", configName);
    // Counts the records finished before the current one. With three places the reports carry 0, 1
    // and 2 against a size of 3.
    float index = 0;
    for (const auto& [uid, place] : places) {
        if (!place.HasName()) LogError("For POILocationConfig {0} name is null", uid);
        if (!place.HasCountry()) LogError("For POILocationConfig {0} country is null", uid);
        if (!place.HasTextUid()) LogError("For POILocationConfig {0} textUid is null", uid);
        CheckLocalization(place.Name());
        // The HasTextUid guard keeps a missing uid from being reported a second time as an unknown
        // one.
        if (place.HasTextUid() && !texts.contains(place.TextUid()))
            LogError("For POILocationConfig {0} text id {1} not found POITextConfig", uid, place.TextUid());
        ReportProgress(index, places.size(), configName);
        // Gives up the frame after each record, so a long table does not hold up the program. The
        // tables are locals of the coroutine and stay in its frame across the suspension, which
        // keeps the loop's references valid.
        co_await NextFrame();
        ++index;
    }
}

// Checks name, category and type of each entity. The type decides which further fields are
// required, so the category and name rules run first and apply to all types.
Routine ConfigTesterBehaviour::TestPOIEntityConfig() {
    const std::string configName = "POIEntityConfig";
    const auto entities = _config->Get<FBConfig::POIEntityConfigT>();
    const auto categories = _config->Get<FBConfig::POICategoryConfig>();
    Log::Warning("Checking {}", configName);
    float index = 0;
    for (const auto& [entityUid, entity] : entities) {
        const std::string uid(entityUid);
        if (entity->Name.empty()) {
            LogError("For POIEntityConfig {0} name is null or empty", uid);
        } else {
            CheckLocalization(entity->Name);
        }
        // Refers into the record, which the local table keeps reachable for the whole iteration.
        const std::string& category = entity->Category;
        if (category.empty()) {
            LogError("For POIEntityConfig {0} category is null or empty", uid);
        } else if (category != "DailyEvent" && category != "WeeklyStory" && !categories.contains(category)) {
            Log::Error("For POIEntityConfig {} category {} is not found in category configs", uid, category);
        }
        // An entity whose uid contains "GameEvent" anywhere may go without an icon:
        // "SpringGameEvent1" passes, "springgameevent1" does not. The lambda captures by
        // reference, so it must be called within the iteration that made it.
        const auto iconRule = [&] {
            if (entity->Icon.empty() && uid.find("GameEvent") == std::string::npos)
                LogError("For POIEntityConfig {0} icon is null or empty", uid);
        };
        // Type 0 counts as not set and is reported without an icon check. Types 1 and 3 need
        // nothing more, type 2 needs a SubName and an icon, and every other value needs an icon. A
        // new type therefore falls under the icon rule until it gets a case of its own.
        switch (entity->Type) {
            case 0: LogError("For POIEntityConfig {0} type is zero", uid); break;
            case 1:
            case 3: break;
            case 2:
                if (entity->SubName.empty()) {
                    LogError("For POIEntityConfig {0} SubName is null or empty", uid);
                } else {
                    CheckLocalization(entity->SubName);
                }
                iconRule();
                break;
            default: iconRule(); break;
        }
        ReportProgress(index, entities.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

// Checks category, text and the addresses that the category calls for. Progress is reported before
// the record's rules here, and the frame is given up after them.
Routine ConfigTesterBehaviour::TestPOIContentConfig() {
    const std::string configName = "POIContentConfig";
    Log::Warning("Checking {}", configName);
    const auto contents = _config->Get<FBConfig::POIContentConfigT>();
    float index = 0;
    for (const auto& [uid, content] : contents) {
        ReportProgress(index, contents.size(), configName);
        if (!content->Category.HasValue()) LogError("For POIContentConfig {0} category is null", uid);
        // TextUrl is treated as a localization key, not as an address: it is looked up with
        // HasText. An empty key gets its own message and is not looked up.
        if (content->TextUrl.empty()) {
            Log::Error("For POICOntentConfig {} TextUrl is null or empty", uid);
        } else if (!HasText(content->TextUrl)) {
            Log::Error("For POICOntentConfig {} text {} is not found in LocalizationConfig", uid, content->TextUrl);
        }
        // A "Video" needs both an image and a video address, an "Image" needs the image address,
        // and other categories need neither. A "Video" with both fields empty gives two messages.
        const bool isVideo = content->Category == "Video";
        if ((isVideo || content->Category == "Image") && content->ImageUrl.empty())
            Log::Error("For POIContentConfig {} image url is null or empty", uid);
        if (isVideo && content->VideoUrl.empty()) Log::Error("For POIContentConfig {} video url is null or empty", uid);
        co_await NextFrame();
        ++index;
    }
}

// Applies just the video address rule. The same rule stands in TestPOIContentConfig, so a change
// to it has to be made in both, and a video without an address is reported by each routine that
// runs.
Routine ConfigTesterBehaviour::TestPOIContentConfigVideos() {
    const std::string configName = "POIContentConfig Videos";
    Log::Warning("Checking {}", configName);
    const auto contents = _config->Get<FBConfig::POIContentConfigT>();
    float index = 0;
    for (const auto& [uid, content] : contents) {
        ReportProgress(index, contents.size(), configName);
        if (content->Category == "Video" && content->VideoUrl.empty())
            Log::Error("For POIContentConfig {} video url is null or empty", uid);
        co_await NextFrame();
        ++index;
    }
}

// Citation and author are localization keys, and both are required. These are the records that
// TextUid of a place refers to.
Routine ConfigTesterBehaviour::TestPOITextConfig() {
    const std::string configName = "POITextConfig";
    Log::Warning("Checking {}", configName);
    const auto texts = _config->Get<FBConfig::POITextConfig>();
    float index = 0;
    for (const auto& [uid, text] : texts) {
        if (text.Citation().empty()) LogError("For POITextConfig {0} citation is null or empty", uid);
        if (text.Author().empty()) LogError("For POITextConfig {0} author is null or empty", uid);
        CheckLocalization(text.Citation());
        CheckLocalization(text.Author());
        ReportProgress(index, texts.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

// Covers the names of the categories. That an entity's category exists is checked from the other
// side, in TestPOIEntityConfig.
Routine ConfigTesterBehaviour::TestPOICategoryConfig() {
    const std::string configName = "POICategoryConfig";
    Log::Warning("Checking {}", configName);
    const auto categories = _config->Get<FBConfig::POICategoryConfig>();
    float index = 0;
    for (const auto& [uid, category] : categories) {
        CheckLocalization(category.Name());
        ReportProgress(index, categories.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

Routine ConfigTesterBehaviour::TestVideoCaptionsConfig() {
    const std::string configName = "POIContentConfig";
    Log::Warning("Checking {}", configName);
    const auto captions = _config->Get<PBConfig::VideoCaptionConfig>();
    float index = 0;
    for (const auto& [uid, caption] : captions) {
        ReportProgress(index, captions.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

// Works in two stages. The first reports missing fields of the card itself; the second follows its
// uids into the city, helper and level tables and needs all four of them to be set.
Routine ConfigTesterBehaviour::TestTradingCardConfig() {
    const std::string configName = "TradingCardConfig";
    Log::Warning("Checking {}", configName);
    const auto cards = _config->Get<FBConfig::TradingCardConfig>();
    const auto entities = _config->Get<FBConfig::POIEntityConfigT>();
    const auto cities = _config->Get<FBConfig::LocationConfig>();
    const auto levels = _config->Get<FBConfig::LevelConfig>();
    const auto hands = _config->Get<PBConfig::HelpingHandsConfig>();
    float index = 0;
    for (const auto& [cardUid, card] : cards) {
        const std::string uid(cardUid);
        // A card and its entity share one uid, so the card's own key is looked up in the entity
        // table.
        if (!entities.contains(uid)) LogError("For TradingCardConfig {0} uid not found in POIEntityConfig", uid);
        if (!card.Position()) LogError("For TradingCardConfig {0} Position is null", uid);
        if (!card.PriceFb()) LogError("For TradingCardConfig {0} Price is null", uid);
        if (card.RewardLength() == 0) LogError("For TradingCardConfig {0} Reward is null or empty", uid);
        if (!card.CloseAnimation()) LogError("For TradingCardConfig {0} CloseAnimation is null or empty", uid);
        if (!card.OpenAnimation()) LogError("For TradingCardConfig {0} OpenAnimation is null or empty", uid);
        if (!card.AcceptedAnimation()) LogError("For TradingCardConfig {0} AcceptedAnimation is null or empty", uid);
        if (!card.HasPrefab()) LogError("For TradingCardConfig {0} Prefab is null or empty", uid);
        if (!card.HasAnimationPrefab()) LogError("For TradingCardConfig {0} AnimationPrefab is null or empty", uid);
        // The braces build a list of string copies that lives until the loop ends, so the
        // reference stays valid in the body.
        for (const std::string& text : {card.Name(), card.GreetingsLine(), card.TradingLine(), card.PoiLine()})
            CheckLocalization(text);

        // A card without its city, helper or levels can be checked no further.
        const std::pair<std::string, const char*> required[] = {
            {card.LocationUid(), "For TradingCardConfig {0} LocationUid is null or empty"},
            {card.HelpingHandsUid(), "For TradingCardConfig {0} HelpingHandsUid is null or empty"},
            {card.LevelUid(), "For TradingCardConfig {0} LevelUid is null or empty"},
            {card.RelatedLevel(), "For TradingCardConfig {0} RelatedLevel is null or empty"},
        };
        // Picks the first empty field in the order listed above, so a card lacking both helper and
        // level is reported for the helper alone, and for the level once the helper is set.
        const auto missing = std::ranges::find_if(required, [](const auto& field) { return field.first.empty(); });
        if (missing != std::end(required)) {
            // The second half of the pair is the message itself, with {0} standing for the card's
            // uid.
            LogError(missing->second, uid);
            continue;
        }

        // "moon" is accepted as a city although it need not have a record in LocationConfig.
        // TestQuestConfig makes the same exception.
        if (!cities.contains(card.LocationUid()) && card.LocationUid() != "moon")
            LogError("For TradingCardConfig {0} LocationUid not found in LocationConfig", uid);
        if (!hands.contains(card.HelpingHandsUid()))
            LogError("For TradingCardConfig {0} HelpingHandsUid {1} not found in HelpingHandsConfig", uid,
                     card.HelpingHandsUid());
        // Find gives a result that tests false when the uid is unknown. Both results are tested
        // before their fields are compared.
        const auto own = levels.Find(card.LevelUid());
        const auto related = levels.Find(card.RelatedLevel());
        if (!own) LogError("For TradingCardConfig {0} LevelUid {1} not found in LevelConfig", uid, card.LevelUid());
        if (!related)
            LogError("For TradingCardConfig {0} RelatedLevel {1} not found in LevelConfig", uid, card.RelatedLevel());
        // Comparing the two levels makes sense only when both were found; a missing one has been
        // reported just above.
        if (own && related) {
            const std::string pair =
                "Level " + related.Uid() + " and " + own.Uid() + " connected to the same Trading Card " + uid + ", ";
            // The related level must name this card in return, which catches two cards claiming
            // the same related level.
            if (related.RelatedTradingCardUid() != uid)
                LogError(
                    "Level {0} has incorrect related trading card {1}, expected to have {2} based on Trading "
                    "Card Config",
                    related.Uid(), related.RelatedTradingCardUid(), uid);
            if (related.Name() != own.Name())
                LogError(pair + "they should have the same Name but they have " + related.Name() + " and " +
                         own.Name());
            // The related level must come exactly five tenths before the card's own level. Own
            // 12.5 gives 125 and related 12.0 gives 120, which equals 125 - 5 and passes; related
            // 12.5 or 13.0 is reported. Whole tenths are compared because values such as 0.1 have
            // no exact float form and a direct comparison could fail on rounding.
            if (Tenths(related.SortOrder()) != Tenths(own.SortOrder()) - 5)
                LogError(pair + fmt::format("they should have sort order within 0.5 but they have {} and {}",
                                            related.SortOrder(), own.SortOrder()));
        }
        ReportProgress(index, cards.size(), configName);
        co_await NextFrame();
        ++index;
    }
}

}  // namespace QFN::Testers
