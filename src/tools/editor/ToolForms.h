#pragma once
// The tool dialogs of the turning, grooving, threading, form, milling,
// centre drill and back bore tools as data: each field with the column of
// the tool's table it edits, its label and control, the radio groups, and
// the checks of OK and Show tool. The rules that keep the insert shape,
// the holder style and the cutting edge length of the turning tools
// consistent live here too, so that tests reach them without a window.
#include "tools/database/ToolDbRecord.h"
#include "tools/editor/FieldSource.h"

#include <memory>
#include <string>
#include <vector>

class CToolData;

namespace tooleditor {

enum class FormFieldKind { Real, Whole, Text };

// Values a dialog keeps that the tool's table has no column for carry a
// name starting with this mark; they never reach the table.
constexpr char kDialogOnly = '@';

struct FormField {
    std::string column;
    std::string label;
    int id = 0;  // the edit control
    FormFieldKind kind = FormFieldKind::Real;
    int labelId = -1;  // the label's own control, -1 none
};

struct FormRadio {
    std::string column;
    std::string caption;
    std::vector<std::string> buttons;
    int firstId = 0;
    bool blue = false;  // the group caption is drawn in blue
};

struct ToolForm {
    int toolClass = 0;
    int templateId = 0;
    std::string caption;
    std::vector<FormField> fields;
    std::vector<FormRadio> radios;

    const FormField* Field(const std::string& column) const;
    int FieldId(const std::string& column) const;
    const FormRadio* Radio(const std::string& column) const;
};

// Control ids shared by the dialogs of these forms.
enum : int {
    IDC_FORM_HAND = 5850,      // Left, Right, Neutral
    IDC_FORM_INSERT = 5860,    // C, D, R, S, T, V, W
    IDC_FORM_ROTATION = 5870,  // 0, +90, -90
    IDC_FORM_DIRECTION = 5875,
    IDC_FORM_DRILL_FORM = 5880,  // A, B
    IDC_FORM_TEETH = 5885,       // Single, Multiple
    IDC_FORM_SHOW_TOOL = 5890,
    IDC_FORM_STYLE_PICKER = 5891,
    IDC_FORM_CLASS_LIST = 5892,
    IDC_FORM_SHAPE_LIST = 5893,
    IDC_FORM_POSITION = 5894,
    IDC_FORM_IDENTIFICATION = 5896,  // the turning, grooving and threading tools' name
};

// The form of a tool class: 1, 5, 6, 11 to 28 (the hole tools 2, 3, 4, 7,
// 8, 9 and the combination tool have their own); null for others.
const ToolForm* FindToolForm(int toolClass);

// A radio value of the record: -1 when it holds none.
int RadioValue(const tooldb::ToolDbRecord& values, const std::string& column);

// The checks of the class's dialog, in its order: the fields are read
// through `fields` (a disabled field is skipped), the radio values are
// those of `values`. True with every value read in `values`; on a failure
// the fields read before it keep their new values in `values` too, as the
// dialog's members do.
bool ValidateToolForm(int toolClass, FieldSource& fields, tooldb::ToolDbRecord& values);

// ---- turning inserts and holder styles ----
// The letters of the insert shapes in button order.
constexpr const char* kInsertLetters = "CDRSTVW";
// The insert shapes (indices 0 to 6) a holder style of the external turning
// tool (toolClass 20) or a bar style of the boring bar (21) allows.
std::vector<int> AllowedInsertShapes(int toolClass, const std::string& style);
// The shape to select after a change of style: the shape itself when it
// stays, else the style's choice; -1 for none.
int CorrectedInsertShape(int toolClass, const std::string& style, int shape);
// The nose angle an insert shape sets.
double InsertNoseAngle(int shape);
// The cutting edge length of an inscribed circle of one unit.
double InscribedCircleFactor(int shape);
// The position picture of the external turning tool for a rotation radio
// value and a hand; 0 when either is unset.
int PositionBitmap(int rotation, int hand);
// The rotation radio value of an angle (exactly 0, 90, -90), -1 otherwise;
// with a tolerance, the nearest of them within it.
int RotationOfAngle(double angle, double tolerance = 0.0);
double AngleOfRotation(int rotation);

// ---- form tool ----
// The base classes offered in the "Form tool class" list, in its order.
const std::vector<int>& FormToolClasses();
// The string id of a base class entry's text.
unsigned FormToolClassString(int entry);
// The list entry of a class code, -1 when it is not offered.
int FormToolClassEntry(int toolClass);
// The class code of a list entry, -1 for none.
int FormToolClassOfEntry(int entry);
// The shape files (*.ft) of a folder, without extension, in folder order.
std::vector<std::string> FormShapeFiles(const std::string& folder);

// ---- the values of a tool and the tool of values ----
// The values a tool of the document shows in its dialog (any class with a
// form); false for others.
bool ToolFormValues(const CToolData& tool, tooldb::ToolDbRecord& values);
// A tool of the class holding the values, for Show tool; null when the
// class has no form.
std::unique_ptr<CToolData> ToolOfFormValues(int toolClass, const tooldb::ToolDbRecord& values);
// The values without the dialog's own ones: what the table stores.
tooldb::ToolDbRecord TableValues(const tooldb::ToolDbRecord& values);

}  // namespace tooleditor
