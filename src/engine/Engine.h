#pragma once

#include <optional>

#include "engine/runtime/Runtime.h"
#include "engine/system/FileSystem.h"
#include "engine/system/LaunchChannel.h"
#include "engine/system/Window.h"

namespace QFN {

class TypeRegistry;

struct EngineOptions {
    /// The compiled content. With none, the engine runs without assets.
    Path contentDir;
    /// The player's data. With none, a temporary folder that goes with the engine.
    Path dataDir;
    /// Where the settings and the downloads are kept; none is the data folder. A settings file that an older version
    /// kept in the data folder is moved over.
    Path configDir, cacheDir;
    WindowOptions window;
    /// While it runs in real time, prints the frame rate to standard output every few seconds.
    bool reportsFrameRate = false;
    /// Hears the later starts of the game on the same data folder (`LaunchChannel`): each brings the window to the
    /// front, and the engine tells its link in `startedAgain`.
    bool hearsLaterStarts = false;
    /// Keeps where the shown window lies, and whether it fills the screen, in the stored settings, and opens it so at
    /// the next start.
    bool remembersWindow = false;
};

/// A runtime with all the engine's systems installed; reach them with `System<T>()`. Owned by the game, a developer's
/// program or a test.
class Engine : public Object {
public:
    /// Throws, with a line fit for the player, if the content, the data folder or the display is not to be had.
    explicit Engine(EngineOptions options = {});
    ~Engine() override;

    /// Where the build or an install put the content, found from the running program's own path: `../content` in a
    /// build, `../share/tamsprig/content` in an install.
    [[nodiscard]] static Path BuiltContentDir();
    /// The films that the build made from the content, beside it.
    [[nodiscard]] static Path BuiltFilmsDir() { return BuiltContentDir().parent_path() / "films"; }

    /// Steps by hand, a sixtieth of a second a frame, or `realSeconds` of the clock each: the game moves at most
    /// its longest frame in each, while its timers and the date follow the clock.
    void Step(int frames = 1, float realSeconds = Runtime::FixedStep);
    /// Steps in real time until something asks to quit. While the window has lost the focus or is minimised the game
    /// is paused, as a phone pauses an app in the background: no frame is stepped and nothing is heard.
    void Run();
    [[nodiscard]] bool IsPaused() const { return _paused; }
    /// What the window tells of, in the order it happened; the window's own events come this way.
    void HandleWindowEvent(const WindowEvent& event);

    [[nodiscard]] Runtime& GetRuntime() { return _runtime; }

    /// A later start of the program on the same data folder, with its link, or "" when it only brought the window to
    /// the front.
    Signal<const std::string&> startedAgain;

private:
    void PollWindow();
    /// Stores where the window lies once it has kept still a moment, or at once when `now`.
    void RememberWindow(bool now);
    /// Tells the game `pauseChanged` when the window's focus or minimisation pauses or resumes it.
    void UpdatePause();

    std::optional<TemporaryFolder> _temporaryData;
    std::optional<FolderLock> _dataLock;
    std::optional<LaunchChannel> _laterStarts;
    bool _reportsFrameRate;
    bool _remembersWindow = false;
    std::optional<WindowPlacement> _storedPlacement, _placement;
    std::chrono::steady_clock::time_point _placementChanged;
    bool _focused = true;
    bool _minimized = false;
    bool _paused = false;
    Runtime _runtime;
};

void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace QFN
