#pragma once
// Registers the shape classes for creation by name (documents, the drawing
// container's clamp and groove code).
void RegisterShapeClasses();
