// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/row_name.h"
#include "mime/message.h"
#include "view/attachment_name.h"

namespace lettora::view {
namespace {

// Checks what the attachment list shows for a message: the name, media type, size text and
// position of each attachment. The name suite builds a single part from a row and follows the
// fallbacks, from the part's file name through a marker in its header lines to a numbered "Part"
// name. The size suite covers the digit grouping, and the last test puts the pieces together on a
// whole message.
struct NameCase : fixtures::NamedRow {
  std::string fileName;
  // One entry per raw line, so a folded header takes two: the marker is also found on a
  // continuation line.
  std::vector<std::string> headerLines;
  // Left empty, no content type is set. For the .eml ending the whole value must be message/rfc822
  // in any letter case; added parameters prevent it.
  std::string contentType;
  std::string expected;
};

class AttachmentName : public testing::TestWithParam<NameCase> {};

TEST_P(AttachmentName, IsTheListedName) {
  mime::AttachmentFile part;
  for (const std::string& line : GetParam().headerLines) part.headers().addLine(line);
  if (!GetParam().contentType.empty()) part.setContentType(GetParam().contentType);
  part.setFileName(GetParam().fileName);
  // The 7 is the number that appears in the fallback name, "Part7".
  EXPECT_EQ(attachmentName(part, 7), GetParam().expected);
}

// "w7xiZXIucGRm" is Base64 for the UTF-8 bytes of "über.pdf", "YS9iLnR4dA==" for "a/b.txt".
INSTANTIATE_TEST_SUITE_P(
    Cases, AttachmentName,
    testing::Values(
        NameCase{"FileNameWins",
                 "report.pdf",
                 {"Content-Type: application/pdf; name==?UTF-8?B?w7xiZXIucGRm?="},
                 "",
                 "report.pdf"},
        NameCase{"WindowsPathCutToItsName", "C:\\Users\\ann\\evil.exe", {}, "", "evil.exe"},
        NameCase{"RelativePathCutToItsName", "../../.bashrc", {}, "", ".bashrc"},
        NameCase{"DriveOnlyCountsAsNoName", "C:", {}, "", "Part7"},
        NameCase{"DotDotCountsAsNoName", "..", {}, "", "Part7"},
        NameCase{"Utf8MarkerDecoded",
                 "",
                 {"Content-Type: application/pdf;", "  name==?UTF-8?B?w7xiZXIucGRm?=  "},
                 "",
                 "über.pdf"},
        NameCase{"Utf8MarkerNameCutToItsName",
                 "",
                 {"X-Name: name==?UTF-8?B?YS9iLnR4dA==?="},
                 "",
                 "b.txt"},
        NameCase{"OnlyTheFirstMarkerLineIsTried",
                 "",
                 {"A: name==?UTF-8?B?!!!!?=", "B: name==?UTF-8?B?w7xiZXIucGRm?="},
                 "",
                 "Part7"},
        NameCase{"QuotedEncodedWordNotRecognised",
                 "",
                 {"Content-Type: application/pdf; name=\"=?UTF-8?B?w7xiZXIucGRm?=\""},
                 "",
                 "Part7"},
        NameCase{"MarkerIsCaseSensitive",
                 "",
                 {"Content-Type: x; name==?utf-8?b?w7xiZXIucGRm?="},
                 "",
                 "Part7"},
        NameCase{"AttachedMessageGetsEml", "", {}, "Message/RFC822", "Part7.eml"},
        NameCase{"AttachedMessageWithParametersDoesNot", "", {}, "message/rfc822; x=y", "Part7"}),
    fixtures::rowName<NameCase>);

struct SizeCase : fixtures::NamedRow {
  std::uint64_t bytes;
  std::string expected;
};

class SizeText : public testing::TestWithParam<SizeCase> {};

TEST_P(SizeText, GroupsThousands) {
  EXPECT_EQ(sizeText(GetParam().bytes), GetParam().expected);
}

// 999 and 1000 stand on both sides of the first comma. The unit stays B however large the size is:
// 12345678 gives "12,345,678 B".
INSTANTIATE_TEST_SUITE_P(Cases, SizeText,
                         testing::Values(SizeCase{"Zero", 0, "0 B"},
                                         SizeCase{"ThreeDigits", 999, "999 B"},
                                         SizeCase{"Thousand", 1000, "1,000 B"},
                                         SizeCase{"Millions", 12345678, "12,345,678 B"}),
                         fixtures::rowName<SizeCase>);

// The text part comes first to show that it is left out of the list but still counted in the
// positions.
TEST(AttachmentItems, ListOnlyAttachmentsWithTheirPositionMediaTypeAndSize) {
  mime::Message message;
  message.messageParts().push_back(std::make_unique<mime::TextPart>());
  auto image = std::make_unique<mime::AttachmentFile>();
  image->setContentType("image/png; name=\"logo.png\"; x-mac-type=\"PNGf\"");
  image->setSize(1234);
  message.messageParts().push_back(std::move(image));
  auto attached = std::make_unique<mime::AttachmentFile>();
  attached->setContentType("message/rfc822");
  message.messageParts().push_back(std::move(attached));

  const std::vector<AttachmentItem> items = attachmentItems(message);
  // An assertion, because the lines below index both items and must not run on a shorter list.
  ASSERT_EQ(items.size(), 2u);
  // The name parameter in the content type, logo.png, is not used: without a file name or marker
  // the part gets its number.
  EXPECT_EQ(items[0].name, "Part1");
  EXPECT_EQ(items[0].mediaType, "image/png");
  EXPECT_EQ(items[0].sizeText, "1,234 B");
  // The index in the message's parts, not in the list: the first item is part 1 because the text
  // is part 0.
  EXPECT_EQ(items[0].position, 1u);
  EXPECT_EQ(items[1].name, "Part2.eml");
  EXPECT_EQ(items[1].position, 2u);
}

}  // namespace
}  // namespace lettora::view
