/*
 * Holds the operation name that generation puts into the CL records and that BuildDescription
 * takes over as the motion's name.
 */
#pragma once
// Opens a group of single motions that forms one named operation.
#include <string>

#include "machining/motions/CSingleMotion.h"

class CSMStartOfOperation : public CSingleMotion {
    TAVO_DECLARE_SERIAL(CSMStartOfOperation)
public:
    CSMStartOfOperation();
    void Serialize(platform::Archive& ar) override;
    int GetMotionType() const override { return 11; }
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override;
    void BuildDescription(bool) override { SetName(m_strOperationName); }

    void SetOperationName(std::string name) { m_strOperationName = std::move(name); }
    std::string GetOperationName() const { return m_strOperationName; }

private:
    // Separate from m_strName, which starts as the fixed text from the constructor and follows
    // this one only when BuildDescription runs.
    std::string m_strOperationName;
};
