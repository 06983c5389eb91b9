#pragma once
// The document's work set-up: units, material, holding and jaws, clearances,
// tool change positions, program mode, documentation texts, the standard
// blank, where the tool stands, and the four lists that say where on a
// machining centre an operation works.
//
// Each archive operation of the work set-up also sets the program-wide
// geometry tolerance from its units (0.001 mm, 0.00005 inch).
#include <cstdint>
#include <string>
#include <vector>

#include "machining/framework/setup/CLocalCoordinatesList.h"
#include "machining/framework/setup/CMachiningLocationsList.h"
#include "machining/framework/setup/CTablePositionList.h"
#include "machining/framework/setup/CWorkCoordinatesList.h"
#include "opengl/GlRecords.h"
#include "platform/base/Object.h"

// The extent of the job's blank as the set-up's proposals need it.
struct BlankExtent {
    double maxRadius = 0.0;
    double minZ = 0.0;
    double maxZ = 0.0;
    // The part's smallest Z, when the drawing has a part: the jaws hold the
    // blank behind it.
    bool hasPart = false;
    double partMinZ = 0.0;
};

struct SetUpDocumentValues;
struct SetUpLocationOutput;
struct SetUpMillValues;
struct SetUpZezaValues;

class CWorkSetUp : public platform::Object {
    TAVO_DECLARE_SERIAL(CWorkSetUp)
public:
    CWorkSetUp();

    // Reads or writes the set-up record (not the lists, which the document
    // archives itself). documentVersion: the version of the file head being
    // read (-1 when it has none); not used when storing.
    void SerializeWithVersion(platform::Archive& ar, const int* documentVersion);

    void SetCurrentToolPosition(double x, double y, double z);
    rxyzcoord_record GetCurrentToolPosition() const { return m_currentToolPosition; }
    // The tool change position of the default turret in drawing coordinates.
    void ResetToolPositionFromTurret();

    // A set-up made without them has no outer clearance diameter and no jaw
    // position; the blank gives both: the clearance a margin (5 mm, 0.2 inch)
    // outside the blank's largest diameter, the jaws' face at the blank's
    // held end (its smallest Z) plus one jaw length (half the blank when it
    // is shorter), but never nearer the part than the margin behind its end
    // (room for the parting blade) unless that would leave the jaws less
    // than a least grip (2 mm, 0.08 inch; half of what the blank leaves
    // behind the part when that is shorter). Values the user gave stay.
    // True when one was taken.
    bool ProposeClearancesFromBlank(const BlankExtent& blank);
    // The same on the two values of a sheet.
    static bool ProposeClearances(double& clearanceOd, double& jawPosition, int units, double jawLength,
                                  const BlankExtent& blank);
    static bool IsUndefinedValue(double value);
    // The jaws' face stands over the part (in front of its smallest Z):
    // the tools that finish the part would run into the jaws.
    bool JawsReachOverPart(const BlankExtent& blank) const;

    void CopyToZezaSheet(SetUpZezaValues& sheet) const;
    void CopyFromZezaSheet(const SetUpZezaValues& sheet);
    void CopyToMillSheet(SetUpMillValues& sheet) const;
    void CopyFromMillSheet(const SetUpMillValues& sheet);

    // Deleting a table position, work offset or local system that a
    // machining location still names would leave the location pointing at
    // nothing (and its NC output failing); these refuse with a message that
    // names the location. 1 deleted, 0 refused or not found.
    int DeleteTablePosition(int id);
    int DeleteWorkOffset(int number);
    int DeleteLocalSystem(int id);
    // A work offset given a new number takes its locations along.
    int RenumberWorkOffset(int number, int newNumber, double x, double y, double z);

    // The records of a machining location for the NC output. 0 when the
    // location or a record it names does not exist (a missing work offset
    // is reported with 40664).
    int ResolveLocationOutput(int locationId, SetUpLocationOutput& out) const;
    // One local system per picked point.
    void AddLocalCoordinates(const std::vector<rxyzcoord_record>& points)
    {
        m_localCoordinates.AddPickedPoints(points);
    }

    // The four lists (public as the callers use their operations directly).
    CMachiningLocationsList m_machiningLocations;
    CWorkCoordinatesList m_workOffsets;
    CLocalCoordinatesList m_localCoordinates;
    CTablePositionList m_tablePositions;

    std::int32_t m_nDefined = 0;
    std::int32_t m_nMultipleParts = 0;
    double m_dLoadUnloadTime = 0.0;
    std::int32_t m_nHolding = 0;
    double m_dJawPosition;
    double m_dJawLength = 20.0;
    double m_dJawHeight = 20.0;
    double m_dClearanceOd;
    double m_dClearanceId = 0.0;
    double m_dClearanceZ = 5.0;
    double m_dFrontToolChangeZ = 10.0;
    double m_dFrontToolChangeX = -200.0;
    double m_dRearToolChangeZ = 10.0;
    double m_dRearToolChangeX = 200.0;
    double m_dLimitingSpindleSpeed = 3000.0;
    std::int32_t m_nProgramMode = 1;
    std::int32_t m_nReserved1 = 0;
    std::int32_t m_nDefaultTurret = 1;
    std::int32_t m_nToolMounting = 0;
    double m_dReserved2 = 0.0;
    double m_dBlankDiameter = 0.0;
    double m_dBlankLength = 0.0;
    double m_dBlankFaceZ = 0.0;
    double m_dMillClearanceZ = 100.0;
    double m_dMillToolChangeX = 100.0;
    double m_dMillToolChangeY = 100.0;
    double m_dMillToolChangeZ = 100.0;
    std::string m_strReserved;
    std::string m_strMaterial;
    std::int32_t m_nTableSetUpKind = 0;
    std::int32_t m_nUnits = 0;
    std::int32_t m_nMaterialId = 1;
    std::string m_strPartName;
    std::string m_strPartNumber;
    std::string m_strSetUpNumber;
    std::string m_strFixture;
    std::string m_strProgrammer;
    std::string m_strRemarks;
    double m_dReserved3 = 1.0;
    double m_dReserved4 = 0.85;
    std::int32_t m_nStandardBlankState = 1;
    double m_dBlankZHeight = 0.0;
    double m_dBlankZBase = 0.0;
    rxyzcoord_record m_currentToolPosition;
    std::int32_t m_nPositionThroughClearanceZ = 1;

private:
    void StoreRecord(platform::Archive& ar) const;
    void LoadRecord(platform::Archive& ar, const int* documentVersion);
    void AfterArchive(bool loaded);
    // The documentation page of a set-up sheet: the job's texts for an
    // existing job, empty texts for a new one.
    SetUpDocumentValues DocumentForSheet(bool existingJob) const;
    void CopyDocumentFromSheet(const SetUpDocumentValues& d);
};

// Makes the set-up record classes known to archives (and keeps the linker
// from dropping any of them).
void RegisterSetUpClasses();
