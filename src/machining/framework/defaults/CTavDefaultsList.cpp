/*
 * Builds, searches and archives two parallel lists of defaults, one metric and one inch. One
 * factory order, a fixed table followed by the classes that the operation kinds hand in, drives
 * both the full rebuild and the creation of a single kind. Lookups go through m_current, which
 * points at one of the two member lists and is null until CreateFactoryDefaults, SetUnits or the
 * first added kind sets it; loading does not touch it. A lookup can change the lists, because a
 * missing kind is added to both.
 */
#include "machining/framework/defaults/CTavDefaultsList.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "machining/framework/defaults/CTavMillDefaults.h"
#include "machining/framework/defaults/CTavToolDefaults.h"
#include "machining/framework/defaults/CTavWorkSetUpDefaults.h"
#include "machining/framework/defaults/CTavZezaGrooveDefaults.h"
#include "machining/framework/defaults/CTavZezaPartingDefaults.h"
#include "machining/framework/defaults/CTavZezaThreadingDefaults.h"
#include "machining/framework/kinds/OperationKinds.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CTavDefaultsList, platform::VERSIONABLE_SCHEMA | 2)

namespace detail_tavdefaultslist {
using Factory = std::unique_ptr<CTavDefaults> (*)(int);

// Gives every class the same plain function type, so factories can sit in one table and be
// compared by address.
template <class T>
std::unique_ptr<CTavDefaults> Make(int inch)
{
    return std::make_unique<T>(inch);
}

// The factory order of both lists.
const Factory kFactoryOrder[] = {
    Make<CTavWorkSetUpDefaults>,        Make<CTavBoreDefaults>,
    Make<CTavDrillDefaults>,            Make<CTavSpotFaceDefaults>,
    Make<CTavTapDefaults>,              Make<CTavCombinationHoleDefaults>,
    Make<CTavBackSpotFaceDefaults>,     Make<CTavCounterBoreDefaults>,
    Make<CTavCounterSinkDefaults>,      Make<CTavCenterDrillDefaults>,
    Make<CTavHelicalBoringDefaults>,    Make<CTavDeepDrillDefaults>,
    Make<CTavFinishBoreDefaults>,       Make<CTavPeckDrillDefaults>,
    Make<CTavReamDefaults>,             Make<CTavPocketMillDefaults>,
    Make<CTavFaceMillDefaults>,         Make<CTavSideMillDefaults>,
    Make<CTavSideSlotDefaults>,         Make<CTavTSlotDefaults>,
    Make<CTavChamferMillDefaults>,      Make<CTavExternalThreadDefaults>,
    Make<CTavInternalThreadDefaults>,   Make<CTavCylinderDefaults>,
    Make<CTavGrooveDefaults>,           Make<CTavContourZezaDefaults>,
    Make<CTavContourFaceDefaults>,      Make<CTavPlainZezaDefaults>,
    Make<CTavPlainFaceDefaults>,        Make<CTavMultipassFaceDefaults>,
    Make<CTavMultipassZezaDefaults>,    Make<CTavSinglepassZezaDefaults>,
    Make<CTavSinglepassFaceDefaults>,   Make<CTavZezaExternalGrooveRadialDefaults>,
    Make<CTavZezaInternalGrooveRadialDefaults>, Make<CTavZezaFaceGrooveDefaults>,
    Make<CTavZezaExternalThreadingDefaults>, Make<CTavZezaInternalThreadingDefaults>,
    Make<CTavZezaPartingDefaults>,      Make<CTavEngraveDefaults>,
};

// The defaults kinds of the classes above.
const std::vector<int>& OwnKinds()
{
    // A kind is known only once a constructor has set it, so one metric object of each class is
    // built and asked. The result is kept, as the table is fixed.
    static const std::vector<int> kinds = [] {
        std::vector<int> own;
        for (auto make : kFactoryOrder)
            own.push_back(make(0)->GetKind());
        return own;
    }();
    return kinds;
}

// The defaults classes of the operation kinds added since: each kind's
// subsystem hands its class in with the kind's factory. The list's own
// classes keep their places, so the defaults files written before read and
// write as they did.
std::vector<Factory> AddedFactories()
{
    std::vector<Factory> added;
    const std::vector<int>& own = OwnKinds();
    for (const opkind::Descriptor& kind : opkind::All()) {
        const Factory make = kind.Factory().makeDefaults;
        // The null test must come first, because the next one calls the factory. The last test
        // compares addresses, so a class shared by several kinds is added once.
        if (make != nullptr && std::find(own.begin(), own.end(), make(0)->GetKind()) == own.end() &&
            std::find(added.begin(), added.end(), make) == added.end())
            added.push_back(make);
    }
    return added;
}

// Every factory in the factory order.
std::vector<Factory> FactoryOrder()
{
    // The 40 table entries keep positions 0 to 39 and added classes follow from 40. The work
    // set-up defaults must stay first, since GetWorkSetUpDefaults looks at the front.
    std::vector<Factory> order(std::begin(kFactoryOrder), std::end(kFactoryOrder));
    for (Factory make : AddedFactories())
        order.push_back(make);
    return order;
}
}  // namespace detail_tavdefaultslist

