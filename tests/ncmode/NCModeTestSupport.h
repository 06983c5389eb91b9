/*
 * Lets tests feed interpreted program records to CNCSimFile without the application's frame.
 * RecordFile writes a small record file and gives its bytes back; Document owns the operation
 * list, drawing, setup and tool tables, and hands the reader their addresses through target, while
 * Host answers the reader's calls and notes them. SyntaxHost puts a Document behind
 * CNCSyntaxCheck::OnSyntax: its ReadInterpretedProgram reads the working folder's file into that
 * same Document, which must therefore outlive it. Tools are given with Assign before the program
 * is read.
 */
#pragma once
// A document's parts for the reader of the interpreted program, and record
// files written with the plug-in's own writer.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "geometry/drawing/CEntityList.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncmode/CNCSimFile.h"
#include "ncmode/CNCSyntaxCheck.h"
#include "ncmode/CSyntaxStatus.h"
#include "ncmode/InterpretedCompensation.h"
#include "job/NCAssignLists.h"
#include "ncrecords/CRecordWriter.h"
#include "tools/model/CToolData.h"

namespace ncmodetest {

// Records in the order a test writes them; Bytes() gives the file.
class RecordFile {
public:
    RecordFile() { m_writer.Create((m_dir / "r.sim").string()); }
    CRecordWriter& operator*() { return m_writer; }
    CRecordWriter* operator->() { return &m_writer; }
    // The header, an empty tool section or the given tool numbers.
    void Header(const std::vector<int>& tools = {})
    {
        m_writer.Code(300);
        simrec::Position start;
        // The same X200 Z100 as Document's initialX and initialZ, so the file and the target agree
        // on the start.
        start.xyz[0] = 200.0;
        start.xyz[1] = 0.0;
        start.xyz[2] = 100.0;
        m_writer.Position(356, start);
        m_writer.Value(357, 0, 10000.0);
        m_writer.Value(358, 0, 400.0);
        m_writer.Code(302);
        for (int t : tools)
            m_writer.Value(118, 1, t);
        m_writer.Code(303);
    }
    void Motion(int code, int line, double x, double z, int incX = 0, int incZ = 0)
    {
        // x and z go to slots 0 and 2, and so do their incremental marks; slot 1 stays as Position
        // constructs it.
        simrec::Position p;
        p.line = line;
        p.xyz[0] = x;
        p.xyz[2] = z;
        p.incremental[0] = incX;
        p.incremental[2] = incZ;
        m_writer.Position(code, p);
    }
    std::vector<unsigned char> Bytes()
    {
        // Closed before the file is read back, so that records still buffered are in it; write
        // every record before calling Bytes().
        m_writer.Close();
        return tavotest::ReadBytes(m_dir / "r.sim");
    }

private:
    // Declared before the writer, so it is destroyed after it: the writer goes while its folder
    // object still lives.
    tavotest::TempDir m_dir;
    CRecordWriter m_writer;
};

class Host : public CNCSimHost {
public:
    void EnableToolsCommand(bool enable) override { toolsEnabled = enable ? 1 : 0; }
    bool AssignTools() override
    {
        ++sheetShown;
        return answerOk;
    }
    void ProposeBlank(const NCBlankProposal& blank) override
    {
        ++blanksProposed;
        // Only the last proposal is kept. With blanksProposed at 0, proposed is just a default
        // object and says nothing about the program.
        proposed = blank;
    }
    // Stays -1 until the reader calls EnableToolsCommand, so "never asked" differs from "disabled"
    // (0).
    int toolsEnabled = -1;
    int sheetShown = 0;
    int blanksProposed = 0;
    NCBlankProposal proposed;
    bool answerOk = true;
};

// The document's parts with the 128 tool and offset records.
struct Document {
    Document()
    {
        // target holds plain addresses of this object's members, and the lambda below captures
        // this. A Document must stay where it was built: a copy would carry a target that still
        // points into the first one.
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
        target.fillDefaultAssignments = [this] { FillAssignments(); };
        FillAssignments();
    }
    void FillAssignments()
    {
        // Both lists start over, so numbers 1 to 128 occur once each. The rows are new objects, so
        // a later call also drops what Assign entered in the old ones. The length and work offset
        // lists are not filled here.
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
    // A library tool in the document's tool list, assigned to an NC tool number.
    CToolData* Assign(int ncNumber, std::unique_ptr<CToolData> tool)
    {
        // Taken before release() empties the unique_ptr. From then on the operation list holds the
        // tool, and the pointer returned is only borrowed.
        CToolData* raw = tool.get();
        const int number = operations.AddTool(tool.release());
        raw->nToolNumber = number;
        // The row is used without a null check, so ncNumber must be one of the 128 filled in. The
        // row links the program's T number to the document's own number for the tool, and the two
        // may differ.
        tools.FindByKey(ncNumber)->m_nAssignedTool = number;
        return raw;
    }
    int Read(const std::vector<unsigned char>& bytes)
    {
        CNCSimFile reader;
        return reader.ReadSimulationBytes(bytes, target, host, status);
    }
    std::vector<const CMachiningBase*> Items() const
    {
        // The pointers are borrowed from operations and last only as long as its items do.
        std::vector<const CMachiningBase*> items;
        for (const auto& item : operations.GetSequence())
            items.push_back(item.get());
        return items;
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
    Host host;
    CSyntaxStatus status;
};


// The syntax check's host over a document and a working folder: the shipped
// machine data, the program text given, the interpreted program read into
// the document; counts what the check asks of it.
class SyntaxHost : public CNCSyntaxHost {
public:
    SyntaxHost(Document& doc, const std::filesystem::path& working) : m_doc(doc), m_working(working) {}
    std::string ProgramFolder() override { return programFolder; }
    std::string WorkingFolder() override { return m_working.string(); }
    std::string ProgramText() override { return text; }
    std::string ProgramFile() override { return file; }
    std::string MachineDataName() override { return machineData; }
    int BlockSkip() override { return 0; }
    const TAVOFanucProgress* Progress() override { return progress; }
    int ImplementCRC() override { return crc; }
    bool ReadsIntoDocument() override { return ncProgram; }
    void LoadErrorList() override
    {
        ++errorLoads;
        m_doc.status.LoadErrorFile(m_working.string());
    }
    // Only counted: this call takes nothing out of the document.
    void ClearMachiningSequence() override { ++cleared; }
    void MarkCheckAborted() override { m_doc.status.m_bAborted = true; }
    void ReadInterpretedProgram() override
    {
        ++reads;
        CNCSimFile reader;
        readResult = reader.ReadSimulationFile(m_working.string(), m_doc.target, m_doc.host, m_doc.status);
    }
    void ConvertToCompensatedMotions() override
    {
        ++compensations;
        // Works on the operations held in the document, so it has motions to compensate only once
        // a program has been read into it.
        CompensateInterpretedMotions(m_doc.operations, m_doc.setUp, m_doc.drawing, m_doc.status);
    }

    std::string programFolder = tavotest::BinDir().string();
    std::string machineData = "FanucLathe.tfg";
    bool ncProgram = true;
    // The setting "Implement CRC": 1 compensates as the program's frame does.
    int crc = 0;
    std::string text;
    std::string file;
    const TAVOFanucProgress* progress = nullptr;
    int errorLoads = 0;
    int cleared = 0;
    int reads = 0;
    // Stays -1 until ReadInterpretedProgram runs; a test expecting 1 thus also fails when the
    // check never asked for the reading.
    int readResult = -1;
    int compensations = 0;

private:
    Document& m_doc;
    std::filesystem::path m_working;
};

}  // namespace ncmodetest
