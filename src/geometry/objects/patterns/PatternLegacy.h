#pragma once
// The pattern records of documents of the earlier program version. Their
// classes exist only in such files; each is a serialisable class of schema 1
// without data of its own whose load builds the current pattern from the old
// record and appends it to the archive's legacy target list. The archive
// carries that list (and the legacy mode), so a read never leans on state
// of another read.
#include "platform/base/Object.h"

class CPointPattern;

class CLegacyPatternRecord : public platform::Object {
    TAVO_DECLARE_DYNAMIC(CLegacyPatternRecord)
public:
    // Load only: builds the current pattern; storing is refused.
    void Serialize(platform::Archive& ar) override;

protected:
    CLegacyPatternRecord() = default;
    // The new pattern and how its parameters are read and set.
    virtual CPointPattern* Create() const = 0;
    // Reads the parameters after the id and sets them; reads the reference
    // count (into refCount) where it stands in the record.
    virtual void ReadParameters(platform::Archive& ar, CPointPattern& pattern, int& refCount) const = 0;
};

#define TAVO_LEGACY_PATTERN(Name)                                                          \
    class Name : public CLegacyPatternRecord {                                             \
        TAVO_DECLARE_SERIAL(Name)                                                          \
    protected:                                                                             \
        CPointPattern* Create() const override;                                            \
        void ReadParameters(platform::Archive& ar, CPointPattern& pattern,                 \
                            int& refCount) const override;                                 \
    };

TAVO_LEGACY_PATTERN(CPointGrid)
TAVO_LEGACY_PATTERN(CPointParallelogram)
TAVO_LEGACY_PATTERN(CPointCircle)
TAVO_LEGACY_PATTERN(CPointLineEqual)
TAVO_LEGACY_PATTERN(CPointLineUnequal)
TAVO_LEGACY_PATTERN(CPointArcEqual)
TAVO_LEGACY_PATTERN(CPointArcUnequal)
TAVO_LEGACY_PATTERN(CPointRandom)

#undef TAVO_LEGACY_PATTERN

void RegisterLegacyPatternClasses();
