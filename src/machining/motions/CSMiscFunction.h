#pragma once
// The single motion "Miscellaneous function": one function of the machine's
// list, by its code number.
#include <functional>
#include <string>

#include "machining/motions/CSingleMotion.h"

// The name of the machine's miscellaneous function with a code number, empty
// when the machine has none (the post-processor answers it).
using MiscFunctionNameLookup = std::function<std::string(int)>;

class CSMiscFunction : public CSingleMotion {
    TAVO_DECLARE_SERIAL(CSMiscFunction)
public:
    CSMiscFunction();
    void Serialize(platform::Archive& ar) override;
    int GetMotionType() const override { return 10; }
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override;
    // Without a lookup the brackets stay empty.
    void BuildDescription(bool diameterDisplay) override;
    void BuildDescriptionWith(const MiscFunctionNameLookup& names);

    void SetFunction(int number) { m_nFunction = number; }
    int GetFunction() const { return m_nFunction; }
    void SetMachineDependent(int flag) { m_nMachineDependent = flag; }
    int GetMachineDependent() const { return m_nMachineDependent; }

private:
    int m_nFunction = 0;
    int m_nMachineDependent = 0;
};
