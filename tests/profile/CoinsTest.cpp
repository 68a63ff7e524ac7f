// Coin arithmetic shared by every writer of "COINS".
#include "profile/Coins.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Sums are clamped to the int range instead of wrapping, while text outside the range is refused
// instead of clamped.
TEST(Coins, SumsStopAtTheThirtyTwoBitLimitsAndOnlyPlainDecimalTextIsABalance) {
    constexpr int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    struct Sum {
        int balance, amount, added, subtracted;
    };
    // Subtracting has its own edge: 0 - least is 2147483648, one more than an int holds, so the
    // result is most. Negating the amount first and then adding would overflow on that row.
    for (auto [balance, amount, added, subtracted] : std::vector<Sum>{{5, 3, 8, 2},
                                                                      {most - 50'000, 100'000, most, most - 150'000},
                                                                      {most, most, most, 0},
                                                                      {least + 5, 10, least + 15, least},
                                                                      {0, least, least, most},
                                                                      {-20, -30, -50, 10}}) {
        EXPECT_EQ(profile::coins::add(balance, amount), added) << balance << " + " << amount;
        EXPECT_EQ(profile::coins::subtract(balance, amount), subtracted) << balance << " - " << amount;
    }
    EXPECT_EQ(profile::coins::parse("120"), 120);
    EXPECT_EQ(profile::coins::parse("-7"), -7);
    // 2147483648 is one above the largest int. The other texts show that a valid number with
    // anything before or after it is refused whole, not read up to the first bad character.
    for (const char* notABalance : {"", " 5", "5 ", "+5", "5x", "1e3", "0x10", "2147483648", "--1"})
        EXPECT_EQ(profile::coins::parse(notABalance), std::nullopt) << '"' << notABalance << '"';
}

} // namespace
