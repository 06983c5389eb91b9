#pragma once
// Where an OpenGL window drew its subject: each world point of the subject's
// outline, placed on the window by the window's own transform, must lie
// inside the frame, clear of its edges by the margin, with a drawn pixel
// within a few pixels of it. A picture that is lit somewhere but has lost
// part of its subject off an edge, or holds it only on the edge, fails.
#include <QImage>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/PointRecord.h"
#include "opengl/GlWidget.h"

namespace tavotest {

// Empty when every point is drawn; otherwise one line per point that is not.
inline std::string PointsNotDrawn(GlWidget& window, const QImage& frame,
                                  const std::vector<rxyzcoord_record>& points, int margin = 3, int reach = 3)
{
    const QRgb background = frame.pixel(0, 0);
    window.MakeContextCurrent();
    std::ostringstream missing;
    for (const rxyzcoord_record& p : points) {
        CPoint q;
        window.GetOpenGL()->UCtoLP(p, &q);
        bool lit = false;
        for (int y = q.y - reach; y <= q.y + reach && !lit; ++y)
            for (int x = q.x - reach; x <= q.x + reach && !lit; ++x)
                lit = frame.rect().contains(x, y) && frame.pixel(x, y) != background;
        if (!frame.rect().adjusted(margin, margin, -margin, -margin).contains(q.x, q.y))
            missing << "(" << p.x << ", " << p.y << ") lies off the picture or on its edge at pixel " << q.x << ", " << q.y << "\n";
        else if (!lit)
            missing << "(" << p.x << ", " << p.y << ") is not drawn at pixel " << q.x << ", " << q.y << "\n";
    }
    return missing.str();
}

}  // namespace tavotest
