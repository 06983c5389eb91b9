#include "commands/CEntryBar.h"

#include "platform/base/StringTable.h"

int CEntryBar::SetPrompt(unsigned promptId)
{
    promptId_ = promptId;
    promptText_ = promptId == 0 ? std::string() : platform::LoadString(promptId);
    Changed();
    return 0;
}

int CEntryBar::SetPromptText(const std::string& text)
{
    promptId_ = 0;
    promptText_ = text;
    Changed();
    return 0;
}

void CEntryBar::EnablePointEntry(int flag)
{
    pointEntry_ = flag != 0;
    if (pointEntry_) {
        valueMode_ = false;
        axis_ = 0;
    }
    Changed();
}

void CEntryBar::EnableAbsoluteEntry(int flag)
{
    if (flag != 0)
        mode_ = kAbsolute;
    Changed();
}

void CEntryBar::EnableValueEntry(int flag)
{
    valueMode_ = flag != 0;
    axis_ = 0;
    // A single value is read as it stands, never from the reference point.
    if (valueMode_)
        mode_ = kAbsolute;
    Changed();
}

void CEntryBar::AskCoordinate(char axis)
{
    valueMode_ = true;
    axis_ = axis;
    // Relative stays when a reference point allows it; polar has no meaning
    // for one coordinate.
    if (mode_ == kPolar || (mode_ == kRelative && !relativeEnabled_))
        mode_ = kAbsolute;
    Changed();
}

void CEntryBar::EnableSideEntry(int flag)
{
    sideEntry_ = flag != 0;
    if (sideEntry_)
        pointEntry_ = false;
    Changed();
}

void CEntryBar::SetDiameterFactor(int factor)
{
    if (factor == diameterFactor_)
        return;
    diameterFactor_ = factor;
    Changed();
}

void CEntryBar::SetReferencePoint(double x, double y, double z)
{
    reference_ = {x, y, z};
    relativeEnabled_ = true;
    polarEnabled_ = true;
    Changed();
}

void CEntryBar::SetPointEntryState(int pointEntry, int absolute, int polar, unsigned promptId,
                                   double x, double y, double z)
{
    EnablePointEntry(pointEntry);
    EnableAbsoluteEntry(absolute);
    // A reference point makes relative and polar entry possible whatever the
    // polar switch says: the user may always type from the point just taken.
    (void)polar;
    SetReferencePoint(x, y, z);
    SetPrompt(promptId);
}

void CEntryBar::ResetEntryBar()
{
    mode_ = kAbsolute;
    valueMode_ = false;
    axis_ = 0;
    pointEntry_ = true;
    sideEntry_ = false;
    relativeEnabled_ = false;
    polarEnabled_ = false;
    entryText_.clear();
    Changed();
}

int CEntryBar::PressMode(int mode)
{
    if (mode == kAbsolute || (mode == kRelative && relativeEnabled_) ||
        (mode == kPolar && polarEnabled_ && axis_ == 0)) {
        mode_ = mode;
        Changed();
        return 1;
    }
    return 0;
}

unsigned CEntryBar::FieldLabelId() const
{
    if (valueMode_)
        return 0;
    switch (mode_) {
    case kRelative: return 50137;
    case kPolar: return 50076;
    default: return 50138;
    }
}

std::string CEntryBar::FieldLabelText() const
{
    // A typed X is a diameter or a radius by the document's mode: the label
    // says which, so that nobody types one for the other.
    const char* xUnit = diameterFactor_ == 2 ? " (dia)" : diameterFactor_ == 1 ? " (rad)" : "";
    if (axis_ != 0)
        return std::string(1, axis_) + (axis_ == 'X' ? xUnit : "");
    const unsigned id = FieldLabelId();
    if (id == 0)
        return std::string();
    std::string label = platform::LoadString(id);
    const std::size_t x = label.find('X');
    if (mode_ != kPolar && x != std::string::npos)
        label.insert(x + 1, xUnit);
    return label;
}
