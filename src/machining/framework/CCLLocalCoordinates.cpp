/*
 * Takes no part in drawing shapes: DrawGL replaces the state's local offset, not adding to it.
 */
#include "machining/framework/CCLLocalCoordinates.h"

#include "machining/framework/CLDrawState.h"

CCLLocalCoordinates::CCLLocalCoordinates()
{
}

int CCLLocalCoordinates::DrawGL(CLDrawState& state)
{
    state.localOffset = GetStoredPoint();
    return 1;
}
