#pragma once

// Components that show hints while something loads.

#include "base/OrderedMap.h"
#include "core/context/IContext.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"

namespace QFN {

class IConfig;
class ILocalizationManager;
class Template;
class Text;
class UpdatedConfigs;

/// In seconds.
inline constexpr float SingleTipShowDuration = 5;

/// Shows the tips of TransitionTipsConfig, at random.
class TextTipsView : public Component {
public:
    static void Describe(TypeBuilder<TextTipsView>& type);

    void Init(IContext& context);
    void ConfigureTips(IConfig& config, const UpdatedConfigs& updatedConfigs);
    /// Shows no tip while there are none.
    void SetTipsVisibility(bool isVisible);

private:
    Routine ShowTips();

    Ref<Text> _tipsText;
    std::vector<std::string> _tipLocalizationIds;
    Service<ILocalizationManager> _localizationManager;
    bool _isVisible = false;
};

/// Shows each of its pictures in turn, in an order that Init shuffles.
class ImageTipsView : public Component {
public:
    static void Describe(TypeBuilder<ImageTipsView>& type);

    void Init(IContext& context);
    void SetTipsVisibility(bool isVisible);

private:
    Routine ShowTips();
    void HideTips();

    std::vector<Asset<Template>> _imageTipPrefabs;
    Ref<Node> _imageTipHolder;
    OrderedMap<std::string, Ref<Node>> _imageTipObjects;
    size_t _shownCount = 0;
};

/// Gives its node's Text one of its texts, each time that it is enabled.
class RandomText : public Component {
public:
    static void Describe(TypeBuilder<RandomText>& type);

private:
    void OnEnable() override;

    std::vector<std::string> _textKeys;
};

}  // namespace QFN
