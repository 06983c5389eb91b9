#pragma once
// Tool and offset assignments of an interpreted NC program: one record per
// tool number, per diameter or length offset and per work offset. The
// NC program mode fills them; the document keeps and stores them.
#include <cstdint>
#include <string>

#include "platform/base/Object.h"

class CConfigureTool : public platform::Object {
    TAVO_DECLARE_SERIAL(CConfigureTool)
public:
    void Serialize(platform::Archive& ar) override;

    std::int32_t m_nToolNumber = 0;    // as programmed
    std::int32_t m_nAssignedTool = 0;  // job tool number minus 500; 0 none
    std::int32_t m_nKey = 0;
};

class CConfigureOffset : public platform::Object {
    TAVO_DECLARE_SERIAL(CConfigureOffset)
public:
    void Serialize(platform::Archive& ar) override;

    std::int32_t m_nOffsetNumber = 0;
    double m_dValue = 0.0;
    std::int32_t m_nKey = 0;
    std::int32_t m_nToolType = 0;  // stored from schema 2 on
};

class CConfigureWorkOffset : public platform::Object {
    TAVO_DECLARE_SERIAL(CConfigureWorkOffset)
public:
    void Serialize(platform::Archive& ar) override;

    std::string m_strName;
    double m_dX = 0.0;
    double m_dY = 0.0;
    double m_dZ = 0.0;
    std::int32_t m_nKey = 0;
};

// Makes the record and list classes known to archives.
void RegisterNCAssignClasses();
