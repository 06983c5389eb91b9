/*
 * Drawing replaces the local offset, which shifts the motions drawn afterwards.
 */
#include "machining/framework/cl/CCLLocalCoordinates.h"

#include "machining/framework/cl/CLDrawState.h"

CCLLocalCoordinates::CCLLocalCoordinates()
{
}

int CCLLocalCoordinates::DrawGL(CLDrawState& state)
{
    state.localOffset = GetStoredPoint();
    return 1;
}
