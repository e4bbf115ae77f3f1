/*
 * Draws a level's links and animates their filling. Configured points become a polyline, which a
 * view stores with the running distance at each point, so that a share of the length can be turned
 * into a cut-off point. The instantiator scales and places one view per link, keeps track of them
 * for removal, and spreads one growing length over the links in order.
 */
#include "world/map/markers/LevelLink.h"

#include "engine/animation/Tweens.h"
#include "engine/render/Shapes.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "world/map/screen/MapResourceProvider.h"

namespace QFN {
namespace {

constexpr float CornerReach = 100;
constexpr int SegmentsPerCurve = 12;

/// All but its first point.
void AddCurve(std::vector<Vec2>& path, Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // Starts at 1, as the caller has already added the first point; the last step has t = 1 and
    // lands on the end.
    for (int i = 1; i <= SegmentsPerCurve; ++i) {
        const float t = static_cast<float>(i) / SegmentsPerCurve, u = 1 - t;
        path.push_back(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d);
    }
}

Vec2 EndOfRounding(Vec2 corner, Vec2 towards) {
    const float length = distance(corner, towards);
    // With the other point 250 away the rounding ends 100 along, a share of 0.4; at 60 away it
    // ends at that point itself.
    return length > CornerReach ? Lerp(corner, towards, CornerReach / length) : towards;
}

}  // namespace

std::vector<Vec2> TraceLink(std::span<const Vec2> points) {
    // Three points make a rounded corner; 1, 4, 7 and so on make a chain of cubic curves that
    // share end points. Other counts, including none, are returned as they are, so points[0]
    // exists below.
    if (points.size() != 3 && points.size() % 3 != 1) return {points.begin(), points.end()};
    std::vector<Vec2> path{points[0]};
    if (points.size() == 3) {
        path.push_back(EndOfRounding(points[1], points[0]));
        AddCurve(path, path.back(), points[1], points[1], EndOfRounding(points[1], points[2]));
        path.push_back(points[2]);
    }
    for (size_t i = 0; i + 3 < points.size(); i += 3)
        AddCurve(path, points[i], points[i + 1], points[i + 2], points[i + 3]);
    // A short arm, for one, makes the rounding begin at the first point, which is then listed
    // twice.
    path.erase(std::unique(path.begin(), path.end()), path.end());
    return path;
}

void LevelLinkView::Describe(TypeBuilder<LevelLinkView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_dots, _lines, _spark);
}

void LevelLinkView::SetPath(const std::vector<Vec2>& path) {
    _path.clear();
    _distances.clear();
    for (const Vec2 point : path) {
        _distances.push_back(_path.empty() ? 0 : Length() + distance(Vec2(_path.back()), point));
        _path.emplace_back(point, 0);
    }
    _dots->points = _path;
    SetFilled(0);
}

void LevelLinkView::SetFilled(float share) {
    const bool isFlowing = share > 0 && share < 1 && Length() > 0;
    std::vector<Vec3> filled = share > 0 ? _path : std::vector<Vec3>();
    if (isFlowing) {
        const float reach = share * Length();
        // The first distance is 0 and reach is above 0, so next is at least 1. With distances 0,
        // 50 and 110 and a share of 0.5, reach is 55, next is 2 and the cut lies a twelfth into
        // the second stretch.
        const size_t next = std::ranges::lower_bound(_distances, reach) - _distances.begin();
        filled.resize(next + 1);
        filled.back() = Lerp(_path[next - 1], _path[next], InverseLerp(_distances[next - 1], _distances[next], reach));
        _spark->SetPosition(filled.back());
    }
    _spark->SetActive(isFlowing);
    _dots->SetActive(share < 1);
    for (LineRenderer* line : _lines) {
        line->points = filled;
        line->SetActive(share > 0);
    }
}

void LevelLinkView::SetThickness(float factor) {
    // Original widths are kept once, so that repeated calls do not compound their factors; a null
    // line keeps its slot to hold the indices in step.
    if (_widths.empty()) {
        for (const LineRenderer* line : _lines) _widths.push_back(line ? line->width : 0);
    }
    for (size_t i = 0; i < _lines.size() && i < _widths.size(); ++i) {
        if (_lines[i]) _lines[i]->width = _widths[i] * factor;
    }
}

void LevelLinkInstantiator::InitializeByContext(IContext& context) { context.Inject(_mapResourceProvider); }

LevelLinks LevelLinkInstantiator::InstantiateLinks(const FBConfig::LevelConfig& levelConfig,
                                                   const ILoadableGroup& fragment) {
    LevelLinks links;
    for (const auto& link : levelConfig.Links()) {
        std::vector<Vec2> points;
        for (const auto& point : link.Points()) points.push_back(MapPoint(point));
        std::vector<Vec2> path = TraceLink(points);
        for (Vec2& point : path) point *= fragment.Scale();

        auto& view = _mapResourceProvider->GetLinkPrefab()->Instantiate<LevelLinkView>();
        view.GetNode().name = fmt::format("line_{}", levelConfig.Uid());
        fragment.AddItem(view.GetNode(), MapLayer::Lines, MapPoint(link.Center()));
        view.SetPath(path);
        links.emplace_back(&view);
        _allInstantiatedLinks.emplace_back(&view);
    }
    return links;
}

Tween LevelLinkInstantiator::StartFillingAnimation(const LevelLinks& links) {
    float length = 0;
    for (const LevelLinkView* link : links) length += link->Length();
    // The width swings between one and three times the original and returns to it at the end. This
    // tween is separate from the returned one, which drives the filling alone.
    Tweens::Value(this, 0.0f, TimeToFill, TimeToFill, [links](float elapsed) {
        const float factor =
            elapsed < TimeToFill ? 2 + std::sin(2 * std::numbers::pi_v<float> * elapsed / PulsePeriod) : 1;
        for (LevelLinkView* link : links) {
            if (link) link->SetThickness(factor);
        }
    }).SetEase(Ease::Linear);
    // The extra unit carries reach past the last link's end. With links of 100 and 50, a reach of
    // 120 fills the first and leaves the second 20 of 50, or 0.4.
    return Tweens::Value(this, 0.0f, length + 1, TimeToFill,
                         [links](float reach) {
                             for (LevelLinkView* link : links) {
                                 if (!link) return;
                                 link->SetFilled(InverseLerp(0, link->Length(), reach));
                                 reach -= link->Length();
                             }
                         })
        .SetEase(Ease::InOutSine);
}

void LevelLinkInstantiator::DestroyAll() {
    // The list is emptied first, so a second call finds nothing to destroy.
    for (LevelLinkView* link : std::exchange(_allInstantiatedLinks, {})) {
        if (link) link->GetNode().Destroy();
    }
}

}  // namespace QFN
