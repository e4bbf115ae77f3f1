#include "engine/system/Window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "base/Log.h"
#include "engine/render/GraphicsDevice.h"

namespace QFN {
namespace {

using Kind = WindowEvent::Kind;

constexpr std::pair<SDL_Keycode, Kind> Keys[] = {
    {SDLK_ESCAPE, Kind::Escape}, {SDLK_BACKSPACE, Kind::Backspace}, {SDLK_DELETE, Kind::Delete},
    {SDLK_RETURN, Kind::Enter},  {SDLK_KP_ENTER, Kind::Enter},      {SDLK_LEFT, Kind::Left},
    {SDLK_RIGHT, Kind::Right},   {SDLK_HOME, Kind::Home},           {SDLK_END, Kind::End},
    {SDLK_m, Kind::M},
};

/// Without a display SDL falls back on a driver that shows nothing, which only someone who named it can want.
bool FellBackOnInvisibleDriver() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
}

/// A graphics driver that is unloaded with its last context loses the memory that its globals held, once each time.
void KeepDriverLoaded() {
    std::vector<std::string> libraries;
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void* found) {
            static_cast<std::vector<std::string>*>(found)->emplace_back(library->dlpi_name);
            return 0;
        },
        &libraries);
    for (const std::string& path : libraries) {
        if (path.ends_with("_dri.so")) dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

/// The threads that the software rasteriser draws with, unless the player's environment names a number. It wakes every
/// one of them for each picture, as many as the machine has cores by default, and a frame at rest redraws only a few
/// small rectangles: waking and handing work between so many costs more processor time than a few threads drawing all
/// of it, which still draw a whole frame well within one refresh. Hardware drivers do not read it.
constexpr const char* SoftwareRasteriserThreads = "3";

/// Whether the words, separated by spaces, hold this one.
bool Names(std::string_view words, std::string_view word) {
    for (std::size_t at = 0; (at = words.find(word, at)) != std::string_view::npos; at += word.size()) {
        const std::size_t end = at + word.size();
        if ((at == 0 || words[at - 1] == ' ') && (end == words.size() || words[end] == ' ')) return true;
    }
    return false;
}

bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
    return !key.repeat &&
           (key.keysym.sym == SDLK_F11 || (key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT)));
}

/// Under X a window is measured in pixels, which a dense screen has more of; elsewhere SDL counts in points itself.
PixelSize FitOnDesktop(PixelSize points) {
    float scale = 1;
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
        float dotsPerInch = 0;
        if (SDL_GetDisplayDPI(0, nullptr, &dotsPerInch, nullptr) != 0) dotsPerInch = 0;
        scale = ScreenScale(SDL_getenv("GDK_SCALE"), SDL_getenv("QT_SCALE_FACTOR"), dotsPerInch);
    }
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) desktop.h = 0;
    return WindowPixels(points, scale, desktop.h);
}

/// Room for the title bar that the desktop puts above a window, which none tells before the window is shown.
constexpr int TitleBar = 48;

/// The usable areas of the desktop's screens, the main one first.
std::vector<WindowPlacement> Screens() {
    std::vector<WindowPlacement> screens;
    for (int index = 0; index < SDL_GetNumVideoDisplays(); ++index) {
        SDL_Rect area;
        if (SDL_GetDisplayUsableBounds(index, &area) == 0 && area.w > 0 && area.h > 0)
            screens.push_back({.x = area.x, .y = area.y, .size = {area.w, area.h}});
    }
    return screens;
}

/// Xlib's report of a request that failed, as its header lays it out: the game links no windowing library of its own.
struct XErrorReport {
    int type;
    void* display;
    unsigned long resourceId;
    unsigned long serial;
    unsigned char errorCode;
    unsigned char requestCode;
    unsigned char minorCode;
};
using XErrorHandler = int (*)(void*, XErrorReport*);

/// The X window that the game draws in. Another program may destroy it, as a desktop's close of a window that does
/// not answer does; Xlib's own answer to the failed requests that follow ends the process where it stands, with no
/// quit, so that what the player did since the last save would be gone. Its loss is told as a close instead.
struct XWindowWatch {
    std::atomic<unsigned long> window{0};
    std::atomic<bool> lost{false};
    XErrorHandler previous = nullptr;
    XErrorHandler (*setHandler)(XErrorHandler) = nullptr;
    void* library = nullptr;
};

XWindowWatch& Watch() {
    static XWindowWatch watch;
    return watch;
}

