// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "view/program_texts.h"

namespace lettora::view {
namespace {

// Checks that formatText puts ready-made strings into a pattern in order and copes with patterns
// that do not fit their values.
TEST(FormatText, FillsPlaceholdersInOrder) {
  EXPECT_EQ(formatText(programText(TextId::AttSaved), {"3", "2", "/tmp/out/"}),
            "3 attachments from 2 messages saved to /tmp/out/");
  EXPECT_EQ(formatText("%s: %d", {"Total", "120"}), "Total: 120");
  EXPECT_EQ(formatText("100%% %1.2f%", {"1.50"}), "100% 1.50%");
  EXPECT_EQ(elapsedTimeText(1.234), "Elapsed time: 1.23 s");
}

TEST(FormatText, TranslatedPatternReadsNothingBeyondItsValues) {
  // Only the first %s has a value; the rest, %n included, add nothing.
  EXPECT_EQ(formatText("%s%s%n%s", {"a"}), "a");
  // An unknown placeholder vanishes, while a lone percent sign at the end stays.
  EXPECT_EQ(formatText("%q and %", {}), " and %");
  EXPECT_EQ(formatText("no placeholder", {"unused"}), "no placeholder");
}

}  // namespace
}  // namespace lettora::view
