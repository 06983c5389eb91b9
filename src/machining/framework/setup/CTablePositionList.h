#pragma once
// The work set-up's table positions, numbered by a growing, archived counter.
#include "machining/framework/setup/CNumberedList.h"
#include "machining/framework/setup/CTablePosition.h"

class CTablePositionList : public CNumberedList<CTablePosition> {
    TAVO_DECLARE_SERIAL(CTablePositionList)
public:
    int Add(double angle, double retractZ);
    CTablePosition* FindById(int id) const { return Find(id); }
};
