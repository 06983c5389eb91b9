#pragma once
// A numbered list of CL records inside an operation: the toolpath of one of
// the subprograms that the operation outputs.
#include <memory>
#include <vector>

#include "machining/framework/cl/CCLRecordList.h"

class CSubprogramToolpath {
public:
    CSubprogramToolpath() = default;
    explicit CSubprogramToolpath(int number) : m_nNumber(number) {}

    int GetNumber() const { return m_nNumber; }
    void SetNumber(int number) { m_nNumber = number; }
    CCLRecordList& GetList() { return m_list; }
    const CCLRecordList& GetList() const { return m_list; }

private:
    int m_nNumber = -1000;
    CCLRecordList m_list;
};

using CSubprogramToolpathList = std::vector<std::unique_ptr<CSubprogramToolpath>>;
