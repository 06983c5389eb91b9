#pragma once
// Documents of earlier file versions are read by the legacy document reader.
// While such a read runs, the old-version flag is set and the Serialize of
// layers, entities, contours and entity references hand the archive to the
// reader installed here instead of reading it themselves.
//
// The flag belongs to the read that sets it: a COldVersionReadScope sets it
// and puts the previous value back when the read ends, however it ends, so a
// failed import cannot leave it behind. Storing never looks at it.
namespace platform {
class Archive;
}
class CLayer;

class CLegacyEntityReader {
public:
    virtual ~CLegacyEntityReader() = default;

    // Each builds a new object from an old record and keeps it in the
    // reader's own object list; the object whose Serialize handed over stays
    // as it was.
    virtual void ReadOldLine(platform::Archive& ar) = 0;
    virtual void ReadOldArc(platform::Archive& ar) = 0;
    virtual void ReadOldPoint(platform::Archive& ar) = 0;
    virtual void ReadOldText(platform::Archive& ar) = 0;
    // Reads an old layer with its contents into the drawing and sets the
    // layer's id, name, visible flag, colour and current flag.
    virtual void ReadOldLayer(platform::Archive& ar, CLayer& layer) = 0;
};

// The installed reader (not owned), or null.
CLegacyEntityReader* GetLegacyEntityReader();
void SetLegacyEntityReader(CLegacyEntityReader* reader);

// 1 while a document of an earlier version is read, else 0.
int GetOldVersionFlag();
// True when a load must go to the legacy reader: the archive loads and the
// old-version flag is set. A loading archive with the flag set but no reader
// installed is marked failed (nothing could read the old record).
bool HandOverToLegacyReader(platform::Archive& ar);

class COldVersionReadScope {
public:
    COldVersionReadScope();
    ~COldVersionReadScope();
    COldVersionReadScope(const COldVersionReadScope&) = delete;
    COldVersionReadScope& operator=(const COldVersionReadScope&) = delete;

private:
    int previous_;
};
