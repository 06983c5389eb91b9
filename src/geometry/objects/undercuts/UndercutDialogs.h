#pragma once
// What the undercut model asks of the user, as a small interface: the type
// choice, the parameter dialog of a type, the failure dialog and the choice of
// a diameter undercut's placement. The shell implements it with the windows of
// the ui library; tests implement it without a window. The model never shows
// a window itself.
//
// The interface also owns the working list that a generation fills for the
// failure and selection pictures (empty outside a generation), and carries
// the highlight colour and the command in progress, which the model reads.
#include <string>
#include <vector>

#include "core/PointRecord.h"
#include "geometry/drawing/CEntityList.h"
#include "platform/base/DeviceContext.h"

class CTavLine;

// The values handed to and taken back from a parameter dialog.
struct CUndercutEditRequest {
    int typeIndex = 0;               // 0..10 S1..S11, 11..14 D1..D4
    std::vector<double> values;      // the parameter block, in the type's order
    double radius = 0.0;             // the line's radius (-1: not horizontal)
    double second = 0.0;             // horizontal length, or the H1 limit (S9, S10)
    double vertical = 0.0;           // S5: the face line's length
    int dialogState = 0;
    platform::COLORREF colour = 0;
};

// Which picture a diameter undercut's selection dialog offers.
struct CUndercutSelection {
    bool shortDialog = false;        // two pictures (3, 4) instead of four
    rxyzcoord_record first{};        // R
    rxyzcoord_record second{};       // F
    const CTavLine* lineCopy = nullptr;
    int modifyFlag = 0;
    int trimState = 1;               // in: the check box's start; out: its end
};

class CUndercutDialogs {
public:
    virtual ~CUndercutDialogs() = default;

    // The dialog 'Undercuts': 1 with the chosen button id and kind, 0 cancelled.
    virtual int ChooseType(int& buttonId, int& kind) = 0;
    // 1 OK (request updated), 0 cancelled (request unchanged).
    virtual int EditParameters(CUndercutEditRequest& request) = 0;
    // requiredScript and generatedScript are string ids of picture scripts;
    // generatedScript 0 draws the working list.
    virtual void ShowFailure(const std::string& message, int requiredScript, int generatedScript,
                             int highlightCode) = 0;
    // 3, 22, 4, 1 (the chosen picture), 2 cancelled, 6536 Edit.
    virtual int SelectPlacement(CUndercutSelection& selection) = 0;

    // The working list of the failure and selection pictures.
    CEntityList& PictureList() { return m_pictureList; }

    platform::COLORREF m_highlightColour = 0xFF0000;
    // The command in progress (20264 while an undercut is inserted).
    int m_currentCommand = 0;

private:
    CEntityList m_pictureList;
};

// The dialogs the model uses; null when none are installed (nothing can be
// asked then: a generation answers 0).
CUndercutDialogs* GetUndercutDialogs();
void SetUndercutDialogs(CUndercutDialogs* dialogs);
