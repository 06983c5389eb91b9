// The drawing container's operations of the interactive commands: simple
// constructions and the clean-up at the end of a command.
#include <cmath>
#include <memory>

#include "geometry/drawing/CContourChainerLink.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CPointList.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "platform/base/DrawingTarget.h"

CTavLine* CEntityList::AddLineAtAngle(const rxyzcoord_record& start, double angle, double length,
                                      int commandId)
{
    if (!(length >= 1e-05) || !std::isfinite(angle))
        return nullptr;
    rxyzcoord_record end{};
    GetPolarPoint(0, start, length, angle, &end);
    end.z = start.z;
    return AddLineOnLayer(start, end, commandId, 1, 0);
}

void CEntityList::EndCommandCleanUp(platform::DrawingTarget* gl, const int* commandId,
                                    const int* step)
{
    if (m_nDragDisplayList != 0 && gl != nullptr)
        gl->DeleteDisplayList(m_nDragDisplayList);
    m_nDragDisplayList = 0;
    const int command = commandId ? *commandId : -1;
    const int at = step ? *step : 0;
    if ((command == 20147 || command == 20148 || command == 20149 || command == 20153) && at == 3)
        ClearSelection(1);
    // Quick shaft's direction arrows are the command's own display, not
    // entities of the drawing: only its point records go here.
    if (command == 20267 && at == 1)
        m_temporary.clear();
    if (command == 20300) {
        if (m_chainer)
            m_chainer->Clear();
        for (CTavEntity* e : m_pick)
            e->SetSelected(0);
        m_pick.clear();
    }
    // Edit commands: what they picked is no longer selected once they end.
    static const int kEditCommands[] = {20069, 20070, 20071, 20072, 20073, 20074, 20075, 20076,
                                        20077, 20078, 20089, 20125, 20269, 20270, 20352, 20438};
    for (int edit : kEditCommands)
        if (command == edit) {
            DeselectAll();
            m_pick.clear();
            break;
        }
    EmptyChainList();
}

void CEntityList::PushTemporaryPoint(const rxyzcoord_record& p)
{
    auto record = std::make_unique<CPointList>();
    record->m_firstPoint = p;
    m_temporary.push_back(std::move(record));
}

rxyzcoord_record CEntityList::PopLastPoint()
{
    while (!m_temporary.empty()) {
        std::unique_ptr<platform::Object> last = std::move(m_temporary.back());
        m_temporary.pop_back();
        if (const auto* record = dynamic_cast<const CPointList*>(last.get()))
            return record->m_firstPoint;
    }
    return {};
}

void CEntityList::DeleteTemporaryEntities() { m_temporary.clear(); }
