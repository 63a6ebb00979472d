// SPDX-License-Identifier: GPL-3.0-or-later
// lettora-cli's text output as a terminal receives it: control characters from mail shown as
// visible escapes, and the list's table fitted to the terminal's width.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/cli_run.h"
#include "fixtures/eml_folder_writer.h"
#include "fixtures/row_name.h"
#include "fixtures/temp_dir.h"
#include "text/utf8.h"
#include "visible_text.h"

namespace lettora {
namespace {

using fixtures::runCli;

// Whether the text holds a control character a terminal acts on (line feeds and tabs aside).
bool hasRawControl(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F) return true;
    if (byte == 0xC2 && i + 1 < text.size() &&
        (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80) {
      return true;
    }
  }
  return false;
}

struct ControlCase : fixtures::NamedRow {
  std::vector<std::string> arguments;  // after the command; "DIR" stands for the folder
  std::string shown;                   // a piece of stdout (or of stderr, when `onStderr`)
  bool onStderr = false;
};

class ControlCharacters : public testing::TestWithParam<ControlCase> {};

TEST_P(ControlCharacters, ReachTheTerminalAsVisibleEscapes) {
  fixtures::TempDir dir;
  const auto folder = fixtures::writeEmlFolder(
      dir, "Mail",
      {{"a.eml",
        "From: ann@x\nTo: bob@x\nSubject: =?utf-8?Q?=1B]0;owned=07=1B[2J=C2=9Bwiped?=\n"
        "Content-Type: text/plain; charset=utf-8\n"
        "\nline\x1B[31mred\rover\x7F\n"}});
  std::filesystem::create_directory(folder / "b\x1B[2J.eml");
  std::vector<std::string> arguments;
  for (const std::string& argument : GetParam().arguments) {
    arguments.push_back(argument == "DIR" ? folder.string() : argument);
  }
  const auto result = runCli(arguments);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_FALSE(hasRawControl(result.out)) << result.out;
  EXPECT_FALSE(hasRawControl(result.err)) << result.err;
  const std::string& printed = GetParam().onStderr ? result.err : result.out;
  EXPECT_NE(printed.find(GetParam().shown), std::string::npos) << printed;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlCharacters,
    testing::Values(
        ControlCase{
            {"TableCell"}, {"list", "DIR", "--wide"}, "\\x1B]0;owned\\x07\\x1B[2J\\u009Bwiped"},
        ControlCase{{"ShownSubject"},
                    {"show", "DIR", "1"},
                    "Subject:   \\x1B]0;owned\\x07\\x1B[2J\\u009Bwiped\n"},
        ControlCase{{"ShownBody"}, {"show", "DIR", "1"}, "line\\x1B[31mred\nover\\x7F\n"},
        ControlCase{{"ProblemLine"},
                    {"list", "DIR"},
                    "b\\x1B[2J.eml\" is a directory.",
                    true}),
    fixtures::rowName<ControlCase>);

// Controls are escaped wherever they stand in the text, after plain runs of any length and in
// one write to a stream; a 0xC2 that starts no C1 control, line feeds and tabs stay.
TEST(VisibleText, EscapesControlsAfterPlainRunsOfEveryLength) {
  for (std::size_t run = 0; run <= 40; ++run) {
    const std::string plain(run, 'a');
    const std::string text = plain + "\x1B" + plain + "\xC2\x9B" + plain + "\xC2\xA9\n\t\x7F";
    const std::string shown =
        plain + "\\x1B" + plain + "\\u009B" + plain + "\xC2\xA9\n\t\\x7F";
    EXPECT_EQ(cli::visibleText(text), shown) << "after " << run << " plain bytes";
    std::ostringstream out;
    {
      const cli::VisibleStream visible(out);
      out << text;
    }
    EXPECT_EQ(out.str(), shown) << "after " << run << " plain bytes";
  }
}

class FittedTable : public testing::Test {
 protected:
  std::string folder() const { return m_folder.string(); }

 private:
  fixtures::TempDir m_dir;
  std::filesystem::path m_folder = fixtures::writeEmlFolder(
      m_dir, "Mail",
      {{"a.eml",
        "From: Ann <ann@example.com>\nTo: a@example.org, b@example.org, c@example.org\n"
        "Subject: Quarterly figures\nDate: Mon, 04 Jan 2021 00:00:00 +0100\n\nx\n"},
       {"b.eml", "From: bo@x\nSubject: Hi\nDate: Mon, 04 Jan 2021 00:00:00 +0100\n\nx\n"}});
};

// The free texts share what the numbers and dates leave, the widest cut first.
TEST_F(FittedTable, CutsTheWidestCellsToTheWidth) {
  const auto result = runCli({"list", folder()}, "60");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "#  From         Subject      To           Received  Size [B]\n"
            "1  Ann <ann@e…  Quarterly …  a@example.…  01/04/21       144\n"
            "2  bo@x         Hi                        01/04/21        64\n");
}

TEST_F(FittedTable, WidePrintsTheCellsWhole) {
  const auto result = runCli({"list", folder(), "--wide"}, "60");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("Ann <ann@example.com>  Quarterly figures  "
                            "a@example.org, b@example.org, c@example.org"),
            std::string::npos)
      << result.out;
  EXPECT_EQ(result.out, runCli({"list", folder()}).out);
}

// Cells and padding longer than the pieces the table is written in come out whole, their
// controls escaped, and every line as wide as the others.
TEST(LargeTable, CellsAndPaddingPastAWritePieceStayWhole) {
  fixtures::TempDir dir;
  const std::string subject(70000, 'x');
  const auto folder = fixtures::writeEmlFolder(
      dir, "Mail",
      {{"a.eml", "From: a@x\nSubject: " + subject + "\x1B" + "end\n\nx\n"},
       {"b.eml", "From: b@x\nSubject: short\n\nx\n"}});
  const auto result = runCli({"list", folder.string(), "--wide"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find(subject + "\\x1Bend"), std::string::npos);
  std::vector<std::size_t> widths;
  for (std::size_t at = 0; at < result.out.size();) {
    const std::size_t end = result.out.find('\n', at);
    widths.push_back(end - at);
    at = end + 1;
  }
  ASSERT_EQ(widths.size(), 3u);
  EXPECT_EQ(widths[1], widths[0]);
  EXPECT_EQ(widths[2], widths[0]);
}

}  // namespace
}  // namespace lettora
