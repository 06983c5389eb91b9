#pragma once
// Reads a document of version 7.1 (*.tvt) into a job: the view block, the
// work set-up, the layers with their entities, the machining sequence and
// the subprograms. The file is read through the archive; each old record
// builds its current object while it is read (the readers of this class for
// layers, lines, arcs, points, texts and contours; those of the shapes and
// the single motions for theirs).
#include "documents/legacy/LegacyViewBlock.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CLegacyEntityReader.h"

#include <memory>
#include <string>

class COperationList;
class CWorkSetUp;

// What a read produces; the caller moves it into its document when the read
// succeeded.
struct LegacyJob {
    LegacyJob();
    ~LegacyJob();
    std::unique_ptr<CEntityList> drawing;
    std::unique_ptr<CWorkSetUp> workSetUp;
    std::unique_ptr<COperationList> operations;
    LegacyViewBlock view;
    double xScale = 1.0;
    double tolerance = 0.001;
};

class CLegacyDocumentReader : public CLegacyEntityReader {
public:
    enum Result : int {
        Read = 1,
        NotOpened = 0,   // the file could not be opened: reported, nothing changed
        TooOld = -1,     // 40842 shown
        Corrupt = -2,    // 40678 shown
    };

    // Reads the file into job; the messages of the result are shown here.
    // findMiscFunction: the code of a miscellaneous function by name (-1 none).
    int ReadVersion71File(const std::string& path, LegacyJob& job);
    // The same on bytes already in memory (tests).
    int ReadVersion71Bytes(std::vector<unsigned char> bytes, LegacyJob& job);

    void ReadOldLine(platform::Archive& ar) override;
    void ReadOldArc(platform::Archive& ar) override;
    void ReadOldPoint(platform::Archive& ar) override;
    void ReadOldText(platform::Archive& ar) override;
    void ReadOldLayer(platform::Archive& ar, CLayer& layer) override;

    // The old work set-up record; the current tool position takes the rear
    // turret's X as stored, then the radii become diameters.
    static void LoadVersion71WorkSetUp(platform::Archive& ar, CWorkSetUp& setUp);

private:
    int ReadBody(platform::Archive& ar, LegacyJob& job);
    void ReadOldContour(platform::Archive& ar);
    void ConvertLayerEntities(CLayer& layer);
    void Append(platform::Archive& ar, std::unique_ptr<CTavEntity> entity);

    CEntityList converted_;
    CEntityList* drawing_ = nullptr;
};
