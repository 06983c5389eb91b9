#pragma once
// The work offsets of the job, keyed by their number; numbers 1 to 6 always
// exist once CreateDefaults has run.
#include <memory>
#include <vector>

#include "machining/framework/setup/CWorkCoordinates.h"
#include "platform/base/Object.h"

class CWorkCoordinatesList : public platform::Object {
    TAVO_DECLARE_SERIAL(CWorkCoordinatesList)
public:
    using Records = std::vector<std::unique_ptr<CWorkCoordinates>>;

    void Serialize(platform::Archive& ar) override;

    // Offsets 1 to 6 at the origin.
    void CreateDefaults();
    int IsNumberFree(int number) const;
    // The largest number plus 1; 0 for an empty list.
    int NextFreeNumber() const;
    void Add(int number, double x, double y, double z);
    void AddRecord(std::unique_ptr<CWorkCoordinates> record);
    CWorkCoordinates* FindByNumber(int number) const;
    // These report 40664 and give 0 when no offset has the number.
    int GetValues(int number, int& outNumber, double& x, double& y, double& z) const;
    int SetValues(int number, int newNumber, double x, double y, double z);
    int GetCoordinates(int number, double& x, double& y, double& z) const;
    int Delete(int number);
    void RemoveAll();
    // The document empties the list under this name.
    void DeleteAll() { RemoveAll(); }

    const Records& GetRecords() const { return m_records; }

private:
    Records m_records;
};
