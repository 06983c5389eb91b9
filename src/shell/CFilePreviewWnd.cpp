#include "shell/CFilePreviewWnd.h"

#include <QApplication>
#include <QPainter>

#include "geometry/drawing/CEntityList.h"
#include "platform/base/DeviceContext.h"
#include "platform/base/StringTable.h"
#include "shell/model/DocumentPreview.h"

namespace detail_cfilepreviewwnd {

// The picture of an empty drawing at the first limits is the same in every
// dialog: drawn once, so that opening the dialog makes no rendering context.
QImage& FirstEmptyPicture()
{
    static QImage picture;
    return picture;
}

}  // namespace detail_cfilepreviewwnd

CFilePreviewWnd::CFilePreviewWnd(QWidget* parent)
    : COpenGLWnd(parent), m_pDrawing(std::make_unique<CEntityList>())
{
    setMouseTracking(false);
}

CFilePreviewWnd::~CFilePreviewWnd() = default;

void CFilePreviewWnd::Invalidate(bool erase)
{
    m_bPictureStale = true;
    COpenGLWnd::Invalidate(erase);
}

const QImage& CFilePreviewWnd::Picture()
{
    if (!m_bPictureStale)
        return m_picture;
    m_bPictureStale = false;
    QImage& firstEmpty = detail_cfilepreviewwnd::FirstEmptyPicture();
    const bool first = m_bResetLimits && m_pDrawing->GetCount() == 0 && m_strMessage.empty();
    const platform::Size size = ClientSize();
    if (first && !firstEmpty.isNull() && firstEmpty.width() == size.cx && firstEmpty.height() == size.cy) {
        m_picture = firstEmpty;
        return m_picture;
    }
    // The frame buffer holds the drawing; the message is on the overlay,
    // which a shown window paints over it.
    m_picture = grabFramebuffer();
    if (!m_picture.isNull() && !Overlay().IsEmpty()) {
        QPainter painter(&m_picture);
        Overlay().Paint(painter, m_picture.devicePixelRatio());
    }
    if (first)
        firstEmpty = m_picture;
    return m_picture;
}

void CFilePreviewWnd::Clear()
{
    m_pDrawing->DeleteAll();
    Invalidate();
}

int CFilePreviewWnd::ReadPreview(const std::string& path, std::string& partName, std::string& partNumber,
                                 std::string& remarks)
{
    if (path != "PREVIEW") {
        Clear();
        m_strPath = path;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        docpreview::PreviewFields fields{partName, partNumber, remarks};
        const unsigned message = docpreview::ReadPreview(path, *m_pDrawing, fields);
        QApplication::restoreOverrideCursor();
        m_strMessage = message != 0 ? platform::LoadString(message) : std::string();
        partName = fields.partName;
        partNumber = fields.partNumber;
        remarks = fields.remarks;
    }
    m_bResetLimits = 1;
    Invalidate();
    update();
    return 1;
}

void CFilePreviewWnd::OnPaint()
{
    MakeCurrentWindow(0);
    // Off screen the window gets no resize of its own: its frame buffer has
    // the window's size, and so has the picture.
    const platform::Size size = ClientSize();
    OnSize(0, size.cx, size.cy);
    if (m_bResetLimits) {
        m_bResetLimits = 0;
        double maxX = -99999.999, maxY = -99999.999, minX = 99999.999, minY = 99999.999;
        if (m_pDrawing->GetCount() > 0 && m_pDrawing->GetExtentsXY(maxX, maxY, minX, minY))
            GetOpenGL()->SetWindowLimits(minX, minY, -100.0, maxX, maxY, 100.0);
        else
            GetOpenGL()->SetWindowLimits(0.0, 0.0, -100.0, 50.0, 50.0, 100.0);
    }
    PrepareForDrawing();
    DrawAxis();
    m_pDrawing->DrawAllGL(*GetOpenGL());
    PostDrawing();
    PostRenderScene();
    if (m_strMessage.empty())
        return;
    platform::DeviceContext* dc = OverlayDC();
    dc->SetBkColor(0x000000);
    dc->SetTextColor(0xFFFF00);  // cyan
    platform::Font font;
    font.face = "Arial";
    font.height = 25;
    font.width = 6;  // narrow, so the message fits the small picture
    font.weight = 700;
    const platform::Font old = dc->SelectFont(font);
    const std::size_t dash = m_strMessage.find('-');
    if (dash == std::string::npos) {
        dc->TextOut(5, 30, m_strMessage);
    } else {
        dc->TextOut(5, 30, m_strMessage.substr(0, dash));
        dc->TextOut(5, 60, m_strMessage.substr(dash + 1));
    }
    dc->SelectFont(old);
}
