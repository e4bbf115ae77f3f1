/*
 * Tells the type system which fields of the art selfie's settings can be filled from data, and
 * looks up a category's preset. The two kinds of category data extend one base, so the look and
 * gallery fields are listed only once, and ArtSelfieSettingsAsset wraps the whole.
 */
#include "world/poi/selfie/ArtSelfieSettings.h"

#include "engine/render/Sprite.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void CategoryToShowData::Describe(TypeBuilder<CategoryToShowData>& type) { QFN_MEMBERS(category, maxItemsCount); }

void ArtSelfieCategoryBase::Describe(TypeBuilder<ArtSelfieCategoryBase>& type) {
    QFN_MEMBERS(flag, titleLocKey, inlineWordLocKey, headerMessageLocKey, galleryId, gradientColor0, gradientColor1,
                itemColor, textColor, shareTextMaterial);
    // Data may leave this field out, which matches its std::optional type.
    type.Optional({"shareTextMaterial"});
}

void ArtSelfieCategoryListItemPresetsData::Describe(TypeBuilder<ArtSelfieCategoryListItemPresetsData>& type) {
    type.Extends<ArtSelfieCategoryBase>();
    QFN_MEMBERS(category);
}

void ArtSelfieLocationSettingData::Describe(TypeBuilder<ArtSelfieLocationSettingData>& type) {
    type.Extends<ArtSelfieCategoryBase>();
    QFN_MEMBERS(locationUid);
}

void ArtSelfieSettings::Describe(TypeBuilder<ArtSelfieSettings>& type) {
    QFN_MEMBERS(targetFps, shareTextLocKey, matchTextLockKey, minShareImageHeight, shareImageAspectRatio,
                imagesCategoriesToShow, categoriesPresets, locations, maxResultsPerLocation, marginTopRatio,
                marginBottomRatio, marginSidesRatio);
}

void ArtSelfieSettingsAsset::Describe(TypeBuilder<ArtSelfieSettingsAsset>& type) { QFN_MEMBERS(configData); }

ArtSelfieCategoryListItemPresetsData ArtSelfieSettings::GetPresetForCategory(
    ArtSelfieImagesCategoryType category) const {
    for (const auto& preset : categoriesPresets)
        if (preset.category == category) return preset;
    // The empty preset says Location whatever was asked for, so its category cannot tell a caller
    // that the lookup failed.
    return {};
}

}  // namespace QFN
