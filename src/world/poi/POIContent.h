#pragma once

#include <memory>
#include <string>

#include "config_tables/POITables.h"
#include "engine/animation/Ease.h"

namespace QFN {

class IConfig;
class ILocalizationManager;

/// Values shared by the point-of-interest screens.
namespace POIConstants {
inline constexpr std::string_view ExpandableShorcutTextId = "EXPAND_SHORTCUT_TEXT";
inline constexpr std::string_view SocialAuthorPrefix = "SOCIAL_AUTHOR";
inline constexpr std::string_view NullTitleDebugText = "Null title";
/// Shown for an author who has no picture of his own.
inline constexpr std::string_view DefaultAvatarUrl = "poi/avatars/default_author.png";
inline constexpr std::string_view NullDescription = "Null description";
/// The turn of a video into landscape and back.
inline constexpr Ease VideoFullScreenEase = Ease::OutCubic;
inline constexpr float VideoFullScreenDuration = 0.4f;
inline constexpr float ControlsAutoHideTime = 3.0f;
inline constexpr float ControlsShowHideDuration = 0.5f;
/// The tag of the point-of-interest pictures in the remote image cache.
inline constexpr std::string_view ContentTag = "POIContent";
inline constexpr std::string_view POICameraTag = "POICameraTag";
inline constexpr std::string_view POIBannersLockId = "poibanners";
inline constexpr float DoubleTapTime = 1.0f;
}  // namespace POIConstants

/// One item of a point of interest's grid. Made by POIContentFactory, owned by its entity's rows.
class POIContentBase {
public:
    explicit POIContentBase(std::shared_ptr<const FBConfig::POIContentConfigT> config)
        : SourceContentConfig(std::move(config)) {}
    virtual ~POIContentBase() = default;

    [[nodiscard]] const std::string& Uid() const { return SourceContentConfig->Uid; }
    [[nodiscard]] const std::string& PoiEntityUid() const { return SourceContentConfig->PoiEntityUid; }
    [[nodiscard]] float AspectRatio() const { return SourceContentConfig->AspectRatio; }
    /// What sharing the item sends; empty for the kinds that share nothing.
    [[nodiscard]] virtual std::string ShareUrl() const { return {}; }

    const std::shared_ptr<const FBConfig::POIContentConfigT> SourceContentConfig;
};

/// What the feed shows around any item.
class IPOIVisualContent {
public:
    virtual ~IPOIVisualContent() = default;
    [[nodiscard]] virtual std::string Title() const = 0;
    [[nodiscard]] virtual std::string SubTitle() const = 0;
    [[nodiscard]] virtual std::string SubTitleRaw() const = 0;
    [[nodiscard]] virtual std::string Description() const = 0;
    [[nodiscard]] virtual std::string AuthorAvatarUrl() const = 0;
    [[nodiscard]] virtual std::string SocialUrl() const = 0;
};

class POIVisualContent : public POIContentBase, public IPOIVisualContent {
public:
    POIVisualContent(std::shared_ptr<const FBConfig::POIContentConfigT> config, const IConfig& registry,
                     const ILocalizationManager& localization)
        : POIContentBase(std::move(config)), LocalizationManager(localization), _config(registry) {}

    /// By the kind of its entity; kept once it is not empty.
    [[nodiscard]] std::string Title() const override;
    [[nodiscard]] std::string SubTitle() const override;
    [[nodiscard]] std::string SubTitleRaw() const override { return SourceContentConfig->SocialUrlName; }
    [[nodiscard]] std::string Description() const override;
    [[nodiscard]] std::string AuthorAvatarUrl() const override;
    [[nodiscard]] std::string SocialUrl() const override { return SourceContentConfig->SocialUrl; }

protected:
    const ILocalizationManager& LocalizationManager;

private:
    [[nodiscard]] std::string MakeTitle() const;

    const IConfig& _config;
    mutable std::string _cachedTitle;
};

class POITextContent : public POIVisualContent {
public:
    using POIVisualContent::POIVisualContent;
    [[nodiscard]] std::string Citation() const { return Description(); }
    [[nodiscard]] std::string Author() const { return {}; }
    [[nodiscard]] std::string Url() const { return SourceContentConfig->SocialUrl; }
};

class POIImageContent : public POIVisualContent {
public:
    using POIVisualContent::POIVisualContent;
    [[nodiscard]] const std::string& ImageUrl() const { return SourceContentConfig->ImageUrl; }
    [[nodiscard]] std::string ShareUrl() const override { return ImageUrl(); }
    [[nodiscard]] std::string PreviewText() const;
};

class POIVideoContent : public POIVisualContent {
public:
    using POIVisualContent::POIVisualContent;
    [[nodiscard]] const std::string& VideoUrl() const { return SourceContentConfig->VideoUrl; }
    [[nodiscard]] std::string ShareUrl() const override { return VideoUrl(); }
    /// The poster frame.
    [[nodiscard]] const std::string& PreviewImageUrl() const { return SourceContentConfig->ImageUrl; }
    /// A text id where the localization knows it, else the text itself.
    [[nodiscard]] std::string PreviewText() const;
};

class POIArtSelfieContent : public POIVisualContent {
public:
    using POIVisualContent::POIVisualContent;
};

namespace POIContentFactory {
/// Null, and logged, for a category other than "Text", "Image", "Video" and "ArtSelfie".
[[nodiscard]] std::shared_ptr<POIContentBase> CreateContent(std::shared_ptr<const FBConfig::POIContentConfigT> config,
                                                            const IConfig& registry,
                                                            const ILocalizationManager& localization);
}  // namespace POIContentFactory

}  // namespace QFN
