// The driver of a generation: program start and end, the block writer and
// the subprogram files.
#include "ncgen/generator/CNCProgramGenerator.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarIds.h"
#include "ncgen/generator/BorrowedText.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

namespace ncgen {

namespace detail_CNCProgramGenerator {

// Drives a whole generation: it opens the main file and two work files, resets the post-processor,
// outputs the operation sequence and appends or splits off the subprograms. Templates are expanded
// by the post-processor and go through WriteBlock, which cleans the text, applies the line, block
// and character limits and counts. STOP travels up through the callers to Generate, which closes
// and removes the work files. Attach must supply the post-processor, list and set-up first, and
// the same object is called repeatedly when stepping.
void StripLeadingBlanks(std::string& text) {
    const auto at = text.find_first_not_of(" \t");
    text.erase(0, at == std::string::npos ? text.size() : at);
}

void Trim(std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    const auto last = text.find_last_not_of(" \t\r\n\v\f");
    text = text.substr(first, last - first + 1);
}

// The subprogram file of number n: the main program's own suffix replaced.
std::string SubprogramFilePath(const std::string& mainPath, int n) {
    // The number becomes the extension: part.nc with 2 gives part.2, and a path without a suffix
    // gets one added.
    std::filesystem::path p(mainPath);
    p.replace_extension(std::to_string(n));
    return p.string();
}

}  // namespace detail_CNCProgramGenerator

using namespace detail_CNCProgramGenerator;

// One mutex serves all generators, so progress calls from different workers reach the host one at
// a time. The local static is created on first use, which C++ makes thread-safe.
std::mutex& CNCProgramGenerator::Lock() {
    static std::mutex lock;
    return lock;
}

CNCProgramGenerator::CNCProgramGenerator() = default;
CNCProgramGenerator::~CNCProgramGenerator() { CloseFiles(); }

// The pointers are stored and not owned, so the objects must outlive the generation. Generate
// stops if the post-processor, list or set-up is null, while a null host just means that no
// progress is shown.
void CNCProgramGenerator::Attach(CPostProcessor* post, COperationList* list, CWorkSetUp* setUp,
                                 GenerationHost* host) {
    m_pPost = post;
    m_pOperationList = list;
    m_pWorkSetUp = setUp;
    m_pHost = host;
}

// The flag is set here and in the post-processor, because either side may be at work when the
// cancel comes: the writer tests its own state and word evaluation tests the other.
void CNCProgramGenerator::Cancel() {
    cancel_.store(1);
    if (m_pPost != nullptr) m_pPost->Cancel();
}

void CNCProgramGenerator::ClearCancel() {
    cancel_.store(0);
    if (m_pPost != nullptr) m_pPost->ClearCancel();
}

void CNCProgramGenerator::CloseFiles() {
    mainFile_.Close();
    subprogramFile_.Close();
    locationFile_.Close();
    subprogramOut_.Close();
}

// Position -1 means that no sequence item has been output, while the counter starts at 1. Step
// mode falls back to 0, so a caller has to set it to 1 again before another stepped run.
void CNCProgramGenerator::ResetStepState() {
    m_nStepCounter = 1;
    m_nStepPosition = -1;
    m_nStepMode = 0;
    m_bFirstStepPending = 1;
}

// ---- variables ---------------------------------------------------------------

double CNCProgramGenerator::Value(int id) const {
    // The local starts at zero, so a variable the post-processor does not fill in reads as 0.
    // Integer does the same, and Text starts from an empty string.
    double v = 0.0;
    m_pPost->GetSysVarValue(id, v);
    return v;
}
int CNCProgramGenerator::Integer(int id) const {
    int v = 0;
    m_pPost->GetSysVarInteger(id, v);
    return v;
}
std::string CNCProgramGenerator::Text(int id) const {
    std::string v;
    m_pPost->GetSysVarText(id, v);
    return v;
}
void CNCProgramGenerator::SetValue(int id, double v) { m_pPost->SetSysVarValue(id, v); }
// Numeric variables keep their integer and their value alike: the word
// rules read one or the other.
void CNCProgramGenerator::SetInteger(int id, int v) {
    m_pPost->SetSysVarInteger(id, v);
    m_pPost->SetSysVarValue(id, v);
}
void CNCProgramGenerator::SetText(int id, const std::string& v) { m_pPost->SetSysVarText(id, v); }

std::string CNCProgramGenerator::WorkPath(const char* name) const {
    return (std::filesystem::path(workingFolder_) / name).string();
}

// ---- progress ------------------------------------------------------------------

void CNCProgramGenerator::ProgressOperation(const std::string& text) {
    std::lock_guard<std::mutex> guard(Lock());
    // The cancel state is tested while the lock is held, so a worker that waited for the lock does
    // not report after a cancel made in the meantime.
    if (!IsCancelled() && m_pHost != nullptr) m_pHost->ShowOperationName(text);
}
void CNCProgramGenerator::ProgressTool(const std::string& text) {
    std::lock_guard<std::mutex> guard(Lock());
    if (!IsCancelled() && m_pHost != nullptr) m_pHost->ShowToolId(text);
}
void CNCProgramGenerator::ProgressBlocks() {
    if (suppressProgress_) return;
    std::lock_guard<std::mutex> guard(Lock());
    if (!IsCancelled() && m_pHost != nullptr) m_pHost->ShowBlockCount(m_nLineCount);
}
void CNCProgramGenerator::ProgressSubprogramFile(const std::string& name) {
    std::lock_guard<std::mutex> guard(Lock());
    if (!IsCancelled() && m_pHost != nullptr) m_pHost->AddSubprogramFile(name);
}

// ---- expansion -----------------------------------------------------------------

int CNCProgramGenerator::ExpandTemplate(const std::string& tpl, std::string& text) {
    text.clear();
    if (IsCancelled()) return STOP;
    // Just -8 ends the generation; other results of the expansion count as success. WriteBlock
    // later treats an empty text as nothing to write.
    return m_pPost->ExpandBlockTemplate(tpl, text) == -8 ? STOP : 1;
}

int CNCProgramGenerator::WriteOrStop(std::string& text, GenerationFile& file) {
    // WriteBlock reports failure as 0, which is translated here into the STOP that the rest of the
    // driver passes up.
    return WriteBlock(text, file) == 0 ? STOP : 1;
}

int CNCProgramGenerator::CloseOrStop(GenerationFile& file) {
    // Blocks reach the disk in large pieces: the last of them may fail only here.
    const std::string path = file.Path();
    if (file.Close()) return 1;
    platform::DoMessageBox(platform::LoadString(40717) + "\n" + path, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return STOP;
}

int CNCProgramGenerator::ExpandAndWriteText(const std::string& tpl, GenerationFile& file) {
    std::string text;
    if (ExpandTemplate(tpl, text) == STOP) return STOP;
    return WriteOrStop(text, file);
}

int CNCProgramGenerator::ExpandAndWrite(int templateIndex, GenerationFile& file) {
    return ExpandAndWriteText(m_pPost->PostTemplate(templateIndex), file);
}

// ---- the program -------------------------------------------------------------------

int CNCProgramGenerator::Generate() {
    const int result = GenerateProgram();
    if (result == STOP) {
        // The worker closes its own files; what was written stays.
        CloseFiles();
        ResetStepState();
        RemoveWorkFiles();
        return STOP;
    }
    // A stepped generation keeps them until its last step.
    if (m_nStepMode == 0) RemoveWorkFiles();
    return 1;
}

// The work files are closed first, since Windows does not delete a file that is held open. The
// error code version of remove keeps a missing file from throwing.
void CNCProgramGenerator::RemoveWorkFiles() {
    subprogramFile_.Close();
    locationFile_.Close();
    // With an empty folder WorkPath would give bare names, and files in the current directory
    // would be deleted.
    if (workingFolder_.empty()) return;
    std::error_code ec;
    for (const char* name : {"temp.txt", "multiLoc.txt", "tempCycle.txt"}) std::filesystem::remove(WorkPath(name), ec);
}

// Mode 0 writes the program in one call, and mode 1 does one piece per call. For two items the
// stepped calls are: program start; item 0; item 1 together with EndProgram; then the end text,
// the close and the reset. A mode other than 0 or 1 does nothing and returns 1.
int CNCProgramGenerator::GenerateProgram() {
    if (m_pPost == nullptr || m_pOperationList == nullptr || m_pWorkSetUp == nullptr) return STOP;
    if (m_nStepMode == 0) {
        if (BeginProgram() == STOP) return STOP;
        for (const auto& item : m_pOperationList->GetSequence())
            if (OutputSequenceItem(item.get(), mainFile_) == STOP) return STOP;
        if (EndProgram() == STOP) return STOP;
        std::string end = Text(var::PROGRAM_END_TEXT);
        if (WriteOrStop(end, mainFile_) == STOP) return STOP;
        return CloseOrStop(mainFile_);
    }
    if (m_nStepMode != 1) return 1;
    if (m_bFirstStepPending) {
        if (BeginProgram() == STOP) return STOP;
        m_bFirstStepPending = 0;
        return 1;
    }
    const auto& sequence = m_pOperationList->GetSequence();
    if (m_nStepCounter <= static_cast<int>(sequence.size())) {
        m_nStepPosition = m_nStepPosition < 0 ? 0 : m_nStepPosition + 1;
        if (m_nStepPosition >= static_cast<int>(sequence.size())) return STOP;
        if (OutputSequenceItem(sequence[static_cast<std::size_t>(m_nStepPosition)].get(), mainFile_) == STOP)
            return STOP;
        ++m_nStepCounter;
        // EndProgram belongs to the call that outputs the last item. The call after it finds the
        // counter past the sequence size and goes on to the end text below.
        if (m_nStepPosition + 1 >= static_cast<int>(sequence.size()))
            if (EndProgram() == STOP) return STOP;
        return 1;
    }
    std::string end = Text(var::PROGRAM_END_TEXT);
    if (WriteOrStop(end, mainFile_) == STOP) return STOP;
    if (CloseOrStop(mainFile_) == STOP) return STOP;
    // This also sets the step mode to 0, which is what makes Generate remove the work files after
    // the last step.
    ResetStepState();
    return 1;
}

int CNCProgramGenerator::BeginProgram() {
    m_nPositioningMode = 0;
    m_bInLocationBody = 0;
    // Files of an earlier run that did not finish may still be open, so they are closed before the
    // paths are opened again.
    CloseFiles();
    // The opens run in order and stop at the first failure, which lets the message below find the
    // failed path by asking which files are open.
    if (!mainFile_.Open(numbering_.programPath) || !subprogramFile_.Open(WorkPath("temp.txt")) ||
        !locationFile_.Open(WorkPath("multiLoc.txt"))) {
        platform::DoMessageBox(platform::LoadString(40717) + "\n" +
                                   (mainFile_.IsOpen() ? (subprogramFile_.IsOpen() ? WorkPath("multiLoc.txt")
                                                                                    : WorkPath("temp.txt"))
                                                       : numbering_.programPath),
                               platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return STOP;
    }
    // The reset clears the system variables and the end of block, so the program number and the
    // end-of-block text must be set after it. Both must be there before the first WriteBlock,
    // which appends the end of block to the lines it writes.
    ResetForProgram();
    SetText(var::PROGRAM_NUM, numbering_.programNumber);
    m_strEndOfBlock.clear();
    CPostProcessor::ExpandControlCodes(m_strEndOfBlock, m_pPost->m_post.Text(gpt::kEndOfBlock, 60));
    std::string start = Text(var::PROGRAM_START_TEXT);
    if (WriteOrStop(start, mainFile_) == STOP) return STOP;
    if (ExpandAndWrite(gpt::kTplProgramStart, mainFile_) == STOP) return STOP;
    // An empty list is detected after the start blocks are written, so the main file is left
    // holding just those.
    if (m_pOperationList->GetSequence().empty()) {
        platform::ShowMessageId(40718, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return STOP;
    }
    return 1;
}

void CNCProgramGenerator::ResetForProgram() {
    m_strEndOfBlock.clear();
    m_nLineCount = 0;
    m_nCharacterCount = 0;
    m_bSubprogramsWritten = 0;
    m_nPositioningMode = 0;
    m_bInLocationBody = 0;
    m_nLocationSubprogramNumber = 0;
    m_bSpindleTurning = 0;
    ForgetItemSpeeds();
    m_nToolNumber = 0;
    m_nPreviousToolNumber = 0;
    m_bFirstTool = 1;
    m_bBlockLimitAsked = 0;
    m_bCharacterLimitAsked = 0;
    m_pCurrentTool = nullptr;
    m_pCurrentOperation = nullptr;
    m_pCurrentList = m_pSecondaryList = m_pSubprogramList = nullptr;

    const CWorkSetUp& setUp = *m_pWorkSetUp;
    const bool rear = m_pPost->m_post.I32(gpt::kTurret) != 0;
    // The set-up's X is halved before it is stored, so a tool change X of 200 becomes 100.
    // EndProgram halves the first tool's X in the same way.
    const double x = (rear ? setUp.m_dRearToolChangeX : setUp.m_dFrontToolChangeX) / 2.0;
    const double y = setUp.m_dMillToolChangeY;
    const double z = rear ? setUp.m_dRearToolChangeZ : setUp.m_dFrontToolChangeZ;
    // Program mode 1 gives a diameter factor of 2, other modes give 1.
    m_pPost->m_state.diameterFactor = setUp.m_nProgramMode == 1 ? 2 : 1;
    m_pPost->ResetOutputState(x, y, z);
    m_pPost->m_state.arcDirection = 1;
    // The variables are cleared and their table rebuilt before the assignments that follow; moving
    // a SetValue or SetText above this would lose its value.
    m_pPost->ClearSysVars();
    m_pPost->BuildSysVarTable();
    if (IsCancelled()) m_pPost->Cancel();  // the reset must not undo a cancel
    SetValue(var::TOOL_CHANGE_X, x);
    SetValue(var::TOOL_CHANGE_Y, y);
    SetValue(var::TOOL_CHANGE_Z, z);
    SetText(var::WORKPIECE_MATERIAL, setUp.m_strMaterial);
    SetText(var::PART_NAME, setUp.m_strPartName);
    SetText(var::PART_NUMBER, setUp.m_strPartNumber);
    SetText(var::PROGRAMMER_NAME, setUp.m_strProgrammer);
    SetText(var::SETUP_NUMBER, setUp.m_strSetUpNumber);
    SetText(var::FIXTURE, setUp.m_strFixture);
    SetInteger(var::units, setUp.m_nUnits);

    SetValue(var::BLOCK_NUM, numbering_.firstBlock);
    // The BLOCK_NUM word reads its step from the post-processor data, so the user's increment is
    // written there. The field has 16 bits, which bounds the usable increment.
    m_pPost->m_post.SetI16(gpt::kBlockStep, static_cast<std::int16_t>(numbering_.blockIncrement));
    // Call number and subprogram number start from the same value, so that the first call names
    // the first subprogram.
    SetInteger(var::SUB_CALL_NUM, numbering_.firstSubprogram);
    SetInteger(var::SUB_NUM, numbering_.firstSubprogram);
    m_pPost->m_post.SetI16(gpt::kSubNumberStep, static_cast<std::int16_t>(numbering_.subprogramIncrement));
}

// The order matters for the finished program: the last tool is ended, the return to the tool
// change point and the program end follow, and the collected subprograms come last. The program
// end text is written later by GenerateProgram.
int CNCProgramGenerator::EndProgram() {
    if (m_pCurrentTool != nullptr)
        if (OutputToolEnd(m_pCurrentTool, mainFile_) == STOP) return STOP;
    // Without a first tool there is no return point, and the end return template is skipped.
    if (CToolData* first = m_pOperationList->GetFirstTool()) {
        SetValue(var::TOOL_CHANGE_X, first->dToolChangeX / 2.0);
        SetValue(var::TOOL_CHANGE_Y, first->dToolChangeY);
        SetValue(var::TOOL_CHANGE_Z, first->dToolChangeZ);
        if (ExpandAndWrite(gpt::kTplEndReturn, mainFile_) == STOP) return STOP;
    }
    if (ExpandAndWrite(gpt::kTplProgramEnd, mainFile_) == STOP) return STOP;
    if (m_bSubprogramsWritten) {
        // Closing pushes buffered blocks to disk, and the copies below read the files back by
        // path. A failed close therefore has to stop the program before anything is copied.
        if (CloseOrStop(subprogramFile_) == STOP || CloseOrStop(locationFile_) == STOP) return STOP;
        // OpenSubprogramFile raises the number before using it, so 0 makes the first file number
        // 1.
        m_nSubprogramFileNumber = 0;
        CopySubprogramFile(locationFile_.Path(), mainFile_);
        CopySubprogramFile(subprogramFile_.Path(), mainFile_);
        FinishSubprogramFiles();
        m_bSubprogramsWritten = 0;
    }
    return 1;
}

// ---- the block writer -------------------------------------------------------------------

int CNCProgramGenerator::WriteBlock(std::string& text, GenerationFile& file) {
    if (text.empty()) return 1;
    if (IsCancelled()) return 0;
    CPostProcessor::RemoveCharacters("\r", text);
    const bool severalLines = text.find('\n') != std::string::npos;
    // The full trim is limited to texts with several lines; a single line loses its leading blanks
    // below but keeps its trailing ones.
    if (severalLines) Trim(text);
    UpperCase(text);
    const int maxLine = m_pPost->m_post.I16(gpt::kMaxLineChars);
    auto askLine = [&]() { return m_pPost->Decisions().WriteLongLine(m_nLineCount); };
    // The buffer goes back to m_spareOutput when this function returns by any path, with the
    // capacity it has grown to.
    BorrowedText borrowed(m_spareOutput);
    std::string& output = borrowed.text;
    if (!severalLines) {
        StripLeadingBlanks(text);
        if (text.empty()) return 1;
        if (maxLine > 0 && static_cast<int>(text.size()) > maxLine && !askLine()) return 0;
        output.append(text).append(m_strEndOfBlock);
    } else {
        std::size_t start = 0;
        // For "G0\n\nX1" the start runs 0, 3, 4 and then 7, which is past the size of 6 and ends
        // the loop. The empty middle line is skipped, so it gets no end of block.
        while (start <= text.size()) {
            auto end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            start = end + 1;
            StripLeadingBlanks(line);
            if (line.empty()) continue;
            line += m_strEndOfBlock;
            if (maxLine > 0 && static_cast<int>(line.size()) > maxLine && !askLine()) return 0;
            output += line;
        }
        // A text of nothing but blank lines leaves no output, and counts neither as a line nor as
        // a block.
        if (output.empty()) {
            text.clear();
            return 1;
        }
    }
    // The final end of block is kept out of the count because the increment after the write stands
    // for the last line. With a line feed as end of block, "G0\nX1\n" adds one here and one there,
    // two in all. At least one line was appended, so the subtraction cannot go below zero.
    const std::size_t body = output.size() - m_strEndOfBlock.size();
    m_nLineCount += static_cast<int>(std::count(output.begin(), output.begin() + static_cast<long>(body), '\n'));
    const int maxBlock = m_pPost->m_post.I32(gpt::kMaxBlockNumber);
    // The question is asked once per program. If the user goes on, BLOCK_NUM restarts at
    // kFirstBlock, which takes effect from the next expanded template because this text already
    // has its number.
    if (maxBlock > 0 && m_nLineCount > maxBlock && !m_bBlockLimitAsked) {
        if (!m_pPost->Decisions().ContinuePastBlockLimit()) return 0;
        SetValue(var::BLOCK_NUM, m_pPost->m_post.I16(gpt::kFirstBlock));
        m_bBlockLimitAsked = 1;
    }
    // End-of-block characters are counted too, as they take room in the file.
    m_nCharacterCount += static_cast<long long>(output.size());
    const int maxChars = m_pPost->m_post.I32(gpt::kMaxFileChars);
    if (maxChars > 0 && m_nCharacterCount > maxChars && !m_bCharacterLimitAsked) {
        m_bCharacterLimitAsked = 1;
        if (!m_pPost->Decisions().ContinuePastCharacterLimit()) return 0;
    }
    if (!file.Write(output)) {
        platform::DoMessageBox(platform::LoadString(40717) + "\n" + file.Path(),
                               platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
    text.clear();
    ++m_nLineCount;
    ProgressBlocks();
    return 1;
}

// ---- subprogram files ---------------------------------------------------------------------

std::string CNCProgramGenerator::CopiedLineEnd() const {
    return m_strEndOfBlock.find('\n') != std::string::npos ? m_strEndOfBlock : std::string("\n");
}

// Opens the next numbered file beside the main program and writes the head text if there is one.
// On failure it shows the path and returns false, and the copy loop then gives up on further
// files.
bool CNCProgramGenerator::OpenSubprogramFile(const std::string& head) {
    ++m_nSubprogramFileNumber;
    const std::string target = SubprogramFilePath(numbering_.programPath, m_nSubprogramFileNumber);
    if (!subprogramOut_.Open(target)) {
        platform::DoMessageBox(platform::LoadString(40717) + "\n" + target,
                               platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    ProgressSubprogramFile(std::filesystem::path(target).filename().string());
    if (!head.empty()) subprogramOut_.Write(head + CopiedLineEnd());
    m_nSubprogramFileLines = 0;
    return true;
}

// Mode 2 appends the lines to the main program, and other modes write separate files. In mode 1 a
// file ends after the subprogram's end code; otherwise one file stays open across both copies
// until FinishSubprogramFiles closes it.
void CNCProgramGenerator::CopySubprogramFile(const std::string& path, GenerationFile& mainFile) {
    std::ifstream in(path, std::ios::binary);
    // A work file that cannot be opened is passed over without a message.
    if (!in) return;
    const int mode = m_pPost->m_post.I16(gpt::kSubFileMode);
    const std::string startText = Text(var::SUB_START_TEXT);
    const std::string endText = Text(var::SUB_END_TEXT);
    const std::string endCode = Text(var::SUB_END_CODE);
    // Every line of a subprogram file ends as the lines of the main program do.
    const std::string lineEnd = CopiedLineEnd();
    std::string line;
    if (mode == 2) {
        while (std::getline(in, line)) {
            CPostProcessor::RemoveCharacters("\r", line);
            // These lines went through WriteBlock when the work file was made, so they are written
            // directly and not counted a second time.
            mainFile.Write(line + lineEnd);
        }
        return;
    }
    // A file that could not be made takes no more lines.
    if (m_nSubprogramFileNumber < 0) return;
    while (std::getline(in, line)) {
        CPostProcessor::RemoveCharacters("\r", line);
        if (line.empty()) continue;
        // The file is opened at the first line that has text, so an empty work file creates no
        // subprogram file. In mode 1 this also starts the next file after an end code closed the
        // last one.
        if (!subprogramOut_.IsOpen() && !OpenSubprogramFile(startText)) {
            m_nSubprogramFileNumber = -1;
            return;
        }
        subprogramOut_.Write(line + lineEnd);
        ++m_nSubprogramFileLines;
        // The line must equal the end code exactly, after the carriage returns are taken out, for
        // the file to be closed here.
        if (mode == 1 && line == endCode) {
            if (!endText.empty()) subprogramOut_.Write(endText + lineEnd);
            subprogramOut_.Close();
        }
    }
}

// Gives a file that is still open its end text and closes it; files closed at an end code already
// have theirs. Resetting the number also clears the -1 left by a failed open.
void CNCProgramGenerator::FinishSubprogramFiles() {
    if (subprogramOut_.IsOpen()) {
        const std::string endText = Text(var::SUB_END_TEXT);
        if (!endText.empty()) subprogramOut_.Write(endText + CopiedLineEnd());
        subprogramOut_.Close();
    }
    m_nSubprogramFileNumber = 0;
}

}  // namespace ncgen
