/*
 * Makes geometry comparable as text and records what the commands and listings pass to their
 * interfaces. Coordinates go through Round into Point, Describe turns one member into a string,
 * and Members does so for a whole boundary. The two recording classes keep what they are given in
 * public fields, which a test fills before the call or reads after it.
 */
#pragma once
// What the shape tests share: a readable form of a shape's members, a List
// page that records its rows and dialogs that answer as a test says.
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geometry/objects/shapes/ShapeBase.h"
#include "commands/shapes/ShapeDialogs.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"

namespace detail_shapesTestSupport {

inline double Round(double v)
{
    const double r = std::round(v * 1e4) / 1e4;
    // Negative zero becomes plain zero, or it would print as "-0": -0.00001 rounds to -0.0 and
    // would not match an expected "0".
    return r == 0.0 ? 0.0 : r;
}

inline std::string Point(const rxyzcoord_record& p)
{
    char text[64];
    // %g prints six significant digits, so large values lose decimals: 12345.678 comes out as
    // 12345.7.
    std::snprintf(text, sizeof text, "(%g, %g)", Round(p.x), Round(p.y));
    return text;
}

}  // namespace detail_shapesTestSupport

// "(x1, y1)-(x2, y2)" for a line, "arc (cx, cy) r s..e" for an arc.
inline std::string Describe(const CTavEntity& e)
{
    using namespace detail_shapesTestSupport;
    if (e.GetType() == ENTITY_LINE) {
        const auto& line = static_cast<const CTavLine&>(e);
        return Point(line.StartPoint()) + "-" + Point(line.EndPoint());
    }
    if (e.GetType() == ENTITY_ARC) {
        // The type was checked above, so the static cast holds. The angles are printed as the
        // record keeps them.
        const arctype_record& a = static_cast<const CTavArc&>(e).GetArcData();
        char text[96];
        std::snprintf(text, sizeof text, "arc (%g, %g) r%g %g..%g", Round(a.cx), Round(a.cy),
                      Round(a.radius), Round(a.start_angle), Round(a.end_angle));
        return text;
    }
    return "other";
}

// Keeps the order of the list and includes deleted members, so a comparison covers sequence and
// direction as well as position.
inline std::vector<std::string> Members(const CShapeBase& shape)
{
    std::vector<std::string> out;
    for (auto& e : shape.GetBoundary().Entities())
        out.push_back(Describe(*e));
    return out;
}

class RecordingListPage : public CListPageInterface {
public:
    void EnableItem(int id, bool enable) override { enabled[id] = enable; }
    void SetItemText(int id, const std::string& text) override { texts[id] = text; }
    void ResetList(int listId) override { rows[listId].clear(); }
    int AddRow(int listId, const std::string& label, const std::string& value) override
    {
        rows[listId].push_back(label + " = " + value);
        // The index of the row just added.
        return static_cast<int>(rows[listId].size()) - 1;
    }
    int GetDiameterFactor() const override { return 1; }
    void SetCurrentText(CTavText*) override {}
    void SetMemberWalk(const CEntityList& members, const CTavEntity& current, platform::COLORREF,
                       platform::DeviceContext*, platform::COLORREF) override
    {
        walkCount = members.GetCount();
        // A borrowed pointer, valid only as long as the listed shape keeps its member.
        walkCurrent = &current;
    }

    int walkCount = 0;
    const CTavEntity* walkCurrent = nullptr;
    std::map<int, bool> enabled;
    std::map<int, std::string> texts;
    std::map<int, std::vector<std::string>> rows;
};

class ScriptedShapeDialogs : public CShapeDialogs {
public:
    bool EditShape(int commandId, CShapeValues& values, bool modify) override
    {
        asked.push_back(commandId);
        // Copied before the answer overwrites it, so shown holds what the command proposed. When
        // ok is false the caller's values stay as they were.
        shown = values;
        lastModify = modify;
        if (!ok)
            return false;
        values = answer;
        return true;
    }
    int Ask(unsigned stringId) override
    {
        questions.push_back(stringId);
        return reply;
    }
    // Takes over the shape; a null pointer ends the preview and destroys the last one.
    void SetPreview(std::unique_ptr<CShapeBase> shape) override { preview = std::move(shape); }

    bool ok = true;
    CShapeValues answer;
    CShapeValues shown;
    bool lastModify = false;
    int reply = ANSWER_NO;
    std::vector<int> asked;
    std::vector<unsigned> questions;
    std::unique_ptr<CShapeBase> preview;
};
