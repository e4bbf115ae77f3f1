// What drives the art selfie: its camera, its categories of faces and its share picture.
#pragma once

#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/Math.h"
#include "core/ui/SmallComponents.h"
#include "engine/runtime/Asset.h"

namespace QFN {

struct Sprite;
template <class T>
class TypeBuilder;

QFN_ENUM(ArtSelfieImagesCategoryType, int, Location = 0, World = 1, Funny = 2);

struct CategoryToShowData {
    static void Describe(TypeBuilder<CategoryToShowData>& type);
    ArtSelfieImagesCategoryType category = ArtSelfieImagesCategoryType::Location;
    /// The most persons that one request of this category may bring.
    int maxItemsCount = 3;
};

/// The look and the gallery of one category.
struct ArtSelfieCategoryBase {
    static void Describe(TypeBuilder<ArtSelfieCategoryBase>& type);
    Asset<Sprite> flag;
    std::string titleLocKey;
    std::string inlineWordLocKey;
    /// Shown on a card whose person has no description; "{0}" takes the inline word.
    std::string headerMessageLocKey;
    std::string galleryId;
    Color gradientColor0 = Color::White(), gradientColor1 = Color::White();
    Color itemColor = Color::White();
    Color textColor = Color::White();
    /// The look of a card's share text, where the category gives it one.
    std::optional<TextMaterial> shareTextMaterial;
};

struct ArtSelfieCategoryListItemPresetsData : ArtSelfieCategoryBase {
    static void Describe(TypeBuilder<ArtSelfieCategoryListItemPresetsData>& type);
    ArtSelfieImagesCategoryType category = ArtSelfieImagesCategoryType::Location;
};

struct ArtSelfieLocationSettingData : ArtSelfieCategoryBase {
    static void Describe(TypeBuilder<ArtSelfieLocationSettingData>& type);
    std::string locationUid;
};

struct ArtSelfieSettings {
    static void Describe(TypeBuilder<ArtSelfieSettings>& type);

    /// The first preset of the category, else an empty one.
    [[nodiscard]] ArtSelfieCategoryListItemPresetsData GetPresetForCategory(ArtSelfieImagesCategoryType category) const;

    int targetFps = 15;
    std::string shareTextLocKey;
    std::string matchTextLockKey = "SELFIE_MATCH_VALUE";
    int minShareImageHeight = 300;
    float shareImageAspectRatio = 2;
    std::vector<CategoryToShowData> imagesCategoriesToShow;
    std::vector<ArtSelfieCategoryListItemPresetsData> categoriesPresets;
    std::vector<ArtSelfieLocationSettingData> locations;
    int maxResultsPerLocation = 5;
    float marginTopRatio = 0.1f, marginBottomRatio = 0.3f, marginSidesRatio = 0.1f;
};

/// The settings as a data asset of the art selfie's view.
struct ArtSelfieSettingsAsset {
    static void Describe(TypeBuilder<ArtSelfieSettingsAsset>& type);
    ArtSelfieSettings configData;
};

}  // namespace QFN
