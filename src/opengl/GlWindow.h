#pragma once
// What the renderer needs of the window it draws into. The library's widgets
// implement it; a test or an offscreen user may implement it over any
// OpenGL surface. Sizes are in device pixels, y counted from the top.
#include "platform/base/DeviceContext.h"

// Screen measurements used to fit the world window to the screen's aspect.
struct GlScreenMetrics {
    double widthMm = 0.0;        // physical size of the screen
    double heightMm = 0.0;
    int widthPixels = 0;         // resolution of the screen
    int heightPixels = 0;
    int fullClientWidth = 0;     // client area of a maximised window
    int fullClientHeight = 0;
};

class GlWindow {
public:
    virtual ~GlWindow() = default;

    // True when the window owns a usable OpenGL context.
    virtual bool HasContext() const = 0;
    // Makes the window's context (and its frame buffer) current; false on failure.
    virtual bool MakeContextCurrent() = 0;
    virtual bool IsContextCurrent() const = 0;
    // Shows the finished frame.
    virtual void SwapBuffers() = 0;
    // Schedules a repaint of the whole window.
    virtual void Invalidate(bool erase = true) = 0;
    virtual platform::Size ClientSize() const = 0;
    virtual GlScreenMetrics ScreenMetrics() const = 0;
    // Device context drawing over the rendered picture; null when there is none.
    virtual platform::DeviceContext* OverlayDC() = 0;
    // A new frame starts: whatever was drawn over the old picture is gone.
    virtual void BeginFrame() = 0;
};
