#pragma once
// The layer table of a drawing: the layers in creation order, the current
// layer id and the id the next added layer receives. Four layers always
// exist with fixed ids: Blank 1, Part 2, Construction 3, Fixture 4; user
// layers get ids from 10 upwards.
//
// A drawing may hold a layer for each of its entities, and every entity
// made on a layer looks its layer up by id: the ids the table hands out
// grow along the list, so a layer of such ids is found at its place, not by
// a walk through the list. A layer's id is never changed while the layer is
// in the table.
#include <climits>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/drawing/CLayer.h"
#include "geometry/drawing/DrawingBlocks.h"

namespace platform {
class Archive;
}

class CLayerTable {
public:
    enum : int { BLANK_LAYER = 1, PART_LAYER = 2, CONSTRUCTION_LAYER = 3, FIXTURE_LAYER = 4 };
    using LayerList = std::vector<std::unique_ptr<CLayer>, DrawingTableAllocator<std::unique_ptr<CLayer>>>;

    CLayerTable() = default;
    CLayerTable(const CLayerTable&) = delete;
    CLayerTable& operator=(const CLayerTable&) = delete;

    // Rebuilds the four fixed layers; Construction becomes current and the
    // next added layer gets id 10.
    void CreateDefaultLayers();
    // Appends a layer with the given id, or the next layer id when id is 0
    // (which then grows by one); the id used.
    int AddLayer(std::string_view name, int makeCurrent, int visible, platform::COLORREF color,
                 int style, int width, platform::COLORREF contourColor, int id = 0);
    // AddLayer of a layer with the next layer id, visible, not current and
    // in the default pen, as an import makes them by the thousand; the layer.
    CLayer* AddDefaultLayer(std::string_view name);
    // Removes the first layer with the id; the current layer id is left as it is.
    void RemoveLayer(int id);
    void RemoveAll();

    CLayer* FindLayer(int id) const;
    CLayer* GetCurrentLayer() const { return FindLayer(m_nCurrentLayerId); }
    int GetCurrentLayerId() const { return m_nCurrentLayerId; }
    // Moves the current flag; the new current layer (null for an unknown id).
    CLayer* SetCurrentLayer(int id);
    // Appends every name in list order.
    void GetLayerNames(std::vector<std::string>& names) const;
    // Id of the first layer whose name equals the given one ignoring case
    // (names of any length); -1 when none.
    int GetLayerIdByName(const std::string& name) const;
    const LayerList& GetLayerList() const { return m_layers; }

    int GetNextLayerId() const { return m_nNextLayerId; }
    void SetNextLayerId(int id) { m_nNextLayerId = id; }
    static int GetBlankLayerId() { return BLANK_LAYER; }
    static int GetPartLayerId() { return PART_LAYER; }
    static int GetFixtureLayerId() { return FIXTURE_LAYER; }

    // The layer list as an object list, the current layer id, the next layer id.
    // A load replaces the table only when the archive read it whole.
    void Serialize(platform::Archive& ar);

private:
    // Room for one more layer.
    void MakeRoom();
    // Keeps the run up to date for the layer at the place, the last of the
    // list so far.
    void NoteAdded(std::size_t at);
    // Rebuilds the run after the list changed otherwise.
    void Reindex();

    LayerList m_layers;
    // The layers from m_runStart on have ids that grow strictly along the
    // list, all above m_prefixMax, the largest id before m_runStart: an id
    // above m_prefixMax can only be in the run, where its place follows
    // from the ids.
    std::size_t m_runStart = 0;
    int m_prefixMax = INT_MIN;
    int m_nCurrentLayerId = CONSTRUCTION_LAYER;
    int m_nNextLayerId = 1;
};
