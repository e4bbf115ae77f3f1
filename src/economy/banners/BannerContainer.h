#pragma once

// The strip that a pop-up's banners page through by themselves, and its page dots.

#include <memory>
#include <optional>
#include <vector>

#include "assets/pools/GoPool.h"
#include "economy/banners/BannerManager.h"
#include "engine/input/Pointer.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

class Button;
class Image;
class PageSnap;

/// One page dot.
class PaginationToggleView : public Component {
public:
    static void Describe(TypeBuilder<PaginationToggleView>& type);

    void SetActive(bool active);
    [[nodiscard]] bool IsActive() const { return _isActive; }
    [[nodiscard]] Button* GetButton() const { return _button.Get(); }
    [[nodiscard]] int Index() const { return _index; }
    /// Also moves the dot to that place among its siblings; -1 leaves it where it is.
    void SetIndex(int index);

private:
    Ref<Image> _activeImage;
    Ref<Button> _button;
    int _index = -1;
    bool _isActive = false;
};

/// Dots that tell which page of a strip shows.
class IPaginationView : public Component {
public:
    static void Describe(TypeBuilder<IPaginationView>& type);

    virtual void Setup(int elementCount, const Asset<Template>& prefab) = 0;
    virtual void Release() = 0;
    virtual void SetActiveIndex(int index) = 0;

    Signal<int> ElementClicked;
};

class PaginationView : public IPaginationView {
public:
    static void Describe(TypeBuilder<PaginationView>& type);

    void Setup(int elementCount, const Asset<Template>& prefab) override;
    void Release() override;
    /// Ignores -1, the current index and any past the last dot.
    void SetActiveIndex(int index) override;
    void OnElementClicked(int index) { ElementClicked.Emit(index); }

    [[nodiscard]] const std::vector<Ref<PaginationToggleView>>& Dots() const { return _progressElementInstances; }

private:
    int _activeIndex = -1;
    std::optional<GoPool> _paginationPool;
    std::vector<Ref<PaginationToggleView>> _progressElementInstances;
};

/// The banners of one placement on a pop-up, a page each, paging on by themselves until the player drags, and holding
/// the card shown while a mouse rests on the strip or a finger touches it, so that the card a player reaches for does
/// not turn away under the mouse. A finger that has lifted holds nothing: a touch screen keeps no pointer where it last
/// touched. A finger that touches the strip while its pages turn stops them where they stand, so that nothing moves
/// under it; its tap does what lay under it as it touched, a button of the card leaving or of the one coming in, and
/// the strip then comes to rest on that card.
class BannerContainer : public Component, public IBannerContainer, public IClickHandler, public IPressHandler {
public:
    static void Describe(TypeBuilder<BannerContainer>& type);

    [[nodiscard]] int TargetBannersNumber() const override { return _targetBannersNumber; }
    [[nodiscard]] BannerPlacement Placement() const override { return _bannerPlacement; }
    void AddBanners(const std::vector<std::shared_ptr<Banner>>& banners) override;
    /// When the pop-up hides.
    void Clear();
    [[nodiscard]] int BannerItemsCount() const { return _bannerItemsCount; }
    [[nodiscard]] bool IsScrolling() const { return _isScrolling; }
    [[nodiscard]] float Countdown() const { return _currentAutoScrollDelayTime; }

    /// A page came to rest.
    void PageChanged(int page);
    /// The player started to drag the strip.
    void SelectionStarted();
    /// A page dot was tapped.
    void ToggleButtonClicked(int index);
    /// A touch on the strip that no card's button took, as every touch on it does while the pages turn.
    void OnPointerDown(const PointerEvent& event) override;
    /// A tap on the strip that no card's button took.
    void OnPointerClick(const PointerEvent& event) override;
    /// The pointer is on the strip, nothing in front of it: a finger or a held button on it, or a mouse that has moved
    /// onto it with no button held since the last release.
    [[nodiscard]] bool IsPointedAt() const;
    /// Ends a turn on the page shown the most, at once, and waits the whole pause before the next: as a new page of its
    /// pop-up comes in, so that the strip shows whole cards with it.
    void StopAtShownPage();

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    /// Whether a mouse hovers: it moved with no button held, and nothing was released since.
    void TrackHover();
    [[nodiscard]] int CurrentPage() const;
    /// Over the pages while they turn by themselves or glide after a drag, so that the strip hears the tap.
    void CatchTaps(bool turning);
    /// Stops the turning pages where they stand, under a finger that touched them there.
    void Catch(Vec2 screen);
    /// After a caught touch that tapped nothing: on to rest on the card that it touched.
    void LetGo();
    /// One dot for each card that shows: a banner whose view has nothing to show takes no page.
    void CountPages();

    /// What a finger caught as it touched the turning pages: the card under it, and that card's button if it was on
    /// one.
    struct Caught {
        int page = 0;
        Ref<Button> button;
    };
    std::optional<Caught> _caught;
    /// The card and button under that point of the screen, as the pages stand.
    [[nodiscard]] Caught Under(Vec2 screen) const;

    Ref<Node> _root;
    Asset<Template> _bannerViewHandlerPrefab;
    BannerPlacement _bannerPlacement = BannerPlacement::None;
    Ref<PageSnap> _horizontalScrollRect;
    Ref<IPaginationView> _paginationView;
    Asset<Template> _paginationPrefab;
    float _autoScrollDueTime = 1;
    float _autoScrollDelayTime = 1;
    int _targetBannersNumber = 4;

    float _currentAutoScrollDelayTime = std::numeric_limits<float>::max();
    int _bannerItemsCount = 0;
    bool _isScrolling = false;
    /// About the quickest that a player's finger answers what it sees.
    static constexpr float ReactionSeconds = 0.4f;
    /// The card that rested before the pages last turned by themselves, and how long ago they started: a touch that
    /// comes sooner than a player can react was meant for that card.
    int _turnedFrom = -1;
    float _sinceTurn = 0;
    Ref<Node> _turnCatcher;
    Vec2 _lastPointer{0, 0};
    bool _hovering = false;
};

}  // namespace QFN
