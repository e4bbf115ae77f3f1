// The results of the art selfie: a card for each matched person in a list that comes to rest on whole cards.
#pragma once

#include <functional>
#include <memory>

#include "core/ui/ContextedUiBehaviour.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Signal.h"
#include "world/poi/selfie/ArtSelfieSettings.h"

namespace QFN {

class Button;
class Image;
class ImageMetaData;
class ILocalizationManager;
class ScrollView;
class Text;
class Texture;

/// A horizontal list whose content glides to the card nearest its left edge once the player lets go, unless it still
/// flies fast. Tells when another card becomes the current one.
class SimplifiedHorizontalSnappedScroll : public Component {
public:
    static void Describe(TypeBuilder<SimplifiedHorizontalSnappedScroll>& type);

    /// Setting it raises nothing.
    int CurrentIndex = 0;
    void ScrollToIndex(int index, bool smooth);
    void SetItemsCount(int count);
    /// The step of a frame, for the content at `x`: the index it shows and whether it snapped.
    void Step(float deltaTime);

    Signal<int> onCurrentIndexChangedEvent;

protected:
    void OnWake() override;
    void Update() override;

private:
    Ref<ScrollView> _scroll;
    float _snapForce = 1;
    float _disableSnapMinVelocity = 150;
    Ref<Node> _content;
    int _itemsCount = 0;
    bool _isDragging = false;
    int _currentForceScrollTargetIndex = -1;
};

/// One matched person beside the player's photo: the likeness, the person's name, trade and story, the category's
/// colours and flag, and a share button. Its story and flag are clear only while it is the list's current card.
class ArtSelfiePersonListItem : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<ArtSelfiePersonListItem>& type);
    ~ArtSelfiePersonListItem() override;

    /// A none record clears the card.
    void Init(std::shared_ptr<ImageMetaData> metaData, std::shared_ptr<const Sprite> ownImage,
              const ArtSelfieCategoryBase& categoryData, SimplifiedHorizontalSnappedScroll* snapScroll,
              int categoryCount, int indexInCategory, int indexInList,
              std::function<void(ArtSelfiePersonListItem&)> onShareClick);
    void SetAnchoredPosition(float x, float y);

    [[nodiscard]] const std::shared_ptr<ImageMetaData>& PersonMetaData() const { return _currentMetaData; }
    [[nodiscard]] std::shared_ptr<const Texture> CurrentOwnTexture() const;
    [[nodiscard]] std::shared_ptr<const Texture> CurrentCompareTexture() const;
    [[nodiscard]] std::string UniqueId() const;

    void OnShareButton();

protected:
    void InitWithContextInternal(IContext& context) override;
    void OnDestroy() override;

private:
    void OnSelectionListIndexChanged(int index);
    void ChangeTextAlphaAnim(float target, float duration);
    void OnSpriteChanged();
    void Unlisten();
    static void AlignImagePivot(const Sprite* sprite, Node& target, bool alignRight);
    [[nodiscard]] std::string Localized(const std::string& textId, bool noError) const;

    Ref<Image> _flag, _ownImage, _compareImage, _compareImageMini, _ratio, _colorableItem, _colorableGradient;
    Ref<Text> _ratioText, _countryText, _nameText, _profText, _linkText, _indexText, _shareText, _altDescriptionText;
    Ref<Button> _shareButton;
    std::string _knowMoreTextLocKey = "SELFIE_MODAL_KNOW_MORE";
    std::string _nameTextLocKey = "SELFIE_MODAL_PERSON_NAME";
    std::string _profTextLocKey = "SELFIE_MODAL_PERSON_PROF";
    std::string _matchTextLocKey = "SELFIE_MATCH_VALUE";
    float _setTextAlphaActiveDuration = 1;
    float _setTextAlphaInactiveDuration = 0.2f;

    std::shared_ptr<ImageMetaData> _currentMetaData;
    std::function<void(ArtSelfiePersonListItem&)> _onShareClick;
    int _ownListIndex = 0;
    Tween _changeAlphaRoutine;
    Ref<SimplifiedHorizontalSnappedScroll> _snapScroll;
    Service<ILocalizationManager> _localization;
    /// The share text's look in the template, for the categories that give it none.
    TextMaterial _shareTextLook;
};

}  // namespace QFN
