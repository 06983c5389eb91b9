#pragma once
// Draw/Text: the text of the 'Text' dialog's values, either a plain text
// drawn with a font or a TrueType text whose characters are closed contours
// read from the font file, and its placing at the point the user gives.
#include <memory>

#include "core/PointRecord.h"

class CEntityList;
class CTavEntity;
class CTavText;
class CTavTextTTF;
class CTextTTFSettings;

namespace textcommand {

constexpr int kText = 20054;
// No extent yet (the layout's right and top before a glyph gave one).
constexpr double kNoExtent = -999999.999;

// A plain text at the origin with the dialog's values and its frame mark,
// turned by the dialog's exact angle.
std::unique_ptr<CTavText> BuildPlainText(const CTextTTFSettings& settings);

// The TrueType text at the origin, turned by the whole degrees of the
// dialog's angle, at height z. Null when the font file cannot be opened
// (the reader has said so): no glyph is read from a file that is not open.
// A character whose glyph gives no outline points advances by its advance
// width, so that the characters after it keep their places.
std::unique_ptr<CTavTextTTF> BuildTrueTypeText(const CTextTTFSettings& settings, double z);

// The step: a plain text moved so that its origin lands on a typed point
// (kind 1; a point from the mouse leaves it where the cursor carried it,
// tempEnd being where it is now), a TrueType text moved from the origin to
// the point; then added to the drawing with undo. The text's id.
int PlaceText(CEntityList& drawing, std::unique_ptr<CTavEntity> text, const rxyzcoord_record& point,
              int kind, const rxyzcoord_record& tempEnd);

}  // namespace textcommand
