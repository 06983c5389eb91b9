/*
 * Sets the state's work offset when drawn, replacing the earlier one; no shape is produced.
 */
#include "machining/framework/CCLWorkCoordinates.h"

#include "machining/framework/CLDrawState.h"

CCLWorkCoordinates::CCLWorkCoordinates()
{
}

int CCLWorkCoordinates::DrawGL(CLDrawState& state)
{
    state.workOffset = GetStoredPoint();
    return 1;
}
