/*
 * Loads the question file from the source tree and checks that its 70 records have short printable
 * texts, valid directions and an even spread over the axes.
 */
#include "surveyTestSupport.h"

#include <cstring>

namespace {

TEST(ShippedQuestionFile, HasSeventyBalancedRecords) {
    Host::start(HostSettings::headlessDefaults());
    auto bank = loadQuestionBank(std::string(TEST_SOURCE_DIR) + "/survey/");
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(bank->count, 70);
    int perAxis[3] = {}, directionSum[3] = {};
    for (int i = 0; i < bank->count; ++i) {
        const Question& q = *bank->questions[i];
        const size_t length = std::strlen(q.text.get());
        EXPECT_GE(length, 1u);
        EXPECT_LE(length, 179u) << q.text.get();
        EXPECT_TRUE(q.direction == 1 || q.direction == -1 || q.direction == 2 || q.direction == -2)
            << q.text.get();
        for (const char* c = q.text.get(); *c; ++c)
            EXPECT_TRUE(*c >= 0x20 && *c < 0x7F) << q.text.get();
        // Stops the test on a bad axis, which would otherwise index outside the two arrays below.
        ASSERT_GE(q.axis, 1);
        ASSERT_LE(q.axis, 3);
        ++perAxis[q.axis - 1];
        directionSum[q.axis - 1] += q.direction;
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(perAxis[axis], 23) << "axis " << axis + 1;
        EXPECT_LE(perAxis[axis], 24) << "axis " << axis + 1;
        // Strong agreement throughout then sums to at most 4 against a weight of at least 46, a
        // score of 8 at most.
        EXPECT_LE(std::abs(directionSum[axis]), 2) << "axis " << axis + 1;
    }
}

} // namespace
