#pragma once
// Start-up registration of the point pattern classes for reading archives (a
// static library drops classes created only by name).
void RegisterPatternClasses();
