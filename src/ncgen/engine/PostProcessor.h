#pragma once
// The post-processor of a document: the machine post data read from the
// machine's .gpt file, the system variables that block templates name, the
// machine's miscellaneous functions and work-coordinate codes, and the
// run-time output state that the NC generator and the word evaluator keep.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ncgen/engine/BlockToken.h"
#include "ncgen/engine/CycleSetRules.h"
#include "ncgen/engine/MiscFunction.h"
#include "ncgen/engine/NCGenerationDecisions.h"
#include "ncgen/engine/PostData.h"
#include "ncgen/engine/SysVar.h"

namespace ncgen {

// The operation codes the post processors know: the machine files and the
// scripts name an operation's cycle data by these. The generator gives the
// code of each operation's kind (its descriptor's post operation code), 0
// for a kind the post processors do not know; a single motion gives its
// motion type.
enum PostOperationCode {
    kOpPlainTurn = 20171, kOpPlainFace = 20172, kOpAlongFace = 20173, kOpFinishTurn = 20174,
    kOpFinishFace = 20175, kOpRadialGroove = 20176, kOpFaceGroove = 20177, kOpThreading = 20178,
    kOpAlongTurn = 20207, kOpContourTurn = 20208, kOpContourFace = 20209,
    kOpFinishBore = 20065, kOpSpotface = 20066, kOpBackSpotface = 20067, kOpCountersink = 20068,
    kOpDrilling = 20082, kOpCentreDrilling = 20436, kOpPeck = 20083, kOpDeep = 20084,
    kOpReaming = 20085, kOpTapping = 20086, kOpBoring = 20087, kOpCounterbore = 20106,
};

// What the generator and the word evaluator keep while a program is written.
struct OutputState {
    int unitsSelector = 0;
    int operationType = 0;
    int cycleA = 0, cycleB = 0, cycleC = 0;
    int toolHand = 0;
    int tapVariant = 0;
    int inConditional = 0;
    int firstToolNumber = -1;
    int diameterFactor = 1;
    int itemKind = 0;
    int toolClass = 0;
    int cycleVariant = 1;
    int arcDirection = 0;
    double arcSweptAngle = 0.0;  // degrees
    int profileKind = 0;
    double contourAngle = 0.0;
    int inSubprogram = 0;
    // Set where the control may stand elsewhere than the last block says
    // (after a subprogram call): the next absolute coordinates print whole.
    int restateCoordinates = 0;
    int toolpathHasFlaggedToolChange = 0;
    int cycleSuppression = 0;

    // Modal part: what was last output.
    double lastX = 0, lastY = 0, lastZ = 0;
    int coordinatesKnown = 0;
    double lastFeed = kUnsetValue, lastLimitingSpeed = kUnsetValue, lastSpindleSpeed = kUnsetValue;
    double lastSurfaceSpeed = kUnsetValue, lastTable = kUnsetValue;
    double lastSteppedSpeed = 0.0;
    int lastAbsIncr = -1;
    int lastCrc = 2;
    int lastSpindleDir = -1, lastFeedMode = -1, lastCoolant = -1, lastWorkCoords = -1, lastCss = -1;
    int lastTool = -1, lastNextTool = -1;
    int lastLenOffset = 0, lastDiaOffset = 0;
    int lastPlane = 0;
    std::string lastMotionCode;
    int toolSeqCounter = 0;
    int subBlockCounter = 0;
};

// Words a script adds (its codes and NC words), looked up by name when a
// template names no system variable.
class ScriptWordSource {
public:
    virtual ~ScriptWordSource() = default;
    // Fills the token (a code as text, an NC word as a value with its word
    // format); false when the name is none of the script's.
    virtual bool FindScriptWord(const std::string& name, CBlockToken& token) const = 0;
};

// A field of the post data as decoded, with the bytes it was decoded from.
template <class Decoded>
struct PostFieldMemo {
    std::string raw;
    Decoded decoded{};
};

class CPostProcessor {
public:
    CPostProcessor();
    CPostProcessor(const CPostProcessor&) = delete;
    CPostProcessor& operator=(const CPostProcessor&) = delete;

    // ---- data model ----
    void BuildSysVarTable();
    void ClearSysVars();
    // Read and set by every word of every block: kept inline.
    void SetSysVarValue(int id, double value) {
        if (CSysVar* v = FindSysVar(id)) v->m_dValue = value;
    }
    void SetSysVarInteger(int id, int value) {
        if (CSysVar* v = FindSysVar(id)) v->m_nInteger = value;
    }
    void SetSysVarText(int id, const std::string& text);
    void GetSysVarValue(int id, double& value) const {
        if (const CSysVar* v = FindSysVar(id)) value = v->m_dValue;
    }
    void GetSysVarInteger(int id, int& value) const {
        if (const CSysVar* v = FindSysVar(id)) value = v->m_nInteger;
    }
    void GetSysVarText(int id, std::string& text) const;
    const std::vector<CSysVar>& SysVars() const { return m_sysVars; }

