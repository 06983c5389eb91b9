#pragma once
// First page: the header values of the machine data (tool change position,
// rapid rates, program format characters, counts, arc rules).
#include "machinedata/quillon/CQuillonPage.h"

class CGenProgramFormatPage : public CQuillonPage {
public:
    enum : int {
        IDC_GROUP = 1001, IDC_X = 1004, IDC_Y = 1005, IDC_Z = 1007, IDC_LABEL_X = 1065,
        IDC_LABEL_Y = 1066, IDC_LABEL_Z = 1067, IDC_RAPID_MM = 1027, IDC_RAPID_INCH = 1036,
        IDC_DECIMAL_POINT = 1028, IDC_COMMENT_START = 1006, IDC_COMMENT_END = 1029,
        IDC_END_OF_BLOCK = 1030, IDC_BLOCK_SKIP = 1035, IDC_TOOLS = 1031, IDC_DIAMETER_OFFSETS = 1032,
        IDC_LENGTH_OFFSETS = 1033, IDC_LINES_TO_SKIP = 1034, IDC_MAJOR_ARC = 1046, IDC_MINOR_ARC = 1047,
        IDC_ABSOLUTE = 1048, IDC_RELATIVE = 1049, IDC_START_TO_CENTER = 1052, IDC_CENTER_TO_START = 1053
    };

    explicit CGenProgramFormatPage(CQuillonView& view);

    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    bool CheckFields();
    void StoreFields();
    void ShowAxesForKind();
};
