#include "shell/instance_table.h"

#include <QRandomGenerator>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using Entry = QQuick3DInstancing::InstanceTableEntry;

QMatrix4x4 RandomPlace(QRandomGenerator& random) {
    QMatrix4x4 m;
    m.translate(float(random.bounded(200) - 100), float(random.bounded(50)),
                float(random.bounded(200) - 100));
    m.rotate(float(random.bounded(360)), 0, 1, 0);
    m.rotate(float(random.bounded(2) * 180), 0, 0, 1);
    m.scale(float(1 + random.bounded(3)));
    return m;
}

QByteArray Fresh(const std::vector<QMatrix4x4>& worlds) {
    InstanceTable table;
    table.SetTransforms(worlds);
    return table.buffer();
}

TEST(InstanceTableTest, AnEntryHoldsTheFirstThreeRowsOfItsTransform) {
    QMatrix4x4 m;
    m.translate(3, 4, 5);
    m.rotate(90, 0, 0, 1);
    m.scale(2);
    InstanceTable table;
    EXPECT_TRUE(table.SetTransforms({m}));
    ASSERT_EQ(table.count(), 1);
    ASSERT_EQ(table.buffer().size(), qsizetype(sizeof(Entry)));
    Entry entry;
    std::memcpy(&entry, table.buffer().constData(), sizeof(Entry));
    EXPECT_EQ(entry.row0, QVector4D(0, -2, 0, 3));
    EXPECT_EQ(entry.row1, QVector4D(2, 0, 0, 4));
    EXPECT_EQ(entry.row2, QVector4D(0, 0, 2, 5));
    EXPECT_EQ(entry.color, QVector4D(1, 1, 1, 1));
    EXPECT_EQ(entry.instanceData, QVector4D());
    EXPECT_FALSE(table.SetTransforms({m}));
    EXPECT_TRUE(table.SetTransforms({}));
    EXPECT_EQ(table.count(), 0);
}

// Entries taken over from the table before, moved ones written anew, some dropped, some
// added, blocks moved elsewhere: after each change the table is the one made afresh from
// the transforms, and it says it changed exactly when its bytes did.
TEST(InstanceTableTest, RowsTakenOverEqualATableMadeAfreshAfterAMixOfChanges) {
    QRandomGenerator random(11);
    InstanceTable table;
    // Each entry's transform, and which entry of the table before it takes over (-1: none).
    std::vector<QMatrix4x4> worlds;
    for (int step = 0; step < 2000; ++step) {
        SCOPED_TRACE(step);
        std::vector<QMatrix4x4> next;
        std::vector<int> keeps;
        for (int i = 0; i < int(worlds.size()); ++i) {
            const int roll = int(random.bounded(100));
            if (roll < 4)
                continue;
            if (roll < 12) {
                next.push_back(RandomPlace(random));
                keeps.push_back(-1);
            } else {
                next.push_back(worlds[size_t(i)]);
                keeps.push_back(i);
            }
            if (random.bounded(100) < 3) {
                next.push_back(RandomPlace(random));
                // Out of the table's range: written from its transform all the same.
                keeps.push_back(random.bounded(2) ? -1 : int(worlds.size() + random.bounded(3)));
            }
        }
        while (next.size() < 3 || random.bounded(100) < 5) {
            next.push_back(RandomPlace(random));
            keeps.push_back(-1);
        }
        // A block moved elsewhere, as a card goes from one zone to another.
        if (random.bounded(100) < 30) {
            const size_t from = random.bounded(quint32(next.size()));
            const size_t length = 1 + random.bounded(quint32(next.size() - from));
            const size_t to = random.bounded(quint32(next.size() - length + 1));
            auto moveBlock = [&](auto& list) {
                auto block = std::vector(list.begin() + std::ptrdiff_t(from),
                                         list.begin() + std::ptrdiff_t(from + length));
                list.erase(list.begin() + std::ptrdiff_t(from),
                           list.begin() + std::ptrdiff_t(from + length));
                list.insert(list.begin() + std::ptrdiff_t(to), block.begin(), block.end());
            };
            moveBlock(next);
            moveBlock(keeps);
        }
        std::vector<InstanceTable::Row> rows;
        for (size_t i = 0; i < next.size(); ++i)
            rows.push_back({&next[i], keeps[i]});
        const QByteArray before = table.buffer();
        const QByteArray fresh = Fresh(next);
        EXPECT_EQ(table.SetRows(rows), fresh != before);
        ASSERT_EQ(table.buffer(), fresh);
        ASSERT_EQ(table.count(), int(next.size()));
        worlds = std::move(next);
    }
}

} // namespace
