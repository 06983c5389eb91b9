// The way of a contour turning run to its start: the approach mode's rapids
// as they are where they keep clear of the stock, else a way that does.
#include <algorithm>
#include <cmath>

#include "machining/framework/operations/CMachiningBase.h"
#include "machining/turning/ApproachWay.h"
#include "machining/turning/CMachContourZeza.h"
#include "tools/model/CToolData.h"

struct CMachContourZeza::ApproachCheck {
    std::vector<rxyzcoord_record> insert;
    CContour stock;
    rxyzcoord_record from{0.0, 0.0, 0.0};
    bool collecting = false;
    bool resolved = false;
    bool blocked = false;
    std::vector<rxyzcoord_record> pending;
};

void CMachContourZeza::ArmApproachCheck(const CToolpathContext& context)
{
    m_pApproachCheck.reset();
    if (context.tool == nullptr)
        return;
    auto check = std::make_shared<ApproachCheck>();
    if (!turning_ops::ApproachFrom(context, *context.tool, check->from))
        return;
    check->insert = turning_ops::ApproachInsert(*context.tool);
    check->stock.Copy(GetContour());
    m_pApproachCheck = std::move(check);
}

void CMachContourZeza::BeginApproach()
{
    if (m_pApproachCheck != nullptr && !m_pApproachCheck->resolved)
        m_pApproachCheck->collecting = true;
}

int CMachContourZeza::EndApproach()
{
    ResolveApproach();
    return ApproachBlocked() ? 0 : 1;
}

bool CMachContourZeza::CollectApproachRapid(double z, double x)
{
    if (m_pApproachCheck == nullptr || !m_pApproachCheck->collecting)
        return false;
    m_pApproachCheck->pending.push_back({z, x, 0.0});
    return true;
}

bool CMachContourZeza::ApproachBlocked() const
{
    return m_pApproachCheck != nullptr && m_pApproachCheck->blocked;
}

void CMachContourZeza::ResolveApproach()
{
    ApproachCheck* check = m_pApproachCheck.get();
    if (check == nullptr || !check->collecting)
        return;
    check->collecting = false;
    check->resolved = true;
    const std::vector<rxyzcoord_record> chosen = std::move(check->pending);
    check->pending.clear();
    if (chosen.empty())
        return;
    // A start in the stock is no approach from outside: the run's own
    // rapids see to that way.
    const bool inside = turning_ops::WayMeetsStock(check->insert, check->stock, {chosen.back(), chosen.back()}) ||
                        turning_ops::WayMeetsStock(check->insert, check->stock, {check->from, check->from});
    if (inside) {
        for (const rxyzcoord_record& p : chosen)
            AddRapidXZ(p.x, p.y);
        return;
    }
    const double safe = std::max({m_dSafeApproachX, m_dSafeApproachZ, 1.0});
    const turning_ops::ApproachWay way = turning_ops::ClearApproachWay(
        check->insert, check->stock, check->from, chosen, m_nToolSide == 2, m_dClearanceZ, safe);
    if (way.kind == turning_ops::ApproachWay::BLOCKED) {
        check->blocked = true;
        ReportMessage(turning_ops::BlockedApproachMessage(GetName(), chosen.back()), 0x4000, 200621);
        return;
    }
    // The way is clear of the stock from the tool change position: the
    // rapids need no way round from where the list last stood.
    for (const rxyzcoord_record& p : way.points)
        CMachiningData::AddRapidXZ(p.x, p.y);
}
