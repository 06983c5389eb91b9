#pragma once
// The fields of the tool selection's tool data sheet that reading a tool
// from its table fills: one field per tool parameter, shared by every tool
// kind that has the parameter. Lengths are in the unit of the tool's
// library, angles in degrees. A field that the tool's table does not have
// keeps the value the sheet gave it.
#include <string>

namespace tooldb {

struct ToolSheetFields {
    int hand = 0;      // shown: 0 left, 1 right, 2 neutral
    int toolHand = 0;  // the hand the built tool takes (set from the table for taps only)
    double lengthFromHolderFace = 0.0;
    double diameter = 0.0;  // also the centre drill's tip diameter
    double fluteLength = 0.0;
    double noseAngle = 0.0;  // also the centre drill's tip angle and the insert's nose angle
    double shankDiameter = 0.0;
    int centreDrillForm = 0;  // 0 form A, 1 form B
    double primaryChamferAngle = 0.0;
    double secondaryChamferAngle = 0.0;
    double tipLength = 0.0;
    double threadPitch = 0.0;
    double threadLength = 0.0;
    double length = 0.0;
    double largeDiameter = 0.0;
    double smallDiameter = 0.0;
    double outerDiameter = 0.0;
    double innerDiameter = 0.0;
    double stepAngle[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    double stepDiameter[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    double stepLength[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    int numberOfSteps = 0;
    double width = 0.0;
    double heightOfNut = 0.0;
    double height = 0.0;
    double chamferAngle = 0.0;
    double insideDiameter = 0.0;
    double outsideDiameter = 0.0;
    double bodyHeight = 0.0;
    double approachAngle = 0.0;  // also the turning tools' cutting edge angle
    double maxCuttingLength = 0.0;
    double threadAngle = 0.0;
    double cornerRadius = 0.0;  // also the tip corner of the grooving tools
    double dovetailAngle = 0.0;
    int numberOfTeeth = 0;     // also the thread mill's flutes
    int singleOrMultiple = 0;  // 0 single, 1 multiple
    double noseRadius = 0.0;
    double cuttingEdgeLength = 0.0;
    double holderWidth = 0.0;   // also the holder diameter of internal grooving and threading tools
    double holderLength = 0.0;  // also the bar length
    std::string holderStyle;    // one letter: the holder or bar style
    double barDiameter = 0.0;
    int insertShape = 0;  // 0 to 6: C, D, R, S, T, V, W
    double inscribedCircleDiameter = 0.0;
    double tipOffset = 0.0;
    double tipDistanceFromEnd = 0.0;
    double maxCuttingDepth = 0.0;
    double toolTipWidth = 0.0;
    int toolDirection = 0;  // 0 left face, 1 right face
    double maxGrooveDiameter = 0.0;
    double minGrooveDiameter = 0.0;
    double maxThreadDepth = 0.0;
    std::string shapeFileName;
    int formToolClass = 0;  // a tool class code
    int coolant = 0;        // 0 "Flood", 1 "Through tool", 2 "Mist", 3 "Off"
    std::string caption;    // set to the edit caption by the turning, grooving, threading and form tables
};

}  // namespace tooldb
