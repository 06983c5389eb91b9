#pragma once
// The property sheets of the lathe hole operations and their openers: each
// sheet holds its main page and the advanced page (the boring sheet none);
// the opener copies the operation's fields into the pages, runs the sheet
// and copies them back only after OK.
#include <functional>
#include <memory>
#include <string>

#include "machining/holes/HoleCommands.h"
#include "machining/holes/ui/CZezaAdvanceHolePage.h"
#include "machining/holes/ui/CZezaHolePage.h"
#include "machining/holes/ui/MillHolePages.h"
#include "platform/ui/PropertySheet.h"

class CHoleSheet : public platform::PropertySheet {
public:
    // The sheet of a hole command (caption and pages by the command id).
    CHoleSheet(int commandId, const CToolData* tool, const HoleSheetArgs& args,
               QWidget* parent = nullptr);
    ~CHoleSheet() override;

    // Null for the boring sheet, which holds no page.
    CZezaHolePage* MainPage() const { return m_pMain.get(); }
    CZezaAdvanceHolePage* AdvancedPage() const { return m_pAdvanced.get(); }
    // The boring sheet's milling pages: they carry the boring operation's
    // values through the sheet without being added to it.
    CMillBorePage1* MillBorePage() const { return m_pMillBore.get(); }
    CMillDrillAdvancePage* MillAdvancedPage() const { return m_pMillAdvanced.get(); }
    int GetCommandId() const { return m_nCommandId; }

    // The operation's fields into the pages, and back.
    void ReadOperation(const CMachHoleMachining& operation);
    void WriteOperation(CMachHoleMachining& operation) const;

    // "Save as default" (the sheet's button 6389): the values listed and,
    // after OK in the confirmation, stored into the kind's defaults record.
    // The drilling sheet stores nothing. runConfirmation runs the
    // confirmation dialog (DoModal unless a test sets it).
    void SaveAsDefault();
    std::function<int(platform::Dialog&)> runConfirmation;

    // The caption string of a hole command.
    static unsigned CaptionId(int commandId);

protected:
    // A tool axis a lathe set-up cannot drill keeps the sheet open with the
    // values typed, the field in question focused; so does No to the
    // question about a tool that would cut into the part.
    void OnOK() override;

private:
    // Yes, or no part to cut into: the sheet may close.
    bool AcceptPartCut();

    int m_nCommandId;
    const CToolData* m_pTool = nullptr;
    const CContour* m_pPart = nullptr;
    bool m_bDiameterMode = false;
    int m_nOperationType = -1;
    std::unique_ptr<CZezaHolePage> m_pMain;
    std::unique_ptr<CZezaAdvanceHolePage> m_pAdvanced;
    std::unique_ptr<CMillBorePage1> m_pMillBore;
    std::unique_ptr<CMillDrillAdvancePage> m_pMillAdvanced;
    CTavDefaults* m_pDefaults = nullptr;
};

// Builds the command's sheet, copies the operation in, runs the sheet with
// run (DoModal in the program, a scripted press in tests) and copies back
// on IDOK; 1 OK, 0 otherwise.
int RunHoleSheet(CMachHoleMachining& operation, CToolData& tool, const HoleSheetArgs& args,
                 QWidget* parent, const std::function<int(CHoleSheet&)>& run);
