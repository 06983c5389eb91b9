#include "machinedata/builder/WordValidation.h"

#include "machinedata/builder/FieldValidation.h"

unsigned WordFieldMessage(WordField field)
{
    switch (field) {
    case kWordFactor: return 5001;
    case kWordMinMetric: return 5002;
    case kWordMinInch: return 5003;
    case kWordMaxMetric: return 5004;
    case kWordMaxInch: return 5005;
    case kWordBeforeMetric: return 5006;
    case kWordBeforeInch: return 5007;
    case kWordAfterMetric: return 5008;
    case kWordAfterInch: return 5009;
    default: return 0;
    }
}

namespace detail_wordvalidation {

WordFieldCheck Fault(WordFieldCheck check, WordField field)
{
    check.ok = false;
    check.field = field;
    check.messageId = WordFieldMessage(field);
    return check;
}

}  // namespace detail_wordvalidation

WordFieldCheck CheckWordFields(const WordFieldTexts& f)
{
    using detail_wordvalidation::Fault;
    WordFieldCheck check;
    // 1. The factor must not be 0 (a text that begins with no number counts as 0).
    if (LeadingNumber(f.text[kWordFactor]) == 0.0)
        return Fault(check, kWordFactor);
    // 2. An integer format takes no decimal point in its limits.
    if (!f.decimal)
        for (WordField field : {kWordMinMetric, kWordMaxMetric, kWordMinInch, kWordMaxInch})
            if (f.text[field].find('.') != std::string::npos)
                return Fault(check, field);
    // 3. The real-number fields.
    struct DoubleField {
        WordField field;
        double* value;
    };
    const DoubleField doubles[] = {{kWordFactor, &check.factor}, {kWordMinMetric, &check.minMetric},
                                   {kWordMaxMetric, &check.maxMetric}, {kWordMinInch, &check.minInch},
                                   {kWordMaxInch, &check.maxInch}};
    for (const DoubleField& d : doubles) {
        if (!f.enabled[d.field])
            continue;
        if (!CheckDoubleFieldText(f.text[d.field], *d.value, -kWordValueLimit, kWordValueLimit, false, 0.0))
            return Fault(check, d.field);
        // The field is shown again in its five-decimal short form and stored
        // from that text: a factor that vanishes there would be stored as 0.
        if (d.field == kWordFactor && LeadingNumber(ShortNumberText(check.factor)) == 0.0)
            return Fault(check, d.field);
    }
    // 4. The digit counts.
    struct IntField {
        WordField field;
        int* value;
    };
    const IntField ints[] = {{kWordBeforeMetric, &check.beforeMetric}, {kWordBeforeInch, &check.beforeInch},
                             {kWordAfterMetric, &check.afterMetric}, {kWordAfterInch, &check.afterInch}};
    for (const IntField& i : ints)
        if (!CheckIntFieldText(f.text[i.field], *i.value, 0, kMaxDigits, false, 0))
            return Fault(check, i.field);
    check.ok = true;
    return check;
}
