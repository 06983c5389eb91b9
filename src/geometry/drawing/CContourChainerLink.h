#pragma once
// The drawing container's view of the contour chainer of the contour
// commands: it is cleared with the drawing and draws its marks over the
// view. The chainer of the editing code implements this and is handed to
// the container, which owns it.
namespace platform {
class DeviceContext;
}

class CContourChainerLink {
public:
    virtual ~CContourChainerLink() = default;
    // Drops every candidate, chained and highlighted entity.
    virtual void Clear() = 0;
    virtual void DrawMarks(platform::DeviceContext* dc) = 0;
};