    // Fields of m_post decoded once and kept while their bytes stay as they
    // are: the words of every block read them. One thread at a time, as for
    // the rest of the post-processor.
    const wordformat_record& PostFormat(int offset) const;
    const CodeRecord& PostCode(int offset) const;
    const std::string& PostTemplate(int which) const;

    // ---- the post-processor file ----
    // 1 when read; 0 (after a message naming the file) when it cannot be
    // opened or does not hold a whole post-processor file: nothing changes then.
    int ReadPostFile(const std::string& path);
    // The same for the bytes of such a file; path only names it in messages.
    int ReadPostBytes(const std::vector<unsigned char>& bytes, const std::string& path);
    // 1 when written (atomically), 0 after a message.
    int WritePostFile(const std::string& path) const;
    // The bytes WritePostFile writes.
    std::vector<unsigned char> PostBytes() const;

    // ---- block templates ----
    // Expands the template onto output; what a stop leaves of the template
    // stays in tpl, which is empty after a whole expansion.
    int ProcessBlockTemplate(std::string& tpl, std::string& output);
    // The same, the template left as it is.
    int ExpandBlockTemplate(const std::string& tpl, std::string& output);
    int NextTemplateToken(std::string& tpl, CBlockToken& token);
    int EvaluateBlockExpression(std::string expression, double& value);
    int ExpandConditional(const std::string& conditional, std::string& output);
    void FormatTokenNumber(CBlockToken& token) const;
    static void ParseFormatSpec(wordformat_record& format, const std::string& text);
    static void ExpandControlCodes(std::string& output, const std::string& text);
    static void RemoveCharacters(const std::string& characters, std::string& text);
    static int TemplateHasVariable(const std::string& name, std::string tpl);

    // ---- bare block numbers ----
    int RemoveBareBlockNumbers(std::string& block);
    int IsBareBlockNumber(const std::string& line) const;

    // ---- machine rules ----
    double ClampSpindleSpeed(double speed) const;
    int SnapToSpindleSpeedTable(double& speed, int choice) const;
    int FitSpindleSpeed(double& speed) const;
    int GetGearChangeCode(CBlockToken& token, double speed) const;
    int GetMiscFunctionCode(std::string& code, int codeNumber) const;
    int FindMiscFunctionId(const std::string& name) const;
    int GetMiscFunctionTime(int key, double& minutes, int mode) const;
    int PrepareRapidTraverse(int choice);
    int HasCannedCycle() const;
    void GetCycleBlockFormats(std::string& first, std::string& second) const;
    int GetCycleContourSettings(int& option, int& placement, std::string& startTpl, std::string& endTpl) const;
    // The first (which 0) or second (1) cycle block template of the hole
    // cycle of an operation type; false, nothing read or changed, when the
    // type has no hole cycle set (tapping: the set of the current tool hand).
    bool GetHoleCycleTemplate(int operationType, int which, std::string& text) const;
    bool SetHoleCycleTemplate(int operationType, int which, const std::string& text);
    void SetThreadPitchComponents(const double start[3], const double end[3]);
    // The direction (1 clockwise) and swept angle of the arc whose words come next.
    void SetCurrentArc(int direction, double startZ, double startX, double endZ, double endX, double centreZ,
                       double centreX);
    bool FindWorkCoordCode(int number, std::string& text) const;
    int GetToolSide(int& side) const;
    int GetCutDirection(int& direction) const;
    int CycleSetOfOperation() const;
    int CycleSetOfType(int operationType) const;
    // 2 absolute, 1 from the work surface, 0 from the safe height, -1 no hole set.
    int GetDepthReference() const;
    // The spindle code and text of a tapping infeed (or retract) word.
    std::string FormatTapSpindleDirection(bool infeed) const;

    // ---- word evaluation ----
    int EvaluateVariable(CBlockToken& token);
    // Set from the user-interface thread to stop a running generation.
    void Cancel() { m_cancel.store(1); }
    void ClearCancel() { m_cancel.store(0); }
    bool IsCancelled() const { return m_cancel.load() != 0; }
    // Resets the modal output state at the start of a generation.
    void ResetOutputState(double startX, double startY, double startZ);

    PostData m_post;
    OutputState m_state;
    // The running script's words; none without a script.
    const ScriptWordSource* m_pScriptWords = nullptr;
    // Who answers the questions of a generation (not owned); none: the
    // answers of a run without a window.
    NCGenerationDecisions* m_pDecisions = nullptr;
    NCGenerationDecisions& Decisions() const { return m_pDecisions != nullptr ? *m_pDecisions : HeadlessDecisions(); }
    double m_dRapidAcceleration = 0.0, m_dRapidDeceleration = 0.0, m_dRapidRamp = 0.0;
    std::vector<std::unique_ptr<CMiscFunction>> m_miscFunctions;
    std::vector<std::unique_ptr<WorkCoordCode>> m_workCoords;
    // Per cycle data set: signs, diameter modes, depth reference, tapping codes.
    std::array<CycleSetRules, gpt::kCycleSetCount> m_cycleRules{};

private:
    // One piece of a block template as read once: what reading it gives the
    // reused token each time the template is expanded. Values are read when
    // the piece is expanded, never when it is read.
    struct TemplatePiece {
        std::int16_t kind = 0;
        bool marks = false;         // sets the address and force marks
        bool firstToolNum = false;  // names the first tool number
        int address = 0, force = 0;
        int sysVar = -1;            // position in m_sysVars; -1 for none
        unsigned fault = 0;         // not a whole piece: 1 silent, else the message shown
        std::size_t start = 0, end = 0;  // where the piece lies in the template
        std::string text;
    };
    using TemplatePieces = std::vector<TemplatePiece>;