int OnXError(void* display, XErrorReport* error) {
    constexpr unsigned char BadWindow = 3, BadDrawable = 9;
    XWindowWatch& watch = Watch();
    if (error->resourceId != 0 && error->resourceId == watch.window) {
        // Every request on it fails once it is gone, of X's own kinds or of its extensions'.
        if (error->errorCode == BadWindow || error->errorCode == BadDrawable) watch.lost = true;
        if (watch.lost) return 0;
    }
    return watch.previous ? watch.previous(display, error) : 0;
}

}  // namespace

WindowPlacement KeptOnScreen(WindowPlacement placement, std::span<const WindowPlacement> screens) {
    if (screens.empty()) return placement;
    const auto overlap = [&](const WindowPlacement& screen) {
        const auto along = [](int start, int length, int screenStart, int screenLength) {
            return std::max(0L,
                            long(std::min(start + length, screenStart + screenLength)) - std::max(start, screenStart));
        };
        return along(placement.x, placement.size.width, screen.x, screen.size.width) *
               along(placement.y, placement.size.height, screen.y, screen.size.height);
    };
    const WindowPlacement* best = &screens.front();
    for (const WindowPlacement& screen : screens)
        if (overlap(screen) > overlap(*best)) best = &screen;
    PixelSize& size = placement.size;
    // Its frame with the title bar above what it shows.
    const int height = std::max(best->size.height - TitleBar, 1);
    size = {std::clamp(size.width, 1, best->size.width), std::clamp(size.height, 1, height)};
    placement.x = std::clamp(placement.x, best->x, best->x + best->size.width - size.width);
    placement.y = std::clamp(placement.y, best->y, best->y + height - size.height);
    return placement;
}

float ScreenScale(const char* gdkScale, const char* qtScale, float dotsPerInch) {
    for (const char* named : {gdkScale, qtScale}) {
        const float value = named ? std::strtof(named, nullptr) : 0;
        if (value > 0) return std::clamp(value, 1.0f, 4.0f);
    }
    return std::clamp(std::round(dotsPerInch / 96 * 4) / 4, 1.0f, 4.0f);
}

PixelSize WindowPixels(PixelSize points, float scale, int usableHeight) {
    PixelSize size{static_cast<int>(std::lround(points.width * scale)),
                   static_cast<int>(std::lround(points.height * scale))};
    if (usableHeight <= 0 || size.height <= usableHeight) return size;
    const int height = std::max(usableHeight - TitleBar, 1);
    return {std::max(size.width * height / size.height, 1), height};
}

void Window::PrepareDriver(const WindowOptions& options) {
    // Read when the driver opens its screen, with the video. Pictures drawn off screen are drawn whole, by all cores.
    static std::once_flag prepared;
    if (!options.headless) std::call_once(prepared, [] { setenv("LP_NUM_THREADS", SoftwareRasteriserThreads, 0); });
}

Window::Window(WindowOptions options) : _options(std::move(options)) {
    if (!IsHeadless()) Open();
}

Window::~Window() {
    if (_window) Close();
}

void Window::Open() {
    if (IsHeadless()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Probing Wayland where there is none prints lines of its own ahead of ours.
    if (!IsHeadless() && !SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, IsHeadless() ? "1" : "0");
    PrepareDriver(_options);
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const std::string reason = IsHeadless() ? SDL_GetError() : "check DISPLAY or WAYLAND_DISPLAY";
        throw std::runtime_error("No display to open a window on: " + reason);
    }
    if (!IsHeadless() && FellBackOnInvisibleDriver()) {
        Close();
        throw std::runtime_error("No display to open a window on: set DISPLAY or WAYLAND_DISPLAY");
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    const PixelSize size = IsHeadless() ? PixelSize{16, 16} : FitOnDesktop(_options.size);
    // Where the player left it, if the screen it was on is still there; else a new window in the middle.
    std::optional<WindowPlacement> placement;
    if (!IsHeadless() && _options.placement) placement = KeptOnScreen(*_options.placement, Screens());
    const int x = placement ? placement->x : int(SDL_WINDOWPOS_CENTERED);
    const int y = placement ? placement->y : int(SDL_WINDOWPOS_CENTERED);
    const PixelSize opened = placement ? placement->size : size;
    _window = SDL_CreateWindow(_options.title.c_str(), x, y, opened.width, opened.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window) _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        const std::string reason = SDL_GetError();
        Close();
        throw std::runtime_error("Cannot draw with OpenGL ES 3: " + reason);
    }
    if (!IsHeadless()) {
        SDL_SetWindowMinimumSize(_window, std::min(size.width, 180), std::min(size.height, 320));
        SDL_GL_SetSwapInterval(1);
        SetIcon();
        NoteFrame();
        if (placement && placement->fullscreen) SetFullscreen(true);
    }
    KeepDriverLoaded();
    if (!IsHeadless()) WatchForLoss();
    _graphics = std::make_unique<GraphicsDevice>();
    if (!IsHeadless() && _graphics->IsSoftware()) FindPartialShow();
}

