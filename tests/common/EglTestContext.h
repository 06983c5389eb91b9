/*
 * Sets up an OpenGL context without a window and reads back what was drawn into it. The
 * constructor loads the EGL library, fetches its function lookup, then creates the context and the
 * frame buffer; each step needs the one before, and the first failure leaves IsValid false. A
 * caller must check IsValid before drawing. The context is made current on the constructing
 * thread, so ordinary OpenGL calls on that thread draw into the frame buffer until another is
 * bound, and Pixels copies the result out.
 */
#pragma once
// OpenGL on real pixels for tests that run on Qt's offscreen platform, which
// has no OpenGL: Mesa's surfaceless EGL platform gives a context with a frame
// buffer of our own instead. EGL is loaded at run time so that the test
// executables need no extra link library.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <dlfcn.h>

#include <cstddef>
#include <vector>

namespace tavotest {

// A surfaceless EGL context rendering into a colour and a depth render
// buffer of width x height pixels.
class SurfacelessGl {
public:
    SurfacelessGl(int width, int height) : width_(width), height_(height)
    {
        library_ = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
        if (library_ == nullptr)
            return;
        // The one function looked up with dlsym; Proc gets the others through it.
        getProc_ = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(library_, "eglGetProcAddress"));
        if (getProc_ == nullptr || !CreateContext())
            return;
        valid_ = CreateFrameBuffer();
    }
    ~SurfacelessGl()
    {
        // The display is set only after getProc_ was found, so this test also guards the Proc
        // calls below.
        if (display_ != EGL_NO_DISPLAY) {
            // The context is released from the thread first, since EGL puts off destroying a
            // context that is still current. The frame and render buffers go with the context.
            Proc<PFNEGLMAKECURRENTPROC>("eglMakeCurrent")(display_, EGL_NO_SURFACE, EGL_NO_SURFACE,
                                                          EGL_NO_CONTEXT);
            if (context_ != EGL_NO_CONTEXT)
                Proc<PFNEGLDESTROYCONTEXTPROC>("eglDestroyContext")(display_, context_);
            Proc<PFNEGLTERMINATEPROC>("eglTerminate")(display_);
        }
    }
    // A copy would destroy the same context and terminate the same display a second time.
    SurfacelessGl(const SurfacelessGl&) = delete;
    SurfacelessGl& operator=(const SurfacelessGl&) = delete;

    bool IsValid() const { return valid_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // RGBA rows from the bottom up, as OpenGL counts them.
    std::vector<unsigned char> Pixels() const
    {
        // Four bytes a pixel, so 2 x 3 pixels take 24 bytes. Such rows are multiples of four bytes
        // long and need no padding under OpenGL's default packing.
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width_ * height_ * 4));
        glFinish();
        // Reads the frame buffer bound at the moment, so a caller that bound another one must bind
        // this one back first.
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

private:
    template <class F>
    F Proc(const char* name) const
    {
        // The cast is unchecked: F must match the function's real signature, and getProc_ must be
        // set already.
        return reinterpret_cast<F>(getProc_(name));
    }

    bool CreateContext()
    {
        auto getDisplay = Proc<PFNEGLGETPLATFORMDISPLAYEXTPROC>("eglGetPlatformDisplayEXT");
        if (getDisplay == nullptr)
            return false;
        display_ = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display_ == EGL_NO_DISPLAY ||
            !Proc<PFNEGLINITIALIZEPROC>("eglInitialize")(display_, &major, &minor))
            return false;
        // EGL starts out with OpenGL ES as its API, so without this call the context below would
        // not be a desktop OpenGL one.
        if (!Proc<PFNEGLBINDAPIPROC>("eglBindAPI")(EGL_OPENGL_API))
            return false;
        // The compatibility profile keeps the fixed-function calls, such as glBegin, that a core
        // profile drops.
        const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
        // No config is needed, because no EGL surface is drawn to; the pixel formats are chosen in
        // CreateFrameBuffer.
        context_ = Proc<PFNEGLCREATECONTEXTPROC>("eglCreateContext")(display_, EGL_NO_CONFIG_KHR,
                                                                     EGL_NO_CONTEXT, attributes);
        return context_ != EGL_NO_CONTEXT &&
               Proc<PFNEGLMAKECURRENTPROC>("eglMakeCurrent")(display_, EGL_NO_SURFACE,
                                                             EGL_NO_SURFACE, context_);
    }

    bool CreateFrameBuffer()
    {
        using GenNames = void (*)(GLsizei, GLuint*);
        using BindName = void (*)(GLenum, GLuint);
        using Storage = void (*)(GLenum, GLenum, GLsizei, GLsizei);
        using Attach = void (*)(GLenum, GLenum, GLenum, GLuint);
        using Status = GLenum (*)(GLenum);
        constexpr GLenum kFramebuffer = 0x8D40, kRenderbuffer = 0x8D41, kColor0 = 0x8CE0,
                         kDepth = 0x8D00, kComplete = 0x8CD5, kDepthFormat = 0x81A6;
        GLuint frame = 0, colour = 0, depth = 0;
        Proc<GenNames>("glGenFramebuffers")(1, &frame);
        // The storage and attach calls below work on whatever is bound, so each bind has to come
        // before them.
        Proc<BindName>("glBindFramebuffer")(kFramebuffer, frame);
        Proc<GenNames>("glGenRenderbuffers")(1, &colour);
        Proc<BindName>("glBindRenderbuffer")(kRenderbuffer, colour);
        Proc<Storage>("glRenderbufferStorage")(kRenderbuffer, GL_RGBA8, width_, height_);
        Proc<Attach>("glFramebufferRenderbuffer")(kFramebuffer, kColor0, kRenderbuffer, colour);
        Proc<GenNames>("glGenRenderbuffers")(1, &depth);
        Proc<BindName>("glBindRenderbuffer")(kRenderbuffer, depth);
        Proc<Storage>("glRenderbufferStorage")(kRenderbuffer, kDepthFormat, width_, height_);
        Proc<Attach>("glFramebufferRenderbuffer")(kFramebuffer, kDepth, kRenderbuffer, depth);
        // A context first made current without a surface has an empty viewport, so nothing would
        // be drawn until it is set.
        glViewport(0, 0, width_, height_);
        return Proc<Status>("glCheckFramebufferStatus")(kFramebuffer) == kComplete;
    }

    int width_;
    int height_;
    // getProc_ points into this library, which must stay loaded for as long as functions are
    // looked up.
    void* library_ = nullptr;
    PFNEGLGETPROCADDRESSPROC getProc_ = nullptr;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    bool valid_ = false;
};

}  // namespace tavotest
