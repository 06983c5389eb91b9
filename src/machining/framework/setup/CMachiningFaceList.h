#pragma once
// A member of the operation list that carries no data; its archive record
// is empty.
#include "platform/base/Object.h"

class CMachiningFaceList : public platform::Object {
    TAVO_DECLARE_SERIAL(CMachiningFaceList)
public:
    void Serialize(platform::Archive& ar) override;
};
