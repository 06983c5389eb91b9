/*
 * Keeps the layers in list order and finds them by id without walking the whole list where the ids
 * allow it. Adding a layer ends in NoteAdded, while removing, clearing and loading end in Reindex;
 * both maintain the start of the strictly growing run and the largest id before it, which
 * FindLayer relies on. The current layer is held twice, as an id in the table and as a flag in the
 * layer, and SetCurrentLayer moves both.
 */
#include "geometry/drawing/CLayerTable.h"

#include <algorithm>
#include <cctype>

#include "platform/base/Archive.h"
#include "platform/base/ClassRegistry.h"
#include "platform/base/StringTable.h"

namespace detail_layerTable {

struct FixedLayer {
    int id;
    unsigned nameId;
    platform::COLORREF color;
    platform::COLORREF contourColor;
};

// In list order.
constexpr FixedLayer kFixedLayers[] = {
    {CLayerTable::BLANK_LAYER, 25019, 0x00FFFF, 0x00FFFF},
    {CLayerTable::PART_LAYER, 25028, 0xFF00FF, 0xFF00FF},
    {CLayerTable::FIXTURE_LAYER, 25020, 0x8000FF, 0xFF0000},
    {CLayerTable::CONSTRUCTION_LAYER, 25018, 0xFFFFFF, 0xFF0000},
};

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    // The size test comes first because std::equal takes the length from a alone and would read
    // past a shorter b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char above 127 can
               // have.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace detail_layerTable

void CLayerTable::CreateDefaultLayers()
{
    RemoveAll();
    for (const auto& fixed : detail_layerTable::kFixedLayers) {
        // AddLayer is called without an id and so takes this one. The list order gives ids 1, 2,
        // 4, 3.
        m_nNextLayerId = fixed.id;
        AddLayer(platform::LoadString(fixed.nameId), 0, 1, fixed.color, 0, 1, fixed.contourColor);
    }
    m_nCurrentLayerId = CONSTRUCTION_LAYER;
    if (CLayer* construction = FindLayer(CONSTRUCTION_LAYER))
        construction->MarkCurrent();
    // The loop leaves 4 here, an id already taken by the fixture layer.
    m_nNextLayerId = 10;
    SetCurrentLayer(CONSTRUCTION_LAYER);
}

void CLayerTable::MakeRoom()
{
    // Doubles a full table, so 8 layers ask for room for 16 and appending stays cheap on average.
    if (m_layers.size() == m_layers.capacity()) {
        // A table of a layer per entity grows large: it fills the pages it takes.
        m_layers.reserve(DrawingBlocks::TableCapacity(std::max<std::size_t>(8, m_layers.size() * 2),
                                                      sizeof(LayerList::value_type)));
    }
}

CLayer* CLayerTable::AddDefaultLayer(std::string_view name)
{
    MakeRoom();
    m_layers.push_back(std::make_unique<CLayer>(m_nNextLayerId++, name));
    NoteAdded(m_layers.size() - 1);
    return m_layers.back().get();
}

int CLayerTable::AddLayer(std::string_view name, int makeCurrent, int visible,
                          platform::COLORREF color, int style, int width,
                          platform::COLORREF contourColor, int id)
{
    // An id of 0 means "take the next one"; an explicit id leaves the counter alone, even when it
    // is larger.
    const int used = id != 0 ? id : m_nNextLayerId;
    MakeRoom();
    m_layers.push_back(
        std::make_unique<CLayer>(used, name, makeCurrent, visible, color, style, width, contourColor));
    NoteAdded(m_layers.size() - 1);
    // Needs the layer already noted, since SetCurrentLayer looks it up through the run.
    if (makeCurrent == 1)
        SetCurrentLayer(used);
    if (id == 0)
        ++m_nNextLayerId;
    return used;
}

void CLayerTable::RemoveLayer(int id)
{
    auto it = std::find_if(m_layers.begin(), m_layers.end(),
                           [id](const std::unique_ptr<CLayer>& layer) { return layer->GetId() == id; });
    if (it != m_layers.end()) {
        // Erasing shifts the places behind it, so the run start must be worked out again.
        m_layers.erase(it);
        Reindex();
    }
}

void CLayerTable::RemoveAll()
{
    m_layers.clear();
    Reindex();
}

void CLayerTable::NoteAdded(std::size_t at)
{
    const int id = m_layers[at]->GetId();
    // With the fixed ids 1, 2, 4, 3 the last layer breaks the run: m_prefixMax becomes 4 and the
    // run moves to place 3.
    if (at > m_runStart && id <= m_layers[at - 1]->GetId()) {
        // The run ends before this layer; the run's largest id is its last.
        m_prefixMax = std::max(m_prefixMax, m_layers[at - 1]->GetId());
        m_runStart = at;
    }
    // A layer not above the earlier ids cannot open a run. In that example 3 is below 4, so the
    // run start moves on to 4, the place where layer 10 then goes.
    if (at == m_runStart && id <= m_prefixMax)
        m_runStart = at + 1;
}

void CLayerTable::Reindex()
{
    m_runStart = 0;
    m_prefixMax = INT_MIN;
    for (std::size_t at = 0; at < m_layers.size(); ++at)
        NoteAdded(at);
}

CLayer* CLayerTable::FindLayer(int id) const
{
    if (id > m_prefixMax) {
        // The run is empty when the last layer joined the prefix.
        if (m_runStart >= m_layers.size())
            return nullptr;
        const int first = m_layers[m_runStart]->GetId();
        if (id < first)
            return nullptr;
        // Ids that grow strictly put an id at most its distance from the
        // first id into the run, exactly there when none was left out.
        const auto offset = static_cast<std::size_t>(static_cast<long long>(id) - first);
        // With ids 10, 12, 15 from place 4, id 12 has offset 2 and lands on place 6, which holds
        // 15; the search below then covers places 4 and 5.
        const std::size_t last = std::min(m_runStart + offset, m_layers.size() - 1);
        if (m_layers[last]->GetId() == id)
            return m_layers[last].get();
        const auto begin = m_layers.begin() + static_cast<std::ptrdiff_t>(m_runStart);
        const auto end = m_layers.begin() + static_cast<std::ptrdiff_t>(last);
        const auto found = std::lower_bound(begin, end, id, [](const std::unique_ptr<CLayer>& layer, int wanted) {
            return layer->GetId() < wanted;
        });
        return found != end && (*found)->GetId() == id ? found->get() : nullptr;
    }
    // Ids up to m_prefixMax can only stand before the run, in any order and perhaps twice; the
    // first match wins.
    for (std::size_t at = 0; at < m_runStart; ++at) {
        if (m_layers[at]->GetId() == id)
            return m_layers[at].get();
    }
    return nullptr;
}

CLayer* CLayerTable::SetCurrentLayer(int id)
{
    if (CLayer* old = FindLayer(m_nCurrentLayerId))
        old->UnmarkCurrent();
    // Stored even when no layer has the id; GetCurrentLayer then returns null.
    m_nCurrentLayerId = id;
    CLayer* layer = FindLayer(id);
    if (layer)
        layer->MarkCurrent();
    return layer;
}

void CLayerTable::GetLayerNames(std::vector<std::string>& names) const
{
    for (const auto& layer : m_layers)
        names.push_back(layer->GetName());
}

int CLayerTable::GetLayerIdByName(const std::string& name) const
{
    for (const auto& layer : m_layers) {
        if (detail_layerTable::EqualIgnoringCase(layer->GetName(), name))
            return layer->GetId();
    }
    return -1;
}

void CLayerTable::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<std::uint32_t>(m_layers.size()));
        for (const auto& layer : m_layers)
            ar.WriteObject(layer.get());
        ar << m_nCurrentLayerId << m_nNextLayerId;
        return;
    }
    // Archives create layers by their stored class name.
    platform::ClassRegistry::Global().Register(CLayer::classInfo);
    // Filled aside, so that a failed read leaves the present table, ids included, untouched.
    LayerList loaded;
    const std::uint32_t count = ar.ReadCount();
    for (std::uint32_t i = 0; i < count && ar.Ok(); ++i) {
        if (std::unique_ptr<CLayer> layer = ar.ReadOwnedObject<CLayer>())
            loaded.push_back(std::move(layer));
    }
    int currentId = 0;
    int nextId = 0;
    ar >> currentId >> nextId;
    if (ar.Failed())
        return;
    m_layers = std::move(loaded);
    // Loaded ids may come in any order, and the old run described the replaced list.
    Reindex();
    m_nCurrentLayerId = currentId;
    m_nNextLayerId = nextId;
}
