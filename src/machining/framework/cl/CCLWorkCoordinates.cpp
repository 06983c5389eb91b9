/*
 * Drawing this record only copies its stored point, with no mode applied, into the draw state's
 * work offset.
 */
#include "machining/framework/cl/CCLWorkCoordinates.h"

#include "machining/framework/cl/CLDrawState.h"

CCLWorkCoordinates::CCLWorkCoordinates()
{
}

int CCLWorkCoordinates::DrawGL(CLDrawState& state)
{
    state.workOffset = GetStoredPoint();
    return 1;
}
