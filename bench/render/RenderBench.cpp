#include <benchmark/benchmark.h>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

namespace QFN {
namespace {

/// A backdrop and 500 moving tiles of four nodes each, their sprites taken in turn from three pictures: parts of one
/// atlas, as the screens' art is, or three textures of their own.
class Board {
public:
    explicit Board(bool atlas = true) {
        const auto texture = std::make_shared<Texture>(Bitmap(240, 80, 4, 200));
        for (int i = 0; auto& sprite : _sprites) {
            if (atlas) {
                sprite = std::make_shared<Sprite>(
                    Sprite{.texture = texture, .region = {80.0f * float(i++), 0, 80, 80}, .size = {80, 80}});
            } else {
                sprite = Sprite::FromTexture(std::make_shared<Texture>(Bitmap(80, 80, 4, 200)));
            }
        }
        Node& root = Node::Create("board");
        auto& backdrop = root.Add<SpriteRenderer>();
        backdrop.sprite = _sprites[0];
        backdrop.size = DesignSize;
        for (int i = 0; i < 500; ++i) {
            Node& tile = Node::Create("tile", &root);
            Node& layers = Node::Create("layers", &tile);
            Node::Create("effects", &tile).Add<AlphaGroup>();
            auto& renderer = Node::Create("sprite", &layers).Add<SpriteRenderer>();
            renderer.sprite = _sprites[i % _sprites.size()];
            renderer.sortingOrder = i % 7;
            _tiles.push_back(&tile);
        }
    }

    void Step() {
        const float sway = 20 * std::sin(static_cast<float>(Time::Now()));
        for (int i = 0; Node * tile : _tiles) {
            tile->SetPosition({i % 20 * 50 - 475 + sway, i / 20 * 70 - 840});
            ++i;
        }
        _runtime.Step();
    }

private:
    Runtime _runtime;
    std::array<std::shared_ptr<Sprite>, 3> _sprites;
    std::vector<Node*> _tiles;
};

void FrameBeforeRasterising(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        board.Step();
        System<Renderer>().Prepare();
    }
    state.counters["draw calls"] = System<Renderer>().DrawCalls();
}
BENCHMARK(FrameBeforeRasterising)->Unit(benchmark::kMillisecond);

void FrameRasterisedAndReadBack(benchmark::State& state) {
    Board board;
    std::ignore = System<Renderer>().Screenshot();
    for (auto _ : state) {
        board.Step();
        benchmark::DoNotOptimize(System<Renderer>().Screenshot());
    }
    state.counters["draw calls"] = System<Renderer>().DrawCalls();
}
BENCHMARK(FrameRasterisedAndReadBack)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

/// The same with tiles of three textures in turn, which no screen shows: in software a batch holds one texture, so
/// that each tile is a draw call of its own.
void FrameOfThreeTexturesRasterisedAndReadBack(benchmark::State& state) {
    Board board(false);
    std::ignore = System<Renderer>().Screenshot();
    for (auto _ : state) {
        board.Step();
        benchmark::DoNotOptimize(System<Renderer>().Screenshot());
    }
    state.counters["draw calls"] = System<Renderer>().DrawCalls();
}
BENCHMARK(FrameOfThreeTexturesRasterisedAndReadBack)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

/// What filming that frame for a clip adds to it: the clip's frames are 180 pixels wide.
void FrameFilmedForAClip(benchmark::State& state) {
    Board board;
    std::ignore = System<Renderer>().Screenshot({180, 320});
    for (auto _ : state) {
        board.Step();
        benchmark::DoNotOptimize(System<Renderer>().Screenshot({180, 320}));
    }
}
BENCHMARK(FrameFilmedForAClip)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
}  // namespace QFN
