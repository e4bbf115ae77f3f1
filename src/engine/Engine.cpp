#include "engine/Engine.h"

#include <malloc.h>

#include <csignal>
#include <future>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/TweenState.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/TextId.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/system/Settings.h"
#include "engine/text/TextTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiTypes.h"
#include "engine/video/VideoPlayer.h"

namespace QFN {
namespace {

volatile std::sig_atomic_t interrupted = 0;

/// The stored settings of the window's place.
constexpr const char* WindowX = "Window/X";
constexpr const char* WindowY = "Window/Y";
constexpr const char* WindowWidth = "Window/Width";
constexpr const char* WindowHeight = "Window/Height";
constexpr const char* WindowFullscreen = "Window/Fullscreen";
/// How long the window keeps still before its place is stored, so that a drag is not written out at every frame.
constexpr auto PlacementSettles = std::chrono::milliseconds(500);

std::optional<WindowPlacement> StoredPlacement(const Settings& settings) {
    if (!settings.HasKey(WindowWidth) || !settings.HasKey(WindowHeight)) return std::nullopt;
    const WindowPlacement placement{.x = settings.GetInt(WindowX),
                                    .y = settings.GetInt(WindowY),
                                    .size = {settings.GetInt(WindowWidth), settings.GetInt(WindowHeight)},
                                    .fullscreen = settings.GetBool(WindowFullscreen)};
    const auto fits = [](int side) { return side >= 100 && side <= 16384; };
    if (!fits(placement.size.width) || !fits(placement.size.height)) return std::nullopt;
    return placement;
}

/// Prints how many frames a second were stepped over the last few seconds and how many of them were drawn (one that
/// would show what the window shows already is not), the longest of them, and how much of each the work took; the
/// rest was waiting for the next.
class FrameRateReport {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto Period = std::chrono::seconds(5);

    /// Once a frame: when it started, how long its work took, and how many frames have been drawn in all.
    void Add(Clock::time_point start, Clock::duration work, std::int64_t drawn) {
        if (_previous) {
            ++_frames;
            _longest = std::max(_longest, start - *_previous);
            _work += _previousWork;
        } else {
            _first = start;
            _drawnAtFirst = drawn;
        }
        _previous = start;
        _previousWork = work;
        if (start - _first < Period || _frames == 0) return;

        const auto milliseconds = [](Clock::duration span) {
            return std::chrono::duration<double, std::milli>(span).count();
        };
        // Standard output, which no log filter holds back.
        const double seconds = milliseconds(start - _first) / 1000;
        fmt::print(
            "frames: {:.1f} a second over {:.1f} s, {:.1f} of them drawn, the longest {:.1f} ms, {:.1f} ms of work in "
            "each\n",
            _frames / seconds, seconds, static_cast<double>(drawn - _drawnAtFirst) / seconds, milliseconds(_longest),
            milliseconds(_work) / _frames);
        _drawnAtFirst = drawn;
        std::fflush(stdout);
        _first = start;
        _frames = 0;
        _longest = _work = {};
    }

private:
    std::optional<Clock::time_point> _previous;
    Clock::time_point _first;
    Clock::duration _previousWork{}, _longest{}, _work{};
    int _frames = 0;
    std::int64_t _drawnAtFirst = 0;
};

}  // namespace

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Add<Node>();
    RegisterRenderTypes(registry);
    RegisterTextTypes(registry);
    RegisterUiTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterAudioTypes(registry);
    registry.Add<VideoPlayer>();
    RegisterAssetTypes(registry);
}

Engine::Engine(EngineOptions options) : _reportsFrameRate(options.reportsFrameRate) {
    // Pictures and sounds are decoded into buffers of megabytes, many of them on workers, that live a short while.
    // Once the first of them is freed glibc raises its threshold for mapping such a buffer on its own, and carves the
    // next ones from its heaps instead, whose holes then stay resident: memory would grow with every level played. A
    // fixed threshold hands each of them back to the system when it is freed.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
    if (!options.contentDir.empty() && !std::filesystem::is_directory(options.contentDir)) {
        throw FileError(
            fmt::format("The game's content is missing from {}: run ./play to build it", options.contentDir.string()));
    }
    if (options.dataDir.empty()) options.dataDir = _temporaryData.emplace().path;
    _dataLock.emplace(options.dataDir);
    if (options.hearsLaterStarts) {
        // Without it the game plays on, and a later start tells that it finds the folder taken.
        try {
            _laterStarts.emplace(LaunchChannel::SocketFor(options.dataDir));
        } catch (const FileError& error) {
            Log::Warning("A later start of the game will not reach this one: {}", error.what());
        }
    }
    RegisterEngineTypes(TypeRegistry::Shared());

    FileSystem& files =
        _runtime.Install<FileSystem>(options.contentDir, options.dataDir, options.configDir, options.cacheDir);
    files.MoveOver(files.PersistentFolder() / Settings::FileName, files.ConfigFolder() / Settings::FileName);
    const Settings& settings = _runtime.Install<Settings>();
    // Where the player left the window, which the window keeps on the screens that are there now.
    _remembersWindow = options.remembersWindow && !options.window.headless;
    if (_remembersWindow) {
        _storedPlacement = StoredPlacement(settings);
        if (!options.window.placement) options.window.placement = _storedPlacement;
    }
    // The shipped bundles are opened while the window opens, which waits a while for the graphics driver to load; the
    // driver's settings go into the environment before that thread starts.
    Window::PrepareDriver(options.window);
    std::future<std::vector<std::shared_ptr<const Bundle>>> shipped;
    if (!options.contentDir.empty())
        shipped = std::async(std::launch::async, &AssetLibrary::OpenShipped, options.contentDir);
    _runtime.Install<Window>(options.window);
    _runtime.On(Phase::Input).Add(this, &Engine::PollWindow);
    AssetLibrary& assets = InstallAssetLibrary(_runtime);
    if (shipped.valid()) {
        for (std::shared_ptr<const Bundle>& bundle : shipped.get()) assets.Mount(std::move(bundle));
    }
    // Ahead of the scene, whose components still call on them while it is taken down.
    _runtime.Install<TweenSystem>();
    _runtime.Install<AudioSystem>();
    _runtime.Install<UiEvents>();
    _runtime.Install<Gestures>();
    _runtime.Install<Input>();
    _runtime.Install<Layout>();
    _runtime.Install<Scene>();
    _runtime.Install<Renderer>();
    _runtime.Install<Screen>();
}

