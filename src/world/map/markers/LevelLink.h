#pragma once

#include "config_tables/LevelTables.h"
#include "engine/animation/Tween.h"
#include "world/map/location/FragmentController.h"

namespace QFN {

class LineRenderer;
class MapResourceProvider;

/// The line through a link's points. Three make a rounded corner, 3n + 1 a chain of cubic curves, and any other number
/// straight pieces.
[[nodiscard]] std::vector<Vec2> TraceLink(std::span<const Vec2> points);

/// A piece of the way from one level to the next: dotted, until gold flows along it. The root of a link's template.
class LevelLinkView : public Component {
public:
    static void Describe(TypeBuilder<LevelLinkView>& type);

    void SetPath(const std::vector<Vec2>& path);
    [[nodiscard]] float Length() const { return _distances.empty() ? 0 : _distances.back(); }
    /// From 0 to 1.
    void SetFilled(float share);
    /// The gold's thickness as a multiple of the template's.
    void SetThickness(float factor);

private:
    Ref<LineRenderer> _dots;
    std::vector<Ref<LineRenderer>> _lines;
    /// Leads the gold while it flows.
    Ref<Node> _spark;
    std::vector<Vec3> _path;
    std::vector<float> _distances;
    std::vector<float> _widths;
};

using LevelLinks = std::vector<Ref<LevelLinkView>>;

/// Makes the links of levels. Owned by the map view's context.
class LevelLinkInstantiator : public ContextService {
public:
    /// The gold takes this long through all the links of a level, and they swell and ebb meanwhile.
    static constexpr float TimeToFill = 1.5f;
    static constexpr float PulsePeriod = 0.75f;

    void InitializeByContext(IContext& context) override;

    /// They start dotted.
    [[nodiscard]] LevelLinks InstantiateLinks(const FBConfig::LevelConfig& levelConfig, const ILoadableGroup& fragment);
    /// One after the other, at an even speed.
    Tween StartFillingAnimation(const LevelLinks& links);
    void DestroyAll();
    /// A link that its level destroys itself.
    void Forget(const LevelLinkView& link) {
        std::erase_if(_allInstantiatedLinks, [&](const Ref<LevelLinkView>& known) { return known.Get() == &link; });
    }

private:
    LevelLinks _allInstantiatedLinks;
    Service<MapResourceProvider> _mapResourceProvider;
};

using ILevelLinkInstantiator = LevelLinkInstantiator;

}  // namespace QFN
