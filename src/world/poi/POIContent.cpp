/*
 * Turns content records from the configuration into typed content objects and works out the texts
 * they show. The factory picks the class from the record's category. Titles depend on the type of
 * the entity that the record points to, while the other texts come from the record alone. Missing
 * data gives a placeholder or an empty text instead of a failure.
 */
#include "world/poi/POIContent.h"

#include <algorithm>
#include <cctype>

#include "config/IConfig.h"
#include "config_tables/POIEntityType.h"
#include "core/localization/ILocalizationManager.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

// An empty text counts as blank, since all_of is true for no elements. The unsigned char matters:
// isspace is undefined for negative values, which bytes of non-ASCII text can have.
bool IsBlank(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

std::string POIVisualContent::Title() const {
    // Placeholder titles are not empty either, so they are kept like real ones and their error is
    // logged once per object. A kept title does not follow a later change of language.
    if (_cachedTitle.empty()) _cachedTitle = MakeTitle();
    return _cachedTitle;
}

std::string POIVisualContent::MakeTitle() const {
    using FBConfig::POIEntityType;
    const auto& record = *SourceContentConfig;
    const auto entity = _config.GetFromDictionary<FBConfig::POIEntityConfigT>(record.PoiEntityUid);
    if (!entity) {
        BDebug::LogError(LogCat::Poi, "POI Content {} has icorrect POI Entity Uid {}", record.Uid, record.PoiEntityUid);
        return std::string(POIConstants::NullTitleDebugText);
    }
    switch (FBConfig::EntityTypeOf(*entity)) {
        case POIEntityType::Wonder:
        case POIEntityType::LandMark:
        case POIEntityType::Flavor:
        case POIEntityType::DailyEvent:
        case POIEntityType::WeeklyStory:
            // The record's own title wins. With TitleText empty, the entity's Name is used as the
            // text id instead.
            return LocalizationManager.getLocalizedText(record.TitleText.empty() ? entity->Name : record.TitleText);
        // A person's title is a pattern filled with the localized country name, so it needs both a
        // known location and a TitleText. There is no fallback to the entity's name here; if
        // either is missing, the placeholder is returned.
        case POIEntityType::People: {
            const auto location = _config.GetFromDictionary<FBConfig::POILocationConfig>(entity->PoiLocationUid);
            if (!location) {
                BDebug::LogError(LogCat::Poi, "Couldn't find location with uid: {} from POI Entity {}",
                                 entity->PoiLocationUid, entity->Uid);
                return std::string(POIConstants::NullTitleDebugText);
            }
            if (record.TitleText.empty()) {
                BDebug::LogError(LogCat::Poi, "Couldn't find TitleText for POI Content with uid {}", record.Uid);
                return std::string(POIConstants::NullTitleDebugText);
            }
            return LocalizationManager.getLocalizedTextWithArgs(
                record.TitleText, LocalizationManager.getLocalizedText(location.CountryName()));
        }
        default:
            // Other types do not borrow the entity's name and log nothing when the title is
            // missing.
            return record.TitleText.empty() ? std::string(POIConstants::NullTitleDebugText)
                                            : LocalizationManager.getLocalizedText(record.TitleText);
    }
}

std::string POIVisualContent::SubTitle() const {
    // Puts the raw author name into a localized pattern, so the word order can differ by language.
    return LocalizationManager.getLocalizedTextWithArgs("SOCIAL_AUTHOR_VIDEO_TEXT", SubTitleRaw());
}

std::string POIVisualContent::Description() const {
    return LocalizationManager.getLocalizedText(SourceContentConfig->TextUrl);
}

std::string POIVisualContent::AuthorAvatarUrl() const {
    const auto& url = SourceContentConfig->AuthorAvatarUrl;
    // An address made only of spaces is treated as missing and gives the default picture.
    return IsBlank(url) ? std::string(POIConstants::DefaultAvatarUrl) : std::string(url);
}

std::string POIImageContent::PreviewText() const {
    const auto& text = SourceContentConfig->PreviewText;
    return IsBlank(text) ? std::string() : std::string(text);
}

std::string POIVideoContent::PreviewText() const {
    const auto& text = SourceContentConfig->PreviewText;
    if (IsBlank(text)) return {};
    // Unlike the image version, this one looks the text up first and shows it as written when it
    // is not a known id.
    return LocalizationManager.containsLocalizableText(text) ? LocalizationManager.getLocalizedText(text)
                                                             : std::string(text);
}

// The config must not be null. The registry and localization are kept by reference in the created
// object, so both must outlive it. Callers have to handle a null result.
std::shared_ptr<POIContentBase> POIContentFactory::CreateContent(
    std::shared_ptr<const FBConfig::POIContentConfigT> config, const IConfig& registry,
    const ILocalizationManager& localization) {
    // Refers to a string inside the config, so no copy is made. Each comparison is finished before
    // its branch moves the config, and the error path below moves nothing, so both values are
    // still readable there.
    const std::string& category = config->Category;
    if (category == "Text") return std::make_shared<POITextContent>(std::move(config), registry, localization);
    if (category == "Image") return std::make_shared<POIImageContent>(std::move(config), registry, localization);
    if (category == "Video") return std::make_shared<POIVideoContent>(std::move(config), registry, localization);
    if (category == "ArtSelfie") {
        return std::make_shared<POIArtSelfieContent>(std::move(config), registry, localization);
    }
    BDebug::LogError(LogCat::Poi, "Content category is {} for content with uid {}", category, config->Uid);
    return nullptr;
}

}  // namespace QFN
