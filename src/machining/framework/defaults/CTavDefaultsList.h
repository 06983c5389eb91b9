#pragma once
// All operation and work set-up defaults of a document, once per unit
// system, with the unit system in use. Stored in the defaults file.
#include <memory>
#include <vector>

#include "machining/framework/defaults/CTavDefaults.h"
#include "platform/base/Object.h"

class CTavWorkSetUpDefaults;

class CTavDefaultsList : public platform::Object {
    TAVO_DECLARE_SERIAL(CTavDefaultsList)
public:
    using Defaults = std::vector<std::unique_ptr<CTavDefaults>>;

    CTavDefaultsList();
    ~CTavDefaultsList() override;

    void Serialize(platform::Archive& ar) override;

    // Both lists rebuilt in the factory order (the classes the list has had
    // from its first version, then those of the operation kinds added since,
    // in kind order); the inch list current when inch != 0.
    void CreateFactoryDefaults(int inch);
    void SetUnits(int inch);
    // The defaults of a kind in the current unit system. An operation or
    // work set-up kind that the list lacks (an older or damaged file) is
    // added to both lists with its factory values, so callers always get
    // defaults for those kinds; tool kinds and unknown kinds give null.
    CTavDefaults* FindDefaults(int kind);
    // The first object of the current list (the work set-up defaults), or,
    // when that is missing, the work set-up defaults added as above.
    CTavWorkSetUpDefaults* GetWorkSetUpDefaults();
    void RemoveAll();
    // Takes the other list's objects in place of its own; the unit system
    // in use stays.
    void TakeListsFrom(CTavDefaultsList& other);

    bool IsInch() const { return m_current == &m_inch; }
    bool HasCurrent() const { return m_current != nullptr; }
    const Defaults& GetMetric() const { return m_metric; }
    const Defaults& GetInch() const { return m_inch; }

    // A new object of an operation or work set-up kind with the values of
    // the unit system; null for other kinds.
    static std::unique_ptr<CTavDefaults> CreateOfKind(int kind, int inch);

private:
    CTavDefaults* AddFactoryKind(int kind);

    Defaults m_metric;
    Defaults m_inch;
    Defaults* m_current = nullptr;
};

// Makes every defaults class known to archives (and keeps the linker from
// dropping any of them).
void RegisterDefaultsClasses();