void Window::WatchForLoss() {
    if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11") return;
    // The window that GLX draws in is the X window itself; a context of EGL's has none of GLX's current.
    const auto currentDrawable = reinterpret_cast<unsigned long (*)()>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    const unsigned long drawable = currentDrawable ? currentDrawable() : 0;
    if (drawable == 0) return;
    // The library that SDL loaded, whose handler serves every display of the process.
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return;
    const auto setHandler = reinterpret_cast<XErrorHandler (*)(XErrorHandler)>(dlsym(library, "XSetErrorHandler"));
    if (!setHandler) {
        dlclose(library);
        return;
    }
    XWindowWatch& watch = Watch();
    watch.lost = false;
    watch.window = drawable;
    watch.library = library;
    watch.setHandler = setHandler;
    watch.previous = setHandler(&OnXError);
    _watchesLoss = true;
}

void Window::StopWatchingForLoss() {
    XWindowWatch& watch = Watch();
    if (!std::exchange(_watchesLoss, false) || !watch.setHandler) return;
    watch.setHandler(std::exchange(watch.previous, nullptr));
    watch.setHandler = nullptr;
    watch.window = 0;
    watch.lost = false;
    dlclose(std::exchange(watch.library, nullptr));
}

void Window::FindPartialShow() {
    // Through SDL's own loader, as the game links no windowing library of the driver's.
    using Display = void*;
    const auto find = [](const char* name) { return SDL_GL_GetProcAddress(name); };
    const auto currentDisplay = reinterpret_cast<Display (*)()>(find("glXGetCurrentDisplay"));
    const auto currentContext = reinterpret_cast<void* (*)()>(find("glXGetCurrentContext"));
    const auto currentDrawable = reinterpret_cast<unsigned long (*)()>(find("glXGetCurrentDrawable"));
    const auto queryContext = reinterpret_cast<int (*)(Display, void*, int, int*)>(find("glXQueryContext"));
    const auto extensions = reinterpret_cast<const char* (*)(Display, int)>(find("glXQueryExtensionsString"));
    const auto copy =
        reinterpret_cast<void (*)(Display, unsigned long, int, int, int, int)>(find("glXCopySubBufferMESA"));
    if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11" || !currentDisplay || !currentContext ||
        !currentDrawable || !queryContext || !extensions || !copy) {
        return;
    }
    // A context of EGL's has none of GLX's current.
    Display display = currentDisplay();
    void* context = currentContext();
    if (!display || !context) return;
    constexpr int ScreenOfContext = 0x800C;
    int screen = 0;
    if (queryContext(display, context, ScreenOfContext, &screen) != 0) return;
    const char* names = extensions(display, screen);
    if (!names || !Names(names, "GLX_MESA_copy_sub_buffer")) return;
    _showPart = copy;
    _display = display;
    _drawable = currentDrawable();
}

void Window::NoteFrame() {
    // The corner of the window's frame, which is where the desktop puts a new window that asks for a place: the
    // corner of what it shows would move down by the title bar at every start.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(_window, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    SDL_GetWindowPosition(_window, &_frame.x, &_frame.y);
    _frame.x -= left;
    _frame.y -= top;
    SDL_GetWindowSize(_window, &_frame.size.width, &_frame.size.height);
}

void Window::SetIcon() {
    if (_options.icon.empty()) return;
    std::ifstream file(_options.icon, std::ios::binary);
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
    std::optional<Bitmap> picture = Bitmap::Decode(bytes);
    if (!picture) return Log::Warning("The window has no icon: {} is not a picture", _options.icon);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture->pixels.data(), picture->width, picture->height,
                                                              32, picture->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(_window, surface);
    SDL_FreeSurface(surface);
}

