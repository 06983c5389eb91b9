/*
 * Archives defaults objects through a visitor that either writes or reads each field it is handed,
 * so one field list serves both directions. CTavDefaults::Serialize passes the base fields, then
 * the class's own, then any extra ones. CTavLayoutDefaults takes its fields from a layout string
 * instead of named members.
 */
#include "machining/framework/defaults/CTavDefaults.h"

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CTavDefaults, platform::VERSIONABLE_SCHEMA | 2)

namespace detail_tavdefaults {
class ArchiveFieldVisitor : public DefaultsFieldVisitor {
public:
    explicit ArchiveFieldVisitor(platform::Archive& ar) : ar_(ar) {}
    void Int(std::int32_t& value) override
    {
        if (ar_.IsStoring())
            ar_.WriteInt32(value);
        else
            value = ar_.ReadInt32();
    }
    void Dbl(double& value) override
    {
        if (ar_.IsStoring())
            ar_.WriteDouble(value);
        else
            value = ar_.ReadDouble();
    }

private:
    platform::Archive& ar_;
};
}  // namespace detail_tavdefaults

void CTavDefaults::Serialize(platform::Archive& ar)
{
    detail_tavdefaults::ArchiveFieldVisitor v(ar);
    // The base record does not follow the declaration order: reserved 2 is last.
    v.Int(m_nKind);
    v.Int(m_nReserved1);
    v.Int(m_nGoToToolChange);
    v.Int(m_nStopCoolant);
    v.Int(m_nStopSpindle);
    v.Int(m_nToolClass);
    v.Int(m_nToolLibraryId);
    v.Int(m_nToolTypeId);
    v.Int(m_nToolMaterialId);
    v.Int(m_nToolId);
    v.Int(m_nToolSelectionOption);
    v.Int(m_nReserved2);
    VisitOwnFields(v);
    // Storing goes by the schema the class has now, loading by the schema of the stored object. A
    // schema 2 record therefore ends here, and the extra fields keep the values they were
    // constructed with.
    const bool hasExtras = GetClassInfo().FileSchema() >= 3;
    if (ar.IsStoring()) {
        if (hasExtras)
            VisitExtraFields(v);
        return;
    }
    const unsigned schema = ar.GetObjectSchema();
    if (schema != platform::Archive::kNoSchema && schema >= 3)
        VisitExtraFields(v);
}

CTavLayoutDefaults::CTavLayoutDefaults(int inch, const char* layout, std::vector<double> metric,
                                       const std::vector<double>& inchValues)
    : CTavDefaults(inch), m_layout(layout), m_values(std::move(metric))
{
    if (inch != 0 && !inchValues.empty())
        m_values = inchValues;
    // VisitOwnFields indexes the values by layout position, so there must be one per character:
    // layout "idd" with the single value 3 becomes 3, 0, 0, and surplus values are dropped.
    m_values.resize(m_layout.size(), 0.0);
}

void CTavLayoutDefaults::VisitOwnFields(DefaultsFieldVisitor& visitor)
{
    for (std::size_t i = 0; i < m_layout.size(); ++i) {
        if (m_layout[i] == 'i') {
            // Integers are kept as doubles, which hold every int32 exactly. The copy back is what
            // takes in a loaded value.
            std::int32_t value = static_cast<std::int32_t>(m_values[i]);
            visitor.Int(value);
            m_values[i] = value;
        } else {
            visitor.Dbl(m_values[i]);
        }
    }
}
