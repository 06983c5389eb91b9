#pragma once
// What every single-motion dialog shares: the point input modes with their
// labels and the remembered modes, the pick button rule, the
// miscellaneous-function combo box, the feed field with its unit label, the
// unset value, the blue group boxes and the yellow focused field.
#include "machining/motions/MotionInputModes.h"
#include "platform/base/MessageService.h"
#include "platform/ui/Dialog.h"

constexpr double kUnsetMotionValue = -999999.999;

class CMotionDialog : public platform::Dialog {
public:
    CMotionDialog(const MiscFunctionChoices* functions, const std::string& caption, QWidget* parent);

    // Set by the command before the dialog opens.
    int m_nMiscFunction = 0;
    int m_nComboIndex = -1;
    int m_nFeedMode = 0;
    // 1 while a single-motion subprogram is being defined.
    int m_nDefiningSubprogram = 0;
    // Whether the document's sequence has a feed rate in effect at its end.
    int m_nFeedRateInEffect = 1;
    // The document's unit system: 0 metric, 1 inch.
    int m_nUnits = 0;

protected:
    // One point: its mode buttons, labels, edits and remembered mode.
    struct PointFields {
        int group;
        int radios[3];
        int labels[2];
        int edits[2];
        int* mode;
        int* remembered;
        const char* secondLabel;  // "Z" (or "Y")
    };

    void AddPointGroup(const PointFields& point, const std::string& title, int pickButton);
    void AddMiscCombo(int comboId);
    void AddFeedField();
    // The labels and the pick button of the point's current mode.
    void ModeAction(const PointFields& point);
    void InitPoint(const PointFields& point, double first, double second);
    void InitMiscCombo();
    void InitFeedUnit();
    void ShowValue(int id, double value, bool emptyWhenUnset);

    // Reads a point as its mode says; the messages follow the dialog.
    struct PointMessages {
        int bothEmptyId;  // 40723 or 40724; 0: both may stay empty
        const char* first;
        const char* second;
    };
    bool ReadPoint(const PointFields& point, double& first, double& second, const PointMessages& messages);
    // 40764 when the feed field is empty and no feed rate is in effect.
    bool CheckFeedInEffect();
    bool ReadFeed(double minimum, const char* message);
    bool IsEmpty(int id) const;

    // The point groups' captions in blue and the focused field on yellow;
    // dialogs that leave both to the window system clear it before adding
    // their groups (SetPlainColours).
    bool m_bColouredFields = true;
    void SetPlainColours();

    double m_dFeedRateValue = kUnsetMotionValue;
    int m_nPickButton = 0;
    int m_nComboId = 0;

private:
    const MiscFunctionChoices* m_pFunctions;
};
