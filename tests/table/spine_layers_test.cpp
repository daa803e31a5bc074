#include "battle/battle.h"
#include "cards/function_instance.h"
#include "cards/table_selection.h"
#include "controls/ui.h"
#include "spine_fixture.h"
#include "zones/hyperdimension.h"

namespace spine {
namespace {

// The slots the lower layers read must name the very objects of the typed slots, and go
// with them: a stale one would let a card or zone reach a table that is gone.
void ExpectLowerSlotsMatch() {
    EXPECT_EQ(FunctionInstance::selection, static_cast<TableSelection*>(FunctionInstance::ui));
    EXPECT_EQ(FunctionInstance::battleZone, static_cast<Zone*>(FunctionInstance::battle));
    EXPECT_EQ(FunctionInstance::hyperdimensionZone,
              static_cast<Zone*>(FunctionInstance::hyperdimension));
}

TEST_F(SpineTest, TheLowerLayersSlotsNameTheTablesObjectsAndGoWithThem) {
    table.Open(NumberedDeck(40), 5, 5);
    ASSERT_NE(FunctionInstance::ui, nullptr);
    ExpectLowerSlotsMatch();

    table.engine().RequestScreen(1);
    table.Frames(1);
    EXPECT_EQ(FunctionInstance::selection, nullptr);
    EXPECT_EQ(FunctionInstance::battleZone, nullptr);
    EXPECT_EQ(FunctionInstance::hyperdimensionZone, nullptr);

    table.engine().RequestScreen(2);
    table.Frames(3);
    ASSERT_NE(FunctionInstance::ui, nullptr);
    ExpectLowerSlotsMatch();
}

} // namespace
} // namespace spine
