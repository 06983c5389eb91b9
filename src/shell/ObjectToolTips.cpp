/*
 * Finds the text for the tool tip over the main view, shows it, and filters picked entities for
 * the current command. Qt's tool tip event reaches ToolTipFilter, which asks the view's
 * OnToolTipNeedText; that method takes the text from the shown sheet or from the entity under the
 * cursor and leaves it in m_strTipText. The filter then shows that text or hides the tip. The
 * functions in objecttips get the drawing, point and distance as arguments, so they work without a
 * view.
 */
#include "shell/ObjectToolTips.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPalette>
#include <QToolTip>

#include <algorithm>

#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/EntityRecords.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"
#include "shell/CommandTable.h"
#include "shell/ViewCommandContext.h"
#include "shell/ViewCommandHost.h"
#include "platform/ui/ViewSheet.h"  // layout

void objecttips::BuildEntityTipRecord(CTooltipFormat& record, CEntityList& drawing, const CTavEntity& entity,
                                      const rxyzcoord_record& point, double pickDistance, int diameterValues)
{
    record.diameterFactor = diameterValues ? 2 : 1;
    record.pointFormat = " X %.5f, Z %.5f ";
    record.valueFormat = " %.5f ";
    record.pickPoint = point;
    record.pickTolerance = pickDistance;
    // An entity may name a layer the drawing does not have; its layer text is then a single space.
    const CLayer* layer = drawing.GetLayer(entity.GetLayerId());
    record.layerText = " " + (layer ? layer->GetName() : std::string());
    const int type = entity.GetType();
    // The conditional binds more loosely than the || chain, so the whole chain decides between 1
    // and 0.
    record.showLayer = type == ENTITY_LINE || type == ENTITY_ARC || type == ENTITY_POINT ? 1 : 0;
}

std::string objecttips::EntityTipText(CEntityList& drawing, const rxyzcoord_record& point, double pickDistance,
                                      int diameterValues)
{
    CTavEntity* entity = drawing.PickEntity(point, pickDistance, 0xFFFFFFFF, 0, 0, 0, 0);
    if (entity == nullptr)
        return {};
    CTooltipFormat record;
    BuildEntityTipRecord(record, drawing, *entity, point, pickDistance, diameterValues);
    std::string text;
    entity->GetPropertyText(text, record);
    return text;
}

void objecttips::FilterPickedEntities(int mask, std::vector<CTavEntity*>& picked,
                                      commandregistry::PickFilter refuses, CommandContext& context)
{
    // The order of the tests matters: null entries go first because the later ones read the
    // entity.
    picked.erase(std::remove_if(picked.begin(), picked.end(),
                                [&](const CTavEntity* e) {
                                    if (e == nullptr)
                                        return true;
                                    // Types are tested as bits: with mask 6 a type of 4 stays (4 &
                                    // 6 is 4) and a type of 1 goes. Mask 0 skips the test.
                                    if (mask != 0 && (e->GetType() & mask) == 0)
                                        return true;
                                    return refuses != nullptr && refuses(context, *e);
                                }),
                 picked.end());
}

void CTAVOView::FilterPickedEntities(int* mask, std::vector<CTavEntity*>& picked)
{
    // A null mask pointer counts as 0, so entities of every type pass the type test and only the
    // command's filter decides.
    objecttips::FilterPickedEntities(mask ? *mask : 0, picked, commands::Rules(m_nCurrentCommand).pickFilter,
                                     Context());
}

// True means that m_strTipText has been set, possibly to an empty text; false leaves the previous
// text standing, so it must not be shown then.
bool CTAVOView::OnToolTipNeedText(const CPoint& client)
{
    auto* frame = dynamic_cast<CMainFrame*>(GetFrameServices());
    // Without the main window there is no setting to read, and tips count as switched on.
    const int objectTips = frame ? frame->m_bObjectToolTips : 1;
    if (m_nWorkingMode == cmd::kModeToolpath || objectTips == 0 || m_pDocument == nullptr)
        return false;
    // Valid positions run from 0 to width() - 1 and height() - 1.
    if (client.x < 0 || client.y < 0 || client.x >= width() || client.y >= height())
        return false;
    // layout: over the tool layout sheet, and over the operation preview of
    // the Machining mode, the tip tells of the sheet's element under the cursor.
    if (ShownSheet() != nullptr || (m_nWorkingMode == cmd::kModeMachining && m_bOperationPreview != 0)) {
        CViewSheet* sheet = commands::Registry().Service<CViewSheet>();
        m_strTipText = sheet != nullptr ? sheet->TipText(Context(), client) : std::string();
        m_bToolTipActive = 1;
        return true;
    }
    // The pick needs drawing coordinates, so the client position is converted first. The 1.5 below
    // tells a factor of 2 from one of 1 without comparing doubles for equality.
    rxyzcoord_record at{};
    LPtoUC(client, &at, 0);
    // X as the status bar shows it: by the document's diameter factor.
    m_strTipText = objecttips::EntityTipText(m_pDocument->Job().Drawing(), at, m_dPickDistance,
                                             m_pDocument->Job().XFactor() > 1.5 ? 1 : 0);
    m_bToolTipActive = 1;
    return true;
}

namespace detail_objecttooltips {

// Answers the view's tool tip requests with the object under the cursor,
// in the selected-object colour.
class ToolTipFilter : public QObject {
public:
    // The view becomes the filter's parent and deletes it, so the reference to the view holds as
    // long as the filter is in use.
    explicit ToolTipFilter(CTAVOView& view) : QObject(&view), m_view(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_view || event->type() != QEvent::ToolTip)
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        // The left side runs first and fills m_strTipText, which the right side then tests.
        if (!m_view.OnToolTipNeedText(CPoint{help->pos().x(), help->pos().y()}) || m_view.m_strTipText.empty()) {
            QToolTip::hideText();
            // Reporting the event as handled keeps Qt from showing a tip of its own.
            return true;
        }
        const unsigned colour = static_cast<unsigned>(CTAVOView::GetSelectedObjectColor());
        QPalette palette = QToolTip::palette();
        // Red sits in the lowest byte and blue in the third: 0x0000FF gives red 255, green 0, blue
        // 0.
        palette.setColor(QPalette::ToolTipText, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
        // Qt keeps one palette for all tool tips, so the colour stays in force for tips of other
        // widgets as well.
        QToolTip::setPalette(palette);
        QToolTip::showText(help->globalPos(), QString::fromStdString(m_view.m_strTipText), &m_view);
        return true;
    }

private:
    CTAVOView& m_view;
};

}  // namespace detail_objecttooltips

void objecttips::InstallToolTips(CTAVOView& view)
{
    // Call it once per view, as each call adds another filter.
    view.installEventFilter(new detail_objecttooltips::ToolTipFilter(view));
}
