/*
 * Carries the location as a plain name, empty until set and not checked here; the record answers
 * type 35.
 */
#pragma once
// Machining location change, by the location's name.
#include <string>
#include "machining/framework/cl/CCLRecord.h"

class CCLMachiningLocation : public CCLRecord {
public:
    CCLMachiningLocation();
    int GetType() const override { return 35; }
    const std::string& GetLocationName() const { return m_locationName; }
    void SetLocationName(const std::string& value) { m_locationName = value; }

private:
    std::string m_locationName;
};
