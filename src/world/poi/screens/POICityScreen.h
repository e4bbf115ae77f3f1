// The city tab of the point-of-interest screen: a row of city pages, the current city and its neighbours. Each page
// has the city's name, saying and picture, a strip of its people and a grid of its sights.
#pragma once

#include <functional>

#include "base/Math.h"
#include "config_tables/CityTables.h"
#include "engine/animation/Ease.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Node.h"
#include "world/poi/POIEntity.h"
#include "world/poi/POILocation.h"
#include "world/poi/screens/POIScreensSystem.h"

namespace QFN {

class Animator;
class AsyncLoadableImage;
class Image;
class LevelLocationManager;
class LocalizedTextPro;
class PageSnap;
class POIGeneralButtonsController;
class POIGlobeScreen;
class POIScreenController;
class ScrollView;
class Template;
class Text;

/// How an element shakes as it opens.
struct ShakeScaleArgs {
    static void Describe(TypeBuilder<ShakeScaleArgs>& type);

    float Duration = 0.5f;
    float Strength = 1;
    int Vibrato = 10;
    float Randomness = 90;
    bool FadeOut = true;
};

/// One face or sight of a city page.
class IPOIElementController {
public:
    virtual ~IPOIElementController() = default;
    virtual void AutoUnlock() = 0;
};

/// What a face and a sight share: locked, ready to open, or open, and the opening with its shake and sparkle.
class POIElementControllerBase : public Component, public IPOIElementController {
public:
    static void Describe(TypeBuilder<POIElementControllerBase>& type);

    void Initialize(IContext& context, POIEntityPtr entity, bool isLocationReadyToPlay,
                    std::function<void(const POIEntityPtr&)> onClickCallback);
    void RefreshView();
    void OnClicked();
    void OnUnlockClicked();
    void AutoUnlock() override { OnUnlockClicked(); }
    [[nodiscard]] const POIEntityPtr& Entity() const { return _entity; }

protected:
    /// The face shows its sub-name, a sight its name.
    [[nodiscard]] virtual std::string OpenName() const = 0;
    [[nodiscard]] virtual bool ShowsDebugUid() const = 0;
    /// What shakes, and how long the opening lasts before the feed shows.
    [[nodiscard]] virtual Node& ShakeTarget() = 0;
    [[nodiscard]] virtual float OpeningSeconds() const = 0;
    virtual void BeforeUnlock() {}
    void OnDisable() override;
    /// Through the screen's resource provider, in the loading queue; both pictures show it once it arrives.
    void LoadIcon(IContext& context);

    Ref<AsyncLoadableImage> _image, _lockedImage;
    Ref<Text> _name;
    Ref<Node> _debugUid;
    Ref<Button> _button, _unlockButton;
    ShakeScaleArgs _shakeScaleArgs;
    Ref<Animator> _revealAnimator;

    POIEntityPtr _entity;
    bool _isLocationReadyToPlay = false;
    std::function<void(const POIEntityPtr&)> _clickCallback;
    Service<POIScreensSystem> _screenSystem;
    Service<LevelLocationManager> _levelLocations;
};

class POIFaceController final : public POIElementControllerBase {
public:
    static void Describe(TypeBuilder<POIFaceController>& type);

private:
    [[nodiscard]] std::string OpenName() const override { return _entity->SubName(); }
    [[nodiscard]] bool ShowsDebugUid() const override { return true; }
    [[nodiscard]] Node& ShakeTarget() override;
    [[nodiscard]] float OpeningSeconds() const override { return 1; }
};

class POIMonumentController final : public POIElementControllerBase {
public:
    static void Describe(TypeBuilder<POIMonumentController>& type);

private:
    [[nodiscard]] std::string OpenName() const override { return _entity->Name(); }
    [[nodiscard]] bool ShowsDebugUid() const override { return false; }
    [[nodiscard]] Node& ShakeTarget() override { return _monumentContainer ? *_monumentContainer : GetNode(); }
    [[nodiscard]] float OpeningSeconds() const override { return 1.4f; }
    void BeforeUnlock() override;

    std::vector<Ref<AsyncLoadableImage>> _monumentLockedEffectImages;
    Ref<Node> _monumentContainer;
};

/// Leads the player's eye to the point of interest that the screen was opened for, and opens it.
class POIEntityPointMachine : public Component {
public:
    static void Describe(TypeBuilder<POIEntityPointMachine>& type);

