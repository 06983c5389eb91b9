#pragma once
// The picture of the open dialog: the drawing stored in a job file, fitted
// into the window over its axes, with a message over it when the file cannot
// be shown.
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
};
