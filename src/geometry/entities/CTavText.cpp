/*
 * Draws a line of text through a device context and measures it in the same pass. DrawDC turns the
 * height into a point size, then DrawMeasured builds the font, asks the context for extent and
 * descent, and writes the corners of the text box. Picking and extent queries read stored points,
 * so their answers depend on the last drawing and on transforms made since. DrawClipped leaves the
 * box alone and uses whatever size is already stored. Serialize reads and writes the fields in one
 * fixed order.
 */
#include "geometry/entities/CTavText.h"

#include <cmath>
#include <cstdlib>

#include "geometry/entities/CDcPenScope.h"
#include "geometry/entities/CEntityView.h"
#include "geometry/entities/CLegacyEntityReader.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/EntityFormat.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/math/MathCore.h"
#include "geometry/math/MathLines.h"
#include "geometry/entities/StoredValues.h"
#include "platform/base/DrawingTarget.h"
#include "platform/base/Archive.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

// The 5 is the current schema number; Serialize compares the number found in the file with 2, 3
// and 4 to know which fields it holds.
TAVO_IMPLEMENT_SERIAL(CTavText, platform::VERSIONABLE_SCHEMA | 5)

namespace detail_tavText {

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c)
{
    // No quotient exists for a zero divisor; -1 is returned instead of dividing.
    if (c == 0)
        return -1;
    // Widened before the multiplication, because the product of two ints can exceed the range of
    // int.
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(static_cast<long long>(c)) / 2;
    // Integer division cuts towards zero, so half the divisor is first added in the direction of
    // the product's sign: 5 * 1 / 2 becomes 6 / 2 = 3, and -5 * 1 / 2 becomes -6 / 2 = -3.
    const long long adjusted = (product >= 0) == (c > 0) ? product + (c > 0 ? half : -half)
                                                        : product - (c > 0 ? half : -half);
    return static_cast<int>(adjusted / c);
}

// Puts back the font and colours of a device context.
class TextStateScope {
public:
    // Keeps the bare pointer and changes nothing yet; the context must outlive the scope, since
    // the destructor uses it.
    explicit TextStateScope(platform::DeviceContext* dc) : dc_(dc) {}
    // Meant for one call per scope: a second call would overwrite the saved originals with the
    // values of the first selection.
    void Select(const platform::Font& font, platform::COLORREF background, platform::COLORREF text)
    {
        oldFont_ = dc_->SelectFont(font);
        oldBackground_ = dc_->SetBkColor(background);
        oldText_ = dc_->SetTextColor(text);
        selected_ = true;
    }
    ~TextStateScope()
    {
        // Without a Select nothing was saved, and the defaults in the members would end up in the
        // context.
        if (!selected_)
            return;
        dc_->SelectFont(oldFont_);
        dc_->SetBkColor(oldBackground_);
        dc_->SetTextColor(oldText_);
    }
    // A copy would put the same old state back a second time, perhaps after someone else had
    // changed it.
    TextStateScope(const TextStateScope&) = delete;
    TextStateScope& operator=(const TextStateScope&) = delete;

private:
    platform::DeviceContext* dc_;
    platform::Font oldFont_;
    platform::COLORREF oldBackground_ = 0;
    platform::COLORREF oldText_ = 0;
    bool selected_ = false;
};

}  // namespace detail_tavText

// The box starts with its lower left corner on the insertion point; the descent that separates the
// two is known only after a first drawing.
CTavText::CTavText(const std::string& text, const rxyzcoord_record& insertion,
                   const rxyzcoord_record& upperRight)
    : m_strText(text), m_insertion(insertion), m_upperRight(upperRight), m_lowerLeft(insertion)
{
}

