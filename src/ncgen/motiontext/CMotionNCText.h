#pragma once
// Formats single motions and picked lines, arcs and points as NC blocks
// through the machine's post-processor, exactly as NC generation would, for
// the NC-program mode's text pane.
#include <string>
#include <vector>

#include "core/PointRecord.h"

class CSingleMotion;
class CTavEntity;
class NCTextEditor;
namespace ncgen {
class CPostProcessor;
}

class CMotionNCText {
public:
    // entities may be null (single motions only).
    CMotionNCText(const std::vector<const CTavEntity*>* entities, ncgen::CPostProcessor& post);

    // 1: the marker line "(**INSERT Z HERE)" goes before the first line's rapid.
    void SetInsertZ(int flag) { m_nInsertZ = flag; }
    // The work set-up's axis-swap flag: 1 feeds the drawing's y as X.
    void SetAxisSwap(int flag) { m_nAxisSwap = flag; }

    // The NC text of the entity list, a line feed after each block; empty
    // without a list. Sets the diameter factor from the axis-swap flag.
    std::string EntitiesText();
    // The NC text of one rapid, feed or circular motion with the end-of-block text.
    std::string MotionText(const CSingleMotion& motion);
    // The text goes to the editor at its caret.
    void InsertEntities(NCTextEditor& editor);
    void InsertMotion(const CSingleMotion& motion, NCTextEditor& editor);

    // One block each; 0, or -8 when the block format cannot be expanded.
    int PointBlock(double x, double y, double z, std::string& out);
    int LineBlock(double x, double y, double z, std::string& out);
    int ArcBlock(const rxyzcoord_record& end, const rxyzcoord_record& centre, double radius, std::string& out);

private:
    void SetPosition(double x, double y);
    void SetCentre(double x, double y);
    void NotePrevious();
    int Expand(int templateIndex, std::string& out);

    const std::vector<const CTavEntity*>* m_pEntities;
    ncgen::CPostProcessor& m_post;
    int m_nInsertZ = 0;
    int m_nAxisSwap = 0;
};
