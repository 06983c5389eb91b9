/*
 * Asks for the import options through three check boxes and serves both DXF and IGES files. The
 * constructor lays out the controls with the DXF wording, OnInitDialog replaces that wording when
 * m_nMode says IGES, and DoDataExchange ties the boxes to the option members.
 */
#include "curves/ui/CDxfImportDlg.h"

#include "platform/ui/DataExchange.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

CDxfImportDlg::CDxfImportDlg(QWidget* parent) : Dialog(parent, "DXF file import")
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddStatic(IDC_ENTITIES_TITLE, "The following entities are read in from the DXF file:");
    AddStatic(IDC_ENTITIES_LIST, "Lines, Arcs, Circles, Points, Poly-lines, Text.");
    AddCheckBox(IDC_INSERT_POINTS, "Insert points at centers of circles.");
    AddCheckBox(IDC_CONVERT_POLYLINES, "Convert poly-lines in DXF file to machinable contours.");
    AddCheckBox(IDC_IGNORE_TEXT, "Ignore text.");
    BeginRow();
    AddButton(IDC_HELP_BUTTON, "&Help");
    EndRow();
    AddOkCancel();
    OnClicked(IDC_INSERT_POINTS, [this] { OnInsertPoints(); });
    OnClicked(IDC_CONVERT_POLYLINES, [this] { OnConvertPolylines(); });
    OnClicked(IDC_IGNORE_TEXT, [this] { OnIgnoreText(); });
    OnClicked(IDC_HELP_BUTTON, [this] { OnHelp(); });
}

bool CDxfImportDlg::OnInitDialog()
{
    Dialog::OnInitDialog();
    // The mode is read only here, not in the constructor, so it has to be set after construction
    // and before the dialog is initialised. The controls exist by then, and only their texts and
    // visibility change.
    if (m_nMode == MODE_IGES) {
        // The box is hidden, not removed, so DoDataExchange can still address it and m_nIgnoreText
        // remains part of the exchange in IGES mode.
        ShowDlgItem(IDC_IGNORE_TEXT, false);
        SetDlgItemText(IDC_ENTITIES_TITLE, platform::LoadString(32899));
        SetDlgItemText(IDC_ENTITIES_LIST, platform::LoadString(32900));
        SetDlgItemText(IDC_CONVERT_POLYLINES, platform::LoadString(32901));
        setWindowTitle(QString::fromStdString(platform::LoadString(32902)));
    }
    return true;
}

void CDxfImportDlg::DoDataExchange(platform::DataExchange& dx)
{
    // Each line pairs one box with one member; a new option needs its line here as well as its
    // control in the constructor.
    dx.Check(IDC_INSERT_POINTS, m_nInsertPoints);
    dx.Check(IDC_CONVERT_POLYLINES, m_nConvertPolylines);
    dx.Check(IDC_IGNORE_TEXT, m_nIgnoreText);
}


