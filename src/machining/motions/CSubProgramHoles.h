#pragma once
// A subprogram of hole positions: picked point patterns, some of their points
// left out. Documents bring them; they are kept, stored and listed.
#include <memory>
#include <vector>

#include "geometry/entities/COmittedEntity.h"
#include "geometry/entities/CSelectedEntity.h"
#include "machining/motions/CSubProgram.h"

class CSubProgramHoles : public CSubProgram {
    TAVO_DECLARE_SERIAL(CSubProgramHoles)
public:
    CSubProgramHoles() = default;
    explicit CSubProgramHoles(std::string name) : CSubProgram(std::move(name)) {}

    void Serialize(platform::Archive& ar) override;
    int GetKind() const override { return KIND_HOLES; }

    std::vector<std::unique_ptr<CSelectedEntity>>& GetSelected() { return m_selected; }
    std::vector<std::unique_ptr<COmittedEntity>>& GetOmitted() { return m_omitted; }

private:
    std::vector<std::unique_ptr<CSelectedEntity>> m_selected;
    std::vector<std::unique_ptr<COmittedEntity>> m_omitted;
};
