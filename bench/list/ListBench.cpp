/*
 * Times frames of a scrolling list of 100 or 10,000 rows. The rows come from a JSON template, a
 * spawn handler writes their text, and each iteration moves the content, steps the engine and
 * prepares the draw list.
 */
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/TypeRegistry.h"
#include "engine/text/Text.h"
#include "ui/widgets/list/LoopScroll.h"

namespace QFN {
namespace {

constexpr float Speed = 40;
constexpr float Stretch = 12000;

Template RowTemplate() {
    return Template(*Data::FromJson(R"({"name": "row", "node": {"sizeDelta": [752, 152]},
        "components": [{"type": "LoopScrollListItem"}, {"type": "Image", "fields": {"sprite": "card_paper"}}],
        "children": [{"name": "rank", "node": {"sizeDelta": [600, 60]}, "components": [{"type": "Text"}]}]})"));
}

/// One frame, up to rasterising, of a list that is flung to and fro about its middle.
void ScrollFrame(benchmark::State& state) {
    Engine engine({.contentDir = Engine::BuiltContentDir()});
    TypeRegistry::Shared().Add<LoopScrollListItem>();
    Node& viewport = Node::Create("viewport");
    Node& content = Node::Create("content", &viewport);
    viewport.SetSize({752, 1500});
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0, 1});
    auto& list = viewport.Add<LoopScroll>();
    list.SetRects(viewport, content);
    // Added before the list is filled, so that the first rows get their text too. The index is
    // padded to five digits: 42 becomes "Traveller 00042".
    list.onItemSpawnedEvent.Add(engine, [](LoopScrollListItem& row, const std::any&, int index) {
        row.GetNode().GetInChildren<Text>()->SetText(fmt::format("Traveller {:05}", index));
    });

    const Prefab row(std::make_shared<const Template>(RowTemplate()));
    for (int i = 0; i < state.range(0); ++i) list.contentModel.push_back({i, row});
    list.ReinitializeVisibleListItems();
    list.SetContentNormalizedPosition(0.5f);
    // The lower end of the travel, half a stretch (6000) below the middle position set just above.
    const float start = list.contentPosition() - Stretch / 2;

    float travelled = 0;
    for (auto _ : state) {
        // A triangle wave: travelled wraps at 24000, so its distance from 12000 falls to 0 and
        // rises again. At 40 a frame a round trip takes 600 frames, and the position stays within
        // 6000 of the middle.
        travelled = std::fmod(travelled + Speed, 2 * Stretch);
        list.SetContentPosition(start + std::abs(travelled - Stretch));
        engine.Step();
        benchmark::DoNotOptimize(&System<Renderer>().Prepare());
    }
    // The children left under the content, to compare between the two list lengths.
    state.counters["rows"] = content.ChildCount();
}
BENCHMARK(ScrollFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace QFN
