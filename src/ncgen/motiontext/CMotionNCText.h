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
    // A lathe job: the drawing's x is the lathe's Z and its y the X as a
    // radius. The drawing's y goes to X_COORD and its x to Z_COORD (where a
    // lathe post and the NC generation have them) as well as to Y_COORD, and
    // X is written as a diameter in diameter programming (program mode 1).
    void SetLathe(int programMode);

    // The NC text of the entity list, a line feed after each block; empty
    // without a list. Sets the diameter factor from the axis-swap flag.
    std::string EntitiesText();
    // The NC text of one rapid, feed or circular motion with the end-of-block
    // text. The block goes wherever the caret stands in a program: it holds
    // its motion code and every coordinate given, whatever was formatted
    // before; a polar end point is written as the increments it stands for.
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
    // Nothing formatted before is taken as already standing in the program:
    // the next block writes its motion code and all of its coordinates.
    void ForgetModalWords();
    void TakeDiameterFactor();
    int ArcFrom(double previousX, double previousY, const rxyzcoord_record& end, const rxyzcoord_record& centre,
                double radius, std::string& out);
    int Expand(int templateIndex, std::string& out);

    const std::vector<const CTavEntity*>* m_pEntities;
    ncgen::CPostProcessor& m_post;
    int m_nInsertZ = 0;
    int m_nAxisSwap = 0;
    // 0: as the axis-swap flag says (2 with it, else 1); else the factor.
    int m_nDiameterFactor = 0;
};
