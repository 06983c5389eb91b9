#pragma once
// The thread standards sheet: the thread types and the rows of the chosen
// type. As an editor it shows both pages as tabs; as a selection wizard it
// steps from the types of one location (Next) to their rows (Finish), and
// OK means a row was chosen (page 2's selected row, the type's units and
// name).
#include "machining/turning/ui/CStdPage1.h"
#include "machining/turning/ui/CStdPage2.h"
#include "platform/ui/PropertySheet.h"

namespace platform {
class Database;
}

class CStdSheet : public platform::PropertySheet {
public:
    enum : int { ID_WIZBACK = 0x3023, ID_WIZNEXT = 0x3024 };

    // Editor.
    CStdSheet(unsigned captionId, platform::Database* db, QWidget* parent = nullptr);
    // Selection wizard (selectionMode 1) over the external (1) or internal (0) types.
    CStdSheet(unsigned captionId, platform::Database* db, int selectionMode, int external,
              QWidget* parent = nullptr);

    void OnBack();
    void OnNext();

    CStdPage1 m_page1;
    CStdPage2 m_page2;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowWizardButtons();
    void PlaceWizardButtonsBeforeCancel();

    int selectionMode_;
};