void Window::SetFullscreen(bool fullscreen) {
    if (!IsHeadless() && fullscreen != IsFullscreen())
        SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::IsFullscreen() const {
    return !IsHeadless() && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::optional<WindowPlacement> Window::Placement() const {
    if (IsHeadless()) return std::nullopt;
    WindowPlacement placement = _frame;
    placement.fullscreen = IsFullscreen();
    return placement;
}

void Window::Raise() {
    if (IsHeadless()) return;
    if (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(_window);
    SDL_RaiseWindow(_window);
}

void Window::Close() {
    _showPart = nullptr;
    _graphics.reset();
    if (_context) SDL_GL_DeleteContext(std::exchange(_context, nullptr));
    // SDL waits for the desktop to confirm that a window it hides is hidden, which one that is gone never does: it is
    // left, as is the display that the process's end closes.
    if (Watch().lost && _watchesLoss) return;
    if (_window) SDL_DestroyWindow(std::exchange(_window, nullptr));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    StopWatchingForLoss();
}

bool Window::IsShown() const {
    return !IsHeadless() && !(SDL_GetWindowFlags(_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
}

PixelSize Window::Size() const {
    PixelSize size = _options.size;
    if (!IsHeadless()) SDL_GL_GetDrawableSize(_window, &size.width, &size.height);
    return {std::max(size.width, 1), std::max(size.height, 1)};
}

void Window::Resize(PixelSize size) {
    _options.size = size;
    if (!IsHeadless()) SDL_SetWindowSize(_window, size.width, size.height);
}

Vec2 Window::ToPixels(int x, int y) const {
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(_window, &width, &height);
    const float density = static_cast<float>(Size().height) / static_cast<float>(height);
    return {(static_cast<float>(x) + 0.5f) * density, (static_cast<float>(height - y) - 0.5f) * density};
}

std::optional<WindowEvent> Window::Poll() {
    if (!IsHeadless() && _window && !_lossTold && Watch().lost) {
        _lossTold = true;
        return WindowEvent{Kind::Close};
    }
    SDL_Event event;
    while (!IsHeadless() && SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: return WindowEvent{Kind::Close};
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                return WindowEvent{event.button.state == SDL_PRESSED ? Kind::PointerDown : Kind::PointerUp,
                                   ToPixels(event.button.x, event.button.y)};
            case SDL_MOUSEMOTION: return WindowEvent{Kind::PointerMove, ToPixels(event.motion.x, event.motion.y)};
            case SDL_MOUSEWHEEL:
                return WindowEvent{Kind::Wheel, ToPixels(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY};
            case SDL_TEXTINPUT: return WindowEvent{.kind = Kind::Text, .text = event.text.text};
            case SDL_KEYDOWN:
                if (IsFullscreenKey(event.key)) {
                    SetFullscreen(!IsFullscreen());
                    break;
                }
                if (event.key.keysym.sym == SDLK_v && (event.key.keysym.mod & KMOD_CTRL)) {
                    return WindowEvent{.kind = Kind::Text, .text = Clipboard()};
                }
                for (const auto& [key, kind] : Keys) {
                    if (key == event.key.keysym.sym && !(kind == Kind::Escape && event.key.repeat)) {
                        return WindowEvent{kind};
                    }
                }
                break;
            case SDL_WINDOWEVENT:
                if ((event.window.event == SDL_WINDOWEVENT_MOVED ||
                     event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) &&
                    !(SDL_GetWindowFlags(_window) &
                      (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
                    NoteFrame();
                }
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return WindowEvent{Kind::FocusGained};
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return WindowEvent{Kind::FocusLost};
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) return WindowEvent{Kind::Minimized};
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) return WindowEvent{Kind::Restored};
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) _exposed = true;
                break;
            default: break;
        }
    }
    return std::nullopt;
}

GraphicsDevice& Window::Graphics() {
    if (!_graphics) Open();
    return *_graphics;
}

void Window::Present() {
    if (!IsHeadless()) SDL_GL_SwapWindow(_window);
}

void Window::Present(std::span<const PixelRect> parts) {
    if (!_showPart) return Present();
    for (const PixelRect& part : parts) _showPart(_display, _drawable, part.x, part.y, part.width, part.height);
}

std::string Window::Clipboard() const {
    if (IsHeadless()) return _headlessClipboard;
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Window::OpenUrl(const std::string& url) {
    lastOpenedUrl = url;
    if (!IsHeadless() && SDL_OpenURL(url.c_str()) != 0) Log::Warning("Could not open {}: {}", url, SDL_GetError());
}

void Window::SetClipboard(const std::string& text) {
    if (IsHeadless()) {
        _headlessClipboard = text;
    } else {
        SDL_SetClipboardText(text.c_str());
    }
}

}  // namespace QFN
