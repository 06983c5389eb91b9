#pragma once
// The stored default values of an operation or a tool class. Every object
// exists twice, built with metric and with inch values (the inch values are
// settings of their own, not conversions); CTavDefaultsList keeps the two
// sets and the defaults file stores them.
//
// A class lists its own fields, in archive order, to a field visitor; the
// base archives its own fields and then lets the class list its fields. A
// few values the dialogs save were once kept in memory only; classes that
// have such values archive them behind their old record from schema 3 on
// (their extra fields) and still read schema 2 records.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Object.h"

class DefaultsFieldVisitor {
public:
    virtual ~DefaultsFieldVisitor() = default;
    virtual void Int(std::int32_t& value) = 0;
    virtual void Dbl(double& value) = 0;
};

class CTavDefaults : public platform::Object {
    TAVO_DECLARE_SERIAL(CTavDefaults)
public:
    CTavDefaults() = default;
    // The units flag (0 metric, else inch) does not touch the base fields.
    explicit CTavDefaults(int /*inch*/) {}

    void Serialize(platform::Archive& ar) override;

    // The class's own archived fields, in archive order.
    virtual void VisitOwnFields(DefaultsFieldVisitor&) {}
    // Fields archived only from schema 3 on.
    virtual void VisitExtraFields(DefaultsFieldVisitor&) {}

    int GetKind() const { return m_nKind; }

    std::int32_t m_nKind = -1;
    std::int32_t m_nReserved1 = 0;
    std::int32_t m_nReserved2 = 0;
    std::int32_t m_nGoToToolChange = 1;
    std::int32_t m_nStopCoolant = 1;
    std::int32_t m_nStopSpindle = 1;
    std::int32_t m_nToolClass = -1;
    std::int32_t m_nToolLibraryId = -1;
    std::int32_t m_nToolTypeId = -1;
    std::int32_t m_nToolMaterialId = -1;
    std::int32_t m_nToolId = -1;
    std::int32_t m_nToolSelectionOption = 0;

    // A default tool is applied only when all four of its ids are set.
    bool HasDefaultTool() const
    {
        return m_nToolLibraryId != -1 && m_nToolTypeId != -1 && m_nToolMaterialId != -1 &&
               m_nToolId != -1;
    }
};

// Defaults whose fields have no names of their own in the system: a fixed
// layout of int32 ('i') and double ('d') fields, read and written by index.
class CTavLayoutDefaults : public CTavDefaults {
public:
    CTavLayoutDefaults() = default;
    // values: the metric values, and the inch values (empty: same as metric).
    CTavLayoutDefaults(int inch, const char* layout, std::vector<double> metric,
                       const std::vector<double>& inchValues = {});

    void VisitOwnFields(DefaultsFieldVisitor& visitor) override;

    int GetFieldCount() const { return static_cast<int>(m_values.size()); }
    std::int32_t GetInt(int index) const { return static_cast<std::int32_t>(m_values.at(index)); }
    double GetDouble(int index) const { return m_values.at(index); }
    void SetInt(int index, std::int32_t value) { m_values.at(index) = value; }
    void SetDouble(int index, double value) { m_values.at(index) = value; }
    const std::string& GetLayout() const { return m_layout; }

private:
    std::string m_layout;
    std::vector<double> m_values;
};
