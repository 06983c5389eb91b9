/*
 * Checks the fifteen step fields in passes and ends at the first fault, which is shown on its
 * field. The numbers stay in local arrays until every check has passed; only then are they copied
 * and the used steps counted. The passes build on each other: the later ones rely on the first
 * step having a diameter.
 */
#include "tools/editor/CombinationToolCheck.h"

#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

#include <cmath>

namespace detail_CombinationToolCheck {
constexpr double kMax = 99999.999;
constexpr double kLeast = 1e-05;
constexpr double kPi = 3.14159265358979323846;
}  // namespace detail_CombinationToolCheck

namespace tooleditor {

bool ValidateCombinationTool(FieldSource& fields, CombinationToolValues& values)
{
    namespace d = detail_CombinationToolCheck;
    using F = CombinationFields;
    double dia[5] = {}, len[5] = {}, ang[5] = {};
    for (int k = 0; k < 5; ++k) {
        // Zero is allowed here and marks an unused step; the passes below decide where it is a
        // fault.
        if (!fields.ReadDouble(F::Diameter(k), dia[k], 0.0, d::kMax, MessageWith(40234, k + 1)) ||
            !fields.ReadDouble(F::Length(k), len[k], 0.0, d::kMax, MessageWith(40235, k + 1)) ||
            !fields.ReadDouble(F::Angle(k), ang[k], 0.0, 180.0, MessageWith(40240, k + 1)))
            return false;
    }
    // A pointed first step must be at least as long as its point. Diameter 10 and angle 90 give 5
    // / tan 45° = 5, so a length of 4 is refused on this second read.
    if (ang[0] != 0.0) {
        const double point = (dia[0] / 2.0) / std::tan(ang[0] / 2.0 * d::kPi / 180.0);
        if (!fields.ReadDouble(F::Length(0), len[0], point, d::kMax, MessageWith(40235, 1)))
            return false;
    }
    auto fail = [&](int field, const std::string& message) {
        fields.ShowFieldError(field, message);
        return false;
    };
    for (int k = 0; k < 5; ++k)
        if ((ang[k] > 0.0 || len[k] > 0.0) && dia[k] == 0.0)
            return fail(F::Diameter(k), MessageWith(40234, k + 1));
    if (dia[0] == 0.0)
        return fail(F::Diameter(0), MessageWith(40234, 1));
    // A gap is reported at the empty lower step.
    for (int k = 0; k < 4; ++k)
        if (dia[k + 1] > 0.0 && dia[k] == 0.0)
            return fail(F::Diameter(k), MessageWith(40237, k + 1));
    for (int k = 0; k < 5; ++k)
        if (dia[k] > 0.0 && len[k] == 0.0)
            return fail(F::Length(k), MessageWith(40235, k + 1));
    // Equal diameters fail too: 8 and 8 in steps 1 and 2 fault step 2, with the numbers 2 and 1 in
    // the message.
    for (int k = 0; k < 4; ++k)
        if (dia[k + 1] != 0.0 && dia[k] >= dia[k + 1])
            return fail(F::Diameter(k + 1),
                        platform::FormatC(platform::LoadString(40238).c_str(), k + 2, k + 1));
    const double sum = len[0] + len[1] + len[2] + len[3] + len[4];
    // Step lengths 10 and 20 ask for at least 30.00001 here.
    if (!fields.ReadDouble(F::kLengthFromHolder, values.lengthFromHolder, sum + d::kLeast, d::kMax,
                           platform::FormatC(platform::LoadString(40239).c_str(), sum)))
        return false;
    int steps = 0;
    for (int k = 0; k < 5; ++k) {
        values.angle[k] = ang[k];
        values.diameter[k] = dia[k];
        values.length[k] = len[k];
        if (dia[k] != 0.0)
            ++steps;
    }
    values.steps = steps;
    return true;
}

}  // namespace tooleditor
