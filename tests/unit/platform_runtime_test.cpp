// The runtime operations: the seeded generator and its ranges, numbers and strings.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/headless/headless.h"

namespace {

// Reseeding on every call makes each list start at the beginning of its seed's sequence, so two
// calls can be compared whatever was drawn before and in whichever order the compiler evaluates
// them.
std::vector<float> Draws(int32_t seed, int count) {
    RandomSeed(seed);
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(RandomUnit());
    }
    return values;
}

TEST(PlatformRandom, SameSeedGivesSameSequenceAndOtherSeedsDiffer) {
    EXPECT_EQ(Draws(2024, 100), Draws(2024, 100));
    EXPECT_NE(Draws(2024, 100), Draws(2025, 100));
    // Zero and a negative seed are accepted too, and must not collapse into one sequence.
    EXPECT_NE(Draws(0, 100), Draws(-1, 100));
}

TEST(PlatformRandom, UnitLiesInHalfOpenRangeWithTwentyFourBitSteps) {
    RandomSeed(7);
    // Both trackers start at the opposite end of the range, so the first draw replaces them.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        const float u = RandomUnit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        // A multiple of 2^-24: scaling back gives a whole number.
        const float steps = u * 16777216.0f;
        // Scaling by a power of two is exact in a float, so a fraction left here comes from the
        // draw itself and not from rounding in the test.
        ASSERT_EQ(steps, std::floor(steps));
        lowest = std::fmin(lowest, u);
        highest = std::fmax(highest, u);
    }
    // In 100000 uniform draws about 100 fall in the lowest thousandth and as many in the highest;
    // the fixed seed keeps the outcome repeatable.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST(PlatformRandom, BetweenStaysBelowHighEvenWhereTheSumRoundsUpToIt) {
    // Between 2^24 and 2^24 + 2 the floats are 2 apart: low + u * 2 rounds to high for every u above one half.
    RandomSeed(11);
    const float low = 16777216.0f;
    const float high = 16777218.0f;
    for (int i = 0; i < 1000; ++i) {
        // The range holds one float, low itself, so equality is the whole check. With u = 0.75 the
        // exact sum 16777217.5 rounds to 16777218, the end that must stay excluded.
        ASSERT_EQ(RandomBetween(low, high), low);
    }
}

TEST(PlatformRandom, BetweenAndUpToCoverTheirRanges) {
    struct Case {
        float low;
        float high;
    };
    const Case cases[] = {{50.0f, 101.0f}, {20.0f, 50.0f}, {-2.0f, 3.0f}, {0.0f, 0.5f}, {-1e-30f, 1e-30f}};
    RandomSeed(3);
    for (const Case& c : cases) {
        float lowest = c.high;
        float highest = c.low;
        for (int i = 0; i < 20000; ++i) {
            const float value = RandomBetween(c.low, c.high);
            ASSERT_GE(value, c.low);
            ASSERT_LT(value, c.high);
            lowest = std::fmin(lowest, value);
            highest = std::fmax(highest, value);
        }
        const float span = c.high - c.low;
        // For 50 to 101 the span is 51, so some draw must fall below 50.51 and another above
        // 100.49. About 200 of the 20000 draws are expected in each margin.
        EXPECT_LT(lowest, c.low + span * 0.01f) << c.low << ".." << c.high;
        EXPECT_GT(highest, c.high - span * 0.01f) << c.low << ".." << c.high;
    }
    for (int i = 0; i < 1000; ++i) {
        const float value = RandomUpTo(640.0f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 640.0f);
    }
}

TEST(PlatformRandom, UpToIsBetweenFromZeroOnTheSameStream) {
    RandomSeed(99);
    const float first = RandomUpTo(10.0f);
    RandomSeed(99);
    // Exact equality holds only if both functions take the same draw from the stream and scale it
    // alike.
    EXPECT_EQ(first, RandomBetween(0.0f, 10.0f));
}

TEST(PlatformRandom, AnEmptyOrReversedRangeGivesItsLowEnd) {
    EXPECT_EQ(RandomBetween(5.0f, 5.0f), 5.0f);
    // Reversed ends are not swapped: with low 5 and high 1 the result is 5.
    EXPECT_EQ(RandomBetween(5.0f, 1.0f), 5.0f);
    EXPECT_EQ(RandomUpTo(0.0f), 0.0f);
}

TEST(PlatformRuntime, NumbersAndStrings) {
    EXPECT_EQ(AbsoluteValue(-2.5f), 2.5f);
    EXPECT_EQ(AbsoluteValue(3.0f), 3.0f);
    EXPECT_EQ(StringFromInt(0), "0");
    EXPECT_EQ(StringFromInt(-40), "-40");
    EXPECT_EQ(StringFromInt(250), "250");
    // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit an
    // int. It has no positive counterpart, so a conversion that negates first would overflow.
    EXPECT_EQ(StringFromInt(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(StringConcat("Level: ", "3"), "Level: 3");
    EXPECT_TRUE(StringEquals("ship3", "ship3"));
    EXPECT_FALSE(StringEquals("ship3", "Ship3"));
    EXPECT_FALSE(StringEquals("ship3", "ship3 "));
    EXPECT_FALSE(StringEquals("", "ship3"));
}

TEST(PlatformRuntime, LengthCountsCodePoints) {
    struct Case {
        const char* text;
        int32_t length;
    };
    // The literal of the three-byte character is split before the 5 because a hex escape takes in
    // all hex digits that follow it.
    const Case cases[] = {
        {"", 0},
        {"-12", 3},
        {"\xC3\xA9t\xC3\xA9", 3},            // two-byte characters
        {"\xE2\x82\xAC" "5", 2},              // a three-byte character
        {"\xF0\x9F\x90\x99", 1},              // a four-byte character
        {"\xFF\xFE", 2},                      // stray bytes count one each
        {"\xE2\x82", 2},                      // a truncated sequence
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringLength(c.text), c.length) << c.text;
    }
}

TEST(PlatformRuntime, PrintedLinesAreCaptured) {
    headless::Reset();
    PrintLine("Image 'x.png' failed to load!");
    PrintLine("");
    // The empty line must appear as an entry of its own, and the comparison of the whole list also
    // shows that nothing was left over from before.
    EXPECT_EQ(headless::Output(), (std::vector<std::string>{"Image 'x.png' failed to load!", ""}));
    headless::ClearOutput();
    EXPECT_TRUE(headless::Output().empty());
}

}  // namespace
