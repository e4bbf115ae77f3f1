#pragma once

#include "engine/runtime/Runtime.h"
#include "engine/system/Window.h"

namespace QFN {

/// The window's size in pixels, now and when the app object started.
class CustomScreen {
public:
    static void Init() {
        _original = System<Window>().Size();
        _scaleFactor = 1;
    }

    /// A desktop draws at the size of its window, so this resizes the window, and fills the screen with it or not.
    static void SetResolution(int w, int h, bool fullscreen) {
        _scaleFactor = static_cast<float>(_original.height) / h;
        Window& window = System<Window>();
        window.Resize({w, h});
        window.SetFullscreen(fullscreen);
    }

    [[nodiscard]] static int width() { return System<Window>().Size().width; }
    [[nodiscard]] static int height() { return System<Window>().Size().height; }
    [[nodiscard]] static int originalWidth() { return _original.width; }
    [[nodiscard]] static int originalHeight() { return _original.height; }
    [[nodiscard]] static float scaleFactor() { return _scaleFactor; }

private:
    static inline PixelSize _original;
    static inline float _scaleFactor = 1;
};

}  // namespace QFN