    // Every word reads its variables by id: one look into the slots.
    const CSysVar* FindSysVar(int id) const {
        const long index = static_cast<long>(id) - kSysVarBase;
        if (index < 0 || index >= static_cast<long>(m_sysVarSlots.size())) return nullptr;
        const int slot = m_sysVarSlots[static_cast<std::size_t>(index)];
        return slot < 0 ? nullptr : &m_sysVars[static_cast<std::size_t>(slot)];
    }
    CSysVar* FindSysVar(int id) { return const_cast<CSysVar*>(static_cast<const CPostProcessor&>(*this).FindSysVar(id)); }
    // Position in m_sysVars of the first variable of this name (any case or
    // exact); -1 for none.
    int SysVarPosition(const std::string& name, bool anyCase);
    std::shared_ptr<const TemplatePieces> ReadTemplate(const std::string& tpl);
    int ExpandTemplatePieces(const std::string& tpl, std::string& output, std::size_t& rest);
    void ForgetTemplates() {
        m_lastTemplate = nullptr;
        m_lastPieces.reset();
        m_templates.clear();
    }
    void ForgetSysVarPositions();
    void TakeBackBlockNumber();
    int EvaluateOperand(CBlockToken& token);
    int ConditionOperand(std::string& text, double& value);

    // Rules of the word families.
    bool PositionWord(CBlockToken& token, int& result);
    bool ToolWord(CBlockToken& token, int& result);
    bool CycleWord(CBlockToken& token, int& result);
    bool CycleWordAfterSelection(CBlockToken& token, int set, int& result);
    bool ThreadAndGrooveWord(CBlockToken& token, int& result);
    void ApplySign(CBlockToken& token, const SignPair& pair, int which) const;
    void ApplyDiameterMode(double& value, int mode) const;
    void CoordinateWord(CBlockToken& token, int which);
    void MotionCodeWord(CBlockToken& token, bool linear);
    void PositioningModeWarning(int mode, int templateIndex);
    void FeedWord(CBlockToken& token);
    double FeedConversionSpeed(bool cycle) const;
    void SpindleSpeedWord(CBlockToken& token);
    void ReferenceEdgeWord(CBlockToken& token);
    int TakeFormat(CBlockToken& token, int offset);

    // The word formats and codes of section A lie in rows: their memos are
    // found by place, any other offset by key.
    static constexpr int kFormatRow = (gpt::kFmtRepetitions - gpt::kFmtProgramNumber) / 64 + 1;
    static constexpr int kCodeRow = (gpt::kCodeLocalCoords - gpt::kCodeInch) / 12 + 1;
    mutable std::array<PostFieldMemo<wordformat_record>, kFormatRow> m_formatRow;
    mutable std::array<PostFieldMemo<CodeRecord>, kCodeRow> m_codeRow;
    mutable std::unordered_map<int, PostFieldMemo<wordformat_record>> m_formatMemo;
    mutable std::unordered_map<int, PostFieldMemo<CodeRecord>> m_codeMemo;
    mutable std::array<PostFieldMemo<std::string>, gpt::kTemplateCount> m_templateRow;
    mutable std::unordered_map<int, PostFieldMemo<std::string>> m_templateMemo;

    std::vector<CSysVar> m_sysVars;
    // Position in m_sysVars of each variable index (id less 52000); -1 for none.
    std::vector<int> m_sysVarSlots;
    // Names and templates resolved against the current variable table.
    std::unordered_map<std::string, int> m_sysVarPositions;
    std::unordered_map<std::string, std::shared_ptr<const TemplatePieces>> m_templates;
    // The template read last: blocks of a kind follow each other, so most
    // expansions find their pieces here without hashing the template.
    const std::string* m_lastTemplate = nullptr;
    std::shared_ptr<const TemplatePieces> m_lastPieces;
    // One token per nesting of conditionals, kept with its room from block to
    // block and reset to a fresh token's state before each expansion.
    std::vector<std::unique_ptr<CBlockToken>> m_tokens;
    std::size_t m_tokenDepth = 0;
    std::atomic<int> m_cancel{0};
};

// Shared steps of the word rules.
void LeaveOut(CBlockToken& token);
void ReplaceBlanks(std::string& text, char c);
// The user's texts (tool ids, names, comments) are printed between the
// comment characters: a parenthesis of their own would end the comment
// early and leave the rest of the text to be read as words, so it prints as
// a bracket.
void BracketParentheses(std::string& text);
// std::toupper on every byte, asked only of the bytes that may have an upper case.
void UpperCase(std::string& text);

}  // namespace ncgen
