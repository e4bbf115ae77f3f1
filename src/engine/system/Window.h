#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "base/Math.h"
#include "engine/render/Bitmap.h"

struct SDL_Window;

namespace QFN {

class GraphicsDevice;
struct PixelRect;

struct WindowEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        Wheel,
        Text,  ///< Typed or pasted.
        Escape,
        Backspace,
        Delete,
        Enter,
        Left,
        Right,
        Home,
        End,
        M,
        FocusGained,
        FocusLost,
        Minimized,
        Restored,
        Close,
    };

    Kind kind;
    Vec2 position{0, 0};  ///< Of the pointer, in pixels from the bottom left corner.
    float wheel = 0;      ///< Notches away from the player.
    std::string text{};
};

/// How many pixels a point takes: the desktop's scale when it names one in `GDK_SCALE` or `QT_SCALE_FACTOR`, else the
/// screen's dots per inch against 96, in quarters, and never less than one.
[[nodiscard]] float ScreenScale(const char* gdkScale, const char* qtScale, float dotsPerInch);

/// A window of `points` at that scale, shrunk to keep its shape inside the desktop's usable height.
[[nodiscard]] PixelSize WindowPixels(PixelSize points, float scale, int usableHeight);

/// Where a shown window lies on the desktop, in the desktop's coordinates, and whether it fills its screen. `frame` is
/// where it lies when it does not.
struct WindowPlacement {
    /// The corner of the window's frame, title bar and all.
    int x = 0, y = 0;
    /// Of what the window shows.
    PixelSize size;
    bool fullscreen = false;

    bool operator==(const WindowPlacement&) const = default;
};

/// A window's place on one of the desktop's `screens` (their usable areas, the first the main one): on the screen that
/// it overlaps most, or on the main one when it overlaps none, shrunk to that screen's size and moved inside it, with
/// room for a title bar above it.
[[nodiscard]] WindowPlacement KeptOnScreen(WindowPlacement placement, std::span<const WindowPlacement> screens);

struct WindowOptions {
    std::string title = "Tamsprig";
    /// In points, which are more pixels on a dense screen. Shrunk to fit a small desktop.
    PixelSize size{540, 960};
    /// A PNG for the title bar and the task switcher. None leaves the desktop's own.
    std::string icon;
    /// Needs no display, has no events, and touches no graphics driver until a picture is asked for.
    bool headless = true;
    /// Lets a headless window be filmed as a shown one is (see `CanBeFilmed`). Each filmed frame is then drawn off
    /// screen, which loads the graphics driver and its copies of the art.
    bool filmedHeadless = false;
    /// Where a shown window opens, kept on the screens that are there now, in place of `size` at the centre.
    std::optional<WindowPlacement> placement;
};

/// The game's one window with its graphics context. Owned by the engine.
class Window {
public:
    /// Throws, with a line fit for the player, when there is no display or no OpenGL ES 3.
    explicit Window(WindowOptions options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Sets what the graphics driver reads from the environment as it loads, for a window of these options. The
    /// environment may be changed only while no other thread reads it: the engine calls this before it starts the
    /// thread that opens the bundles, and opening the window calls it again, which changes nothing the second time.
    static void PrepareDriver(const WindowOptions& options);

    [[nodiscard]] bool IsHeadless() const { return _options.headless; }
    /// Whether a frame drawn now could be seen.
    [[nodiscard]] bool IsShown() const;
    /// Whether a recording of the screen has something to film now: what a shown window shows, or, when the options
    /// ask for it, what a headless one would.
    [[nodiscard]] bool CanBeFilmed() const { return IsHeadless() ? _options.filmedHeadless : IsShown(); }
    /// In pixels.
    [[nodiscard]] PixelSize Size() const;
    void Resize(PixelSize size);
    /// F11 and Alt+Enter do this too. A headless window stays as it is.
    void SetFullscreen(bool fullscreen);
    [[nodiscard]] bool IsFullscreen() const;
    /// Where the shown window lies now, with the frame that it had when it last neither filled the screen nor was
    /// maximised. Nothing for a headless one.
    [[nodiscard]] std::optional<WindowPlacement> Placement() const;

    /// Brings the window to the front, out of its minimised state too.
    void Raise();

    /// The next thing that happened, or nothing when all have been told.
    [[nodiscard]] std::optional<WindowEvent> Poll();

    [[nodiscard]] GraphicsDevice& Graphics();
    /// Shows what was drawn. Waits for the screen's refresh where the driver can.
    void Present();
    /// Whether the window can show a part of what was drawn and keep the rest of what it shows, which it can under X
    /// with a driver that draws in software and waits for no refresh. The back buffer is never swapped then, and keeps
    /// what was drawn into it.
    [[nodiscard]] bool ShowsParts() const { return _showPart != nullptr; }
    /// Shows those rectangles of what was drawn, in pixels from the bottom left corner, where it `ShowsParts`.
    void Present(std::span<const PixelRect> parts);
    /// Whether the desktop has lost what the window showed since the last call, so that it must be drawn anew.
    [[nodiscard]] bool TakeExposure() { return std::exchange(_exposed, false); }

    [[nodiscard]] std::string Clipboard() const;
    void SetClipboard(const std::string& text);

    /// Hands the address to the desktop. Without a display it is only noted in `lastOpenedUrl`.
    void OpenUrl(const std::string& url);

    std::string lastOpenedUrl;

private:
    void Open();
    /// Takes the driver's way of showing a part of the back buffer, where it has one.
    void FindPartialShow();
    /// Tells a close when another program destroys the window under X.
    void WatchForLoss();
    void StopWatchingForLoss();
    void Close();
    void SetIcon();
    /// Takes where the window lies now as its frame.
    void NoteFrame();
    [[nodiscard]] Vec2 ToPixels(int x, int y) const;

    WindowOptions _options;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    /// What shows a part of the back buffer, with its display and window, where the driver has one.
    void (*_showPart)(void*, unsigned long, int, int, int, int) = nullptr;
    void* _display = nullptr;
    unsigned long _drawable = 0;
    std::unique_ptr<GraphicsDevice> _graphics;
    std::string _headlessClipboard;
    bool _exposed = false;
    bool _watchesLoss = false;
    bool _lossTold = false;
    /// Where it lay when it last neither filled the screen nor was maximised.
    WindowPlacement _frame;
};

}  // namespace QFN
