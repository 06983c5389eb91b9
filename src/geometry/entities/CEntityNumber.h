#pragma once
// One entity number as an object of its own, for object lists in archives.
#include "platform/base/Object.h"

class CEntityNumber : public platform::Object {
    TAVO_DECLARE_SERIAL(CEntityNumber)
public:
    CEntityNumber() = default;

    void Serialize(platform::Archive& ar) override;

    int GetNumber() const { return m_nNumber; }
    void SetNumber(int number) { m_nNumber = number; }

private:
    int m_nNumber = 0;
};
