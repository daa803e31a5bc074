#include "platform/random_source.h"

#include <QList>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QList<quint64> Draw(platform::RandomSource& source, int count) {
    QList<quint64> values;
    for (int i = 0; i < count; ++i)
        values << source.generate64();
    return values;
}

// The same values as the plain seeded generator, so seeded shuffles stay what they were.
TEST(RandomSource, GivesWhatTheSeededGeneratorGives) {
    platform::RandomSource source(77);
    QRandomGenerator plain(77);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(source.generate64(), plain.generate64()) << "value " << i;
}

// Back to a kept state, forward or backward, from the same seed or another: the values that
// follow are the ones that followed then.
TEST(RandomSource, RestoredStateGivesTheSameValuesAgain) {
    platform::RandomSource source(5);
    Draw(source, 30);
    const platform::RandomSource::State kept = source.state();
    EXPECT_EQ(kept.seed, 5u);
    EXPECT_EQ(kept.draws, 60u);
    const QList<quint64> then = Draw(source, 20);
    Draw(source, 50);
    source.Restore(kept);
    EXPECT_EQ(Draw(source, 20), then) << "backward";
    source.Restore(kept);
    platform::RandomSource other(9);
    Draw(other, 3);
    other.Restore(kept);
    EXPECT_EQ(other.state(), kept);
    EXPECT_EQ(Draw(other, 20), then) << "another seed";
    platform::RandomSource early(5);
    early.Restore(kept);
    EXPECT_EQ(Draw(early, 20), then) << "forward";
}

} // namespace
