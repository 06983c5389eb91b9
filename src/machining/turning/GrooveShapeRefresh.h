#pragma once
// The refresh of a groove shape from the grooving recognition: its groove
// type, corner kinds and dimensions (side angle in degrees).
class CTavEntity;

// The profile kind found (1 or 2) when the shape was updated, else 0 and
// the shape unchanged.
int RefreshGrooveShape(CTavEntity& shape);
// Installs RefreshGrooveShape as the drawing's groove-shape refresher.
void InstallGrooveShapeRefresh();
