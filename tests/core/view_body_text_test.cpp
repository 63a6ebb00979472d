// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mime/message.h"
#include "view/body_text.h"

namespace lettora::view {
namespace {

// Builds messages in memory and checks how bodyText joins body lines and parts into one text, and
// how cid: references in that text turn into file URLs. The two helpers append a part to the
// message and return a reference to it, so that a test can later ask the attachment for its
// content file. The tests on joining pass false for images; those on references pass true and
// compare with fileUrl of the attachment's own file.
mime::TextPart& addText(mime::Message& message, mime::TextLines lines) {
  auto part = std::make_unique<mime::TextPart>();
  part->body() = std::move(lines);
  // Taken before the move, which leaves part null. The object itself stays where it is, so the
  // reference holds for as long as the message keeps the part.
  auto& added = *part;
  message.messageParts().push_back(std::move(part));
  return added;
}

mime::AttachmentFile& addAttachment(mime::Message& message, std::string_view contentId) {
  auto part = std::make_unique<mime::AttachmentFile>();
  part->setContentId(contentId);
  part->setContent("GIF89a");
  auto& added = *part;
  message.messageParts().push_back(std::move(part));
  return added;
}

TEST(BodyText, MessageWithoutPartsGivesItsBodyLines) {
  mime::Message message;
  // Every line is followed by CRLF, the last one too, and the empty line comes out as a bare CRLF.
  message.body() = {"Hello", "", "Bye"};
  EXPECT_EQ(bodyText(message, false), "Hello\r\n\r\nBye\r\n");
}

TEST(BodyText, TextPartsJoinInOrderAndAttachmentsGiveNothing) {
  mime::Message message;
  message.setEncoding(mime::MessageEncoding::Mime);
  message.body() = {"preamble is not part of the text"};
  addText(message, {"container preamble"});
  addText(message, {"plain"});
  addAttachment(message, "<a@x>");
  addText(message, {"<html>", "</html>"});
  EXPECT_EQ(bodyText(message, false), "container preamble\r\nplain\r\n<html>\r\n</html>\r\n");
}

// The text of a message that is not MIME stays in Body when its uuencoded blocks become parts;
// a MIME message whose parts hold no text shows its preamble rather than nothing.
TEST(BodyText, BodyLinesAreTextUnlessTextPartsHoldIt) {
  mime::Message plain;
  plain.setEncoding(mime::MessageEncoding::PlainText);
  plain.body() = {"Text before", "after"};
  addAttachment(plain, "");
  EXPECT_EQ(bodyText(plain, false), "Text before\r\nafter\r\n");

  mime::Message attachmentsOnly;
  attachmentsOnly.setEncoding(mime::MessageEncoding::Mime);
  attachmentsOnly.body() = {"See the files."};
  addAttachment(attachmentsOnly, "<a@x>");
  EXPECT_EQ(bodyText(attachmentsOnly, false), "See the files.\r\n");
}

TEST(BodyText, InlineImagesBecomeFileUrlsOnlyWhenImagesAreAllowed) {
  mime::Message message;
  // The reference is matched by exact case, so "CID:" stays as written, while single and double
  // quotes both work. The "cid:" without a name stays too, although one attachment has an empty
  // Content-ID.
  addText(message, {R"(<img src="cid:logo@x"><img src="CID:logo@x"><img src='cid:logo@x'>)",
                    R"(<img src="cid:bare@x"><img src="cid:">)"});
  const auto& logo = addAttachment(message, "<logo@x>");
  const auto& bare = addAttachment(message, "bare@x");  // written without angle brackets
  addAttachment(message, "");                           // no Content-ID: matches nothing

  const std::string original = bodyText(message, false);
  EXPECT_EQ(original.find("file://"), std::string::npos);

  const std::string text = bodyText(message, true);
  const std::string logoUrl = fileUrl(logo.contentFile());
  const std::string bareUrl = fileUrl(bare.contentFile());
  EXPECT_EQ(text,
            "<img src=\"" + logoUrl + "\"><img src=\"CID:logo@x\"><img src='" + logoUrl +
                "'>\r\n<img src=\"" + bareUrl + "\"><img src=\"cid:\">\r\n");
}

TEST(BodyText, ReplacedTextIsNotScannedAgain) {
  // The second reference would match inside the first one's URL if that were rescanned.
  mime::Message message;
  addText(message, {"cid:a"});
  const auto& first = addAttachment(message, "<a>");
  const auto& second = addAttachment(message, "<file>");
  const std::string text = bodyText(message, true);
  const std::string url = fileUrl(first.contentFile());
  // Guards the premise of the test: the second attachment's ID has to occur in the inserted URL,
  // or a rescan could not go wrong. With position 0, rfind tests for a prefix.
  ASSERT_EQ(url.rfind("file:", 0), 0u);
  EXPECT_EQ(text, url + "\r\n");
  EXPECT_FALSE(second.hasContentFile()) << "no file for an image the text does not show";
}

TEST(FileUrl, EncodesBytesOutsideTheUnreservedSet) {
  // Slashes stay, and the path's own leading one gives the third slash after "file:". The percent
  // sign is encoded as well, so "%c" becomes "%25c" and cannot be read as an escape; the two bytes
  // of the accented letter are encoded one by one.
  EXPECT_EQ(fileUrl("/tmp/a b/%c#\xC3\xA9.gif"), "file:///tmp/a%20b/%25c%23%C3%A9.gif");
}

}  // namespace
}  // namespace lettora::view
