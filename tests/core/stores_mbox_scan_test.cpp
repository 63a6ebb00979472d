// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "fixtures/row_name.h"
#include "stores/byte_source.h"
#include "stores/mbox_lines.h"
#include "stores/mbox_scanner.h"
#include "text/lines.h"

namespace lettora::stores {
namespace {

struct ExpectedRun {
  std::int64_t line;
  std::int64_t size;
  Bytes run;      // the bytes the scan hands on for the message
  Bytes message;  // what re-reading the message gives
};

// A zero-run length small enough for short fixtures.
constexpr std::size_t kTestZeroRun = 4;

struct ScanCase : fixtures::NamedRow {
  Bytes data;
  MboxRule rule;
  std::vector<ExpectedRun> runs;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> zeroRuns = {};  // offset, length
};

class MboxScan : public testing::TestWithParam<ScanCase> {};

struct ScannedRun {
  MboxRun run;
  Bytes text;
};

std::vector<ScannedRun> scanned(MboxWindow& window, MboxRule rule,
                                std::vector<std::pair<std::uint64_t, std::uint64_t>>* zeroRuns =
                                    nullptr) {
  std::vector<ScannedRun> runs;
  scanMbox(
      window, rule,
      [&](const MboxRun& run, BytesView text) { runs.push_back({run, Bytes(text)}); },
      [&](std::uint64_t offset, std::uint64_t length) {
        if (zeroRuns) zeroRuns->emplace_back(offset, length);
      },
      kTestZeroRun);
  return runs;
}

TEST_P(MboxScan, SplitsCountsAndRereads) {
  const ScanCase& c = GetParam();
  ASSERT_EQ(mboxRuleOf(c.data), c.rule);
  WholeMbox whole(c.data);
  std::vector<std::pair<std::uint64_t, std::uint64_t>> zeroRuns;
  const std::vector<ScannedRun> runs = scanned(whole, c.rule, &zeroRuns);
  EXPECT_EQ(zeroRuns, c.zeroRuns);
  ASSERT_EQ(runs.size(), c.runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE("message " + std::to_string(i));
    const MboxRun& run = runs[i].run;
    EXPECT_EQ(run.index, static_cast<std::int64_t>(i));
    EXPECT_EQ(run.line, c.runs[i].line);
    EXPECT_EQ(run.size, c.runs[i].size);
    EXPECT_EQ(BytesView(c.data).substr(run.offset, run.length), c.runs[i].run);
    EXPECT_EQ(runs[i].text, c.runs[i].run);
    EXPECT_EQ(run.beforeFirstSeparator, i == 0 && run.line == 1 && !isMboxFromLine(c.data));
    EXPECT_EQ(mboxMessageText(c.data, c.rule, run.size, run.offset), c.runs[i].message);
  }
}

// A file is read in pieces: wherever a piece ends, inside a line, a line break or a
// separator, the scan finds the same runs, and re-reading from a first part of the data
// asks for more rather than giving a cut message.
TEST_P(MboxScan, PiecesGiveTheSameRuns) {
  const ScanCase& c = GetParam();
  WholeMbox whole(c.data);
  const std::vector<ScannedRun> expected = scanned(whole, c.rule);
  const MemorySource source(c.data, "pieces");
  for (const std::size_t piece : {1, 2, 3, 5, 8}) {
    SCOPED_TRACE("piece " + std::to_string(piece));
    FileMboxWindow window(source, piece);
    const std::vector<ScannedRun> runs = scanned(window, c.rule);
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].run.offset, expected[i].run.offset);
      EXPECT_EQ(runs[i].run.line, expected[i].run.line);
      EXPECT_EQ(runs[i].run.size, expected[i].run.size);
      EXPECT_EQ(runs[i].text, expected[i].text);
    }
  }
  for (const ScannedRun& run : expected) {
    const Bytes message = mboxMessageText(c.data, c.rule, run.run.size, run.run.offset);
    for (std::size_t end = run.run.offset; end < c.data.size(); ++end) {
      const auto part = mboxMessageTextIn(BytesView(c.data).substr(0, end), false, c.rule,
                                          run.run.size, run.run.offset);
      if (part) {
        EXPECT_EQ(*part, message) << "from the first " << end << " bytes";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MboxScan,
    testing::Values(
        ScanCase{"Empty", "", MboxRule::Thunderbird, {}},
        ScanCase{"OneMessage",
                 "From a\nX-UIDL: 1\n\nbody\n",
                 MboxRule::Thunderbird,
                 {{1, 19, "From a\nX-UIDL: 1\n\nbody\n", "From a\r\nX-UIDL: 1\r\n\r\nbody\r\n"}}},
        // The run ends with the next "From " line; re-reading drops it again.
        ScanCase{
            "TwoMessages",
            "From a\nX-UIDL: 1\n\nbody\nFrom b\nX-UIDL: 2\nlast\n",
            MboxRule::Thunderbird,
            {{1, 25, "From a\nX-UIDL: 1\n\nbody\nFrom b\n", "From a\r\nX-UIDL: 1\r\n\r\nbody\r\n"},
             {5, 19, "From b\nX-UIDL: 2\nlast\n", "From b\r\nX-UIDL: 2\r\nlast\r\n"}}},
        ScanCase{
            "EachMarker",
            "From a\nX-Account-Key: k\nA\nFrom b\nX-Mozilla-Keys:\nB\nFrom c\nX-UIDL: u\nC\n",
            MboxRule::Thunderbird,
            {{1, 29, "From a\nX-Account-Key: k\nA\nFrom b\n",
              "From a\r\nX-Account-Key: k\r\nA\r\n"},
             {4, 28, "From b\nX-Mozilla-Keys:\nB\nFrom c\n", "From b\r\nX-Mozilla-Keys:\r\nB\r\n"},
             {7, 16, "From c\nX-UIDL: u\nC\n", "From c\r\nX-UIDL: u\r\nC\r\n"}}},
        ScanCase{"BodyFromLineDoesNotSplit",
                 "From a\nX-UIDL: 1\n\nFrom here on\nFrom b\nbody\n",
                 MboxRule::Thunderbird,
                 {{1, 37, "From a\nX-UIDL: 1\n\nFrom here on\nFrom b\nbody\n",
                   "From a\r\nX-UIDL: 1\r\n\r\nFrom here on\r\nFrom b\r\nbody\r\n"}}},
        ScanCase{"ReturnPathAfterFromIsNoSeparator",
                 "From a\nX-Mozilla-Status: 0001\n\nbody\nFrom b\nReturn-Path: <x>\n",
                 MboxRule::Thunderbird,
                 {{1, 54, "From a\nX-Mozilla-Status: 0001\n\nbody\nFrom b\nReturn-Path: <x>\n",
                   "From a\r\nX-Mozilla-Status: 0001\r\n\r\nbody\r\nFrom b\r\nReturn-Path: "
                   "<x>\r\n"}}},
        ScanCase{
            "MarkersAreCaseSensitivePrefixes",
            "From a\nX-UIDL: 1\nFrom b\nx-mozilla-status: 1\nFrom c\nX-Account-Key:k\n",
            MboxRule::Thunderbird,
            {{1, 61, "From a\nX-UIDL: 1\nFrom b\nx-mozilla-status: 1\nFrom c\nX-Account-Key:k\n",
              "From a\r\nX-UIDL: 1\r\nFrom b\r\nx-mozilla-status: 1\r\nFrom c\r\n"
              "X-Account-Key:k\r\n"}}},
        // Text before the first separator is a run of its own, and a "From " line without a
        // marker there does not start one.
        ScanCase{"LinesBeforeTheFirstMessage",
                 "junk\nFrom x\nReturn-Path: <x>\nFrom a\nX-UIDL: 1\nend\n",
                 MboxRule::Thunderbird,
                 {{1, 32, "junk\nFrom x\nReturn-Path: <x>\nFrom a\n",
                   "junk\r\nFrom x\r\nReturn-Path: <x>\r\n"},
                  {4, 18, "From a\nX-UIDL: 1\nend\n", "From a\r\nX-UIDL: 1\r\nend\r\n"}}},
        ScanCase{"BlankLinesBeforeTheFirstMessageAreNoRun",
                 "\n \r\n\t\nFrom a\nX-UIDL: 1\nend\n",
                 MboxRule::Thunderbird,
                 {{4, 18, "From a\nX-UIDL: 1\nend\n", "From a\r\nX-UIDL: 1\r\nend\r\n"}}},
        ScanCase{"NoSeparatorIsOneRun",
                 "Subject: x\n\nbody\n",
                 MboxRule::Thunderbird,
                 {{1, 14, "Subject: x\n\nbody\n", "Subject: x\r\n\r\nbody\r\n"}}},
        ScanCase{"CrLfBreaksAreNotCounted",
                 "From a\r\nX-UIDL: 1\r\nx\r\nFrom b\r\nX-UIDL: 2\r\n",
                 MboxRule::Thunderbird,
                 {{1, 22, "From a\r\nX-UIDL: 1\r\nx\r\nFrom b\r\n", "From a\r\nX-UIDL: 1\r\nx\r\n"},
                  {4, 15, "From b\r\nX-UIDL: 2\r\n", "From b\r\nX-UIDL: 2\r\n"}}},
        ScanCase{"LoneCrStaysInTheLine",
                 "From a\nX-UIDL: 1\nx\ry\n",
                 MboxRule::Thunderbird,
                 {{1, 18, "From a\nX-UIDL: 1\nx\ry\n", "From a\r\nX-UIDL: 1\r\nx\ry\r\n"}}},
        // The last message keeps its last line even without a line break, but not the empty
        // lines after its last text.
        ScanCase{"LastLineWithoutBreak",
                 "From a\nX-UIDL: 1\nend",
                 MboxRule::Thunderbird,
                 {{1, 18, "From a\nX-UIDL: 1\nend", "From a\r\nX-UIDL: 1\r\nend\r\n"}}},
        ScanCase{"TrailingEmptyLinesOfTheLastMessage",
                 "From a\nX-UIDL: 1\nend\n\n\n",
                 MboxRule::Thunderbird,
                 {{1, 18, "From a\nX-UIDL: 1\nend\n\n\n", "From a\r\nX-UIDL: 1\r\nend\r\n"}}},
        ScanCase{"ClassicSplitsAfterAnEmptyLine",
                 "From a@x Mon\nSubject: one\n\nbody\n\nFrom b@x Tue\nSubject: two\n\nbody2\n",
                 MboxRule::Classic,
                 {{1, 40, "From a@x Mon\nSubject: one\n\nbody\n\nFrom b@x Tue\n",
                   "From a@x Mon\r\nSubject: one\r\n\r\nbody\r\n\r\n"},
                  {6, 29, "From b@x Tue\nSubject: two\n\nbody2\n",
                   "From b@x Tue\r\nSubject: two\r\n\r\nbody2\r\n"}}},
        // Not after an empty line; not followed by a header line ("a b:" has a blank, "John"
        // no colon).
        ScanCase{"ClassicFromLinesThatDoNotSplit",
                 "From a@x\nSubject: s\n\ntext\nFrom b@x\nSubject: t\n\nFrom me\na b: c\n\n"
                 "From the desk of\nJohn\n",
                 MboxRule::Classic,
                 {{1, 73,
                   "From a@x\nSubject: s\n\ntext\nFrom b@x\nSubject: t\n\nFrom me\na b: c\n\n"
                   "From the desk of\nJohn\n",
                   "From a@x\r\nSubject: s\r\n\r\ntext\r\nFrom b@x\r\nSubject: t\r\n\r\nFrom "
                   "me\r\na b: c\r\n\r\nFrom the desk of\r\nJohn\r\n"}}},
        // Zero bytes: a long run at the start of a line ends the message and is skipped, a
        // short one is text; a line after the zeros counts as a first line.
        ScanCase{"ZeroRunEndsTheMessage",
                 Bytes("From a\nX-UIDL: 1\nA\n") + Bytes(6, '\0') + "From b\nX-UIDL: 2\nB\n",
                 MboxRule::Thunderbird,
                 {{1, 16, "From a\nX-UIDL: 1\nA\n", "From a\r\nX-UIDL: 1\r\nA\r\n"},
                  {4, 16, "From b\nX-UIDL: 2\nB\n", "From b\r\nX-UIDL: 2\r\nB\r\n"}},
                 {{19, 6}}},
        ScanCase{"ShortZeroRunIsText",
                 Bytes("From a\nX-UIDL: 1\n") + Bytes(3, '\0') + "\n",
                 MboxRule::Thunderbird,
                 {{1, 18, Bytes("From a\nX-UIDL: 1\n") + Bytes(3, '\0') + "\n",
                   Bytes("From a\r\nX-UIDL: 1\r\n") + Bytes(3, '\0') + "\r\n"}}},
        ScanCase{"ZerosToTheEndAreNoEntry",
                 Bytes("From a\nX-UIDL: 1\nA\n") + Bytes(9, '\0'),
                 MboxRule::Thunderbird,
                 {{1, 16, "From a\nX-UIDL: 1\nA\n", "From a\r\nX-UIDL: 1\r\nA\r\n"}},
                 {{19, 9}}},
        ScanCase{"ClassicMessageAfterZeros",
                 Bytes("From a@x\nSubject: s\n\nA\n") + Bytes(5, '\0') + "From b@x\nSubject: t\n",
                 MboxRule::Classic,
                 {{1, 19, "From a@x\nSubject: s\n\nA\n",
                   "From a@x\r\nSubject: s\r\n\r\nA\r\n"},
                  {5, 18, "From b@x\nSubject: t\n", "From b@x\r\nSubject: t\r\n"}},
                 {{23, 5}}},
        ScanCase{"TextAfterZerosIsAnEntry",
                 Bytes("From a\nX-UIDL: 1\nA\n") + Bytes(4, '\0') + "rest\n",
                 MboxRule::Thunderbird,
                 {{1, 16, "From a\nX-UIDL: 1\nA\n", "From a\r\nX-UIDL: 1\r\nA\r\n"},
                  {4, 4, "rest\n", "rest\r\n"}},
                 {{19, 4}}}),
    fixtures::rowName<ScanCase>);

// Mailboxes with long bodies, in which every line the scan must look at (a "From " line, a
// body line starting "F" or with a zero byte) and every line break (LF, CR LF, a lone CR, an
// empty line) falls at every position of the blocks the scan passes at once.
constexpr int kAwkwardMessages = 48;

Bytes awkwardMailbox(std::uint32_t seed, bool crlf) {
  std::uint32_t state = seed;
  const auto next = [&](std::uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  };
  const std::string br = crlf ? "\r\n" : "\n";
  Bytes data;
  for (int message = 0; message < kAwkwardMessages; ++message) {
    data += "From - Mon Jan  4 08:15:00 2021" + br + "X-Mozilla-Status: 0001" + br +
            "Subject: " + std::to_string(message) + br + br;
    // Every fifth message has a long body without a line that needs a look, its lines of 32
    // bytes: every line break falls on the same byte of a 32-byte word.
    if (message % 5 == 0) {
      for (int line = 0; line < 600; ++line) data += Bytes(32 - br.size(), 'p') + br;
      continue;
    }
    for (std::uint32_t line = 0, lines = 20 + next(60); line < lines; ++line) {
      switch (next(8)) {
        case 0: data += "From the body, no separator" + br; break;
        case 1: data += "Fine" + br; break;
        case 2: data += Bytes(1 + next(3), '\0') + "zeros" + br; break;
        case 3: data += br; break;
        case 4: data += "lone\rCR" + br; break;
        default: data += Bytes(next(140), static_cast<char>('a' + next(26))) + br; break;
      }
    }
  }
  return data;
}

// The runs a plain line-by-line reckoning expects: their offsets, first lines and sizes.
std::vector<std::array<std::int64_t, 3>> reckonedRuns(BytesView data, MboxRule rule) {
  std::vector<std::array<std::int64_t, 3>> runs;
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < data.size(); at = text::lfLineAt(data, at).next) starts.push_back(at);
  std::int64_t line = 1;
  for (std::size_t i = 0; i + 1 < starts.size(); ++i, ++line) {
    const BytesView from = text::lfLineAt(data, starts[i]).in(data);
    const bool first = i == 0 || text::lfLineAt(data, starts[i - 1]).length == 0;
    if (startsMboxMessage(rule, first, from, text::lfLineAt(data, starts[i + 1]).in(data)))
      runs.push_back({static_cast<std::int64_t>(starts[i]), line, 0});
  }
  for (std::size_t r = 0; r < runs.size(); ++r) {
    // A run reaches to the end of the next separator's "From " line.
    const std::size_t begin = static_cast<std::size_t>(runs[r][0]);
    const std::size_t end = r + 1 < runs.size()
                                ? text::lfLineAt(data, static_cast<std::size_t>(runs[r + 1][0])).next
                                : data.size();
    for (std::size_t at = begin; at < end;) {
      const text::LfLine l = text::lfLineAt(data, at);
      runs[r][2] += static_cast<std::int64_t>(l.length);
      at = l.next;
    }
  }
  return runs;
}

TEST(MboxScanBlocks, LongMailboxesGiveTheRunsOfALineByLineReckoning) {
  for (const bool crlf : {false, true}) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << (crlf ? " CR LF" : " LF"));
      const Bytes data = awkwardMailbox(seed, crlf);
      const MboxRule rule = mboxRuleOf(data);
      std::vector<std::array<std::int64_t, 3>> runs;
      scanMbox(BytesView(data), rule, [&](const MboxRun& run, BytesView) {
        runs.push_back({static_cast<std::int64_t>(run.offset), run.line, run.size});
      });
      EXPECT_EQ(runs, reckonedRuns(data, rule));
      EXPECT_EQ(runs.size(), static_cast<std::size_t>(kAwkwardMessages));
      // A search from a byte finds the next of those messages.
      const MemorySource source(data, "Inbox");
      for (std::uint64_t from = 0; from < data.size(); from += 61) {
        const auto next = std::find_if(runs.begin(), runs.end(), [&](const auto& run) {
          return static_cast<std::uint64_t>(run[0]) >= from;
        });
        const auto found = findMboxSeparator(source, rule, from);
        ASSERT_EQ(found.has_value(), next != runs.end()) << "from byte " << from;
        if (found) {
          EXPECT_EQ(found->offset, static_cast<std::uint64_t>((*next)[0])) << "from byte " << from;
        }
      }
    }
  }
}

