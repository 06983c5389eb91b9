#include "curves/exchange/DxfTextPlacement.h"

#include "geometry/entities/CEntityView.h"
#include "platform/base/DeviceContext.h"

namespace detail_dxfTextPlacement {

int CountCharacters(const std::string& text)
{
    int count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

}  // namespace detail_dxfTextPlacement

CDxfTextMetrics MeasureDxfTextMetrics(const platform::DeviceContext& dc)
{
    // Our device contexts measure strings only: the cell of an accented
    // capital with a descender stands for the font's height, the widest
    // Latin capital for the widest character.
    CDxfTextMetrics metrics;
    metrics.height = dc.GetTextExtent("\xC3\x89g").cy;
    metrics.maxCharWidth = dc.GetTextExtent("W").cx;
    // Our fonts add no leading outside the cell.
    metrics.externalLeading = 0;
    return metrics;
}

rxyzcoord_record GetTextCorner(const std::string& text, const rxyzcoord_record& point,
                               platform::DeviceContext* dc)
{
    CEntityView* view = GetActiveEntityView();
    if (view == nullptr || dc == nullptr)
        return rxyzcoord_record{point.x, point.y, 0.0};
    platform::Point q = view->UCtoLP(point);
    const CDxfTextMetrics metrics = MeasureDxfTextMetrics(*dc);
    q.x += detail_dxfTextPlacement::CountCharacters(text) * metrics.maxCharWidth;
    q.y += 2 * metrics.externalLeading - metrics.height;
    rxyzcoord_record corner = view->LPtoUC(q);
    corner.z = 0.0;
    return corner;
}

rxyzcoord_record AlignTextPoint(int attachment, const std::string& text,
                                const rxyzcoord_record& point, platform::DeviceContext* dc)
{
    CEntityView* view = GetActiveEntityView();
    if (attachment == 7 || view == nullptr || dc == nullptr)
        return point;
    const platform::Size extent = dc->GetTextExtent(text);
    const int w = extent.cx;
    const int h = extent.cy;
    platform::Point q = view->UCtoLP(point);
    // Window y grows downwards: the bottom of a text attached at its top or
    // middle lies below the attachment point, by its height or half of it.
    static const int kShiftX[9] = {0, -1, -2, 0, -1, -2, 0, -1, -2};  // in halves of w
    static const int kShiftY[9] = {2, 2, 2, 1, 1, 1, 0, 0, 0};        // in halves of h
    if (attachment >= 1 && attachment <= 9) {
        const int k = attachment - 1;
        q.x += kShiftX[k] == -2 ? -w : (kShiftX[k] == -1 ? -(w / 2) : 0);
        q.y += kShiftY[k] == 2 ? h : (kShiftY[k] == 1 ? h / 2 : 0);
    }
    rxyzcoord_record aligned = view->LPtoUC(q);
    aligned.z = 0.0;
    return aligned;
}
