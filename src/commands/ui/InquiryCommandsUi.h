#pragma once
// View > List and Distance: an object's data and the distance between two
// points, listed on the list page of the frame's sheet.
#include "core/PointRecord.h"

class CommandRegistry;
class CTAVOListPage;

// What the inquiries need of the view and its frame.
class CInquiryView {
public:
    virtual ~CInquiryView() = default;
    // The one list page of the view.
    virtual CTAVOListPage& ListPage() = 0;
    // Puts the list page in front in the frame's sheet, under the caption.
    virtual void ShowListPage(const char* caption) = 0;
    // 2 when the job gives X as a diameter, else 1.
    virtual int DiameterFactor() const = 0;
    // The pick aperture in world units.
    virtual double PickDistance() const = 0;
    virtual int WorkingMode() const = 0;
    // The rubber band ends with the second point.
    virtual void EndRubberBand() = 0;
    // The measured line drawn over the drawing, until a new first point.
    virtual void ShowDistance(const rxyzcoord_record& from, const rxyzcoord_record& to) = 0;
    virtual void HideDistance() = 0;
    // The frame's entry fields go on with this command.
    virtual void SetEntryCommand(int id) = 0;
};

namespace inquiryui {

void RegisterInquiryCommands(CommandRegistry& registry);

}  // namespace inquiryui
