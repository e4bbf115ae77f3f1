/*
 * Adds the art selfie's data and view types to a registry in one call, so whoever sets up the
 * registry needs only this function and none of the feature's headers.
 */
#include "world/poi/selfie/ArtSelfieTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "world/poi/selfie/ArtSelfieCameraController.h"
#include "world/poi/selfie/ArtSelfieCards.h"
#include "world/poi/selfie/ArtSelfieMenuItem.h"
#include "world/poi/selfie/ArtSelfieModal.h"
#include "world/poi/selfie/ArtSelfieRequestsHandler.h"
#include "world/poi/selfie/ArtSelfieShare.h"

namespace QFN {

void RegisterArtSelfieTypes(TypeRegistry& registry) {
    // These are the settings asset and the records nested in it; the view's types follow
    // separately.
    registry.Add<CategoryToShowData, ArtSelfieCategoryBase, ArtSelfieCategoryListItemPresetsData,
                 ArtSelfieLocationSettingData, ArtSelfieSettings, ArtSelfieSettingsAsset>();
    registry.Add<ArtSelfieViewPresenter, ArtSelfieCountryListItem, TransformAlignPivot, ArtSelfieCameraController,
                 ArtSelfieRequestsHandler, ArtSelfiePersonListItem, SimplifiedHorizontalSnappedScroll,
                 ArtSelfieShareHeader, ArtSelfieShareHeaderTextureRenderer, ArtSelfieMenuItem>();
}

}  // namespace QFN
