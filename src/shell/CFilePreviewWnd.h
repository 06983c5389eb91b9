#pragma once
// The picture of the open dialog: the drawing stored in a job file, fitted
// into the window over its axes, with a message over it when the file cannot
// be shown.
//
// The window is never shown: it draws off screen, at its own thumbnail size,
// once for each file read and only when its picture is asked for, and the
// dialog shows that picture. An OpenGL window inside the dialog would make the
// whole dialog a composed OpenGL window, redrawn through textures for every
// change of its file list, with a context of its own made at each opening.
#include <QImage>

#include <memory>
#include <string>

#include "opengl/COpenGLWnd.h"

class CEntityList;

class CFilePreviewWnd : public COpenGLWnd {
public:
    explicit CFilePreviewWnd(QWidget* parent = nullptr);
    ~CFilePreviewWnd() override;

    // Reads the file's drawing and its part name, number and remarks; the
    // path "PREVIEW" only fits the picture again. Always 1.
    int ReadPreview(const std::string& path, std::string& partName, std::string& partNumber,
                    std::string& remarks);
    void Clear();

    // The picture of what was read last, drawn when asked for after a change.
    const QImage& Picture();
    void Invalidate(bool erase = true) override;

    CEntityList& Drawing() { return *m_pDrawing; }
    const std::string& Message() const { return m_strMessage; }
    const std::string& GetPath() const { return m_strPath; }

    void OnPaint() override;
    void OnMouseMove(unsigned int, CPoint) override {}

private:
    std::string m_strPath;
    std::unique_ptr<CEntityList> m_pDrawing;
    std::string m_strMessage;
    int m_bResetLimits = 1;
    QImage m_picture;
    bool m_bPictureStale = true;
};
