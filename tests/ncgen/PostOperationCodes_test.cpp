// The generator hands the post processor each operation's code through the
// kind descriptor: every code the post engine has cycle data for is the
// code of a kind, and a kind the post processors do not know hands none.
#include <gtest/gtest.h>

#include "machining/framework/kinds/OperationKinds.h"
#include "ncgen/engine/PostProcessor.h"

TEST(PostOperationCodes, EveryCodeOfTheEngineIsTheCodeOfAKind)
{
    using namespace ncgen;
    const int codes[] = {kOpPlainTurn,     kOpPlainFace,   kOpAlongFace,      kOpFinishTurn,
                         kOpFinishFace,    kOpRadialGroove, kOpFaceGroove,    kOpThreading,
                         kOpAlongTurn,     kOpContourTurn, kOpContourFace,    kOpFinishBore,
                         kOpSpotface,      kOpBackSpotface, kOpCountersink,   kOpDrilling,
                         kOpCentreDrilling, kOpPeck,       kOpDeep,           kOpReaming,
                         kOpTapping,       kOpBoring,      kOpCounterbore};
    for (int code : codes) {
        int kinds = 0;
        for (const opkind::Descriptor& d : opkind::All())
            if (opkind::PostOperationCode(d.kind) == code)
                ++kinds;
        EXPECT_EQ(kinds, 1) << code;
    }
    for (int kind : {int(opkind::kParting), int(opkind::kCombinationHole), int(opkind::kPocket), 0, -1, 12})
        EXPECT_EQ(opkind::PostOperationCode(kind), 0) << kind;
}