Engine::~Engine() { RememberWindow(true); }

void Engine::RememberWindow(bool now) {
    if (!_remembersWindow) return;
    const auto placement = _runtime.Get<Window>().Placement();
    const auto time = std::chrono::steady_clock::now();
    if (placement != _placement) {
        _placement = placement;
        _placementChanged = time;
    }
    if (!placement || placement == _storedPlacement || (!now && time - _placementChanged < PlacementSettles)) return;
    Settings& settings = _runtime.Get<Settings>();
    settings.SetInt(WindowX, placement->x);
    settings.SetInt(WindowY, placement->y);
    settings.SetInt(WindowWidth, placement->size.width);
    settings.SetInt(WindowHeight, placement->size.height);
    settings.SetBool(WindowFullscreen, placement->fullscreen);
    _storedPlacement = placement;
}

Path Engine::BuiltContentDir() {
    const Path prefix = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    const Path installed = prefix / "share/tamsprig/content";
    return std::filesystem::is_directory(installed) ? installed : prefix / "content";
}

void Engine::Step(int frames, float realSeconds) {
    while (frames-- > 0) _runtime.Step(realSeconds);
}

void Engine::Run() {
    using Clock = std::chrono::steady_clock;
    // A little under a refresh, so that where the driver waits for the screen, it alone sets the pace.
    constexpr auto ShortestFrame = std::chrono::microseconds(16'400);

    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, [](int) { interrupted = 1; });
    _runtime.Get<AudioSystem>().OpenDeviceAside();
    _runtime.lockstep = false;
    _runtime.wallClock = &Time::MachineNow;
    Random::Seed(Clock::now().time_since_epoch().count());

    FrameRateReport report;
    for (auto previous = Clock::now() - ShortestFrame; !_runtime.quitRequested && !interrupted;) {
        if (_paused) {
            // Only the window is heard, for the focus to come back; the game's time stands still meanwhile.
            PollWindow();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            previous = Clock::now() - ShortestFrame;
            report = {};
            continue;
        }
        const auto now = Clock::now();
        const float elapsed = std::chrono::duration<float>(now - std::exchange(previous, now)).count();
        // Timer jitter around one refresh would now and then skip a fixed step, which shows as a stutter.
        _runtime.Step(std::abs(elapsed - Runtime::FixedStep) < 0.001f ? Runtime::FixedStep : elapsed);
        if (_reportsFrameRate) report.Add(now, Clock::now() - now, _runtime.Get<Renderer>().FramesDrawn());
        std::this_thread::sleep_until(now + ShortestFrame);
    }
}

void Engine::PollWindow() {
    Window& window = _runtime.Get<Window>();
    while (const auto event = window.Poll()) HandleWindowEvent(*event);
    RememberWindow(false);
    if (!_laterStarts) return;
    for (const std::string& link : _laterStarts->Receive()) {
        window.Raise();
        startedAgain.EmitGuarded("Hearing a later start", link);
    }
}

void Engine::HandleWindowEvent(const WindowEvent& event) {
    switch (event.kind) {
        // As on a phone: the focus goes before the pause, and comes back after it.
        case WindowEvent::Kind::FocusGained:
            _focused = true;
            UpdatePause();
            _runtime.focusChanged.EmitGuarded("Gaining focus", true);
            break;
        case WindowEvent::Kind::FocusLost:
            _focused = false;
            _runtime.focusChanged.EmitGuarded("Losing focus", false);
            UpdatePause();
            break;
        case WindowEvent::Kind::Minimized:
            _minimized = true;
            UpdatePause();
            break;
        case WindowEvent::Kind::Restored:
            _minimized = false;
            UpdatePause();
            break;
        case WindowEvent::Kind::Close: _runtime.quitRequested = true; break;
        default: break;
    }
    _runtime.Get<Input>().Post(event);
}

void Engine::UpdatePause() {
    const bool paused = !_focused || _minimized;
    if (paused == std::exchange(_paused, paused)) return;
    _runtime.Get<AudioSystem>().SetPaused(paused);
    _runtime.pauseChanged.EmitGuarded(paused ? "Pausing" : "Resuming", paused);
}

}  // namespace QFN
