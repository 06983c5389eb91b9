#pragma once
// One row of the time study table "Operation": the header values that every
// row repeats and the values of one line of the sheet. Times in minutes.
#include <string>

struct TimeStudyRecord {
    std::string machineName;
    std::string partNumber;
    std::string partName;
    std::string workPieceMaterial;
    std::string fixtureName;
    std::string programmer;
    std::string setUpNumber;
    std::string date;  // "YYYY-MM-DD HH:MM:SS", local time of the rebuild
    double totalCuttingTime = 0.0;
    double totalATCTime = 0.0;
    double totalRapidTime = 0.0;
    double totalMiscTime = 0.0;
    double totalCycleTime = 0.0;
    long serialNo = 0;
    std::string operationDescription;
    std::string toolIdentification;
    std::string toolNumber;
    double cuttingSpeed = 0.0;
    std::string spindleSpeedText;
    double feedPerMinute = 0.0;
    double feedPerRevolution = 0.0;
    double cuttingLength = 0.0;
    double cuttingTime = 0.0;
    double rapidTime = 0.0;
    double toolChangeTime = 0.0;
    double totalTime = 0.0;
    double depthOfCut = 0.0;
    long numberOfPasses = 0;

    // The sizes of the line's tool, for the tool list: kept in the table
    // "ToolSize" beside "Operation", one row per tool; 0 for a size the
    // tool has not (a turning tool has no diameter, a drill no width).
    double toolDiameter = 0.0;
    double toolWidth = 0.0;

    // Used while the rows are filled, never written.
    int feedMode = 0;  // 0 per revolution, otherwise per minute
    double diameter = 0.0;
};
