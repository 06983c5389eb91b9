// Operations made by kind through the kinds' descriptors: the turning and
// hole libraries hand their factories in with their classes, a made
// operation is of its kind and takes the kind's defaults, and the job file
// keeps what the factories made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/TestSupport.h"
#include "job/CJob.h"
#include "machining/framework/defaults/CTavZezaPartingDefaults.h"
#include "machining/framework/defaults/CTavDefaults.h"
#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/kinds/OperationKinds.h"
#include "machining/framework/kinds/ShownOperation.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachParting.h"
#include "platform/base/ClassRegistry.h"
#include "platform/base/MessageService.h"
#include "tools/model/OperationToolRules.h"

namespace detail_OperationFactory_test {

// The kinds whose operation classes the program has: every turning kind and
// the hole kinds the Machining menu or the old documents make.
const std::vector<int> kMadeHoleKinds = {
    opkind::kFinishBore, opkind::kCountersink, opkind::kDrill, opkind::kPeckDrill, opkind::kDeepDrill,
    opkind::kReam, opkind::kTap, opkind::kBore, opkind::kCounterbore, opkind::kCombinationHole,
    opkind::kCentreDrill,
};

bool IsMade(int kind)
{
    return opkind::IsOfFamily(kind, opkind::Family::Turning) ||
           std::find(kMadeHoleKinds.begin(), kMadeHoleKinds.end(), kind) != kMadeHoleKinds.end();
}

std::vector<int> MadeKinds()
{
    std::vector<int> made;
    for (const opkind::Descriptor& kind : opkind::All())
        if (IsMade(kind.kind))
            made.push_back(kind.kind);
    return made;
}

// The defaults class of a kind added after the defaults list's first version.
class AddedKindDefaults : public CTavContourZezaDefaults {
public:
    explicit AddedKindDefaults(int inch) : CTavContourZezaDefaults(inch) { m_nKind = 99; }
};

std::unique_ptr<CTavDefaults> MakeAddedKindDefaults(int inch) { return std::make_unique<AddedKindDefaults>(inch); }

std::vector<int> KindsOf(const CTavDefaultsList::Defaults& list)
{
    std::vector<int> kinds;
    for (const auto& d : list)
        kinds.push_back(d->GetKind());
    return kinds;
}

}  // namespace detail_OperationFactory_test

using namespace detail_OperationFactory_test;

TEST(OperationFactory, EveryKindWithAClassIsMadeAsItselfTheOthersAsNothing)
{
    RegisterJobClasses();
    for (const opkind::Descriptor& kind : opkind::All()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<CMachiningData> made = kind.Make();
        ASSERT_EQ(made != nullptr, IsMade(kind.kind));
        if (made == nullptr)
            continue;
        EXPECT_EQ(made->GetOperationType(), kind.kind);
        // The factory makes the class the job file loads by name.
        const auto loaded = platform::ClassRegistry::Global().Create(made->GetRuntimeClassName());
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(&loaded->GetClassInfo(), &made->GetClassInfo());
        EXPECT_EQ(opkind::Find(kind.kind)->Make(opkind::NewOperationSource{})->GetOperationType(), kind.kind);
    }
    EXPECT_FALSE(opkind::RegisterFactory(12345, opkind::Find(opkind::kDrill)->Factory()));
}

// A kind the user can make reaches everything its commands, the tool
// selection, the defaults and the post need from its descriptor: a kind
// added without one of them fails here, not in a dialog.
TEST(OperationFactory, EveryKindWithAClassNamesItsToolRuleDefaultsDrawingAndPostCode)
{
    RegisterJobClasses();
    for (const opkind::Descriptor& kind : opkind::All()) {
        if (kind.Make() == nullptr)
            continue;
        SCOPED_TRACE(kind.name);
        const toolselection::OperationToolRule* rule = kind.ToolRule();
        ASSERT_NE(rule, nullptr) << "tool rule";
        EXPECT_FALSE(rule->listClasses.empty()) << "tool classes";
        EXPECT_EQ(rule->defaultsKind, kind.defaultsKind) << "the tool rule's defaults are the kind's";
        for (int inch : {0, 1}) {
            const std::unique_ptr<CTavDefaults> defaults = kind.MakeDefaults(inch);
            ASSERT_NE(defaults, nullptr) << "defaults class, inch " << inch;
            EXPECT_EQ(defaults->GetKind(), kind.defaultsKind);
        }
        EXPECT_NE(opkind::DrawingOf(kind.kind).drawGL, nullptr) << "drawing";
        // The post processors know a kind by the command that makes it, or
        // not at all.
        EXPECT_TRUE(kind.postOperationCode == kind.kind || kind.postOperationCode == 0) << kind.postOperationCode;
    }
}

