/*
 * Chooses which contour counts as the stock at a place in the sequence. The first three functions
 * lend pointers to contours that the context, the drawing or an operation holds; only
 * StockCopyBefore hands out a contour the caller owns.
 */
#include "machining/framework/operations/OperationStock.h"

#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"

namespace detail_OperationStock {

const CContour* AsContour(CTavEntity* entity)
{
    if (entity == nullptr || entity->GetType() != ENTITY_CONTOUR)
        return nullptr;
    return dynamic_cast<const CContour*>(entity);
}

}  // namespace detail_OperationStock

const CContour* GenerationStock(const CToolpathContext& context)
{
    if (context.stock != nullptr)
        return context.stock;
    if (context.drawing == nullptr)
        return nullptr;
    return detail_OperationStock::AsContour(context.drawing->GetBlankContour());
}

const CContour* UserStock(CEntityList& drawing)
{
    // The reserved copy comes first, because the blank contour may be showing the stock of a later
    // place.
    if (auto* reserved = dynamic_cast<const CContour*>(drawing.GetReservedBlank()))
        return reserved;
    return detail_OperationStock::AsContour(drawing.GetBlankContour());
}

const CContour* StockBefore(const COperationList& list, CEntityList& drawing, int id)
{
    // The list reads 0 as "the first item": nothing stands before no item.
    if (id <= 0)
        return UserStock(drawing);
    if (auto* before = dynamic_cast<CMachiningData*>(list.FindPrecedingItem(id, CMachiningBase::KIND_OPERATION)))
        return &before->GetContour();
    return UserStock(drawing);
}

std::unique_ptr<CContour> StockCopyBefore(const COperationList& list, CEntityList& drawing, int id)
{
    // The shown blank is tested first: without it there is no copy, even when an earlier operation
    // has a machined shape.
    const CContour* shown = detail_OperationStock::AsContour(drawing.GetBlankContour());
    if (shown == nullptr)
        return nullptr;
    // The copy starts from the shown blank, and CopyAsBlank then puts the stock in front of the
    // item into it.
    auto stock = std::make_unique<CContour>(*shown);
    if (const CContour* before = StockBefore(list, drawing, id))
        CopyAsBlank(drawing, *stock, *before);
    return stock;
}
