#pragma once
// The form tool: its cutting shape comes from a shape file drawn by the
// user; everything else that operations ask of a tool comes from a base tool
// of one of the classes 1 to 27, which the form tool owns.
#include <memory>
#include <string>

#include "tools/model/CToolData.h"

// The geometry the tool selection sheet holds for a form tool's base tool;
// the sheet fills the values that its page shows for the base tool's class.
struct CFormBaseGeometry {
    double dDiameter = 0.0;
    double dCuttingLength = 0.0;  // flute, thread, step or cutting length
    double dLengthFromHolder = 0.0;
    int nNumberOfTeeth = 0;
    int nHand = 0;
    double dApproachAngle = 0.0;
    double dNoseRadius = 0.0;
    double dNoseAngle = 0.0;      // threading tools: the thread angle
    double dRotationAngle = 0.0;  // 0.0, 90.0 or -90.0
    double dTipWidth = 0.0;
    double dMaxCutDepth = 0.0;
    double dSecondValue = 0.0;    // threading tools: the maximum thread depth
};

class CToolForm : public CToolData {
    TAVO_DECLARE_SERIAL(CToolForm)
public:
    CToolForm();
    ~CToolForm() override;

    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 28; }
    double GetDiameter() const override;
    double GetLengthFromHolder() const override;
    int GetNumberOfTeeth() const override;
    double GetNoseRadius() const override;
    int GetHand() const override;
    double GetApproachAngle() const override;
    double GetTipWidth() const override;
    double GetMaxCutDepth() const override;
    double GetSpareValue1() const override;
    double GetSpareValue2() const override;
    double GetNoseAngle() const override;
    double GetThreadDepth() const override;
    double GetThreadAngle() const override;
    void SetNoseRadius(double radius) override;
    int BuildToolChangeMotions(const ToolChangeClearances& setUp, double x, double y,
                               double z) override;
    int BuildView(int view) override { return BuildRotatingView(view); }
    int BuildOutline() override;
    // The outline from the shape file in folder instead of the program folder.
    int BuildOutlineFrom(const std::string& folder);
    std::unique_ptr<CToolData> Clone() const override;
    virtual int GetExtraValue() const { return 0; }

    CToolData* GetBaseTool() const { return m_baseTool.get(); }
    // A new empty base tool of class lFormToolClass (1 to 27); 1 when made,
    // 0 and the base tool unchanged for any other class.
    int CreateBaseTool();
    // Adds the entities of the shape file (program folder +
    // strShapeFileName + ".ft") to the outline. 1 read, 0 failed (the
    // message is kept in the tool; nothing added).
    int ReadShapeFile(int unused);
    // Copies the sheet's geometry into the base tool, field for field of
    // the same meaning. 1 (also when there is no base tool to fill).
    int SetBaseToolGeometry(const CFormBaseGeometry& sheet);
    // The tool selection sheet's name for the same step.
    int FillBaseToolFromSheet(const CFormBaseGeometry& sheet) { return SetBaseToolGeometry(sheet); }
    int ReadShapeFileFrom(const std::string& folder);

    std::string strShapeFileName;
    int lFormToolClass = 0;
    double dRotationAngle = 0.0;

private:
    std::unique_ptr<CToolData> m_baseTool;
};
