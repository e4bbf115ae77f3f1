// The art selfie: a pop-up that photographs the player and shows which famous faces look like theirs.
#pragma once

#include <memory>
#include <vector>

#include "config/ConfigDictionary.h"
#include "config_tables/POITables.h"
#include "core/context/Service.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/views/ViewPresenter.h"
#include "world/poi/selfie/ArtSelfieRecords.h"
#include "world/poi/selfie/ArtSelfieSettings.h"

namespace PBConfig {
struct ArtSelfieConfig;
}

namespace QFN {

class ArtSelfieCameraController;
class ArtSelfiePersonListItem;
class ArtSelfieRequestsHandler;
class ArtSelfieShareHeaderTextureRenderer;
class Button;
class GenericModalFactory;
class Image;
class IConfig;
class ILocalizationManager;
class IPlayerManager;
class INetworkStatusObserver;
class ImageMetaData;
class Player;
class SimplifiedHorizontalSnappedScroll;
class Text;
class Texture;
class UpdatedConfigs;

// Names the panel that is up; ShowOnly sets it together with the panels' active states.
QFN_ENUM(ArtSelfiePopupTabType, int, Start = 0, Camera = 1, Results = 2);
// The edge that TransformAlignPivot moves; None turns the alignment off.
QFN_ENUM(AlignSideType, int, None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4);

/// A category's button over the results: its flag, its title and how many persons it found.
class ArtSelfieCountryListItem : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<ArtSelfieCountryListItem>& type);

    // The count is text, so that a button can start blank and get its figure through SetCountText
    // once its category is answered.
    void Init(const ArtSelfieCategoryBase& categoryData, std::function<void()> onClick, const std::string& count);
    void SetCountText(const std::string& count);
    void SetSelection(bool selected);
    // Does nothing until Init has supplied a handler.
    void OnCategoryButton();

protected:
    void InitWithContextInternal(IContext& context) override;

private:
    Ref<Button> _categoryButton;
    Ref<Image> _flag;
    Ref<Text> _title, _countText;
    Ref<Node> _selectionState;
    std::function<void()> _onClick;
    Service<ILocalizationManager> _localization;
};

/// Moves one edge of its rectangle to a target's place when it wakes or is switched on.
class TransformAlignPivot : public Component {
public:
    static void Describe(TypeBuilder<TransformAlignPivot>& type);
    // Can be called again after the target moves, as it measures the remaining distance anew.
    // Without a target it changes nothing.
    void DoAlign();

protected:
    void OnWake() override { DoAlign(); }
    void OnEnable() override { DoAlign(); }

private:
    // May be absent; the component's own node is then the one aligned.
    Ref<Node> _rectTransform;
    Ref<Node> _targetPivot;
    AlignSideType _alignSide = AlignSideType::None;
};

/// What the art selfie's controller sees of its view: no more than of any pop-up's.
class IArtSelfieViewPresenter : public ModalsViewPresenter {};

/// The view of the art selfie: its start, camera and results panels and the recognition of a photo, category by
/// category. Owned by the root of the template "ArtSelfieModal".
class ArtSelfieViewPresenter : public IArtSelfieViewPresenter {
public:
    static void Describe(TypeBuilder<ArtSelfieViewPresenter>& type);
    ArtSelfieViewPresenter();
    ~ArtSelfieViewPresenter() override;

    // Gives up the photo held so far, so leaving the camera without taking a new one leads to the
    // start panel and not to the old results.
    void SwitchToCameraPanel();
    // Shows the results while a photo is held and the start panel otherwise, and stops the camera.
    void SwitchFromCameraPanel();
    void SwitchNextActiveCamera();
    // Takes the photo, starts its recognition and leaves the camera panel; a failure is logged and
    // not thrown to the caller.
    void TakePicture();
    // Takes the position of a category's button and scrolls to the first card of that category.
    void ScrollToCategory(int categoryIndex);
    // The index counts cards across all categories, not within one.
    void OnSnapListItemIndexChanged(int listIndex);
    void UpdateCategoriesButtonsSelectionState(int selectedIndex);
    void ShareClick(ArtSelfiePersonListItem& item);

    [[nodiscard]] ArtSelfieCategoryBase GetCategoryData(ArtSelfieImagesCategoryType category) const;
    // Empty for a location category when the settings list no location.
    [[nodiscard]] std::string GetCategoryGalleryUid(ArtSelfieImagesCategoryType category) const;
    /// None for a face that no person's config names.
    [[nodiscard]] std::shared_ptr<ImageMetaData> CreateImageMetaData(const ArtSelfie::Candidate& candidate,
                                                                     ArtSelfieImagesCategoryType category);
    // Clears the earlier cards and starts a new pass; returns without a change when there is no
    // encoded photo.
    void SendRecoginzeRequest();

