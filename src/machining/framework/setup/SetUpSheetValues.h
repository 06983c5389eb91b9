#pragma once
// The values the set-up sheets edit, apart from their widgets, so that the
// work set-up moves them without knowing any window.
#include <cstdint>
#include <string>

// The documentation page of both set-up sheets.
struct SetUpDocumentValues {
    std::string partNumber;
    std::string partName;
    std::string setUpNumber;
    std::string fixture;
    std::string programmer;
    std::string remarks;
};

// The turning set-up sheet (pages 1 and 2 and the documentation page).
struct SetUpZezaValues {
    int existingJob = 0;
    // page 1
    int units = 0;
    std::string materialName;
    int materialId = -1;
    int holding = 0;
    double loadUnloadTime = 0.0;
    double limitingSpindleSpeed = 0.0;
    double jawPositionZ = 0.0;
    double clearanceZ = 0.0;
    double clearanceId = 0.0;
    double clearanceOd = 0.0;
    // page 2
    double jawHeight = 0.0;
    double jawLength = 0.0;
    double frontX = 0.0;
    double frontZ = 0.0;
    double rearX = 0.0;
    double rearZ = 0.0;
    int defaultTurret = 0;
    int toolMounting = 0;
    int programMode = 0;
    int multipleParts = 0;
    SetUpDocumentValues documentation;
};

// The milling set-up sheet (page 1, the table set-up page, documentation).
struct SetUpMillValues {
    int existingJob = 0;
    int units = 0;
    std::string materialName;
    int materialId = -1;
    double loadUnloadTime = 0.0;
    double clearanceZ = 0.0;
    double toolChangeX = 0.0;
    double toolChangeY = 0.0;
    double toolChangeZ = 0.0;
    int positionThroughClearanceZ = 1;
    int tableSetUpKind = 0;
    SetUpDocumentValues documentation;
};
