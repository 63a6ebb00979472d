// SPDX-License-Identifier: GPL-3.0-or-later
// lettora-cli show and source, run as the built program on the mails under tests/data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/cli_run.h"
#include "fixtures/row_name.h"
#include "fixtures/temp_dir.h"

namespace lettora {
namespace {

// Checks what a caller of the command line gets: the exit code, standard output and standard
// error. Sample mails are compared with golden files or with their own bytes, and the readable
// form with texts written out here. A mail built in a temporary folder covers a part that cannot
// be decoded, and a table of bad calls covers the failure codes: 1 for a file that cannot be
// loaded, 2 for wrong arguments. Each run goes through runCli(), and files are read as binary so
// that line ends count too.
const std::filesystem::path kData = LETTORA_TEST_DATA;

// A file that cannot be opened is recorded as a failure with its name, but the test goes on with
// empty contents.
Bytes readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << file;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first line where two texts differ, for a readable failure.
std::string firstDifference(const std::string& actual, const std::string& expected) {
  std::size_t line = 1;
  // One position serves both texts, because the search goes on only while everything before it is
  // equal.
  std::size_t start = 0;
  while (true) {
    const std::size_t actualEnd = actual.find('\n', start);
    const std::size_t expectedEnd = expected.find('\n', start);
    // On a last line without a line break the end is npos; the length is then far too large and
    // substr() cuts it to what is left.
    const std::string actualLine = actual.substr(start, actualEnd - start);
    const std::string expectedLine = expected.substr(start, expectedEnd - start);
    // Stopping at the end of either text is needed: npos + 1 wraps to 0 and the search would start
    // over. If only a final line break is missing, the two reported lines look the same.
    if (actualLine != expectedLine || actualEnd == std::string::npos ||
        expectedEnd == std::string::npos) {
      return "line " + std::to_string(line) + ":\n  actual:   " + actualLine +
             "\n  expected: " + expectedLine;
    }
    start = actualEnd + 1;
    ++line;
  }
}

using fixtures::runCli;

struct MailCase : fixtures::NamedRow {
  const char* mail;  // below tests/data; its golden file has the same stem
};

class CliOnMail : public testing::TestWithParam<MailCase> {
 protected:
  std::string mailPath() const { return (kData / GetParam().mail).string(); }
};

TEST_P(CliOnMail, ShowJsonMatchesItsGoldenFile) {
  // += binds last and adds to the whole path without a separator, so plain_text.eml leads to
  // golden/plain_text.json.
  const auto golden = kData / "golden" / std::filesystem::path(GetParam().mail).stem() += ".json";
  const fixtures::ProcessResult result = runCli({"show", mailPath(), "--json"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  const Bytes expected = readFile(golden);
  // Comparing inside EXPECT_TRUE keeps a failure short: it prints the first differing line, not
  // two whole documents.
  EXPECT_TRUE(result.out == expected) << firstDifference(result.out, expected);
}

TEST_P(CliOnMail, SourcePrintsTheFileByteForByte) {
  const fixtures::ProcessResult result = runCli({"source", mailPath()});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, readFile(mailPath()));
}

// Each mail goes through both tests above, so a new row also needs a golden file.
INSTANTIATE_TEST_SUITE_P(
    Mails, CliOnMail,
    testing::Values(MailCase{"NestedAlternativeWithInlineImage", "alternative_inline_image.eml"},
                    MailCase{"PlainText", "plain_text.eml"}, MailCase{"NonAscii", "non_ascii.eml"}),
    fixtures::rowName<MailCase>);

TEST(CliShow, TextFormShowsTheWindowFieldsThePlainViewAndTheAttachments) {
  const fixtures::ProcessResult plain = runCli({"show", (kData / "plain_text.eml").string()});
  EXPECT_EQ(plain.exitCode, 0);
  // A field without a value ends right after its colon, with no trailing spaces.
  EXPECT_EQ(plain.out,
            "Subject:   Meeting notes\n"
            "From:      Eve Writer <eve@example.org>\n"
            "To:        frank@example.com\n"
            "CC:\n"
            "BCC:\n"
            "Timestamp: 07/13/21 00:30:00\n"
            "Size:      298 B\n"
            "\n"
            "Hi Frank,\n"
            "\n"
            "notes from today:\n"
            "  - send the draft to <grace@example.com>\n"
            "  - a  <  b  holds\n"
            "\n"
            "Eve\n"
            "\n"
            "Attachments (0)\n");

  const fixtures::ProcessResult mixed =
      runCli({"show", (kData / "alternative_inline_image.eml").string()});
  // If the heading is missing, find() gives npos and substr() throws, which fails the test.
  const std::string attachments = mixed.out.substr(mixed.out.find("Attachments ("));
  // The columns are padded by characters, not bytes: the longer name has 22 characters in 23 bytes
  // and is followed by 2 spaces, logo.png has 8 and is followed by 16.
  EXPECT_EQ(attachments,
            "Attachments (2)\n"
            "  logo.png                image/png        69 B\n"
            "  Rechnung März 2021.pdf  application/pdf  77 B\n");
}

TEST(CliShow, ProblemsGoToStderrAndTheCommandSucceeds) {
  const fixtures::TempDir folder;
  // The second part claims to be BinHex but lacks the colon that starts such data, while the first
  // part is sound.
  const auto mail = folder.write("damaged.eml",
                                 "MIME-Version: 1.0\r\n"
                                 "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
                                 "--b\r\nContent-Type: text/plain\r\n\r\nSee the file.\r\n"
                                 "--b\r\nContent-Type: application/mac-binhex40\r\n\r\n"
                                 "no colons here\r\n--b--\r\n");
  const fixtures::ProcessResult result = runCli({"show", mail.string(), "--json"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, mail.string() +
                            ": Block passed to TMimeDecoderBinHex4.Decode is missing a starting "
                            "colon :\n");
  // The readable part must still come out. The line break before a boundary belongs to the
  // boundary, so the text ends at the full stop.
  EXPECT_NE(result.out.find("\"plain\": \"See the file.\""), std::string::npos);
}

struct FailureCase : fixtures::NamedRow {
  std::vector<std::string> arguments;
  int exitCode;
  std::string error;  // the whole of stderr, checked for errors of exit code 1
};

class CliFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(CliFailure, EndsWithItsExitCode) {
  const fixtures::ProcessResult result = runCli(GetParam().arguments);
  EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err;
  // Failures of both kinds must leave standard output empty.
  EXPECT_EQ(result.out, "");
  // For exit code 2 the message is not compared, so the empty error in those rows does not mean
  // that nothing is printed.
  if (GetParam().exitCode == 1) {
    EXPECT_EQ(result.err, GetParam().error);
  }
}

// Must stay below kData, since objects at this level are initialised from top to bottom within a
// file.
const std::string kPlainMail = (kData / "plain_text.eml").string();

// Most rows for wrong arguments name a mail that loads, so the exit code 2 comes from the argument
// and not from the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliFailure,
    testing::Values(FailureCase{"MissingFile",
                                {"show", "/nonexistent/mail.eml", "--json"},
                                1,
                                "Cannot load message from file /nonexistent/mail.eml\n"},
                    FailureCase{"SourceOfMissingFile",
                                {"source", "/nonexistent/mail.eml"},
                                1,
                                "Cannot load message from file /nonexistent/mail.eml\n"},
                    FailureCase{"NoStoreGiven", {"show"}, 2, ""},
                    FailureCase{"UnknownOption", {"show", kPlainMail, "--colour"}, 2, ""},
                    FailureCase{"UnknownKind", {"show", kPlainMail, "--kind", "zip"}, 2, ""},
                    FailureCase{"NumberForASingleMessageFile", {"show", kPlainMail, "2"}, 2, ""},
                    FailureCase{"UnknownCommand", {"explode"}, 2, ""}),
    fixtures::rowName<FailureCase>);

}  // namespace
}  // namespace lettora
