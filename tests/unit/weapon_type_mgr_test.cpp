/*
 * Pins down which fire delay a weapon type table gives for an id, and how its types get their ids.
 * Each test builds its own table on the stack, so none sees what another added or needs the game's
 * globals.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "playfield/weapon_type_mgr.h"

namespace {

TEST(WeaponTypeMgrTest, InitAddsTheFiveTypesWithIdsOneToFive) {
    CWeaponTypeMgr table;
    EXPECT_EQ(&table.Init(), &table);
    EXPECT_EQ(table.idCounter, 5);
    const int32_t delays[] = {0, 0, 0, 40, 60};
    ASSERT_EQ(table.types.size(), std::size(delays));
    for (size_t i = 0; i < table.types.size(); ++i) {
        EXPECT_EQ(table.types[i].id, static_cast<int32_t>(i) + 1);
        EXPECT_EQ(table.types[i].delay, delays[i]);
    }
}

TEST(WeaponTypeMgrTest, FireDelayOfEachIdAndTenForAnIdNoTypeHas) {
    CWeaponTypeMgr table;
    table.Init();
    // Ids 0 and 6 lie just outside those in use, and -4 would expose a lookup that loses the sign,
    // as id 4 answers 40.
    const struct {
        int32_t id;
        int32_t delay;
    } cases[] = {{4, 40}, {5, 60}, {1, 0}, {2, 0}, {3, 0}, {0, 10}, {6, 10}, {-1, 10}, {-4, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(table.FireDelay(c.id), c.delay) << "id " << c.id;
    }
}

TEST(WeaponTypeMgrTest, CounterCountsEveryAddAndGivesTheIdOfUnnumberedTypes) {
    CWeaponTypeMgr table;
    table.Init();
    // The counter goes 5, 6, 7, 8: a type added with id 0 takes the new count as its id, while 9
    // is kept but still uses up the number 7.
    table.Add(0, 7);
    table.Add(9, 8);
    EXPECT_EQ(table.idCounter, 7);
    table.Add(0, 9);
    ASSERT_EQ(table.types.size(), 8u);
    EXPECT_EQ(table.types[5].id, 6);
    EXPECT_EQ(table.types[6].id, 9);
    EXPECT_EQ(table.types[7].id, 8);
    EXPECT_EQ(table.FireDelay(6), 7);
    EXPECT_EQ(table.FireDelay(9), 8);
    EXPECT_EQ(table.FireDelay(8), 9);
}

TEST(WeaponTypeMgrTest, LaterTypeOfTheSameIdWins) {
    CWeaponTypeMgr table;
    table.Init();
    table.Add(4, 25);
    EXPECT_EQ(table.FireDelay(4), 25);
    // A delay of 0 must come back as 0, not be taken for a missing type and answered with 10.
    table.Add(5, 0);
    EXPECT_EQ(table.FireDelay(5), 0);
}

TEST(WeaponTypeMgrTest, EmptyTableAnswersTenForEveryId) {
    const CWeaponTypeMgr table;
    for (int32_t id : {0, 1, 4, 5, 6, -1}) {
        EXPECT_EQ(table.FireDelay(id), 10) << "id " << id;
    }
}

}  // namespace
