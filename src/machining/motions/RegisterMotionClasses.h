#pragma once
// Makes the single-motion record classes known to archives.
void RegisterMotionClasses();
