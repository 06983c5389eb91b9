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

#include <functional>
#include <memory>
#include <string>
#include <vector>

class COperationList;
class CWorkSetUp;

// Where a read puts what it builds: the document's drawing, work set-up and
// operation list (emptied by the caller before the read).
struct LegacyJob {
    CEntityList* drawing = nullptr;
    CWorkSetUp* workSetUp = nullptr;
    COperationList* operations = nullptr;
    LegacyViewBlock view;
    // When set, reads the view block in place of the reader (into the view
    // that shows the document): 1 read, 0 refused, its message shown.
    std::function<int(platform::Archive&)> readViewBlock;
    double xScale = 1.0;
    double tolerance = 0.001;
};

// A job with objects of its own (tests, previews).
struct OwnedLegacyJob : LegacyJob {
    OwnedLegacyJob();
    ~OwnedLegacyJob();
    std::unique_ptr<CEntityList> ownDrawing;
    std::unique_ptr<CWorkSetUp> ownWorkSetUp;
    std::unique_ptr<COperationList> ownOperations;
};

class CLegacyDocumentReader : public CLegacyEntityReader {
public:
    enum Result : int {
        Read = 1,
        NotOpened = 0,   // the file could not be opened: reported, nothing changed
        TooOld = -1,     // 40842 shown
        Corrupt = -2,    // 40678 shown
    };

    // Reads the whole file; a file that cannot be read (missing, a folder, a
    // read error, larger than an archive file may be) is reported here with
    // its file error and gives NotOpened, so the caller can leave its
    // document as it was.
    static int LoadFile(const std::string& path, std::vector<unsigned char>& bytes);
    // Reads a file's bytes into job; the messages of the result are shown here.
    int ReadVersion71Bytes(std::vector<unsigned char> bytes, LegacyJob& job);
    // LoadFile, then ReadVersion71Bytes.
    int ReadVersion71File(const std::string& path, LegacyJob& job);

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
    // After a whole body: the groove shapes recomputed, the tool motions validated.
    void FinishBody(LegacyJob& job);
    void ReadOldContour(platform::Archive& ar);
    void ConvertLayerEntities(CLayer& layer);
    // Distributes the read entities; false when an undercut end without an
    // open shape stopped the layer.
    bool WalkConvertedEntities(int target, CEntityList* container, CEntityList* profileList, unsigned& outerId);
    void Append(platform::Archive& ar, std::unique_ptr<CTavEntity> entity);

    CEntityList converted_;
    CEntityList* drawing_ = nullptr;
};