void CTavText::Serialize(platform::Archive& ar)
{
    // An old file has another layout, so the reader takes over before BeginSerialize touches the
    // stream. With no reader registered the entity keeps the values it has.
    if (HandOverToLegacyReader(ar)) {
        if (CLegacyEntityReader* reader = GetLegacyEntityReader())
            reader->ReadOldText(ar);
        return;
    }
    BeginSerialize(ar);
    if (ar.IsStoring()) {
        // The order here is the file layout: the loading branch must read the same fields in the
        // same order, with the attributes between the two groups. Only x and y of each point are
        // written.
        ar << m_nId << m_insertion.x << m_insertion.y << m_upperRight.x << m_upperRight.y
           << m_strText;
        SerializeAttributes(ar, false);
        ar << m_strFontName << m_nStyle << m_dHeight << m_dCharSpacing << m_nSize << m_nStyleWord
           << m_textColor << m_nAngle << m_upperLeft.x << m_upperLeft.y << m_dAngle;
        EndSerialize();
        return;
    }
    ar >> m_nId >> m_insertion.x >> m_insertion.y >> m_upperRight.x >> m_upperRight.y >>
        m_strText;
    SerializeAttributes(ar, false);
    // Each newer schema appended fields at the end, so the tests below are cumulative. A file of
    // schema 2 supplies the fields up to the text colour, and the angles and the upper left corner
    // keep the values they had before loading.
    const unsigned schema = GetLoadingSchema();
    if (schema >= 2)
        ar >> m_strFontName >> m_nStyle >> m_dHeight >> m_dCharSpacing >> m_nSize >>
            m_nStyleWord >> m_textColor;
    if (schema >= 3)
        ar >> m_nAngle;
    if (schema >= 4)
        ar >> m_upperLeft.x >> m_upperLeft.y >> m_dAngle;
    RefuseDamagedValues(ar,
                        {m_insertion.x, m_insertion.y, m_upperRight.x, m_upperRight.y, m_dHeight,
                         m_dCharSpacing, m_upperLeft.x, m_upperLeft.y},
                        {m_dAngle, static_cast<double>(m_nAngle)});
    // This corner is not in the file; it waits on the insertion point until DrawMeasured finds the
    // descent.
    m_lowerLeft = m_insertion;
    EndSerialize();
}

// MakeFont reads the same codes: 1 and 3 are italic, 2 and 3 are bold. A new code has to be added
// in both places.
std::string CTavText::GetStyleName() const
{
    switch (m_nStyle) {
    case 0: return "Regular";
    case 1: return "Italic";
    case 2: return "Bold";
    case 3: return "Bold Italic";
    default: return "NONE";
    }
}

void CTavText::SetAngle(double angle)
{
    m_dAngle = angle;
    // Whole degrees; an angle beyond the range of int has none.
    const bool whole = std::isfinite(angle) && std::fabs(angle) < 2147483647.0;
    // The cast cuts towards zero, so 45.7 gives 45 and -45.7 gives -45. NaN and infinity fail the
    // test above and give 0, because converting them to int is undefined.
    m_nAngle = whole ? static_cast<int>(angle) : 0;
}

// ---- drawing -------------------------------------------------------------------

void CTavText::DrawGLColored(platform::DrawingTarget& gl, int style, int width,
                             platform::COLORREF color)
{
    // A null context from the target is caught in DrawWithPen, so it needs no test here.
    DrawWithPen(gl.GetDrawingDC(), style, width, color);
}

void CTavText::DrawGL(platform::DrawingTarget&) {}

platform::Font CTavText::MakeFont(int height) const
{
    platform::Font font;
    font.face = m_strFontName;
    // Both callers compute a negated height; only its magnitude goes into the font.
    font.height = std::abs(height);
    font.weight = (m_nStyle == 2 || m_nStyle == 3) ? 700 : 400;
    font.italic = m_nStyle == 1 || m_nStyle == 3;
    // Our device contexts take the angle counter-clockwise in degrees.
    font.escapement = static_cast<double>(m_nAngle);
    return font;
}

