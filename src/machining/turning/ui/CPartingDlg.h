#pragma once
// 'Parting': the parameters of a parting operation, its diameters shown as
// the operation's radii times two. The creating command copies the
// operation into the dialog (ReadOperation), runs it and after OK copies the
// values back (WriteOperation).
#include <functional>
#include <string>

#include "machining/turning/ui/TurningDialogSupport.h"
#include "platform/ui/Dialog.h"

class CMachParting;
class CPartingAdvancedDlg;
class CTavDefaults;
class CToolData;

class CPartingDlg : public platform::Dialog {
public:
    // An empty reduced-feed diameter.
    static constexpr double kUndefined = -999999.999;

    CPartingDlg(const CToolData* tool, int inchUnits, CTavDefaults* defaults, int modify,
                QWidget* parent = nullptr);

    void ReadOperation(const CMachParting& op);
    void WriteOperation(CMachParting& op) const;
    // The checks OK, Advanced and Save as default share; 0 when refused.
    // OK refuses a depth beyond the tool's reach (the holder would gouge
    // into the material) with the end diameter focused; Advanced and Save as
    // default only warn of it.
    int ValidateFields(bool refuseGouge = false);
    void OnAdvanced();
    void OnSaveAsDefault();

    std::string m_strName;
    double m_dSafeApproach = 0.0;
    int m_nPecking = 0;
    double m_dPeckDepth = 0.0;
    double m_dStartDiameter = 0.0;
    double m_dEndDiameter = 0.0;
    double m_dOvershoot = 0.0;
    double m_dReducedFeedDiameter = kUndefined;
    double m_dReducedFeedFactor = 0.0;
    int m_nConstantCuttingSpeed = 0;
    double m_dCuttingSpeed = 0.0;
    double m_dFeed = 0.0;
    int m_nPartingType = 0;
    double m_dCornerSize = 0.0;
    int m_nApproach = 0;
    int m_nRetractPosition = 0;
    double m_dRetractDistance = 0.0;
    double m_dLimitingSpindleSpeed = 0.0;
    double m_dCornerFeedFactor = 1.0;
    int m_nAlternativeClip = 0;

    turning_ui::RunSaveAsDefault m_runSaveAsDefault = turning_ui::RunSaveAsDefaultModal;
    std::function<int(CPartingAdvancedDlg&)> m_runAdvanced;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void SetPartingType(int type);

    const CToolData* tool_;
    int inchUnits_;
    CTavDefaults* defaults_;
};
