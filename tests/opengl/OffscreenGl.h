#pragma once
// An offscreen OpenGL context with a frame buffer of a fixed size, current
// for the life of the object, for pixel tests of the renderer.
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <GL/gl.h>

#include <memory>

class OffscreenGl {
public:
    OffscreenGl(int width, int height) : m_width(width), m_height(height)
    {
        m_surface.setFormat(QSurfaceFormat::defaultFormat());
        m_surface.create();
        m_context.setFormat(QSurfaceFormat::defaultFormat());
        if (!m_context.create() || !m_context.makeCurrent(&m_surface))
            return;
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        m_fbo = std::make_unique<QOpenGLFramebufferObject>(width, height, format);
        m_fbo->bind();
        glViewport(0, 0, width, height);
    }
    ~OffscreenGl()
    {
        m_fbo.reset();
        m_context.doneCurrent();
    }
    bool IsValid() const { return m_fbo && m_fbo->isValid(); }
    QImage Image() const
    {
        glFinish();
        return m_fbo->toImage();
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    int m_width;
    int m_height;
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
};