CTavDefaultsList::CTavDefaultsList()
{
    // Archives must know the classes before any list is read or written.
    RegisterDefaultsClasses();
}

CTavDefaultsList::~CTavDefaultsList() = default;

void CTavDefaultsList::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        // A format word ahead of the lists. Loading ignores its value but must still read it to
        // reach the metric list, which comes before the inch list.
        ar.WriteInt32(2);
        platform::WriteObjectList(ar, m_metric);
        platform::WriteObjectList(ar, m_inch);
        return;
    }
    RegisterDefaultsClasses();
    ar.ReadInt32();  // the version is not checked
    // Read into locals first: if either list fails, the object keeps both of its old lists instead
    // of one new and one old.
    Defaults metric;
    Defaults inch;
    if (!platform::ReadObjectList(ar, metric) || !platform::ReadObjectList(ar, inch))
        return;
    // m_current points at the member and not at its contents, so the chosen units survive this.
    // Pointers handed out earlier by FindDefaults do not, as their objects are destroyed.
    m_metric = std::move(metric);
    m_inch = std::move(inch);
}

void CTavDefaultsList::CreateFactoryDefaults(int inch)
{
    // Without this a second call would append a further set behind the first.
    RemoveAll();
    m_current = inch != 0 ? &m_inch : &m_metric;
    for (auto make : detail_tavdefaultslist::FactoryOrder()) {
        // Both lists grow together, so the same index holds the same class in each.
        m_metric.push_back(make(0));
        m_inch.push_back(make(1));
    }
}

void CTavDefaultsList::SetUnits(int inch)
{
    m_current = inch != 0 ? &m_inch : &m_metric;
}

std::unique_ptr<CTavDefaults> CTavDefaultsList::CreateOfKind(int kind, int inch)
{
    for (auto make : detail_tavdefaultslist::FactoryOrder()) {
        // The kind can be compared only after construction, for instance 74 once
        // CTavContourFaceDefaults is built. Objects that do not match are freed on the next turn,
        // and the first match wins.
        auto object = make(inch);
        if (object->GetKind() == kind)
            return object;
    }
    return nullptr;
}

CTavDefaults* CTavDefaultsList::AddFactoryKind(int kind)
{
    // Tried before anything is changed, so a kind without a factory leaves the lists and the units
    // as they were.
    auto metric = CreateOfKind(kind, 0);
    if (!metric)
        return nullptr;
    // With no units chosen yet, metric becomes current. This must happen before the return below,
    // which reads through m_current.
    if (m_current == nullptr)
        m_current = &m_metric;
    m_metric.push_back(std::move(metric));
    m_inch.push_back(CreateOfKind(kind, 1));
    // The new object is last in either list. The pointer stays valid when the list grows, because
    // the vector moves only the owning pointers.
    return m_current->back().get();
}

CTavDefaults* CTavDefaultsList::FindDefaults(int kind)
{
    // With no units chosen the search is skipped, even if the lists hold objects, and the kind is
    // added anew.
    if (m_current != nullptr) {
        for (const auto& d : *m_current)
            if (d->GetKind() == kind)
                return d.get();
    }
    return AddFactoryKind(kind);
}

CTavWorkSetUpDefaults* CTavDefaultsList::GetWorkSetUpDefaults()
{
    if (m_current != nullptr && !m_current->empty()) {
        // The front is judged by its class, not by its kind number, as a loaded list may begin
        // with something else. The fallback below searches the whole current list before it adds
        // anything.
        if (auto* first = dynamic_cast<CTavWorkSetUpDefaults*>(m_current->front().get()))
            return first;
    }
    return dynamic_cast<CTavWorkSetUpDefaults*>(FindDefaults(0));
}

