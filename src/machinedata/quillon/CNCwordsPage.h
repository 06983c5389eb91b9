/*
 * Shows one word at a time: the list picks it, fields_ edits its values, and they are stored
 * before another word or page takes over.
 */
#pragma once
// The NC words page: the words the builder lists and their number formats.
#include "machinedata/quillon/CQuillonPage.h"
#include "machinedata/quillon/CWordFields.h"

class CNCwordsPage : public CQuillonPage {
public:
    enum : int {
        IDC_GROUP_BOX = 1017, IDC_LIST = 1016, IDC_SUPPORTED = 1031, IDC_ADDRESS = 1037,
        IDC_BEFORE_MM = 1038, IDC_AFTER_MM = 1040, IDC_MIN_MM = 1042, IDC_MAX_MM = 1043,
        IDC_BEFORE_INCH = 1039, IDC_AFTER_INCH = 1041, IDC_MIN_INCH = 1045, IDC_MAX_INCH = 1046,
        IDC_FACTOR = 1044, IDC_DECIMAL = 1014, IDC_INTEGER = 1013, IDC_GROUP_MM = 1083,
        IDC_GROUP_INCH = 1082
    };
    enum : int { kNoId = -1 };

    explicit CNCwordsPage(CQuillonView& view);

    bool OnSetActive() override;
    bool OnKillActive() override;
    int CurrentId() const { return currentId_; }

private:
    void OnEntryChosen();
    bool CheckWord();
    void Load(int id);
    void Store();
    void EnableBySupported();

    CWordFields fields_;
    // Row of the word shown; a refused choice returns the list to it.
    int currentIndex_ = 0;
    // Id of the record Store writes to; kNoId before the page is first shown and after it is left.
    int currentId_ = kNoId;
    // True while code moves the list's selection.
    bool restoring_ = false;
};
