// Picking the entity nearest a point, collecting by window and rebuilding
// the display list of a drawing of 100000 lines and arcs.
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavLine.h"
#include "opengl/COpenGL.h"

#include <benchmark/benchmark.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <dlfcn.h>

#include <memory>

namespace {

// Times picking, window selection and display list rebuilding on one generated drawing, which is
// built on first use and kept for the whole run. The first two need only the drawing. The rebuild
// also needs a current OpenGL context, which is made without a window and draws into an off-screen
// buffer; when that cannot be had, the benchmark is skipped with an error.
constexpr int kEntities = 100000;

rxyzcoord_record Point(double x, double y) { return rxyzcoord_record{x, y, 0.0}; }

// A grid of short lines and small arcs, 400 columns wide.
std::unique_ptr<CEntityList> MakeDrawing()
{
    auto list = std::make_unique<CEntityList>();
    list->ResetLayers();
    for (int i = 0; i < kEntities; ++i) {
        // Cells are 2 units apart. With 400 columns, an even number, the parity of i is that of
        // its column, so lines fill the even columns and arcs the odd ones.
        const double x = (i % 400) * 2.0;
        const double y = (i / 400) * 2.0;
        if (i % 2 == 0) {
            list->AddLineOnLayer(Point(x, y), Point(x + 1.5, y + 0.5), 0, 0, 0);
        } else {
            arctype_record arc;
            arc.cx = x + 0.75;
            arc.cy = y + 0.75;
            arc.radius = 0.5;
            arc.start_angle = 0;
            arc.end_angle = 180;
            list->AddArcOnLayer(arc, 0, 0, 0);
        }
    }
    return list;
}

CEntityList& Drawing()
{
    static std::unique_ptr<CEntityList> drawing = MakeDrawing();
    return *drawing;
}

void BM_PickNearest(benchmark::State& state)
{
    CEntityList& list = Drawing();
    int i = 0;
    for (auto _ : state) {
        // The multipliers share no factor with 400 or 250, so the picks jump across all columns
        // and rows and repeat after 2000 steps. For example, i = 1 gives column 37, row 11 and the
        // point (74.7, 22.3).
        const rxyzcoord_record p = Point((i * 37 % 400) * 2.0 + 0.7, (i * 11 % 250) * 2.0 + 0.3);
        benchmark::DoNotOptimize(list.PickEntity(p, 0.5, 0, 0, 0, 0, -1));
        ++i;
    }
}
BENCHMARK(BM_PickNearest)->Unit(benchmark::kMillisecond);

void BM_SelectInWindow(benchmark::State& state)
{
    CEntityList& list = Drawing();
    for (auto _ : state) {
        const int count =
            list.SelectInWindow(Point(100, 100), Point(300, 200), nullptr, 0xFF, 0, 0, -1, 0, 0);
        benchmark::DoNotOptimize(count);
        state.PauseTiming();
        // Clears the selection outside the timed part, so that each pass starts with nothing
        // selected by the one before.
        list.ClearSelection(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectInWindow)->Unit(benchmark::kMillisecond);

// Surfaceless EGL context with a small frame buffer; null when unavailable.
bool MakeContextCurrent()
{
    // The library is loaded at run time, so a machine without it gives false here. The handle is
    // not closed on success, because the context goes on using the library.
    void* library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr)
        return false;
    auto getProc = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(library, "eglGetProcAddress"));
    if (getProc == nullptr)
        return false;
    auto getDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(getProc("eglGetPlatformDisplayEXT"));
    if (getDisplay == nullptr)
        return false;
    EGLDisplay display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (!reinterpret_cast<PFNEGLINITIALIZEPROC>(getProc("eglInitialize"))(display, &major, &minor))
        return false;
    // This must come before the context is created: EGL otherwise creates contexts for OpenGL ES.
    reinterpret_cast<PFNEGLBINDAPIPROC>(getProc("eglBindAPI"))(EGL_OPENGL_API);
    // Display lists exist in the compatibility profile but not in the core profile.
    const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    EGLContext context = reinterpret_cast<PFNEGLCREATECONTEXTPROC>(getProc("eglCreateContext"))(
        display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT)
        return false;
    // With no surface there is no default frame buffer to draw into, hence the one made below.
    if (!reinterpret_cast<PFNEGLMAKECURRENTPROC>(getProc("eglMakeCurrent"))(
            display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
        return false;
    using GenNames = void (*)(GLsizei, GLuint*);
    using BindName = void (*)(GLenum, GLuint);
    using Storage = void (*)(GLenum, GLenum, GLsizei, GLsizei);
    using Attach = void (*)(GLenum, GLenum, GLenum, GLuint);
    GLuint frame = 0, colour = 0;
    reinterpret_cast<GenNames>(getProc("glGenFramebuffers"))(1, &frame);
    reinterpret_cast<BindName>(getProc("glBindFramebuffer"))(0x8D40, frame);
    reinterpret_cast<GenNames>(getProc("glGenRenderbuffers"))(1, &colour);
    reinterpret_cast<BindName>(getProc("glBindRenderbuffer"))(0x8D41, colour);
    // Storage goes to the render buffer bound at the moment, so the binding above has to come
    // first.
    reinterpret_cast<Storage>(getProc("glRenderbufferStorage"))(0x8D41, GL_RGBA8, 256, 256);
    reinterpret_cast<Attach>(getProc("glFramebufferRenderbuffer"))(0x8D40, 0x8CE0, 0x8D41, colour);
    // A context first made current without a surface starts with an empty viewport, so its size is
    // set here.
    glViewport(0, 0, 256, 256);
    return true;
}

void BM_RebuildDisplayList(benchmark::State& state)
{
    // The library may call this function several times while it settles the iteration count; the
    // static makes the context once and remembers a failure too.
    static const bool haveContext = MakeContextCurrent();
    if (!haveContext) {
        state.SkipWithError("no surfaceless EGL context");
        return;
    }
    COpenGL renderer;
    renderer.InitializeOpenGL(nullptr);
    // The window takes in the whole grid, whose last cell starts at (798, 498).
    renderer.SetWorldWindow(0, 0, 800, 500);
    renderer.SetScaleRatio();
    CEntityList& list = Drawing();
    for (auto _ : state) {
        list.InvalidateDisplayList();
        list.Draw(renderer, 0, 0);
        // Waits until the commands have been carried out, so their cost falls within the iteration
        // that issued them.
        glFinish();
    }
    // The drawing outlives this local renderer, so its lists are deleted while the renderer still
    // exists.
    list.DeleteDisplayLists(renderer);
}
BENCHMARK(BM_RebuildDisplayList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
