/*
 * Holds a plane index and a miscellaneous function code, both kept as plain integers and stored in
 * the archive.
 */
#pragma once
// The single motion "Machining plane": a modal setting or text for the NC program.
#include <string>

#include "machining/motions/CSingleMotion.h"

class CSMachiningPlane : public CSingleMotion {
    TAVO_DECLARE_SERIAL(CSMachiningPlane)
public:
    CSMachiningPlane();
    void Serialize(platform::Archive& ar) override;
    int GetMotionType() const override { return 9; }
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override;
    void BuildDescription(bool diameterDisplay) override;

    void SetPlane(int value) { m_nPlane = value; }
    int GetPlane() const { return m_nPlane; }
    void SetMiscFunction(int value) { m_nMiscFunction = value; }
    int GetMiscFunction() const { return m_nMiscFunction; }

private:
    // 0 is XY, 1 is YZ and 2 is XZ, matching the table in BuildDescription; SetPlane accepts other
    // values too.
    int m_nPlane = 0;
    int m_nMiscFunction = 0;
};
