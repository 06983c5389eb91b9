/*
 * Issues one miscellaneous function by its code number. The code goes to AddMiscFunction, while
 * the machine-dependent flag is only stored and copied. The readable name needs a lookup from the
 * caller, so the name is built in BuildDescriptionWith and the plain BuildDescription passes an
 * empty one.
 */
#include "machining/motions/CSMiscFunction.h"

#include "machining/motions/LegacyMotionReader.h"
#include "platform/base/Archive.h"

// Serialize compares the schema with exactly 2 before it reads the flag, so a change of this
// number has to go with a change of that test.
TAVO_IMPLEMENT_SERIAL(CSMiscFunction, platform::VERSIONABLE_SCHEMA | 2)

CSMiscFunction::CSMiscFunction() { SetName("Miscellaneous function"); }

void CSMiscFunction::Serialize(platform::Archive& ar) {
    if (legacymotions::ReadOldRecord(GetClassInfo().name, ar)) return;
    if (ar.IsStoring()) {
        ar.WriteInt32(m_nFunction);
        ar.WriteInt32(m_nId);
        ar.WriteString(m_strName);
        ar.WriteInt32(m_nSubprogramItem);
        ar.WriteInt32(m_nMachineDependent);
        return;
    }
    m_nFunction = ar.ReadInt32();
    m_nId = ar.ReadInt32();
    m_strName = ar.ReadString();
    m_nSubprogramItem = ar.ReadInt32();
    // The flag came with schema 2; older records keep the constructor's 0.
    if (ar.GetObjectSchema() == 2) m_nMachineDependent = ar.ReadInt32();
}

int CSMiscFunction::GenerateToolpath(CToolpathContext&) {
    BeginGeneration();
    AddMiscFunction(m_nFunction);
    return 1;
}

std::unique_ptr<CMachiningBase> CSMiscFunction::Clone() const {
    auto clone = std::make_unique<CSMiscFunction>();
    clone->m_nFunction = m_nFunction;
    clone->m_nMachineDependent = m_nMachineDependent;
    CopySingleMotionTo(*clone);
    return clone;
}

void CSMiscFunction::BuildDescription(bool) { BuildDescriptionWith(MiscFunctionNameLookup()); }

void CSMiscFunction::BuildDescriptionWith(const MiscFunctionNameLookup& names) {
    // Calling an empty std::function would throw, hence the test; without a lookup the text is
    // Miscellaneous function (  ).
    SetName("Miscellaneous function ( " + (names ? names(m_nFunction) : std::string()) + " )");
}
