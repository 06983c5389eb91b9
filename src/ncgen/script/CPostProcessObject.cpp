/*
 * Lets a script drive NC generation: it starts whole or stepwise runs, reads the operation
 * sequence and changes or adds codes, words and block formats. Work on the operation list,
 * post-processor and generator goes to the host's RunOnUiThread as a lambda that fills locals,
 * which the method reads once that call is back. ScriptLists, one shared instance, carries state
 * between calls: the added words and formats, the operation type that GetOperationType stores for
 * SetBlockFormat, and SelectTool's step counter. The post-processor reaches the script's words
 * through m_pScriptWords, so that pointer is set before a generation starts.
 */
#include "ncgen/script/CPostProcessObject.h"

#include <cmath>

#include "machining/framework/kinds/OperationKinds.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarIds.h"
#include "ncgen/generator/CNCProgramGenerator.h"
#include "ncgen/generator/ToolChangeVariables.h"
#include "ncgen/script/ScriptHost.h"
#include "ncgen/script/ScriptLists.h"
#include "platform/base/MessageService.h"
#include "tools/model/CToolData.h"

namespace ncgen {

namespace detail_CPostProcessObject {

// Holds bare pointers, so the names must outlive the table; string literals do.
struct ObjectProperties {
    const char* object;
    std::vector<const char*> properties;
};

// Each object name must equal the literal that its accessor in the header passes to Object(),
// because the lookup goes by that text. An empty property list still yields an object, just one
// without preset values. The table is built on the first call and then reused.
const std::vector<ObjectProperties>& OperationObjectTable() {
    static const std::vector<ObjectProperties> table = {
        {"PocketMillObject", {"PocketDepth", "WorkSurfaceZ", "ReturnZ", "Roughing", "RampingRequired", "BottomFinish",
                              "SideFinish", "SideAllowAfterRough", "SideAllowAfterFinish", "BottomAllowAfterRough",
                              "BottomAllowAfterFinish", "OutputCRCCommandInFinishing", "CuttingMethod", "CuttingAngle",
                              "ToolEntryPointsRandom"}},
        {"SideMillObject", {"MaterialDepth", "MaterialWidth", "WorkSurfaceZ", "ReturnZ", "Roughing", "BottomFinish",
                            "SideFinish", "SideAllowAfterRough", "SideAllowAfterFinish", "BottomAllowAfterRough",
                            "BottomAllowAfterFinish", "OutputCRCCommandInFinishing", "CuttingMethod"}},
        {"FaceMillObject", {"MaterialThickness", "RoughAllowance", "FinishAllowance", "Roughing", "Finishing",
                            "AreaToBeCleared", "CuttingMethod", "CuttingAngle", "EntryDistance", "WorkSurfaceZ",
                            "ReturnZ"}},
        {"ChamferObject", {"WorkSurfaceZ", "ReturnZ", "ChamferDistance", "OutputCRCCommandInNCprogram"}},
        {"SlotMillObject", {}},
        {"TSlotMillObject", {}},
        {"EngraveObject", {"WorkSurfaceZ", "ReturnZ", "MaterialDepth"}},
        {"SpotFaceObject", {"SpotfaceDepth", "SpotfaceDiameter", "WorkSurfaceZ", "ReturnZ", "CuttingSpeed", "FeedRate"}},
        {"PeckDrillObject", {"HoleDepth", "WorkSurfaceZ", "PeckDepth", "RetractHeight", "Degression", "DwellAtBottom",
                             "ReturnZ", "SafeHeight"}},
        {"DeepDrillObject", {"WorkSurfaceZ", "ReturnZ", "HoleDepth", "ToolTipDepth", "PeckDepth", "Degression",
                             "DwellAtEntry", "DwellAtBottom", "SafeHeight"}},
        {"DrillObject", {"WorkSurfaceZ", "ReturnZ", "HoleDepth", "ToolTipDepth", "SafeHeight"}},
        {"BoreObject", {"WorkSurfaceZ", "ReturnZ", "HoleDepth", "DwellAtBottom", "CuttingSpeed", "Feedrate"}},
        {"CounterBoreObject", {"WorkSurfaceZ", "ReturnZ", "HoleDepth", "DwellAtBottom", "CuttingSpeed", "Feedrate"}},
        {"CounterSinkObject", {"ChamferDiameter", "ToolTipDepth", "DwellAtBottom", "CuttingSpeed", "Feedrate",
                               "WorkSurfaceZ", "ReturnZ"}},
        {"ReamObject", {"RetractFeedRateRatio", "DwellAtBottom", "ReturnZ", "WorkSurfaceZ", "CuttingSpeed", "Feedrate",
                        "HoleDepth"}},
        {"TapObject", {"ReturnZ", "WorkSurfaceZ", "HoleDepth", "CuttingSpeed", "DwellAtBottom"}},
        {"FinishBoreObject", {"LateralShift", "DwellAtBottom", "HoleDepth", "WorkSurfaceZ", "ReturnZ", "CuttingSpeed",
                              "FeedRate"}},
    };
    return table;
}

// The template of SetBlockFormat's indexes 0 to 24.
const int kBlockTemplates[25] = {
    gpt::kTplProgramStart, gpt::kTplProgramEnd, gpt::kTplComments, gpt::kTplFirstToolChange,
    gpt::kTplToolChange, gpt::kTplEndReturn, gpt::kTplEndOfTool, gpt::kTplFeedRate,
    gpt::kTplStartOfOperation, gpt::kTplRapid, gpt::kTplLinear, gpt::kTplCircular,
    gpt::kTplDwell, gpt::kTplMiscFunction, gpt::kTplNcBlock, gpt::kTplSubCall,
    gpt::kTplSubStart, gpt::kTplSubEnd, gpt::kTplToolChangePosition, gpt::kTplKept12,
    gpt::kTplSpindleSpeed, gpt::kTplKept13, gpt::kTplHelical, gpt::kTplTableRotation,
    gpt::kTplLocalCoords,
};

// The items where the tool changes: each item whose tool number is above 0
// and differs from the last counted one.
std::vector<const CMachiningBase*> ToolChanges(const COperationList& list) {
    std::vector<const CMachiningBase*> changes;
    // Only the last counted tool is compared, so going back to an earlier tool counts again: tool
    // numbers 1, 1, 2, 1 give three changes. A number of 0 is skipped without touching last, so 3,
    // 0, 3 gives one.
    int last = 0;
    for (const auto& item : list.GetSequence()) {
        // A single motion carries its tool in the item number and counts only with motion type 6;
        // an operation has its own tool number and needs no such test.
        const int tool = item->GetKind() == CMachiningBase::KIND_SINGLE_MOTION ? item->GetItemNumber()
                                                                                 : item->GetToolNumber();
        const bool toolItem = item->GetKind() == CMachiningBase::KIND_OPERATION || item->GetMotionType() == 6;
        if (!toolItem || tool <= 0 || tool == last) continue;
        // The pointer is borrowed from the list and holds only while the sequence stays unchanged,
        // so callers use the result inside the same user-interface call.
        changes.push_back(item.get());
        last = tool;
    }
    return changes;
}

}  // namespace detail_CPostProcessObject

using namespace detail_CPostProcessObject;

// Every call builds new objects, so property values set through one result do not show up in
// another. Each object is stored in a QVariant as a shared pointer, the form in which Object()
// takes it out again.
ScriptObjectRef MakeOperationObjects() {
    auto all = std::make_shared<ScriptObject>();
    for (const ObjectProperties& o : OperationObjectTable()) {
        auto object = std::make_shared<ScriptObject>();
        for (const char* p : o.properties) object->Set(p, 0.0);
        all->Set(o.object, QVariant::fromValue(object));
    }
    return all;
}

// The host is kept by reference and must outlive this object; the operation objects are shared
// with whoever else holds the pointer.
CPostProcessObject::CPostProcessObject(ScriptHost& host, ScriptObjectRef operationObjects)
    : host_(host), operationObjects_(std::move(operationObjects)) {}

// Accepts only a variant that holds a double, so a string, a boolean or an omitted argument is
// refused. The value must be whole and within -32768 to 65535, which covers signed and unsigned
// 16-bit numbers: 3.0 gives 3, while 2.5, 70000 and NaN give false. On refusal out is left
// untouched, so callers must not read it then.
bool CPostProcessObject::Short(const QVariant& value, int& out) {
    if (value.metaType().id() != QMetaType::Double) return false;
    const double v = value.toDouble();
    if (!std::isfinite(v) || v < -32768.0 || v > 65535.0 || v != std::floor(v)) return false;
    out = static_cast<int>(v);
    return true;
}

QString CPostProcessObject::ShowObjectName() {
    host_.RunOnUiThread([] { platform::DoMessageBox("PostProcess"); });
    return QStringLiteral("PostProcess");
}

// Shared by both generation calls. The result starts at -8, so leaving early for a missing list, a
// missing machine or a reported empty sequence returns false just like a failed run; only a result
// of 1 from the host counts as success.
bool CPostProcessObject::Generate(bool emptyCheck, bool validate) {
    int result = -8;
    host_.RunOnUiThread([&] {
        COperationList* list = host_.Operations();
        if (list == nullptr) return;
        if (!host_.HasMachine()) {
            platform::ShowMessageId(50287, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return;
        }
        if (emptyCheck && list->GetSequence().empty()) {
            platform::ShowMessageId(50165, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return;
        }
        // Set anew on each run so that the words' active state follows the generator's current
        // step mode.
        ScriptLists::Instance().SetWordsActive(host_.Generator().GetStepMode() == 1);
        if (CPostProcessor* post = host_.Post()) post->m_pScriptWords = &ScriptLists::Instance();
        result = host_.RunGeneration(validate);
    });
    return result == 1;
}

bool CPostProcessObject::GenerateNCprogram() { return Generate(true, true); }

// Differs from GenerateNCprogram in two ways: an empty sequence goes on to the host without a
// message, and the host is asked not to validate. The argument is ignored.
bool CPostProcessObject::GenerateNCrogram(QVariant) { return Generate(false, false); }

bool CPostProcessObject::GetProgramGenerationByOperation() {
    bool on = false;
    host_.RunOnUiThread([&] { on = host_.Generator().GetStepMode() == 1; });
    return on;
}

// Assigning the property is an action, not just a setting: both true and false restart the
// stepping and run a generation at once. The outcome of that run is not reported to the script.
void CPostProcessObject::SetProgramGenerationByOperation(bool on) {
    // Cleared before any check, so an assignment that then stops at a message has still cleared
    // the lists. A script therefore has to set this property first and add its codes, words and
    // block formats afterwards.
    ScriptLists::Instance().Clear();
    host_.RunOnUiThread([&] {
        COperationList* list = host_.Operations();
        if (list == nullptr) return;
        if (!host_.HasMachine()) {
            platform::ShowMessageId(50287, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return;
        }
        if (list->GetSequence().empty()) {
            platform::ShowMessageId(50165, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return;
        }
        CNCProgramGenerator& generator = host_.Generator();
        // The old step state is dropped before the mode changes, so the run below does not
        // continue from where an earlier stepwise run stood.
        generator.ResetStepState();
        generator.SetStepMode(on ? 1 : 0);
        ScriptLists::Instance().SetWordsActive(on);
        if (CPostProcessor* post = host_.Post()) post->m_pScriptWords = &ScriptLists::Instance();
        host_.RunGeneration(true);
    });
}

int CPostProcessObject::GetNumberOfOperations() { return GetOperationCount(); }

// Counts every item of the sequence, single motions included, not only operations. Valid positions
// for GetOperationType are 0 to this count less 1.
int CPostProcessObject::GetOperationCount() {
    int count = 0;
    host_.RunOnUiThread([&] {
        if (COperationList* list = host_.Operations()) count = static_cast<int>(list->GetSequence().size());
    });
    return count;
}

QString CPostProcessObject::GetOperationType(QVariant position) {
    int at = 0;
    // A refused argument returns before operationType is written, so the type stored by an earlier
    // call stays in force.
    if (!Short(position, at)) return QStringLiteral("0");
    int type = 0;
    PostObjectValues values;
    host_.RunOnUiThread([&] {
        COperationList* list = host_.Operations();
        // Positions are zero-based: with 5 items, 0 to 4 are valid. A position outside that range,
        // or an item that is not an operation, leaves type at 0.
        if (list == nullptr || at < 0 || at >= static_cast<int>(list->GetSequence().size())) return;
        const CMachiningBase* item = list->GetSequence()[static_cast<std::size_t>(at)].get();
        if (item->GetKind() != CMachiningBase::KIND_OPERATION) return;
        if (auto* operation = dynamic_cast<const CMachiningData*>(item)) {
            type = operation->GetOperationType();
            values = operation->GetPostObjectValues();
        }
    });
    // The values were collected on the user-interface thread and are put into the operation object
    // here, after that call, on the thread that called this method. The object keeps its identity,
    // so a reference the script already holds shows the new values.
    if (values.object != nullptr) {
        if (const ScriptObjectRef object = Object(values.object))
            for (const auto& [name, value] : values.values) object->Set(name, value);
    }
    // Remembered for SetBlockFormat, whose indexes 25 and 26 pick the hole cycle by this type. It
    // becomes 0 when the position held no operation.
    ScriptLists::Instance().operationType = type;
    if (type == 0) return QStringLiteral("0");
    const opkind::Descriptor* kind = opkind::Find(type);
    // A type without a post name is returned as its number in text form, so the caller still gets
    // something other than "0".
    if (kind != nullptr && kind->postName[0] != '\0') return QString::fromLatin1(kind->postName);
    return QString::number(type);
}

bool CPostProcessObject::AddCode(const QString& name, const QString& code) {
    // The limit is in UTF-8 bytes, not characters: an accented letter takes two of the 11.
    if (code.toStdString().size() > 11) return false;
    return ScriptLists::Instance().AddCode({name.toStdString(), code.toStdString()});
}

bool CPostProcessObject::AddNCword(const QString& name, const QString& address, QVariant digits0, QVariant digits1,
                                   QVariant decimals0, QVariant decimals1, double factor, QVariant numberType,
                                   QVariant signMode, QVariant modal, QVariant zeroSuppression, double value) {
    int d0, d1, p0, p1, type, sign, mod, zero;
    // All eight numbers are checked before the word is built, so one bad argument adds nothing.
    if (!Short(digits0, d0) || !Short(digits1, d1) || !Short(decimals0, p0) || !Short(decimals1, p1) ||
        !Short(numberType, type) || !Short(signMode, sign) || !Short(modal, mod) || !Short(zeroSuppression, zero))
        return false;
    if (address.toStdString().size() > 9) return false;
    CScriptNCWord word;
    word.name = name.toStdString();
    // A script word has a single address, which is copied to all three address slots of the
    // format.
    word.format.address[0] = word.format.address[1] = word.format.address[2] = address.toStdString();
    word.format.numberType = static_cast<std::int16_t>(type);
    word.format.signMode = static_cast<std::int16_t>(sign);
    // Digits and decimals are interleaved as two pairs: digits 4 and 5 with decimals 3 and 2 are
    // stored as 4, 3, 5, 2.
    word.format.digits[0] = static_cast<std::int16_t>(d0);
    word.format.digits[1] = static_cast<std::int16_t>(p0);
    word.format.digits[2] = static_cast<std::int16_t>(d1);
    word.format.digits[3] = static_cast<std::int16_t>(p1);
    word.format.modal = static_cast<std::int16_t>(mod);
    word.format.factor = factor;
    word.format.zeroSuppress = static_cast<std::int16_t>(zero);
    word.value = value;
    word.zeroSuppression = zero;
    return ScriptLists::Instance().AddNCWord(word);
}

bool CPostProcessObject::AddDefaultNCword(const QString& name, const QString& address, const QString& format,
                                          double value) {
    if (address.toStdString().size() > 9) return false;
    CScriptNCWord word;
    word.name = name.toStdString();
    word.format.address[0] = word.format.address[1] = word.format.address[2] = address.toStdString();
    word.value = value;
    word.format.signMode = 1;
    word.format.modal = 0;
    word.format.factor = 1.0;
    // INTEGER_FORMAT gives 4 digits and 0 decimals in both pairs, DECIMAL_FORMAT 4 and 4. With
    // another format name the number type and digits keep the defaults of CScriptNCWord, and the
    // word is still added.
    if (format == QLatin1String("INTEGER_FORMAT")) {
        word.format.numberType = 0;
        word.format.digits[0] = word.format.digits[2] = 4;
        word.format.digits[1] = word.format.digits[3] = 0;
    } else if (format == QLatin1String("DECIMAL_FORMAT")) {
        word.format.numberType = 2;
        for (auto& d : word.format.digits) d = 4;
    }
    return ScriptLists::Instance().AddNCWord(word);
}

// Returns the text that stood there before, so a script can put it back later. An empty string can
// mean a refused argument, no post-processor or a template that was empty.
QString CPostProcessObject::SetBlockFormat(QVariant index, const QString& text) {
    int i = 0;
    if (!Short(index, i) || i < 0 || i > 26 || text.toStdString().size() > 1023) return QString();
    std::string before;
    host_.RunOnUiThread([&] {
        CPostProcessor* post = host_.Post();
        if (post == nullptr) return;
        if (i <= 24) {
            before = post->m_post.Template(kBlockTemplates[i]);
            post->m_post.SetTemplate(kBlockTemplates[i], text.toStdString());
            return;
        }
        // Indexes 25 and 26 address hole cycle templates 0 and 1 of the operation type last read,
        // so GetOperationType has to be called first. The new text is stored only if a template
        // could be read for that code.
        const int code = opkind::PostOperationCode(ScriptLists::Instance().operationType);
        if (post->GetHoleCycleTemplate(code, i - 25, before))
            post->SetHoleCycleTemplate(code, i - 25, text.toStdString());
    });
    return QString::fromStdString(before);
}

bool CPostProcessObject::AddBlockFormat(const QString& name, const QString& text) {
    return ScriptLists::Instance().AddBlockFormat({name.toStdString(), text.toStdString()});
}

bool CPostProcessObject::ProcessBlockFormat(const QString& name) {
    std::string text;
    if (!ScriptLists::Instance().FindBlockFormat(name.toStdString(), text)) return false;
    bool written = false;
    host_.RunOnUiThread([&] {
        CPostProcessor* post = host_.Post();
        CNCProgramGenerator& generator = host_.Generator();
        // The block goes into the program's main file, so this works only while that file is open.
        if (post == nullptr || !generator.MainFile().IsOpen()) return;
        post->m_pScriptWords = &ScriptLists::Instance();
        std::string tpl = text, block;
        // On -8 the template could not be expanded and nothing is written.
        if (post->ProcessBlockTemplate(tpl, block) == -8) return;
        // Progress is suppressed just for this one block and switched on again straight after; a
        // return added between the two calls would leave it off.
        generator.SetProgressSuppressed(true);
        written = generator.WriteBlock(block, generator.MainFile()) == 1;
        generator.SetProgressSuppressed(false);
    });
    return written;
}

// Gives the number of tool changes, not of different tools: the sequence 1, 2, 1 counts 3. It uses
// the same list as SelectTool, so it tells a script how many steps there are to take.
int CPostProcessObject::GetToolCount() {
    int count = 0;
    host_.RunOnUiThread([&] {
        COperationList* list = host_.Operations();
        if (list == nullptr) return;
        if (list->GetSequence().empty()) {
            platform::ShowMessageId(50165, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return;
        }
        count = static_cast<int>(ToolChanges(*list).size());
    });
    return count;
}

// Steps through the tool changes, one per call, and ignores its argument. The counter lives in
// ScriptLists and goes up before any check, so a call that returns early has used up a step too.
void CPostProcessObject::SelectTool(QVariant) {
    ScriptLists& lists = ScriptLists::Instance();
    const int k = ++lists.toolStepCounter;
    host_.RunOnUiThread([&] {
        COperationList* list = host_.Operations();
        CPostProcessor* post = host_.Post();
        if (list == nullptr || post == nullptr) return;
        if (list->GetSequence().empty()) {
            platform::ShowMessageId(50165, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return;
        }
        const auto changes = ToolChanges(*list);
        // The counter is one-based: call 1 takes changes[0]. Past the last change nothing is set
        // and no message appears.
        if (static_cast<int>(changes.size()) < k) return;
        const CMachiningBase* item = changes[static_cast<std::size_t>(k - 1)];
        const int number = item->GetKind() == CMachiningBase::KIND_SINGLE_MOTION ? item->GetItemNumber()
                                                                                  : item->GetToolNumber();
        CToolData* tool = list->FindTool(number);
        if (tool != nullptr) {
            OutputState& s = post->m_state;
            s.toolClass = tool->GetToolClass();
            // The remembered settings of the former tool are overwritten with -1, so they do not
            // carry over to the new one.
            s.lastSpindleDir = s.lastCoolant = s.lastWorkCoords = s.lastCss = -1;
            s.toolHand = tool->GetHand();
            CToolData* next = list->GetNextTool(item);
            // After the last tool the number falls back to the stored first tool.
            const int nextNumber = next != nullptr ? next->nToolNumber : s.firstToolNumber;
            post->SetSysVarInteger(var::NEXT_TOOL_NUM, nextNumber);
            post->SetSysVarValue(var::NEXT_TOOL_NUM, nextNumber);
            if (k == 1) s.firstToolNumber = tool->nToolNumber;
            SetToolChangeVariables(*post, *tool);
        }
        platform::DoMessageBox(std::to_string(k));
        const auto& sequence = list->GetSequence();
        if (!sequence.empty() && sequence.back().get() == item) ScriptLists::Instance().toolStepCounter = 0;
    });
}

}  // namespace ncgen
