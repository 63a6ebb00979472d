// SPDX-License-Identifier: GPL-3.0-or-later
// The writer on messages built in memory, for what no loaded message holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>

#include "error.h"
#include "fixtures/temp_dir.h"
#include "fixtures/written_message.h"
#include "mime/message.h"
#include "mime/mime_boundary.h"

namespace lettora::mime {
namespace {

using fixtures::crlfLines;
using fixtures::readHeaderLines;
using fixtures::savedText;
using fixtures::writtenBody;
using fixtures::writtenHeader;

// Builds messages in memory, saves them as text and checks the lines that come out. A test reads
// header lines first, sets the body and appends parts with addAttachment, then looks at the result
// of savedText. The message owns each part; the returned reference lets a test change the part
// before saving, and it stays valid when more parts are added because each part is a separate heap
// object. With keepContent false the content argument is ignored and the part never gets any.
AttachmentFile& addAttachment(Message& message, std::string_view content, bool keepContent = true) {
  auto part = std::make_unique<AttachmentFile>();
  part->setContentType("application/octet-stream");
  part->setFileName("data.bin");
  if (keepContent) {
    part->setContent(Bytes(content));
  }
  message.messageParts().push_back(std::move(part));
  // The local pointer was moved from, so the part is reached through the list. The cast is sound
  // because the last element is the AttachmentFile just added.
  return static_cast<AttachmentFile&>(*message.messageParts().back());
}

TEST(MimeBoundary, Has34LettersAndDigitsWithEqualsUnderscoreAnywhere) {
  // A fixed seed makes the 2000 draws the same in each run with the same library.
  std::mt19937 random(7);
  std::set<std::size_t> positions;
  for (int draw = 0; draw < 2000; ++draw) {
    const Bytes boundary = newMimeBoundary(random);
    ASSERT_EQ(boundary.size(), 34u);
    const std::size_t at = boundary.find("=_");
    ASSERT_NE(at, Bytes::npos) << boundary;
    Bytes rest = boundary;
    rest.erase(at, 2);
    ASSERT_TRUE(std::ranges::all_of(rest, [](char c) {
      // isalnum is undefined for negative values, which a plain char may hold, hence the cast.
      return std::isalnum(static_cast<unsigned char>(c));
    })) << boundary;
    // The mark takes two of the 34 characters, so it can start at 0 to 32, which is 33 places.
    // With even draws each place comes up about 60 times.
    positions.insert(at);
  }
  // Every place from the first two characters to the last two.
  EXPECT_EQ(positions.size(), 33u);
  EXPECT_NE(newMimeBoundary(), newMimeBoundary());
}

TEST(MimeWriterModel, PlainTextThatItsCharsetCannotHoldIsWrittenAsUtf8) {
  Message message;
  readHeaderLines(message, {"Subject: s"});  // no charset: "us-ascii"
  message.body() = {"Preis: 5 €, café"};
  const std::string written = savedText(message);
  EXPECT_EQ(writtenHeader(written).value("Content-Type"), "text/plain; charset=UTF-8");
  EXPECT_EQ(writtenBody(written), "Preis: 5 €, café\r\n\r\n");

  // The header is read again so that this half starts from us-ascii, whatever the first save left
  // in the message. Text that fits must keep its charset.
  readHeaderLines(message, {"Subject: s"});
  message.body() = {"plain ascii"};
  EXPECT_EQ(writtenHeader(savedText(message)).value("Content-Type"),
            "text/plain; charset=us-ascii");
}

TEST(MimeWriterModel, CountedAttachmentIsWrittenWithEmptyContent) {
  Message message;
  readHeaderLines(message, {"MIME-Version: 1.0", "Content-Type: multipart/mixed"});
  message.body() = {"see attachments"};
  message.setConvertPreamble(false);
  addAttachment(message, "counted", false);
  addAttachment(message, "kept");
  const auto lines = crlfLines(savedText(message));
  // Both attachments are named data.bin; the search stops at the first, which is the one without
  // content.
  const auto first = std::ranges::find(lines, "\tfilename=\"data.bin\"");
  ASSERT_NE(first, lines.end());
  // The checks below read up to first[3], so the test must stop here when fewer lines are left.
  ASSERT_GE(lines.end() - first, 4);
  EXPECT_EQ(first[1], "");
  EXPECT_EQ(first[2], "");  // no content: the empty line that ends the part
  EXPECT_TRUE(first[3].starts_with("--")) << first[3];
  // The base64 form of "kept" shows that the second attachment is still written in full.
  EXPECT_NE(std::ranges::find(lines, "a2VwdA=="), lines.end());
}

TEST(MimeWriterModel, PartNamingAContainerThatIsNotOpenGoesToTheTopLevel) {
  Message message;
  readHeaderLines(message, {"MIME-Version: 1.0", "Content-Type: multipart/mixed"});
  addAttachment(message, "one");
  // The message has only two parts, so index 5 names nothing.
  addAttachment(message, "two").setParentPart(5);
  const std::string written = savedText(message);
  // The header lines above give no boundary, so the one the writer chose is read back from its
  // output.
  const Bytes top = writtenHeader(written).param("Content-Type", "boundary");
  const auto lines = crlfLines(written);
  // Whole lines are compared, so the closing line with its two extra dashes is not counted here:
  // two delimiters, one for each attachment, and one close.
  EXPECT_EQ(std::ranges::count(lines, "--" + top), 2);
  EXPECT_EQ(std::ranges::count(lines, "--" + top + "--"), 1);
}

TEST(MimeWriterModel, BinHexAttachmentWithoutFileNameFails) {
  Message binHexWithoutName;
  readHeaderLines(binHexWithoutName, {"MIME-Version: 1.0", "Content-Type: multipart/mixed"});
  AttachmentFile& part = addAttachment(binHexWithoutName, "x");
  part.setContentTransfer("binhex40");
  part.setFileName("");
  EXPECT_THROW(savedText(binHexWithoutName), Error);

  const fixtures::TempDir dir;
  // This is the only file in the directory, so a count of 1 after the failed save proves that no
  // second file was left.
  const auto file = dir.write("saved.eml", "an older message");
  EXPECT_THROW(binHexWithoutName.saveToFile(file, false), Error);
  // The older message stays as it was, and nothing half-written is left beside it.
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            "an older message");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace lettora::mime
