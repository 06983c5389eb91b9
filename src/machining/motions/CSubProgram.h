#pragma once
// A document subprogram: a named group of machining steps that the sequence
// calls. Numbered by the operation list, never renumbered.
#include <string>

#include "machining/framework/operations/CSubProgramEntry.h"

class CSubProgram : public CSubProgramEntry {
    TAVO_DECLARE_SERIAL(CSubProgram)
public:
    CSubProgram() = default;
    explicit CSubProgram(std::string name) : m_strName(std::move(name)) {}

    void Serialize(platform::Archive& ar) override;
    int GetKind() const override { return KIND_MOTIONS; }
    int GetSubProgramId() const override { return m_nId; }
    void SetSubProgramId(int id) override { m_nId = id; }
    void ClearOutputMarks() override {
        m_nNCNumber = 0;
        m_nWritten = 0;
    }

    std::string GetName() const { return m_strName; }
    void SetName(std::string name) { m_strName = std::move(name); }
    int GetUseCount() const { return m_nUseCount; }
    int IsUsed() const { return m_nUseCount > 0 ? 1 : 0; }
    void IncrementUseCount() override { ++m_nUseCount; }
    void ClearUseCount() override { m_nUseCount = 0; }
    // A use count of 0 stays 0.
    void DecrementUseCount() override {
        if (m_nUseCount > 0) --m_nUseCount;
    }
    int GetNCNumber() const { return m_nNCNumber; }
    void SetNCNumber(int n) { m_nNCNumber = n; }
    int IsWritten() const { return m_nWritten; }
    void SetWritten(int w) { m_nWritten = w; }

protected:
    std::int32_t m_nUseCount = 0;
    std::string m_strName;
    std::string m_strSecondText;
    std::int32_t m_nStored = 0;
    std::int32_t m_nId = -1;
    std::int32_t m_nNCNumber = 0;
    std::int32_t m_nWritten = 0;
};

// Kept so that documents naming it load; it holds and stores nothing.
class CSubProgramList : public platform::Object {
    TAVO_DECLARE_SERIAL(CSubProgramList)
public:
    void Serialize(platform::Archive&) override {}
};
