#pragma once
// The job's machining locations. The list is archived before its next id.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machining/framework/setup/CMachiningLocations.h"
#include "platform/base/Object.h"

class CMachiningLocationsList : public platform::Object {
    TAVO_DECLARE_SERIAL(CMachiningLocationsList)
public:
    using Records = std::vector<std::unique_ptr<CMachiningLocations>>;

    void Serialize(platform::Archive& ar) override;

    // 0 (after message 50168) when another location has the name, case ignored.
    int IsNameUnique(const std::string& name, int ownId) const;
    int Add(std::unique_ptr<CMachiningLocations> record);
    // A location in use is deleted only when the user confirms (40747).
    int Delete(int id);
    CMachiningLocations* Find(int id) const;
    // Deletes every location; the next id stays.
    void DeleteAll();

    // Locations that refer to the given table position, work offset or
    // local system (the sheet keeps such records from being deleted).
    std::vector<CMachiningLocations*> UsersOfTablePosition(int id) const;
    std::vector<CMachiningLocations*> UsersOfWorkOffset(int number) const;
    std::vector<CMachiningLocations*> UsersOfLocalSystem(int id) const;

    const Records& GetRecords() const { return m_records; }
    int GetNextId() const { return m_nNextId; }

private:
    std::int32_t m_nNextId = 1;
    Records m_records;
};