    void Init(IContext& context, std::vector<POIEntityPtr> monumentEntities, std::vector<POIEntityPtr> faceEntities);
    void TryPoint();
    void PointToEntity(const std::string& entityUid);
    void PointToPerson(const POIEntityPtr& entity);
    void PointToMonument(const POIEntityPtr& entity);
    void AutoUnlockAndOpen(Node& content, int index, const POIEntityPtr& entity);

private:
    /// On every way out of the sequence, the input comes back.
    void Abandon();

    float _timeBeforeStartPointing = 1;
    float _scrollTimeForSingleMonumentRow = 0.3f;
    float _scrollTimeForSingleFace = 0.3f;
    Ease _scrollEase = Ease::InOutQuad;
    float _timeToAutoUnlock = 1;
    Ref<ScrollView> _monumentScrollRect, _facesScrollRect;

    std::vector<POIEntityPtr> _monumentEntities, _faceEntities;
    Service<POIManager> _poiManager;
    Service<POIScreensSystem> _screenSystem;
};

/// One city's page. The root of the template "POICityContent".
class POICityContentController : public Component {
public:
    static void Describe(TypeBuilder<POICityContentController>& type);

    void Init(IContext& context, const std::string& locationUid, ScrollView& parentScroll);
    void EnableScrollers() { SetScrollersEnabled(true); }
    void DisableScrollers() { SetScrollersEnabled(false); }
    void OnClickAction(const POIEntityPtr& entity);
    [[nodiscard]] POIEntityPointMachine& PointMachine() { return GetNode().Require<POIEntityPointMachine>(); }
    [[nodiscard]] const std::string& LocationUid() const { return _locationUid; }

private:
    void SetScrollersEnabled(bool enabled);
    /// Brings the content to one element for each entity, and sets each up.
    void Fill(Node& content, const Asset<Template>& element, const std::vector<POIEntityPtr>& entities,
              IContext& context);

    Ref<POIGeneralButtonsController> _generalButtonsController;
    Ref<Text> _cityName, _cityNameBack, _cityQuote, _cityQuoteAuthor, _facesOfCity;
    Ref<Image> _locationImage;
    Ref<ScrollView> _facesScrollRect, _monumentsScrollRect;
    Asset<Template> _faceTemplate, _monumentTemplate;

    std::string _locationUid;
    POILocationPtr _location;
    std::vector<POIEntityPtr> _facesEntities, _monumentsEntities;
    Service<POIManager> _poiManager;
    Service<ILocalizationManager> _localizationManager;
    Service<POIScreensSystem> _screenSystem;
    Service<POIGlobeScreen> _globeScreen;
};

class POICityScreen : public Component, public IPOIScreen, public IContextInitializable, public IContextReleasable {
public:
    static void Describe(TypeBuilder<POICityScreen>& type);

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override { _context = nullptr; }
    void InitializeByScreenSystem() override {}
    void OnShow(bool allowNavigation) override;
    void OnHide() override;
    void OnExit() override;
    [[nodiscard]] Node& ScreenNode() override { return GetNode(); }

    void GotoWanderfeed();
    [[nodiscard]] int PageCount() const;

private:
    void RefreshViewForPage(int id);
    void OnPageChanged(int id);
    void SetBackground(int id);
    [[nodiscard]] std::vector<POICityContentController*> Pages() const;

    Ref<PageSnap> _horizontalScrollRectSnap;
    Ref<Node> _contentTr;
    Ref<Image> _locationImage;
    Vec3 _normalScale{1, 1, 1};
    Vec3 _lesserScale{1, 0.8f, 1};
    Asset<Template> _cityContentTemplate;

    std::vector<FBConfig::LocationConfig> _locationConfigs;
    std::vector<std::string> _tempUidsList;
    IContext* _context = nullptr;
    Service<LevelLocationManager> _levelLocationManager;
    Service<POIGeneralButtonsController> _generalButtons;
    Service<POIScreensSystem> _screenSystem;
    Service<POIScreenController> _screenController;
    Service<POIManager> _poiManager;
    Service<POIGlobeScreen> _globeScreen;
};

}  // namespace QFN