TEST(OperationFactory, ANewOperationTakesItsKindsDefaultsAndTheWorkSetUpsLimit)
{
    RegisterJobClasses();
    platform::ScopedRecordingMessages messages;
    CTavZezaPartingDefaults defaults(0);
    defaults.m_dSafeApproach = 3.5;
    defaults.m_dOvershoot = 0.75;
    CWorkSetUp setUp;
    setUp.m_dLimitingSpindleSpeed = 2500.0;
    opkind::NewOperationSource source;
    source.defaults = &defaults;
    source.workSetUp = &setUp;

    std::unique_ptr<CMachiningData> made = opkind::Find(opkind::kParting)->Make(source);
    ASSERT_NE(made, nullptr);
    const auto* parting = dynamic_cast<const CMachParting*>(made.get());
    ASSERT_NE(parting, nullptr);
    EXPECT_DOUBLE_EQ(parting->dSafeApproach, 3.5);
    EXPECT_DOUBLE_EQ(parting->dOvershoot, 0.75);
    EXPECT_DOUBLE_EQ(parting->GetLimitingSpindleSpeed(), 2500.0);
    // Without a source the class's own initial values stand.
    const std::unique_ptr<CMachiningData> madePlain = opkind::Find(opkind::kParting)->Make();
    const auto* plain = dynamic_cast<const CMachParting*>(madePlain.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_DOUBLE_EQ(plain->dOvershoot, CMachParting().dOvershoot);
}

TEST(OperationFactory, WhatTheFactoriesMakeReadsBackFromTheJobFileKindForKind)
{
    RegisterJobClasses();
    tavotest::TempDir dir;
    platform::ScopedRecordingMessages messages;
    const std::string path = (dir / "kinds.tav").string();
    CJob job;
    const std::vector<int> madeKinds = MadeKinds();
    for (int kind : madeKinds)
        job.Operations().InsertOperation(opkind::Find(kind)->Make(), COperationList::APPEND);
    ASSERT_EQ(job.WriteJobFile(path).status, JobFileResult::OK);

    CJob again;
    // Read; operations without a tool or geometry generate no toolpath.
    ASSERT_TRUE(again.ReadJobFile(path).Read());
    std::vector<std::pair<int, std::string>> read;
    for (const auto& item : again.Operations().GetSequence())
        if (const auto* operation = dynamic_cast<const CMachiningData*>(item.get()))
            read.emplace_back(operation->GetOperationType(), operation->GetRuntimeClassName());
    std::vector<std::pair<int, std::string>> written;
    for (const auto& item : job.Operations().GetSequence()) {
        const auto& operation = static_cast<const CMachiningData&>(*item);
        written.emplace_back(operation.GetOperationType(), operation.GetRuntimeClassName());
    }
    EXPECT_EQ(read, written);
    EXPECT_EQ(written.size(), madeKinds.size());
}

// A kind added since brings its defaults class with its factory: the
// defaults list makes it and keeps it behind its own classes, whose places
// the defaults files written before rely on.
TEST(OperationFactory, AKindsOwnDefaultsClassFollowsTheListsOwnClasses)
{
    CTavDefaultsList before;
    before.CreateFactoryDefaults(0);
    ASSERT_EQ(CTavDefaultsList::CreateOfKind(99, 0), nullptr);
    opkind::OperationFactory added;
    added.makeDefaults = &MakeAddedKindDefaults;
    ASSERT_TRUE(opkind::RegisterFactory(opkind::kThreadMill, added));
    CTavDefaultsList after;
    after.CreateFactoryDefaults(1);
    const std::unique_ptr<CTavDefaults> made = CTavDefaultsList::CreateOfKind(99, 1);
    opkind::RegisterFactory(opkind::kThreadMill, opkind::OperationFactory{});

    std::vector<int> expected = KindsOf(before.GetMetric());
    expected.push_back(99);
    EXPECT_EQ(KindsOf(after.GetMetric()), expected);
    EXPECT_EQ(KindsOf(after.GetInch()), expected);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetKind(), 99);
    EXPECT_EQ(CTavDefaultsList::CreateOfKind(99, 0), nullptr);
}