TEST(MboxRule, ClassicOnlyWhenTheFileStartsWithAFromLineWithoutMarker) {
  EXPECT_EQ(mboxRuleOf("From a\nX-Mozilla-Status: 0000\n"), MboxRule::Thunderbird);
  EXPECT_EQ(mboxRuleOf("From a\nReturn-Path: <a@x>\n"), MboxRule::Classic);
  EXPECT_EQ(mboxRuleOf("From a"), MboxRule::Classic);
  EXPECT_EQ(mboxRuleOf("From - Tue Jan  5 10:00:00 2021\nX-UIDL: 1\n"), MboxRule::Thunderbird);
  // A message exported from Thunderbird keeps its account field under another program's line.
  EXPECT_EQ(mboxRuleOf("From a@b Tue Jan  5 10:00:00 2021\nX-Account-Key: account1\n"),
            MboxRule::Classic);
  EXPECT_EQ(mboxRuleOf("From a@b Tue Jan  5 10:00\nX-Account-Key: account1\n"),
            MboxRule::Thunderbird);
  EXPECT_EQ(mboxRuleOf("Return-Path: <a@x>\nFrom a\nSubject: x\n"), MboxRule::Thunderbird);
}

TEST(MboxReread, OffsetPastTheDataGivesNothing) {
  EXPECT_EQ(mboxMessageText("From a\nX-UIDL: 1\n", MboxRule::Thunderbird, 15, 99), "");
}

}  // namespace
}  // namespace lettora::stores