void CTavDefaultsList::RemoveAll()
{
    // m_current is left alone and then points at an empty list, so the next FindDefaults adds its
    // kind in the units already in use.
    m_metric.clear();
    m_inch.clear();
}

void CTavDefaultsList::TakeListsFrom(CTavDefaultsList& other)
{
    // Only contents move, so each object's m_current still points at its own member. The other
    // list must be a different object, since it is emptied afterwards.
    m_metric = std::move(other.m_metric);
    m_inch = std::move(other.m_inch);
    // A moved-from vector is only promised to be valid, so clearing makes it certain that the
    // other list is empty.
    other.m_metric.clear();
    other.m_inch.clear();
}

void RegisterDefaultsClasses()
{
    // Holds the tool defaults too, which the factory order does not create, so that archives can
    // still name them.
    static const platform::ClassInfo* const kClasses[] = {
        &CTavDefaults::classInfo,
        &CTavWorkSetUpDefaults::classInfo,
        &CTavSideMillDefaults::classInfo,
        &CTavFaceMillDefaults::classInfo,
        &CTavPocketMillDefaults::classInfo,
        &CTavChamferMillDefaults::classInfo,
        &CTavSideSlotDefaults::classInfo,
        &CTavGrooveDefaults::classInfo,
        &CTavTSlotDefaults::classInfo,
        &CTavCylinderDefaults::classInfo,
        &CTavExternalThreadDefaults::classInfo,
        &CTavInternalThreadDefaults::classInfo,
        &CTavSpotFaceDefaults::classInfo,
        &CTavDrillDefaults::classInfo,
        &CTavPeckDrillDefaults::classInfo,
        &CTavDeepDrillDefaults::classInfo,
        &CTavCounterSinkDefaults::classInfo,
        &CTavCounterBoreDefaults::classInfo,
        &CTavBoreDefaults::classInfo,
        &CTavCombinationHoleDefaults::classInfo,
        &CTavTapDefaults::classInfo,
        &CTavFinishBoreDefaults::classInfo,
        &CTavReamDefaults::classInfo,
        &CTavBackSpotFaceDefaults::classInfo,
        &CTavContourZezaDefaults::classInfo,
        &CTavContourFaceDefaults::classInfo,
        &CTavMultipassFaceDefaults::classInfo,
        &CTavSinglepassFaceDefaults::classInfo,
        &CTavMultipassZezaDefaults::classInfo,
        &CTavSinglepassZezaDefaults::classInfo,
        &CTavPlainFaceDefaults::classInfo,
        &CTavPlainZezaDefaults::classInfo,
        &CTavZezaFaceGrooveDefaults::classInfo,
        &CTavZezaInternalGrooveRadialDefaults::classInfo,
        &CTavZezaExternalGrooveRadialDefaults::classInfo,
        &CTavZezaPartingDefaults::classInfo,
        &CTavZezaExternalThreadingDefaults::classInfo,
        &CTavZezaInternalThreadingDefaults::classInfo,
        &CTavEngraveDefaults::classInfo,
        &CTavCenterDrillDefaults::classInfo,
        &CTavHelicalBoringDefaults::classInfo,
        &CTavToolDefaults::classInfo,
        &CTavCenterDrillToolDefaults::classInfo,
        &CTavDrillToolDefaults::classInfo,
        &CTavReamerToolDefaults::classInfo,
        &CTavTapToolDefaults::classInfo,
        &CTavHoleMillToolDefaults::classInfo,
        &CTavTrepanningToolDefaults::classInfo,
        &CTavBoreToolDefaults::classInfo,
        &CTavCounterSinkToolDefaults::classInfo,
        &CTavCounterBoreToolDefaults::classInfo,
        &CTavCombinationToolDefaults::classInfo,
        &CTavFaceMillToolDefaults::classInfo,
        &CTavSideFaceMillToolDefaults::classInfo,
        &CTavEndMillToolDefaults::classInfo,
        &CTavBallNoseToolDefaults::classInfo,
        &CTavRoundEndMillToolDefaults::classInfo,
        &CTavTSlotMillToolDefaults::classInfo,
        &CTavThreadToolDefaults::classInfo,
        &CTavChamferMillToolDefaults::classInfo,
        &CTavDoveTailToolDefaults::classInfo,
        &CTavDefaultsList::classInfo,
    };
    // The static initializer runs once, so the constructor and every load can call this function
    // without registering a class twice.
    static const bool registered = [] {
        for (const platform::ClassInfo* info : kClasses)
            platform::ClassRegistry::Global().Register(*info);
        return true;
    }();
    (void)registered;
}