    [[nodiscard]] ArtSelfiePopupTabType CurrentTab() const { return _currentTab; }
    // The cards of all answered categories in one list, grouped in the order in which the
    // categories were asked for.
    [[nodiscard]] const std::vector<Ref<ArtSelfiePersonListItem>>& Results() const { return _resultInstances; }
    // Holds, by button position, the index in Results() of the category's first card. An empty
    // category has the same start as the one after it.
    [[nodiscard]] const std::vector<int>& CategoriesStartIndexes() const { return _categoriesStartIndexes; }
    [[nodiscard]] const std::shared_ptr<Texture>& CurrentImage() const { return _currentImage; }

protected:
    void OnWake() override;
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    // Progress of one recognition, held jointly by the callbacks of its requests; its definition
    // stays in the source file.
    struct Pass;
    void SetArtSelfieConfig(IConfig& config, const UpdatedConfigs& updatedConfigs);
    void ActivateSwitchCameraButton();
    void OnDeviceCameraPermissionDenied();
    void ShowOnly(Node* panel, ArtSelfiePopupTabType tab);
    void DropPhoto();
    // Sends the request at the pass's cursor, so the cursor has to be below the total. The answer
    // either calls this again for the next category or ends the pass.
    void RequestCategory(std::shared_ptr<Pass> pass);
    // Appends one category's cards behind those already laid out and moves the pass's loaded count
    // on by as many.
    void ShowCategoryResults(Pass& pass, ArtSelfieImagesCategoryType category,
                             const ArtSelfie::RecognizeRequestResult& result);
    // Runs once the last category is answered, or at once when there are none.
    void FinishPass();

    Ref<Node> _startPanel, _cameraPanel, _resultsPanel, _resultsPanelLoadingState, _resultsPanelReadyState;
    std::vector<Ref<Button>> _startCameraButtons;
    Ref<Button> _takePictureButton, _backFromCameraModeButton, _activateNextDeviceCameraButton;
    // Its data is copied into _settings on waking; without the asset, default settings apply.
    Asset<ArtSelfieSettingsAsset> _settingsAsset;
    Ref<ArtSelfieRequestsHandler> _requestsHandler;
    Ref<ArtSelfieCameraController> _deviceCameraController;
    std::vector<Ref<ArtSelfieCountryListItem>> _categoriesButtons;
    Ref<Node> _personsListContentRoot;
    Ref<ArtSelfiePersonListItem> _personsListItemTemplate;
    // Gap between cards; together with the card width it makes the step from one card to the next.
    float _horizontalListSpacing = 20;
    Ref<SimplifiedHorizontalSnappedScroll> _snapScroll;
    Ref<ArtSelfieShareHeaderTextureRenderer> _headerRenderer;

    // Replaced on waking by the width of the item template.
    float _personListItemDefaultWidth = 660;
    std::vector<Ref<ArtSelfiePersonListItem>> _resultInstances;
    // Keyed by the record's uniqueId and kept from one photo to the next, so that a known face
    // does not load its sprite again.
    OrderedMap<std::string, std::shared_ptr<ImageMetaData>> _metaDataCache;
    // Working list of the category being laid out, cleared at the start of each answer.
    std::vector<std::shared_ptr<ImageMetaData>> _tempListCahce;
    std::vector<int> _categoriesStartIndexes;
    // Null means that no photo is held, which is what sends the view back to its start panel.
    std::shared_ptr<Texture> _currentImage;
    std::shared_ptr<const Sprite> _currentImageSprite;
    // The JPEG form that goes into the requests. It is empty without a photo, and no pass starts
    // then.
    std::string _currentImageBase64;
    ArtSelfieSettings _settings;
    ArtSelfiePopupTabType _currentTab = ArtSelfiePopupTabType::Start;
    int _currentCategory = 0;
    // Null until a config has been read; the camera is then not blocked, and gallery ids come from
    // the settings.
    std::shared_ptr<const PBConfig::ArtSelfieConfig> _selfieConfig;
    ConfigDictionary<FBConfig::ArtSelfieSubjectConfig> _subjectConfigs;
    // Resolved as optional; when it is missing, the network check is left out.
    Service<INetworkStatusObserver> _networkStatus;
    Service<GenericModalFactory> _genericModalFactory;
};

/// Opens the art selfie; each opener says from where in `ShowSource`.
class ArtSelfieModalController : public BaseModalsController<IArtSelfieViewPresenter> {
public:
    std::string ShowSource;
    // Null when no player manager has been injected.
    [[nodiscard]] Player* player() const;

protected:
    void OnInitializeByContext(IContext& context) override;
    void OnHide() override;

private:
    Service<IPlayerManager> _playerManager;
};

}  // namespace QFN
