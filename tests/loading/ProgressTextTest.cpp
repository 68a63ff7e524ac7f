// The loading screens' percentage text: the pattern "####" and the "%" after it.
#include "loading/ProgressText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ProgressText, TheBarScaleReadsAsTheNearestWholePercentWithNothingForZero) {
    struct Case {
        float barScaleX;
        const char* text;
    };
    for (auto [barScaleX, text] : {Case{0.0f, "%"}, Case{0.004f, "%"}, Case{0.005f, "1%"}, Case{0.45f, "45%"},
                                   Case{0.899f, "90%"}, Case{0.9f, "90%"}})
        EXPECT_EQ(loading::percentText(barScaleX), text) << "bar scale " << barScaleX;
}

TEST(ProgressText, TheWholeNumberPatternRoundsHalvesAwayFromZeroAndHasNoWidthLimit) {
    struct Case {
        float value;
        const char* text;
    };
    // 2.5 gives 3, where rounding halves to even would give 2. Five digits pass the four-place
    // pattern uncut, and NaN and infinity give empty text, as zero does.
    for (auto [value, text] : {Case{0.49f, ""}, Case{0.5f, "1"}, Case{1.5f, "2"}, Case{2.5f, "3"}, Case{-0.5f, "-1"},
                               Case{12345.0f, "12345"}, Case{std::numeric_limits<float>::quiet_NaN(), ""},
                               Case{std::numeric_limits<float>::infinity(), ""}})
        EXPECT_EQ(loading::wholeNumberText(value), text) << "value " << value;
}

} // namespace
