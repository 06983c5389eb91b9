#pragma once
// Whether the windowing platform the tests run on shows OpenGL windows.
// Qt's offscreen and minimal platforms give a QOpenGLWidget no context, so a
// test of what such a window draws has nothing to look at there: it skips
// rather than fails when a developer runs it without a display.
#include <QGuiApplication>
#include <QString>

namespace testsupport {

inline bool PlatformShowsOpenGLWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace testsupport

#define TAVO_SKIP_WITHOUT_OPENGL_WINDOWS()                                                      \
    do {                                                                                        \
        if (!testsupport::PlatformShowsOpenGLWindows())                                         \
            GTEST_SKIP() << "the " << QGuiApplication::platformName().toStdString()             \
                         << " platform shows no OpenGL windows";                                \
    } while (false)
