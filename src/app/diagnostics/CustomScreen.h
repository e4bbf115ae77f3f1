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

    /// The game is never full-screen, so this resizes its window.
    static void SetResolution(int w, int h) {
        _scaleFactor = static_cast<float>(_original.height) / h;
        System<Window>().Resize({w, h});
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