// The caller must have checked both the context and the active view, as DrawDC and DrawWithPen do;
// neither is tested again here. Besides drawing, the call overwrites three corners of the box.
rxyzcoord_record CTavText::DrawMeasured(platform::DeviceContext* dc, platform::COLORREF textColor, int units)
{
    CEntityView* view = GetActiveEntityView();
    const bool inch = units == 1;
    // Points become pixels at 72 points to the inch: size 18 on a 96 dpi context gives 18 * 96 /
    // 72 = 24, negated to -24.
    const int h = -detail_tavText::MulDiv(m_nSize, dc->GetDeviceCaps(platform::LOGPIXELSY), 72);
    // Carries on from the pixel height: -24 in a millimetre document with a y scale of 10 gives
    // -24 * 0.353 * 10 = -84.72, cut to -84.
    const int fontHeight = static_cast<int>(h * (inch ? 0.014 : 0.353) * view->GetYScale());
    detail_tavText::TextStateScope state(dc);
    // Has to precede the measuring calls, since extent and descent are those of the font selected
    // at that moment.
    state.Select(MakeFont(fontHeight), 0, textColor);
    const platform::Size extent = dc->GetTextExtent(m_strText);
    // The extent and the font's descent in drawing units.
    const platform::Point origin = view->UCtoLP(rxyzcoord_record{0.0, 0.0, 0.0});
    // Measured from the drawing's origin, so the converted point's x and y are the width and
    // height themselves. The height is subtracted because the context's y axis runs down while the
    // drawing's runs up.
    const rxyzcoord_record size = view->LPtoUC(platform::Point{origin.x + extent.cx, origin.y - extent.cy});
    const rxyzcoord_record descent = view->LPtoUC(platform::Point{origin.x, origin.y - dc->GetTextDescent()});
    // The characters stand on the insertion point, where the user clicked or
    // typed it: the box that holds them reaches the descent below it.
    rxyzcoord_record lowerRight;
    // Each step starts from a corner set by an earlier one, so the order matters. With angle 0,
    // insertion (10, 10), descent 2 and size 30 by 8, the corners become (10, 8), (40, 8), (10,
    // 16) and (40, 16).
    GetPolarPoint(0, m_insertion, descent.y, m_dAngle - 90.0, &m_lowerLeft);
    GetPolarPoint(0, m_lowerLeft, size.x, m_dAngle, &lowerRight);
    GetPolarPoint(0, m_lowerLeft, size.y, m_dAngle + 90.0, &m_upperLeft);
    GetPolarPoint(0, m_upperLeft, size.x, m_dAngle, &m_upperRight);
    // Makes TextOut take its point as the left end of the baseline, which is where the insertion
    // point lies. TextStateScope does not cover the alignment, so it is put back by hand below.
    const unsigned oldAlign = dc->SetTextAlign(platform::TA_LEFT | platform::TA_BASELINE);
    const platform::Point at = view->UCtoLP(m_insertion);
    dc->TextOut(at.x, at.y, m_strText);
    dc->SetTextAlign(oldAlign);
    // Handed back because no member holds this corner; DrawDC needs it for the frame.
    return lowerRight;
}

void CTavText::DrawDC(platform::DeviceContext* dc)
{
    CEntityView* view = GetActiveEntityView();
    if (!dc || !view)
        return;
    const int units = view->GetDocumentUnits();
    // The default height of 4.233 is in millimetres; in an inch document it is replaced by its
    // equivalent, 4.233 / 25.4 = 0.167. The exact comparison leaves other heights alone, and the
    // change stays in the entity.
    if (units == 1 && m_dHeight == 4.233)
        m_dHeight = 0.167;
    // The height decides the point size on this path, so a value from SetSize lasts only until the
    // next DrawDC. The result is cut, not rounded: 4.233 mm gives 11.999 and so 11, while 0.167
    // inch gives 12.02 and so 12.
    m_nSize = static_cast<int>(m_dHeight * (units == 1 ? 71.99994240004608 : 2.834645490730993));
    const rxyzcoord_record lowerRight = DrawMeasured(dc, m_textColor, units);
    // A text being placed shows the box it will be picked by around its
    // letters, so that the user sees what is placed and how far it reaches.
    if (m_nFrame != 1)
        return;
    // The frame uses the entity's line attributes and m_color, whereas the letters use
    // m_textColor.
    CDcPenScope pen(dc, m_nLineStyle, m_nLineWidth, m_color);
    dc->MoveTo(view->UCtoLP(m_lowerLeft));
    dc->LineTo(view->UCtoLP(lowerRight));
    dc->LineTo(view->UCtoLP(m_upperRight));
    dc->LineTo(view->UCtoLP(m_upperLeft));
    dc->LineTo(view->UCtoLP(m_lowerLeft));
}

