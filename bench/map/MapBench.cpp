#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <thread>

#include "app/AppController.h"
#include "app/Game.h"
#include "core/commands/CommandQueues.h"
#include "core/screens/IScreensManager.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/system/Device.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/map/city/CityView.h"
#include "world/map/location/LocationController.h"
#include "world/map/location/MapCamera.h"

namespace QFN {
namespace {

/// What the calling thread has spent, which leaves out the time that other work on a busy machine takes from it.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

template <class T>
T& Find(std::string_view name) {
    T* found = nullptr;
    System<Scene>().Top().ForEachInTree([&](Node& node) {
        if (!found && node.name == name) found = node.Get<T>();
    });
    if (!found) throw std::runtime_error(fmt::format("No {} is in the scene", name));
    return *found;
}

/// Paris's map, scrolled from its bottom to its top and back at a steady speed, 60 frames a second: the main thread's
/// time for each frame (its own processor time, and the wall clock's), draw list and decoding of the pictures that come
/// into view included, and what the map holds on the way.
void ScrollTheMapFromEndToEnd(benchmark::State& state) {
    Game game(GameOptions{.offline = true});
    Engine& engine = game.GetEngine();
    IContext& context = game.App().GlobalContext();
    const auto settle = [&] {
        while (context.Resolve<ProgressCommandsManager>().IsRunning() ||
               context.Resolve<IScreensManager>().IsTransitionInProgress())
            engine.Step();
        engine.Step(120);
    };
    settle();
    game.App().Context().Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
    settle();
    context.Resolve<IModalsManager>().HideAllModals();
    settle();

    // As the game runs in a window: a frame takes what the workers have finished, and does not wait for the rest.
    engine.GetRuntime().lockstep = false;
    auto& camera = Find<MapCamera>("mapCamera");
    const auto& location = Find<LocationController>("location");
    const auto& city = Find<CityView>("city");
    const float length = location.ContentContainer().Size().y - camera.GetViewport().height;
    // Two screens' heights a second.
    const int frames = static_cast<int>(length / (2 * camera.GetViewport().height) * 60);

    std::vector<double> milliseconds, wallMilliseconds;
    size_t mostFragments = 0;
    // Every fragment picture that was shown, for as long as anything keeps it.
    std::map<std::string, std::weak_ptr<const Sprite>> pictures;
    size_t mostPicturesHeld = 0;
    std::set<const Texture*> decoded;
    const size_t assetsBefore = System<AssetLibrary>().LoadedCount();
    size_t mostAssets = assetsBefore;
    const int64_t residentBefore = Device::ResidentBytes();
    int64_t mostResident = residentBefore;
    for (auto _ : state) {
        for (int frame = 0; frame <= 2 * frames; ++frame) {
            const float share =
                frame <= frames ? static_cast<float>(frame) / frames : static_cast<float>(2 * frames - frame) / frames;
            camera.FocusOnPosition({0, -share * length});
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadMilliseconds();
            engine.Step();
            System<Renderer>().Prepare();
            // A window decodes each picture that comes into view as it first draws it, unless that was done ahead.
            const Rect seen = camera.VisibleRect();
            for (const auto& [object, view] : city.ObjectsViews()) {
                const float bottom = object->GetBounds().Min().y * location.Scale(),
                            top = object->GetBounds().Max().y * location.Scale();
                if (top < seen.y || bottom > seen.y + seen.height) continue;
                if (auto* fragment = dynamic_cast<CityBackgroundSpriteView*>(view.Get()))
                    if (const auto& sprite = fragment->Renderer().sprite.Shared())
                        if (decoded.insert(sprite->texture.get()).second) std::ignore = sprite->texture->Pixels();
            }
            milliseconds.push_back(ThreadMilliseconds() - cpuStart);
            wallMilliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            // At the pace of a screen, which leaves the workers the rest of each frame.
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
            mostFragments = std::max(mostFragments, city.ObjectsViews().size());
            for (const auto& [object, view] : city.ObjectsViews()) {
                if (auto* fragment = dynamic_cast<CityBackgroundSpriteView*>(view.Get()))
                    if (const auto& sprite = fragment->Renderer().sprite.Shared())
                        pictures.insert_or_assign(fragment->GetSpriteName(), sprite);
            }
            mostPicturesHeld = std::max<size_t>(
                mostPicturesHeld,
                std::ranges::count_if(pictures, [](const auto& entry) { return !entry.second.expired(); }));
            mostAssets = std::max(mostAssets, System<AssetLibrary>().LoadedCount());
            mostResident = std::max(mostResident, Device::ResidentBytes());
        }
    }
    std::ranges::sort(milliseconds);
    std::ranges::sort(wallMilliseconds);
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["p99_wall_ms"] = wallMilliseconds[wallMilliseconds.size() * 99 / 100];
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["max_ms"] = milliseconds.back();
    state.counters["frames"] = static_cast<double>(milliseconds.size());
    state.counters["most_city_objects_shown"] = static_cast<double>(mostFragments);
    state.counters["fragments_seen"] = static_cast<double>(pictures.size());
    state.counters["fragments_held_at_most"] = static_cast<double>(mostPicturesHeld);
    state.counters["assets_added_at_most"] = static_cast<double>(mostAssets - assetsBefore);
    state.counters["resident_mb_added_at_most"] = static_cast<double>((mostResident - residentBefore) >> 20);
}
BENCHMARK(ScrollTheMapFromEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace QFN
