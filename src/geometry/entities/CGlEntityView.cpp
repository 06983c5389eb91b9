/*
 * Answers the view queries by passing them to a renderer it holds but does not own, and falls back
 * to default values when that pointer is null.
 */
#include "geometry/entities/CGlEntityView.h"

#include "platform/base/DrawingTarget.h"

CGlEntityView::CGlEntityView(platform::DrawingTarget* gl, int arcResolution, int units)
    : gl_(gl), arcResolution_(arcResolution > 0 ? arcResolution : 1), units_(units)
{
}

platform::Point CGlEntityView::UCtoLP(const rxyzcoord_record& p)
{
    platform::Point q;
    if (gl_)
        gl_->UCtoLP(p, &q);
    return q;
}

rxyzcoord_record CGlEntityView::LPtoUC(const platform::Point& q)
{
    rxyzcoord_record p;
    if (gl_)
        gl_->LPtoUC(q, &p, 0);
    return p;
}

void CGlEntityView::GetWorldWindow(double* xmin, double* ymin, double* xmax, double* ymax) const
{
    // Without a renderer the four outputs stay untouched, so the caller has to initialise them
    // first.
    if (gl_)
        gl_->GetWorldWindow(xmin, ymin, xmax, ymax);
}

double CGlEntityView::GetYScale() const
{
    return gl_ ? gl_->GetYScale() : 1.0;
}

double CGlEntityView::GetPointSize() const
{
    return gl_ ? gl_->GetPointSize() : 0.0;
}
