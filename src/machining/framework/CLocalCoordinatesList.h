#pragma once
// The work set-up's local coordinate systems, numbered like the table
// positions (a growing, archived counter).
#include <cstdint>
#include <memory>
#include <vector>

#include "machining/framework/CLocalCoordinates.h"
#include "opengl/GlRecords.h"
#include "platform/Object.h"

class CLocalCoordinatesList : public platform::Object {
    TAVO_DECLARE_SERIAL(CLocalCoordinatesList)
public:
    using Records = std::vector<std::unique_ptr<CLocalCoordinates>>;

    void Serialize(platform::Archive& ar) override;

    int Add(double x, double y, double z, int outputAbsolute);
    int AddRecord(std::unique_ptr<CLocalCoordinates> record);
    // One system per picked point (X and Y of the point, Z 0, not absolute).
    void AddPickedPoints(const std::vector<rxyzcoord_record>& points);
    int Delete(int id);
    CLocalCoordinates* Find(int id) const;
    void RemoveAll();
    // The document empties the list under this name.
    void DeleteAll() { RemoveAll(); }

    const Records& GetRecords() const { return m_records; }
    int GetNextId() const { return m_nNextId; }

private:
    std::int32_t m_nNextId = 1;
    Records m_records;
};
