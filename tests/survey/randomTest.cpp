/*
 * Checks the survey's random numbers: their range and spread, and that seeding from a fixed host
 * time repeats a sequence while a second later gives another.
 */
#include "surveyTestSupport.h"

#include "survey/random.h"

#include <set>

namespace {

std::vector<int> firstNumbers(int count) {
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(nextRandom());
    return numbers;
}

TEST(Random, StaysInRangeAndSpreadsOverIt) {
    seedRandom(12345);
    int buckets[8] = {};
    std::set<int> distinct;
    for (int value : firstNumbers(8000)) {
        ASSERT_GE(value, 0);
        ASSERT_LE(value, randomMax);
        // Eight buckets of 4096 cover 0 to 32767; a larger randomMax would let the index leave the
        // array.
        ++buckets[value / 4096];
        distinct.insert(value);
    }
    // 8000 draws average 1000 a bucket, so 800 leaves room for chance.
    for (int b : buckets)
        EXPECT_GT(b, 800);
    EXPECT_GT(distinct.size(), 7000u);
}

TEST(Random, FixedHostTimeRepeatsTheSequence) {
    HostSettings settings = HostSettings::headlessDefaults();
    settings.fixedTime = parseLocalTime("1994-03-01 10:20:30");
    ASSERT_TRUE(settings.fixedTime);
    Host::start(settings);
    seedRandomFromClock();
    const std::vector<int> first = firstNumbers(20);
    Host::start(settings);
    seedRandomFromClock();
    EXPECT_EQ(firstNumbers(20), first);

    settings.fixedTime = *settings.fixedTime + 1;
    Host::start(settings);
    seedRandomFromClock();
    EXPECT_NE(firstNumbers(20), first);
}

} // namespace
