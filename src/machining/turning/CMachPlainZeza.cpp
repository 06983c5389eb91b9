/*
 * Prepares a straight turning or facing operation for use: it fills the parameters, takes on a
 * tool, stores the operation and draws its layout. Parameters come either from a previous
 * operation with the same tool number or from the tool's cutting data and the defaults. AssignTool
 * then copies the picked points and the rough feed into working fields, so it has to run after
 * those are set. The working fields are not archived here, and after a load AssignTool has to fill
 * them again. The corner point is shared by the archive, the drawing calls and the working copy.
 */
#include "machining/turning/CMachPlainZeza.h"

#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/PlainTurningShared.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/ToolClasses.h"

TAVO_IMPLEMENT_SERIAL(CMachPlainZeza, platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

CMachPlainZeza::CMachPlainZeza() : m_pWork(std::make_unique<TurningWork>(*this)) {}

// Defined here and not in the header, because the header only forward-declares TurningWork and
// unique_ptr needs the complete type to delete it.
CMachPlainZeza::~CMachPlainZeza() = default;

void CMachPlainZeza::DrawLayoutGL(COpenGL* gl, CToolData* tool, CTavEntity* shown,
                                  platform::COLORREF colour, int show)
{
    if (gl != nullptr)
        DrawLayoutGLWith(*gl, tool, shown, colour, colour, show, &m_CornerPoint);
}

void CMachPlainZeza::DrawLayoutDC(CToolData* tool, CTavEntity* shown, int, int show,
                                  platform::DeviceContext* dc)
{
    if (dc != nullptr)
        DrawLayoutDCWith(tool, shown, show, *dc, &m_CornerPoint);
}

int CMachPlainZeza::AssignTool(const CToolData& tool)
{
    // Preparation comes first, so a refused tool returns 0 before this method has changed the
    // class, side, hand or working points.
    if (m_pWork->PrepareToolData(tool) == 0)
        return 0;
    m_nToolClass = tool.GetToolClass();
    const CToolData* effective = EffectiveTool(&tool);
    const int effectiveClass = effective->GetToolClass();
    // Side and hand follow the effective tool, while m_nToolClass above keeps the class of the
    // tool passed in. When the effective tool is not a turning insert, both keep their earlier
    // values.
    if (toolclass::IsTurningInsert(effectiveClass)) {
        m_nToolSide = effectiveClass == toolclass::kExternalTurning ? 1 : 2;
        m_nToolHand = effective->GetHand();
    }
    // These are copies by value, so moving a working point later leaves the picked point as it was
    // entered.
    m_WorkStart = m_StartPoint;
    m_WorkEnd = m_EndPoint;
    m_WorkCorner = m_CornerPoint;
    m_dCurrentFeed = m_dRoughFeedRate;
    return 1;
}

void CMachPlainZeza::Serialize(platform::Archive& ar)
{
    // The base part comes first, and the reads below must mirror the writes in order and width,
    // since the values carry no tags. A field added to one branch alone would shift everything
    // read after it.
    CMachContourZeza::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteDouble(m_dOvershoot);
        ar.WriteDouble(m_CornerPoint.x);
        ar.WriteDouble(m_CornerPoint.y);
        ar.WriteInt32(m_nStartOnPart);
        ar.WriteInt32(m_nEndOnPart);
        ar.WriteInt32(m_nOvershootRequired);
        return;
    }
    m_dOvershoot = ar.ReadDouble();
    m_CornerPoint.x = ar.ReadDouble();
    m_CornerPoint.y = ar.ReadDouble();
    m_nStartOnPart = ar.ReadInt32();
    m_nEndOnPart = ar.ReadInt32();
    m_nOvershootRequired = ar.ReadInt32();
}

void CMachPlainZeza::InitializeFromDefaults(const CMachContourZeza* previous,
                                            const CTavContourZezaDefaults* defaults,
                                            const CToolData* tool, const CWorkSetUp* workSetUp)
{
    // The same tool number means the previous operation's settings still fit, so they win over the
    // defaults. The overshoot length is carried over only from another plain operation.
    if (previous != nullptr && tool != nullptr &&
        previous->GetToolNumber() == tool->nToolNumber) {
        CopyCommonParameters(*previous);
        if (const CMachPlainZeza* plain = previous->AsPlainTurning())
            m_dOvershoot = plain->m_dOvershoot;
        m_nEndOfCutMotion = previous->m_nEndOfCutMotion;
        m_nOvershootRequired = 0;
        return;
    }
    if (tool != nullptr)
        TakeToolCuttingData(*tool);
    if (defaults == nullptr)
        return;
    const int kind = defaults->GetKind();
    if (kind == 80)
        SetName(platform::LoadString(25512));
    else if (kind == 79)
        SetName(platform::LoadString(25513));
    m_dSafeApproachX = defaults->m_dSafeApproachX;
    m_dSafeApproachZ = defaults->m_dSafeApproachZ;
    m_dFinishAllowanceX = defaults->m_dFinishAllowanceX;
    m_dFinishAllowanceZ = defaults->m_dFinishAllowanceZ;
    m_dDepthOfCut = defaults->m_dDepthOfCut;
    SetConstantCuttingSpeed(defaults->m_nConstantCuttingSpeed);
    m_nOvershootRequired = DefaultsOvershootRequired(*defaults);
    m_nEndOfCutMotion = defaults->m_nEndOfCutMotion;
    m_dRetractDistance = defaults->m_dRetractDistance;
    SetDoNotOutputAsCycle(defaults->m_nDoNotOutputAsCycle);
    // The effective class picks which defaults are read: index 0 for external turning, 1 for bar
    // turning. For other classes, kind 80 still takes the approach of index 1 but leaves the end
    // position alone.
    const int toolClass = tool != nullptr ? EffectiveToolClass(*tool) : 0;
    if (toolClass == toolclass::kExternalTurning) {
        m_nApproachMode = DefaultsApproach(*defaults, 0);
        m_nEndPosition = DefaultsEndPosition(*defaults, 0);
    } else if (toolclass::IsBarTurning(toolClass)) {
        m_nApproachMode = DefaultsApproach(*defaults, 1);
        m_nEndPosition = DefaultsEndPosition(*defaults, 1);
    } else if (kind == 80) {
        m_nApproachMode = DefaultsApproach(*defaults, 1);
    }
    // The overshoot is 1.25 times the nose radius, so a radius of 0.8 gives 1.0. A form tool uses
    // the radius of its base tool; with no tool or no base the present overshoot stays.
    if (m_nOvershootRequired != 0) {
        if (tool != nullptr) {
            const int ownClass = tool->GetToolClass();
            if (toolclass::IsTurningInsert(ownClass))
                m_dOvershoot = 1.25 * tool->GetNoseRadius();
            else if (ownClass == toolclass::kForm) {
                const CToolData* base = static_cast<const CToolForm*>(tool)->GetBaseTool();
                if (base != nullptr)
                    m_dOvershoot = 1.25 * base->GetNoseRadius();
            }
        }
    } else {
        m_dOvershoot = 0.0;
    }
    if (workSetUp != nullptr)
        SetLimitingSpindleSpeed(workSetUp->m_dLimitingSpindleSpeed);
}
