#pragma once
// Checks of the numbers an archive hands to an object being read. A file
// can carry any bit pattern: a value that is not finite, or an angle far
// beyond any turn a drawing or a tool uses, would poison every computation
// that follows (endless normalisation, self-intersection walks that never
// end). Such a record is a damaged record.
#include <initializer_list>

namespace platform {
class Archive;
}

// The largest angle, in degrees (or the unit the record keeps), that a
// stored record may carry: a few hundred turns.
constexpr double kMaxStoredAngle = 1.0e5;

// true when every value is finite and every angle finite and within
// kMaxStoredAngle in size.
bool AreStoredValuesSound(std::initializer_list<double> values,
                          std::initializer_list<double> angles = {});

// Loading: marks the archive failed (a generic failure, kept as its first
// cause) when the values are not sound, so that the load fails as for any
// other damaged file. Storing archives are left alone.
void RefuseDamagedValues(platform::Archive& ar, std::initializer_list<double> values,
                         std::initializer_list<double> angles = {});