// Letters have no pen, so style and width are ignored and only the colour counts. The stored point
// size is used as it stands, no frame is drawn, and the box is measured anew all the same.
void CTavText::DrawWithPen(platform::DeviceContext* dc, int, int, platform::COLORREF color)
{
    CEntityView* view = GetActiveEntityView();
    if (!dc || !view)
        return;
    DrawMeasured(dc, color, view->GetDocumentUnits());
}

void CTavText::DrawClipped(const CClipRecord& clip)
{
    if (!clip.dc)
        return;
    CEntityView* view = GetActiveEntityView();
    // A missing view is allowed here, unlike in the other drawing paths; the factor for
    // millimetres then applies.
    const bool inch = view && view->GetDocumentUnits() == 1;
    const double tolerance = GetGeometryTolerance();
    // Dividing by the tolerance turns drawing units into the context's integer units: size 12 in
    // millimetres is 12 * 0.47917 = 5.75, which at a tolerance of 0.01 gives -575.
    const int height = static_cast<int>(
        -(m_nSize * (inch ? 0.019444444444444445 : 0.4791666666666667)) / tolerance);
    detail_tavText::TextStateScope state(clip.dc);
    state.Select(MakeFont(height), 0xFFFFFF, m_textColor);
    const int oldMode = clip.dc->SetBkMode(platform::TRANSPARENT);
    // On paper as on the screen the characters stand on the insertion point;
    // the box corners are known only once the view has drawn the text.
    if (m_nFrame == 0) {
        // Reached only with the frame flag clear, so a text still being placed is not output.
        const unsigned oldAlign = clip.dc->SetTextAlign(platform::TA_LEFT | platform::TA_BASELINE);
        clip.dc->TextOut(static_cast<int>(m_insertion.x / tolerance),
                         static_cast<int>(m_insertion.y / tolerance), m_strText);
        clip.dc->SetTextAlign(oldAlign);
    }
    clip.dc->SetBkMode(oldMode);
}

// ---- queries -------------------------------------------------------------------

// Picked by the box that holds its letters.
double CTavText::DistanceTo(const rxyzcoord_record& p) const
{
    // There is no graded distance: a hit counts as 0, and a miss gets a value large enough to lose
    // against entities close to the point.
    return IsPointInSegmentRect(m_lowerLeft, m_upperRight, p) ? 0.0 : 99999.999;
}

int CTavText::IsPointOn(const rxyzcoord_record& p) const
{
    // Asks a temporary line along the box's diagonal, so this is a narrower test than the one in
    // DistanceTo.
    return CTavLine(m_lowerLeft, m_upperRight).IsPointOn(p);
}

int CTavText::GetStartPoint(rxyzcoord_record& out) const
{
    out = m_insertion;
    return 1;
}

int CTavText::GetEndPoint(rxyzcoord_record& out) const
{
    out = m_upperRight;
    return 1;
}

void CTavText::GetNearerEnd(rxyzcoord_record& out, const rxyzcoord_record& p) const
{
    // A tie goes to the insertion point, because the comparison is strict.
    out = Distance2D(m_upperRight, p) < Distance2D(m_insertion, p) ? m_upperRight : m_insertion;
}

int CTavText::GetLowestPoint(rxyzcoord_record& out) const
{
    // When both points are equally high, this and GetHighestPoint both answer with the insertion
    // point.
    out = IsLessOrEqual(m_insertion.y, m_upperRight.y) ? m_insertion : m_upperRight;
    return 1;
}

