#pragma once

#include <map>
#include <set>
#include <vector>

#include "core/context/IContext.h"
#include "core/context/Service.h"
#include "core/events/Events.h"
#include "engine/scene/Component.h"
#include "ui/widgets/theme/Palettes.h"

namespace QFN {

class IMatch3SharedResourceProvider;
class IConfig;
class IEventDispatcher;
class Image;
class Level;
class LocalizedTextPro;
class Template;

/// The pictures of the boosters in action: the template "prefabs/descicon_" and the booster's uid, one under the
/// component for each, loaded once.
class BoostDescriptionIcon : public Component {
public:
    static constexpr auto IconPrefix = "prefabs/descicon_";

    static void Describe(TypeBuilder<BoostDescriptionIcon>& type);

    void Init(IContext& context);
    void Preload(const Level& level);
    void Show(const std::string& boostUid);
    void Release();

private:
    void OnDestroy() override { Release(); }
    void Load(const std::string& boostUid, bool show);

    std::map<std::string, Ref<Node>> _icons;
    std::set<std::string> _loading;
    std::set<std::string> _loadedResourceNames;
    std::string _wanted;
    Service<IMatch3SharedResourceProvider> _resources;
};

/// Raised at once, every time that the booster description opens.
QFN_EVENT(BoostPanelOpenedEvent);

class IBoostDescriptionPanel {
public:
    virtual ~IBoostDescriptionPanel() = default;
    virtual void Preload(const Level& level) = 0;
    virtual void Show(const std::string& boostUid) = 0;
    virtual void Hide() = 0;
};

/// While a booster of the bar waits for its target: its name, what it does, and a picture. Owned by a node of the
/// level screen, and registered in each level's context.
class BoostDescriptionPanel : public Component, public IContextInitializable, public IBoostDescriptionPanel {
public:
    static void Describe(TypeBuilder<BoostDescriptionPanel>& type);

    void InitializeByContext(IContext& context) override;
    void Preload(const Level& level) override;
    void Show(const std::string& boostUid) override;
    void Hide() override;
    [[nodiscard]] bool IsShown() const;

private:
    Ref<LocalizedTextPro> _nameText;
    Ref<LocalizedTextPro> _descriptionText;
    Ref<BoostDescriptionIcon> _iconHolder;
    std::vector<Ref<Node>> _objectsToHide;
    Ref<Node> _panel;
    Ref<Image> _background;
    Ref<Image> _tileHolder;
    std::vector<StageColorPair> _stageColorPairs;

    Service<IConfig> _config;
    Service<IEventDispatcher> _eventDispatcher;
};

}  // namespace QFN
