#pragma once
// The values that the library, tool type, tool material and work material
// dialogs of the tool library editor exchange with the tool database.
#include <string>

namespace tooldb {

struct ManufacturerFields {
    std::string name;
    std::string remarks;
    int units = 1;      // 0 "Inch", 1 "MM"
    int editFlag = 0;
    int copyFlag = 0;   // copy the tools of an existing library
    std::string caption;
    std::string oldName;
};

struct ToolTypeFields {
    double feedRatio = 1.0;
    double safeHeight = 0.0;  // in the library's unit
    std::string name;
    std::string oldName;
    long libraryId = 0;
    int libraryIsInch = 0;
    int toolClass = 0;
};

struct ToolMaterialFields {
    std::string name;
    long libraryId = 0;
    long toolTypeId = 0;
    std::string oldName;
};

struct WorkMaterialFields {
    std::string name;
    double drillForce = 0.0;
    double grooveForce = 0.0;
    double millForce = 0.0;
    double turnForce = 0.0;
    double cutFactor = 0.0;
    std::string oldName;
};

// What GetWorkPiece fills.
struct WorkPieceRecord {
    long id = 0;
    std::string name;
    double drillForce = 0.0;
    double grooveForce = 0.0;
    double millForce = 0.0;
    double turnForce = 0.0;
    double cutFactor = 0.0;
};

}  // namespace tooldb