int CTavText::GetHighestPoint(rxyzcoord_record& out) const
{
    out = IsGreaterOrEqual(m_insertion.y, m_upperRight.y) ? m_insertion : m_upperRight;
    return 1;
}

int CTavText::GetMaxCorner(rxyzcoord_record& out) const
{
    // Each axis is decided on its own, so the result need not be a stored point: insertion (10,
    // 10) and upper right (4, 20) give (10, 20) here and (4, 10) in GetMinCorner. The z of out is
    // not written.
    out.x = m_insertion.x > m_upperRight.x ? m_insertion.x : m_upperRight.x;
    out.y = m_insertion.y > m_upperRight.y ? m_insertion.y : m_upperRight.y;
    return 1;
}

int CTavText::GetMinCorner(rxyzcoord_record& out) const
{
    out.x = m_insertion.x < m_upperRight.x ? m_insertion.x : m_upperRight.x;
    out.y = m_insertion.y < m_upperRight.y ? m_insertion.y : m_upperRight.y;
    return 1;
}

void CTavText::GetNearestPoint(rxyzcoord_record& out, const rxyzcoord_record&) const
{
    out = rxyzcoord_record{0.0, 0.0, 0.0};
}

// ---- transforms ----------------------------------------------------------------

void CTavText::Scale(double x0, double y0, double z0, double factor)
{
    // DrawDC derives the point size from the height and then measures the upper corners again, so
    // only the height and the two lower points are scaled here.
    m_dHeight *= factor;
    ScalePoint(m_insertion, x0, y0, z0, factor);
    ScalePoint(m_lowerLeft, x0, y0, z0, factor);
}

void CTavText::Rotate(double x0, double y0, double z0, double angle)
{
    // Goes through SetAngle so that the whole-degree copy used by the font follows. The sum is not
    // wrapped: 350 plus 20 is stored as 370.
    SetAngle(m_dAngle + angle);
    RotatePoint(m_insertion, x0, y0, z0, angle);
    RotatePoint(m_upperRight, x0, y0, z0, angle);
    RotatePoint(m_lowerLeft, x0, y0, z0, angle);
}

void CTavText::Move(double dx, double dy)
{
    m_insertion.x += dx;
    m_insertion.y += dy;
    m_upperRight.x += dx;
    m_upperRight.y += dy;
    m_lowerLeft.x += dx;
    m_lowerLeft.y += dy;
}

void CTavText::SetZ(const double& z)
{
    // All four stored points take the same z, which keeps the box in one plane.
    m_insertion.z = z;
    m_upperRight.z = z;
    m_upperLeft.z = z;
    m_lowerLeft.z = z;
}

// ---- the rest of the entity table ---------------------------------------------------

int CTavText::SnapToEnd(rxyzcoord_record&) const { return 0; }
int CTavText::SnapToMid(rxyzcoord_record&) const { return 0; }
int CTavText::GetCentre(rxyzcoord_record&) const { return 0; }
// Reports no intersection and leaves the reference point untouched.
int CTavText::IntersectNearest(rxyzcoord_record&, CTavEntity*) { return 0; }

int CTavText::IntersectAt(rxyzcoord_record&, rxyzcoord_record&, CTavEntity*, int,
                          CPointListArray*)
{
    return 0;
}

CTavEntity* CTavText::EntityAt(const rxyzcoord_record&, double)
{
    return nullptr;
}

