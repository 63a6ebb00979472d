// SPDX-License-Identifier: GPL-3.0-or-later
// Messages written by the writer and read back by the loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/row_name.h"
#include "fixtures/written_message.h"
#include "mime/codecs/binhex.h"
#include "mime/header_params.h"
#include "mime/message.h"

namespace lettora::mime {
namespace {

using fixtures::crlfLines;
using fixtures::savedText;
using fixtures::writtenBody;
using fixtures::writtenHeader;

// Each line gets a "\n", the last one too: no lines give "", one empty line gives "\n". Two bodies
// that differ by just an empty line therefore compare as different.
std::string joined(const TextLines& lines) {
  std::string text;
  for (const auto line : lines) text += std::string(line) + "\n";
  return text;
}

// What a reader of the message sees: its body and, per part, kind, type, parent, file name and
// content (a container's own preamble is not written, so it is left out).
std::vector<std::string> structureOf(const Message& message) {
  // The body row is there even for a message without parts. Part rows follow in the order of
  // messageParts(), so a changed order of parts counts as a difference too.
  std::vector<std::string> rows{"body: " + joined(message.body())};
  for (const auto& part : message.messageParts()) {
    // Just the main value of the type goes into the row. A multipart gets a new boundary when
    // written, so a row with the full Content-Type would differ after each round trip.
    std::string row = (part->partType() == PartType::Text ? "text " : "attachment ") +
                      headerMainValue(part->contentType()) +
                      " parent=" + std::to_string(part->parentPart()) + " name=" + part->fileName();
    // The kind decides which cast is valid, as static_cast checks nothing at run time. A kind
    // other than Attachment is read as a TextPart, so a new PartType would need its own branch.
    if (part->partType() == PartType::Attachment) {
      row += " content=" + static_cast<const AttachmentFile&>(*part).content();
    } else if (!isMediaType(part->contentType(), "multipart")) {
      row += " content=" + joined(static_cast<const TextPart&>(*part).body());
    }
    rows.push_back(row);
  }
  return rows;
}

// An "" entry gives the empty line between header and body: text({"a", ""}) is "a\r\n\r\n". The
// last entry is ended as well, so callers add no line break of their own.
std::string text(std::initializer_list<std::string_view> lines) {
  std::string result;
  for (const auto line : lines) result += std::string(line) + "\r\n";
  return result;
}

// "=_" cannot occur in quoted-printable or base64 text, so a boundary with it does not collide
// with encoded content. Source boundaries such as "outer" are far shorter than 34, so one that was
// merely copied fails here.
bool isNewBoundary(BytesView boundary) {
  return boundary.size() == 34 && boundary.find("=_") != BytesView::npos;
}

// The BinHex text of one file, without its final line break.
std::string binHex(BytesView name, BytesView data) {
  Bytes encoded;
  BufferSink sink(encoded);
  BinHexEncoder encoder;
  // The length is given before the data because BinHex puts it in the header, as a 32-bit number.
  // It must equal what encode() then receives, and data of 4 GiB or more would be cut by the cast.
  encoder.begin(sink, name, static_cast<std::uint32_t>(data.size()));
  encoder.encode(data);
  encoder.end();
  // text() ends each entry with CRLF itself, so the encoder's own break has to go. The size is
  // unsigned: with fewer than two bytes the subtraction would wrap to a huge length.
  encoded.resize(encoded.size() - 2);
  return encoded;
}

// A multipart body without preamble gets this one when written.
constexpr std::string_view kPreamble = "This is a multi-part message in MIME format";

// "abc" uuencoded.
constexpr std::string_view kUuAbc = "#86)C";

// The base holds the name that rowName turns into the test's name; source is a whole message,
// header and body, with CRLF line ends.
struct RoundTripCase : fixtures::NamedRow {
  std::string source;
};

// The TEST_P below runs on this fixture, once per row, under "Table/WrittenMessage". The TEST
// cases share the name but derive from ::testing::Test, so members added here would not be visible
// to them.
class WrittenMessage : public ::testing::TestWithParam<RoundTripCase> {};

// Structures are compared, not bytes: new boundaries and moved soft breaks change the text without
// changing what a reader sees.
TEST_P(WrittenMessage, ReadsBackWithTheSameBodyAndParts) {
  Message message;
  message.loadFromText(GetParam().source, false);
  // This must come before savedText(), because writing can change the message itself: the preamble
  // of a message with only attachments is added to it as a text part.
  const auto before = structureOf(message);
  const std::string written = savedText(message);
  Message reread;
  reread.loadFromText(written, false);
  EXPECT_EQ(structureOf(reread), before) << written;
}

// Each multipart row has a preamble. Without one the writer would put in kPreamble, and the body
// read back would differ from the empty one loaded first. In SiblingContainers the two
// alternatives hold one and two texts, so a text attached to the wrong container shows up in its
// "parent=".
INSTANTIATE_TEST_SUITE_P(
    Table, WrittenMessage,
    ::testing::Values(
        RoundTripCase{"PlainWithUuencodedAttachment",
                      text({"From: a@domain", "Subject: plain", "", "Hello", ".hidden line",
                            "begin 644 file.txt", kUuAbc, "`", "end", "Bye"})},
        RoundTripCase{"SinglePartQuotedPrintable",
                      text({"MIME-Version: 1.0", "Content-Type: text/plain; charset=iso-8859-1",
                            "Content-Transfer-Encoding: quoted-printable", "",
                            "caf=E9 and a line long enough to need a soft break somewhere in the =",
                            "middle of it, twice: and more text to make it really quite long.",
                            "second line"})},
        RoundTripCase{"NestedAlternativeAndAttachment",
                      text({"MIME-Version: 1.0",
                            "Content-Type: multipart/mixed; boundary=\"outer\"",
                            "",
                            "This is a multi-part message in MIME format.",
                            "",
                            "--outer",
                            "Content-Type: multipart/alternative; boundary=\"inner\"",
                            "",
                            "--inner",
                            "Content-Type: text/plain; charset=utf-8",
                            "Content-Transfer-Encoding: 8bit",
                            "",
                            "Grüße",
                            "--inner",
                            "Content-Type: text/html; charset=utf-8",
                            "",
                            "<p>Grüße</p>",
                            "--inner--",
                            "",
                            "--outer",
                            "Content-Type: application/pdf; name=\"doc.pdf\"",
                            "Content-Transfer-Encoding: base64",
                            "Content-Disposition: attachment; filename=\"doc.pdf\"",
                            "",
                            "JVBERi0xLjQK",
                            "--outer--"})},
        RoundTripCase{"SiblingContainers",
                      text({"MIME-Version: 1.0",
                            "Content-Type: multipart/mixed; boundary=\"m\"",
                            "",
                            kPreamble,
                            "--m",
                            "Content-Type: multipart/alternative; boundary=\"a1\"",
                            "",
                            "--a1",
                            "Content-Type: text/plain",
                            "",
                            "first",
                            "--a1--",
                            "--m",
                            "Content-Type: multipart/alternative; boundary=\"a2\"",
                            "",
                            "--a2",
                            "Content-Type: text/plain",
                            "",
                            "second",
                            "--a2",
                            "Content-Type: text/html",
                            "",
                            "<b>second</b>",
                            "--a2--",
                            "--m--"})},
        RoundTripCase{"BinHexAttachment",
                      text({"MIME-Version: 1.0", "Content-Type: multipart/mixed; boundary=\"b\"",
                            "", kPreamble, "--b", "Content-Type: text/plain", "", "see attached",
                            "--b", "Content-Type: application/mac-binhex40; name=\"x.bin\"", "",
                            binHex("x.bin", "bytes \x90 and more"), "--b--"})}),
    fixtures::rowName<RoundTripCase>);

// The HTML refers to the image by "logo.png", the value of the image's Content-Location. If the
// writer dropped that field, the reference would lead nowhere.
TEST(WrittenMessage, RelatedPartKeepsItsContentLocation) {
  Message message;
  message.loadFromText(text({"MIME-Version: 1.0", "Content-Type: multipart/related; boundary=\"r\"",
                             "", "--r", "Content-Type: text/html", "", "<img src=\"logo.png\">",
                             "--r", "Content-Type: image/png", "Content-Location: logo.png",
                             "Content-Transfer-Encoding: base64", "", "iVBORw0KGgo=", "--r--"}),
                       false);
  Message reread;
  reread.loadFromText(savedText(message), false);
  // ASSERT, not EXPECT: with fewer parts the next line would index past the end.
  ASSERT_EQ(reread.messageParts().size(), 2u);
  EXPECT_EQ(reread.messageParts()[1]->contentLocation(), "logo.png");
}

// The lines with one and two leading dots must come out as they went in: no dot is doubled, as
// SMTP transfer would do, and none is removed.
TEST(WrittenMessage, PlainTextIsWrittenAsStoredText) {
  Message message;
  message.loadFromText(text({"Subject: dots", "", "first", ".hidden line", "..two", "last"}),
                       false);
  const std::string written = savedText(message);
  // The expected body ends with one empty line more than the source has: "last\r\n\r\n" instead of
  // "last\r\n".
  EXPECT_EQ(writtenBody(written), text({"first", ".hidden line", "..two", "last", ""}));
}

// The text line has no break in the source, so the breaks found in the output are the writer's
// own.
TEST(WrittenMessage, SinglePartQuotedPrintableIsEncodedAgainWithSoftBreaksAt70) {
  const std::string longLine(150, 'x');
  Message message;
  message.loadFromText(
      text({"MIME-Version: 1.0", "Content-Type: text/plain; charset=iso-8859-1",
            "Content-Transfer-Encoding: quoted-printable", "", "caf=E9 " + longLine}),
      false);
  const std::string written = savedText(message);
  const HeaderList header = writtenHeader(written);
  EXPECT_EQ(header.value("Content-Type"), "text/plain; charset=iso-8859-1");
  EXPECT_EQ(header.value("Content-Transfer-Encoding"), "quoted-printable");
  const auto body = crlfLines(writtenBody(written));
  ASSERT_GE(body.size(), 3u);
  // "caf=E9 " takes 7 of the 70 characters, the escape counting as three, which leaves room for 63
  // x. The next line takes 70 and the last one 17: 63 + 70 + 17 = 150. The "=" comes on top, so a
  // full line has 71 characters, within the 76 that quoted-printable allows.
  EXPECT_EQ(body[0], "caf=E9 " + std::string(63, 'x') + "=");
  EXPECT_EQ(body[1], std::string(70, 'x') + "=");
  EXPECT_EQ(body[2], std::string(17, 'x'));
  Message reread;
  reread.loadFromText(written, false);
  // In memory the text is UTF-8, whatever the charset of the message: byte E9 of iso-8859-1 is
  // read as "é" and written as =E9 again. The soft breaks are gone, leaving one line.
  EXPECT_EQ(reread.body(), TextLines{"café " + longLine});
}

TEST(WrittenMessage, MultipartGetsNewNestedBoundaries) {
  Message message;
  message.loadFromText(text({"MIME-Version: 1.0",
                             "Content-Type: multipart/mixed; boundary=\"outer\"",
                             "",
                             "--outer",
                             "Content-Type: multipart/alternative; boundary=\"inner\"",
                             "",
                             "--inner",
                             "Content-Type: text/plain",
                             "",
                             "plain",
                             "--inner",
                             "Content-Type: text/html",
                             "",
                             "<p>html</p>",
                             "--inner--",
                             "--outer",
                             "Content-Type: application/pdf",
                             "Content-Transfer-Encoding: base64",
                             "",
                             "JVBERi0xLjQK",
                             "--outer--"}),
                       false);
  const std::string written = savedText(message);
  const HeaderList header = writtenHeader(written);
  EXPECT_EQ(header.value("MIME-Version"), "1.0");
  // The source has no Date, so the writer must have added it.
  EXPECT_FALSE(header.value("Date").empty());
  const Bytes outer = header.param("Content-Type", "boundary");
  EXPECT_TRUE(isNewBoundary(outer)) << outer;

  Message reread;
  reread.loadFromText(written, false);
  // The outer multipart is the message itself and no part. The four are the alternative container
  // at index 0, its two texts and the PDF.
  ASSERT_EQ(reread.messageParts().size(), 4u);
  const Bytes inner =
      headerParameter(reread.messageParts()[0]->headers().value("Content-Type"), "boundary");
  EXPECT_TRUE(isNewBoundary(inner)) << inner;
  // With equal boundaries a reader could not tell where the inner multipart ends and the outer one
  // goes on.
  EXPECT_NE(inner, outer);
  // Whole lines are compared, so the two lines that open the inner parts count and the closing
  // one, with its "--" at the end, does not.
  EXPECT_EQ(std::ranges::count(crlfLines(written), "--" + inner), 2);
}

// With one attachment and no preamble there is nothing for a container to hold together: the
// part's own fields move up into the message header.
TEST(WrittenMessage, SingleAttachmentBecomesASinglePartMessage) {
  Message message;
  message.loadFromText(
      text({"MIME-Version: 1.0", "Content-Type: multipart/mixed; boundary=\"b\"", "", "--b",
            "Content-Type: application/pdf; name=\"doc.pdf\"", "Content-Transfer-Encoding: base64",
            "Content-Disposition: attachment; filename=\"doc.pdf\"", "", "JVBERi0xLjQK", "--b--"}),
      false);
  const std::string written = savedText(message);
  const HeaderList header = writtenHeader(written);
  EXPECT_EQ(header.value("Content-Type"), "application/pdf; name=\"doc.pdf\"");
  EXPECT_EQ(header.value("Content-Transfer-Encoding"), "base64");
  EXPECT_EQ(header.value("Content-Disposition"), "attachment; filename=\"doc.pdf\"");
  // The strongest sign that no boundary line was left, neither an opening nor a closing one. It
  // works because nothing else in this message contains two hyphens in a row.
  EXPECT_EQ(written.find("--"), std::string::npos) << written;

  Message reread;
  reread.loadFromText(written, false);
  ASSERT_EQ(reread.messageParts().size(), 1u);
  EXPECT_EQ(static_cast<const AttachmentFile&>(*reread.messageParts()[0]).content(), "%PDF-1.4\n");
  EXPECT_EQ(reread.messageParts()[0]->fileName(), "doc.pdf");
}

// Here the preamble is text a reader should see. With it there are two things to write, so the
// message stays a multipart, unlike the single attachment above.
TEST(WrittenMessage, PreambleOfAMessageWithOnlyAttachmentsBecomesATextPart) {
  Message message;
  message.loadFromText(
      text({"MIME-Version: 1.0", "Content-Type: multipart/mixed; boundary=\"b\"", "",
            "Please see the attachment.", "--b", "Content-Type: application/pdf",
            "Content-Transfer-Encoding: base64", "", "JVBERi0xLjQK", "--b--"}),
      false);
  const std::string written = savedText(message);
  // These checks look at the saved message, not at the one read back: savedText() has appended the
  // new text part after the attachment, at index 1.
  ASSERT_EQ(message.messageParts().size(), 2u);
  EXPECT_EQ(message.messageParts()[1]->partType(), PartType::Text);

  Message reread;
  reread.loadFromText(written, false);
  ASSERT_EQ(reread.messageParts().size(), 2u);
  // In the written text the order is the other way round: the former preamble comes first and the
  // attachment second.
  const auto& preamble = static_cast<const TextPart&>(*reread.messageParts()[0]);
  EXPECT_EQ(preamble.body(), TextLines{"Please see the attachment."});
  EXPECT_TRUE(headerValueIs(preamble.contentTransfer(), "quoted-printable"));
  EXPECT_EQ(reread.messageParts()[1]->partType(), PartType::Attachment);
  // The place of the old preamble is taken by the standard sentence, so the user's text does not
  // appear twice.
  EXPECT_EQ(reread.body(), TextLines{"This is a multi-part message in MIME format"});
}

}  // namespace
}  // namespace lettora::mime
