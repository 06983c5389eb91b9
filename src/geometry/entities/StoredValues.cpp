/*
 * Judges numbers read from an archive and marks a loading archive as failed when one is not finite
 * or an angle is too large.
 */
#include "geometry/entities/StoredValues.h"

#include <cmath>

#include "platform/base/Archive.h"

bool AreStoredValuesSound(std::initializer_list<double> values,
                          std::initializer_list<double> angles)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    // The size counts, not the sign: -100000 passes, -100001 fails.
    for (double a : angles)
        if (!std::isfinite(a) || std::fabs(a) > kMaxStoredAngle)
            return false;
    return true;
}

void RefuseDamagedValues(platform::Archive& ar, std::initializer_list<double> values,
                         std::initializer_list<double> angles)
{
    if (ar.IsLoading() && !AreStoredValuesSound(values, angles))
        ar.SetError(platform::Archive::genericException);
}
