// The record files of an interpreted NC program as the NC mode reads them
// from the working folder: the bytes as "Error.sim" onto the syntax status,
// then as "NCProgram.sim" into a document whose tool numbers 1 to 4 have
// library tools (turning, drilling and grooving tools), read twice, since the
// second reading clears what the first added.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncmode/CNCSimFile.h"
#include "ncmode/CSyntaxStatus.h"
#include "job/NCAssignLists.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolFactory.h"

namespace detail_ncsim_fuzz {

// Holds what a reading writes into, with target pointing at the sibling members and its callback
// capturing this. A Document must therefore stay where it was built: a copied or moved one would
// still point into the old object.
struct Document {
    Document()
    {
        target.operations = &operations;
        target.drawing = &drawing;
        target.workSetUp = &setUp;
        target.post = &post;
        target.tools = &tools;
        target.diameterOffsets = &diameterOffsets;
        target.lengthOffsets = &lengthOffsets;
        target.workOffsets = &workOffsets;
        target.toolNumbers = &toolNumbers;
        target.diameterFactor = &diameterFactor;
        target.readerPatternIds = &patternIds;
        target.initialX = 200.0;
        target.initialZ = 100.0;
        // A refill through this callback makes new entries, so the library tools linked by the
        // loop below are not carried over to them.
        target.fillDefaultAssignments = [this] { FillAssignments(); };
        drawing.ResetLayers();
        // Has to run before the loop, which dereferences what FindByKey returns without a null
        // check.
        FillAssignments();
        int ncNumber = 1;
        // The classes take the NC tool numbers in list order, so class 14, the third, is linked to
        // number 3.
        for (int toolClass : {1, 2, 14, 18}) {
            std::unique_ptr<CToolData> tool = CreateToolOfClass(toolClass);
            CToolData* raw = tool.get();
            // The raw pointer is kept because release() empties the unique_ptr before the number
            // AddTool returns can be written into the tool.
            raw->nToolNumber = operations.AddTool(tool.release());
            tools.FindByKey(ncNumber++)->m_nAssignedTool = raw->nToolNumber;
        }
    }
    // Both lists are emptied first, so a repeated call again leaves 128 entries in each, numbered
    // 1 to 128, not 256. Length and work offsets are left alone.
    void FillAssignments()
    {
        tools.RemoveAll();
        diameterOffsets.RemoveAll();
        for (int n = 1; n <= 128; ++n) {
            auto t = std::make_unique<CConfigureTool>();
            t->m_nToolNumber = n;
            tools.Add(std::move(t));
            auto o = std::make_unique<CConfigureOffset>();
            o->m_nOffsetNumber = n;
            diameterOffsets.Add(std::move(o));
        }
    }

    COperationList operations;
    CEntityList drawing;
    CWorkSetUp setUp;
    ncgen::CPostProcessor post;
    CConfigureToolList tools;
    CConfigureOffsetList diameterOffsets;
    CConfigureOffsetList lengthOffsets;
    CConfigureWorkOffsetList workOffsets;
    std::vector<unsigned> toolNumbers;
    std::vector<int> patternIds;
    double diameterFactor = 1.0;
    CNCSimTarget target;
    CNCSimHost host;
    CSyntaxStatus status;
};

}  // namespace detail_ncsim_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace detail_ncsim_fuzz;
    if (size > tavofuzz::kMaxInput)
        return 0;
    tavofuzz::InputRun run;
    const double tolerance = GetChainingTolerance();
    const std::string folder = (tavofuzz::Scratch() / "work").string();
    tavofuzz::WriteInputOrFolder("Error.sim", data, size);
    tavofuzz::WriteInputOrFolder("NCProgram.sim", data, size);
    Document document;
    document.status.LoadErrorFile(folder);
    // Each pass gets a new reader but the same document and status, so the second meets whatever
    // the first left in them.
    for (int reading = 0; reading < 2; ++reading) {
        CNCSimFile reader;
        reader.ReadSimulationFile(folder, document.target, document.host, document.status);
    }
    // This static and the chaining tolerance outlive the Document, so they are put back here;
    // otherwise one input's values could carry into the next.
    CNCSimFile::s_nCompensationUsed = 0;
    SetChainingTolerance(tolerance);
    return 0;
}