// Whatever the constructor does not take is copied by hand, so a new member needs a line here. The
// frame flag is not carried over: the copy of a text being placed is drawn without the box.
std::unique_ptr<CTavEntity> CTavText::Clone() const
{
    auto copy = std::make_unique<CTavText>(m_strText, m_insertion, m_upperRight);
    copy->m_strFontName = m_strFontName;
    copy->m_nStyle = m_nStyle;
    copy->m_dHeight = m_dHeight;
    copy->m_dCharSpacing = m_dCharSpacing;
    copy->m_nSize = m_nSize;
    copy->m_nStyleWord = m_nStyleWord;
    copy->m_textColor = m_textColor;
    copy->m_nAngle = m_nAngle;
    copy->m_upperLeft = m_upperLeft;
    // Needed because the constructor has put this corner on the insertion point, without the
    // descent.
    copy->m_lowerLeft = m_lowerLeft;
    copy->m_dAngle = m_dAngle;
    CopyCloneAttributes(*copy, true);
    return copy;
}

void CTavText::WriteDxf(std::FILE* file, std::string layerName) const
{
    // The height group always says 8.0, whatever the text's own height.
    std::string record = "TEXT\n  8\n" + DxfSafeText(layerName) + "\n";
    record += platform::FormatC(" 10\n%-.6lf\n 20\n%-.6lf\n 40\n%-.6lf\n", m_insertion.x,
                                m_insertion.y, 8.0);
    record += " 1\n" + DxfSafeText(m_strText) + "\n";
    // In DXF, group code 0 announces the next entity. The record therefore starts directly with
    // its type name, after a 0 already written, and ends with the 0 for its successor.
    record += "  0\n";
    WriteDxfString(file, record);
}

void CTavText::FillListPage(CListPageInterface& page, std::string layerName,
                            const rxyzcoord_record&, double, platform::DeviceContext*,
                            platform::COLORREF)
{
    using platform::LoadString;
    constexpr int list = CListPageInterface::IDC_LIST_FIRST;
    const double f = page.GetDiameterFactor();
    // A text fills a single page, so there is nothing to step to.
    page.EnableItem(CListPageInterface::IDC_LIST_NEXT, false);
    page.EnableItem(CListPageInterface::IDC_LIST_PREV, false);
    page.ResetList(list);
    page.SetItemText(CListPageInterface::IDC_LIST_TITLE, LoadString(25523));
    page.AddRow(list, LoadString(25021), layerName);
    // The y coordinate comes first and is multiplied by the diameter factor: with factor 2, a text
    // at x 30, y 5 is listed as 10, 30.
    page.AddRow(list, LoadString(25736), platform::FormatC("%f, %f", f * m_insertion.y, m_insertion.x));
    page.AddRow(list, LoadString(25524), GetStyleName());
    page.AddRow(list, LoadString(25525), platform::FormatC("%i", m_nSize));
    page.AddRow(list, LoadString(25010), platform::FormatC("%f", m_dHeight));
    page.AddRow(list, LoadString(25001), m_strFontName);
    page.AddRow(list, LoadString(25002), platform::FormatC("%f", m_dCharSpacing));
    page.SetCurrentText(this);
    // Clears what an entity shown earlier may have left in the second list, which a text does not
    // use.
    page.ResetList(CListPageInterface::IDC_LIST_SECOND);
    page.SetItemText(CListPageInterface::IDC_LIST_TITLE2, std::string());
    page.EnableItem(CListPageInterface::IDC_LIST_SECOND, false);
}

std::string& CTavText::GetPropertyText(std::string& out, const CTooltipFormat& format) const
{
    using platform::LoadString;
    const double f = format.diameterFactor;
    // The assignment discards earlier content of out; the lines after it append, and the same
    // string is returned.
    out = LoadString(25523) + "\n\n" + LoadString(25021) + format.layerText + "\n";
    out += LoadString(25736) + FormatEntityPoint(format.pointFormat, f * m_insertion.y, m_insertion.x) + "\n";
    out += LoadString(25524) + " " + GetStyleName() + "\n";
    out += LoadString(25525) + platform::FormatC(" %i ", m_nSize) + "\n";
    out += LoadString(25010) + FormatEntityValue(format.valueFormat, m_dHeight) + "\n";
    out += LoadString(25001) + " " + m_strFontName + "\n";
    out += LoadString(25002) + FormatEntityValue(format.valueFormat, m_dCharSpacing) + "\n";
    return out;
}
