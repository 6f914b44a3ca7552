/*
 * Tests UndoHistory with Configurations that differ only in the radio channel count, as built by
 * WithCount. Each step is recorded from a before and after pair, and Undo or Redo rewrite the
 * working copy passed to them. The tests check that each step is restored exactly, that recording
 * after an undo drops the redo side, that an unchanged pair records nothing, and that only the
 * newest steps up to the default limit are kept.
 */
#include "core/editors/undo_history.h"

#include <gtest/gtest.h>

namespace tevra {
namespace {

Configuration WithCount(int16_t count) {
    Configuration c;
    c.radio.ChannelCount = count;
    return c;
}

TEST(UndoHistory, UndoAndRedoRestoreEachStepExactly) {
    UndoHistory h;
    Configuration working = WithCount(0);
    for (int16_t n = 1; n <= 3; ++n) {
        auto before = working;
        working = WithCount(n);
        EXPECT_TRUE(h.Record("step " + std::to_string(n), before, working));
    }
    EXPECT_EQ(h.UndoName(), "step 3");
    EXPECT_FALSE(h.CanRedo());
    ASSERT_TRUE(h.Undo(working));
    ASSERT_TRUE(h.Undo(working));
    EXPECT_TRUE(working == WithCount(1));
    EXPECT_EQ(h.UndoName(), "step 1");
    EXPECT_EQ(h.RedoName(), "step 2");
    ASSERT_TRUE(h.Redo(working));
    EXPECT_TRUE(working == WithCount(2));
    // A new step drops the one undone.
    auto before = working;
    working = WithCount(7);
    h.Record("step 7", before, working);
    EXPECT_FALSE(h.CanRedo());
    // Steps 1 and 2 remain, step 3 was dropped by the new record, and step 7 was added, which
    // gives three.
    EXPECT_EQ(h.Size(), 3u);
}

TEST(UndoHistory, NoStepWithoutAChange) {
    UndoHistory h;
    EXPECT_FALSE(h.Record("nothing", WithCount(1), WithCount(1)));
    EXPECT_FALSE(h.CanUndo());
    Configuration working;
    EXPECT_FALSE(h.Undo(working));
    EXPECT_FALSE(h.Redo(working));
    EXPECT_EQ(h.UndoName(), "");
}

TEST(UndoHistory, KeepsTheNewestStepsUpToTheLimit) {
    UndoHistory h;
    Configuration working = WithCount(0);
    for (int16_t n = 1; n <= 250; ++n) {
        auto before = working;
        working = WithCount(n);
        h.Record("step", before, working);
    }
    EXPECT_EQ(h.Size(), UndoHistory::kDefaultLimit);
    int undone = 0;
    while (h.Undo(working)) ++undone;
    // 250 steps were recorded and 200 were kept, so undoing every one reaches the state after step
    // 50 and no further.
    EXPECT_EQ(undone, 200);
    EXPECT_TRUE(working == WithCount(50));
    h.Clear();
    EXPECT_FALSE(h.CanUndo());
    EXPECT_FALSE(h.CanRedo());
}

}  // namespace
}  // namespace tevra
