#pragma once
// The job's machining locations. The list is archived before its next id.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machining/framework/setup/CMachiningLocations.h"
#include "platform/base/Object.h"
#include "platform/base/Question.h"

class CMachiningLocationsList : public platform::Object {
    TAVO_DECLARE_SERIAL(CMachiningLocationsList)
public:
    using Records = std::vector<std::unique_ptr<CMachiningLocations>>;

    void Serialize(platform::Archive& ar) override;

    // 0 (after message 50168) when another location has the name, case ignored.
    int IsNameUnique(const std::string& name, int ownId) const;
    int Add(std::unique_ptr<CMachiningLocations> record);
    // 1 deleted. A location that operations use is deleted only when
    // confirm answers Yes to 40747; without confirm it stays.
    int Delete(int id, const platform::Decision& confirm = {});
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
