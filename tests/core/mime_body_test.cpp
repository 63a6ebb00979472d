// SPDX-License-Identifier: GPL-3.0-or-later
// The structure of message bodies: parts in order with their parents, preamble and epilogues,
// single-part messages, plain text, and the line breaks and boundaries of real mail files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/mail_text.h"
#include "fixtures/row_name.h"
#include "mime/message.h"

namespace lettora::mime {
namespace {

using Lines = TextLines;

// Loads whole mails from literals and checks how they are split: which parts come out, in which
// order and under which parent, and which lines remain in the body of the message. Parts lie in
// one flat list in which a container comes before its children and takes a place of its own, so a
// parent is an index into that list, or -1 for the message. textAt and attachmentAt look a part up
// there and throw if it is missing or of the other kind, which ends the test with a clear message.
// The references they return are valid until the message is loaded again.
const TextPart& textAt(const Message& message, std::size_t index) {
  const auto* part = dynamic_cast<const TextPart*>(message.messageParts().at(index).get());
  if (!part) throw std::runtime_error("part " + std::to_string(index) + " is no text part");
  return *part;
}

const AttachmentFile& attachmentAt(const Message& message, std::size_t index) {
  // at() covers an index past the end and the null test a text part, so the reference is never
  // taken from nothing.
  const auto* part = dynamic_cast<const AttachmentFile*>(message.messageParts().at(index).get());
  if (!part) throw std::runtime_error("part " + std::to_string(index) + " is no attachment");
  return *part;
}

// Written with LF alone so that one literal serves both line break forms. The "e" after \x9F
// stands in its own literal, as it would otherwise count as a hex digit of the escape. The parts
// come out as container 0, plain text 1, HTML 2 and PDF 3.
constexpr std::string_view kNestedMail =
    "MIME-Version: 1.0\n"
    "Content-Type: multipart/mixed; boundary=\"outer\"\n"
    "\n"
    "This is a multi-part message in MIME format.\n"
    "\n"
    "--outer\n"
    "Content-Type: multipart/alternative; boundary=inner\n"
    "\n"
    "inner preamble\n"
    "--inner\n"
    "Content-Type: text/plain; charset=utf-8\n"
    "Content-Transfer-Encoding: 8bit\n"
    "X-Note: kept\n"
    "Content-Type: text/html\n"
    "\n"
    "Gr\xC3\xBC\xC3\x9F"
    "e\n"
    "\n"
    "--inner\n"
    "Content-Type: text/html; charset=utf-8\n"
    "\n"
    "<p>hi</p>\n"
    "--inner--\n"
    "between\n"
    "--outer\n"
    "Content-Type: application/pdf; name=\"doc.pdf\"\n"
    "Content-Transfer-Encoding: base64\n"
    "Content-Disposition: attachment\n"
    "\n"
    "JVBERi0=\n"
    "--outer--\n"
    "epilogue\n";

class NestedMultipart : public testing::TestWithParam<bool> {};

TEST_P(NestedMultipart, GivesPartsInOrderWithParentsAndKeepsPreambleAndEpilogues) {
  const bool withCrLf = GetParam();
  Message message;
  message.loadFromText(withCrLf ? fixtures::crlf(kNestedMail) : Bytes(kNestedMail), false);

  // The empty line before a delimiter line belongs to the delimiter.
  EXPECT_EQ(message.body(),
            (Lines{"This is a multi-part message in MIME format.", "between", "epilogue"}));
  // The inner container counts as a part, beside its two children and the PDF.
  ASSERT_EQ(message.messageParts().size(), 4u);

  // The container is a text part whose body is its own preamble. Text after its close delimiter,
  // "between", belongs to the message instead.
  const TextPart& container = textAt(message, 0);
  EXPECT_EQ(container.contentType(), "multipart/alternative; boundary=inner");
  EXPECT_EQ(container.parentPart(), -1);
  EXPECT_EQ(container.body(), Lines{"inner preamble"});

  const TextPart& plain = textAt(message, 1);
  // The field occurs twice in this part and the first one wins; the later text/html has no effect.
  EXPECT_EQ(plain.contentType(), "text/plain");
  EXPECT_EQ(plain.charSet(), "utf-8");
  EXPECT_EQ(plain.contentTransfer(), "8bit");
  EXPECT_EQ(plain.parentPart(), 0);
  EXPECT_EQ(plain.body(), Lines{"Grüße"});
  // Fields other than the content fields, not a second Content-Type.
  EXPECT_EQ(plain.extraHeaders().lines(), std::vector<Bytes>{"X-Note: kept"});

  const TextPart& html = textAt(message, 2);
  EXPECT_EQ(html.contentType(), "text/html");
  EXPECT_EQ(html.parentPart(), 0);
  EXPECT_EQ(html.body(), Lines{"<p>hi</p>"});

  const AttachmentFile& pdf = attachmentAt(message, 3);
  EXPECT_EQ(pdf.contentType(), "application/pdf");
  EXPECT_EQ(pdf.name(), "doc.pdf");
  EXPECT_EQ(pdf.fileName(), "doc.pdf");
  EXPECT_EQ(pdf.parentPart(), -1);
  // "JVBERi0=" is eight characters with one pad, so 6 - 1 = 5 bytes.
  EXPECT_EQ(pdf.content(), "%PDF-");
  EXPECT_EQ(pdf.size(), 5u);
  EXPECT_FALSE(message.isMsgSinglePartMime());
}

INSTANTIATE_TEST_SUITE_P(LineBreaks, NestedMultipart, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "CrLf" : "Lf"; });

struct BoundaryCase : fixtures::NamedRow {
  const char* mail;
  Lines body;
  std::vector<int> parents;  // of each part, in order
  Lines lastPartLines;       // parts without Content-Type are text/plain
};

class Boundaries : public testing::TestWithParam<BoundaryCase> {};

TEST_P(Boundaries, SplitTheBodyWhereTheyStand) {
  Message message;
  message.loadFromText(fixtures::crlf(GetParam().mail), false);
  EXPECT_EQ(message.body(), GetParam().body);
  std::vector<int> parents;
  for (const auto& part : message.messageParts()) parents.push_back(part->parentPart());
  EXPECT_EQ(parents, GetParam().parents);
  // Must stop the test: on an empty list size() - 1 would wrap round to the largest index.
  ASSERT_FALSE(message.messageParts().empty());
  EXPECT_EQ(textAt(message, message.messageParts().size() - 1).body(), GetParam().lastPartLines);
}

// A delimiter matches in any letter case and with blanks or tabs after it, but "--b x" and "--bb"
// are data. A delimiter of an outer level ends the inner levels too, which gives the parents -1,
// 0, 0, -1. In the multipart without a boundary, the second "--b" opens a child of part 0, the
// first "--b--" closes that level and the second one the message. A single dot and a doubled one
// stay as they are, since the text is a mail file and not an SMTP transfer.
const BoundaryCase kBoundaryCases[] = {
    {"OtherLetterCaseAndTrailingBlanks",
     "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=AbC\n\n"
     "--abc  \n\none\n--ABC\t\n\ntwo\n--aBc-- \nafter\n",
     {"after"},
     {-1, -1},
     {"two"}},
    {"TextAfterTheBoundaryIsNoBoundary",
     "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n"
     "--b\n\none\n--b x\n--bb\n--b--\n",
     {},
     {-1},
     (Lines{"one", "--b x", "--bb"})},
    {"NestedLevelWithoutCloseDelimiterEndsAtTheOuterOne",
     "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=out\n\n"
     "--out\nContent-Type: multipart/alternative; boundary=in\n\n"
     "--in\n\nplain\n--in\nContent-Type: text/html\n\nhtml\n"
     "--out\n\nlast\n--out--\n",
     {},
     {-1, 0, 0, -1},
     {"last"}},
    {"MissingCloseDelimiterLosesNothing",
     "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n"
     "--b\n\none\ntwo\n",
     {},
     {-1},
     (Lines{"one", "two"})},
    {"MultipartWithoutBoundarySplitsAtTheEnclosingOne",
     "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n"
     "--b\nContent-Type: multipart/related\n\n--b\n\nchild\n--b--\n--b--\n",
     {},
     {-1, 0},
     {"child"}},
    {"DotLinesAreData",
     "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n"
     "--b\n\n.\n..x\n--b--\n.\n",
     {"."},
     {-1},
     (Lines{".", "..x"})},
};

INSTANTIATE_TEST_SUITE_P(Lines, Boundaries, testing::ValuesIn(kBoundaryCases),
                         fixtures::rowName<BoundaryCase>);

TEST(MessageBody, NestingIsBounded) {
  std::string mail = "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b0\n\n";
  constexpr int kLevels = 150;
  // Delimiter b0 introduces a container with the boundary b1, b1 one with b2, and so on, each
  // level inside the one before.
  for (int level = 0; level < kLevels; ++level) {
    mail += "--b" + std::to_string(level) + "\nContent-Type: multipart/mixed; boundary=b" +
            std::to_string(level + 1) + "\n\n";
  }
  // The number has to equal kLevels, the boundary announced by the last container.
  mail += "--b150\n\ndeepest\n";
  for (int level = kLevels; level >= 0; --level) mail += "--b" + std::to_string(level) + "--\n";
  Message message;
  message.loadFromText(mail, false);

  // The message and 99 containers open levels; the next container holds all the rest as text.
  ASSERT_EQ(message.messageParts().size(), 100u);
  // Part n starts at delimiter bn and announces the boundary b(n+1). Part 99 therefore names b100,
  // but that level is no longer opened, and "--b100" becomes its first line of text.
  const TextPart& innermost = textAt(message, 99);
  EXPECT_EQ(innermost.parentPart(), 98);
  EXPECT_EQ(innermost.body().front(), "--b100");
  // The text beyond the limit is not split any further, but it is not lost either.
  EXPECT_NE(std::find(innermost.body().begin(), innermost.body().end(), "deepest"),
            innermost.body().end());
}

// Found by fuzzing: a container's type field that does not survive being stored still makes
// the part a container, so no part becomes its own parent.
TEST(MessageBody, PartsPointAtEarlierContainersOnly) {
  // The zero bytes are built with a count because a string made from a plain literal would end at
  // the first of them.
  const std::string mail =
      "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=out\n\n"
      "--out\nContent-Type:" +
      std::string(68, '\0') +
      " multipart/alternative; boundary=in\n\n"
      "--in\nContent-Type: text/plain\n\nx\n--in--\n--out--\n";
  Message message;
  message.loadFromText(mail, false);
  ASSERT_EQ(message.messageParts().size(), 2u);
  EXPECT_EQ(message.messageParts()[0]->parentPart(), -1);
  // The text part has index 1 itself; its parent must be the container before it.
  EXPECT_EQ(message.messageParts()[1]->parentPart(), 0);
}

TEST(MessageBody, DigestPartsWithoutTypeAreMessages) {
  Message message;
  message.loadFromText(fixtures::crlf("MIME-Version: 1.0\n"
                                      "Content-Type: multipart/mixed; boundary=out\n\n"
                                      "--out\n\ntop\n"
                                      "--out\nContent-Type: multipart/digest; boundary=d\n\n"
                                      "--d\n\nSubject: one\n\n--d--\n--out--\n"),
                       false);
  // The text part, the digest container and the message in it.
  ASSERT_EQ(message.messageParts().size(), 3u);
  EXPECT_EQ(message.messageParts()[0]->contentType(), "text/plain");
  EXPECT_EQ(message.messageParts()[2]->contentType(), "message/rfc822");
  // The part has no transfer encoding, so it is read as 7bit lines, and both the field line and
  // the empty line after it keep their CR LF.
  EXPECT_EQ(attachmentAt(message, 2).content(), "Subject: one\r\n\r\n");

  // A top-level digest gives text/plain, and a message without MIME no type at all.
  message.loadFromText(fixtures::crlf("MIME-Version: 1.0\n"
                                      "Content-Type: multipart/digest; boundary=d\n\n"
                                      "--d\n\nx\n--d--\n"),
                       false);
  // at() throws if the part is missing, where [] would read past the end.
  EXPECT_EQ(message.messageParts().at(0)->contentType(), "text/plain");
  message.loadFromText(fixtures::crlf("Content-Type: multipart/mixed; boundary=d\n\n"
                                      "--d\n\nx\n--d--\n"),
                       false);
  EXPECT_EQ(message.messageParts().at(0)->contentType(), "");
}

TEST(MessageBody, SinglePartMimeTextBecomesTheBody) {
  constexpr std::string_view kHeader =
      "MIME-Version: 1.0\n"
      "Content-Type: text/plain; charset=utf-8\n"
      "Content-Transfer-Encoding: quoted-printable\n";
  Message message;
  // The soft line break joins "café" and "s". "--x" is ordinary text, as a single part has no
  // boundary.
  message.loadFromText(fixtures::crlf(std::string(kHeader) + "\ncaf=C3=A9=\ns\n--x\n"), false);
  EXPECT_TRUE(message.isMsgSinglePartMime());
  EXPECT_TRUE(message.messageParts().empty());
  EXPECT_EQ(message.body(), (Lines{"cafés", "--x"}));

  // The same header with a disposition turns the body into an attachment, and the message body
  // must be left empty by the second load.
  message.loadFromText(
      fixtures::crlf(std::string(kHeader) + "Content-Disposition: attachment; filename=a.txt\n"
                                            "\ncaf=C3=A9\n"),
      false);
  EXPECT_TRUE(message.body().empty());
  ASSERT_EQ(message.messageParts().size(), 1u);
  const AttachmentFile& attachment = attachmentAt(message, 0);
  // An attachment keeps its decoded bytes, here UTF-8, and the CR LF of the last line, whereas
  // body() holds lines without breaks.
  EXPECT_EQ(attachment.content(), "caf\xC3\xA9\r\n");
  EXPECT_EQ(attachment.fileName(), "a.txt");
  EXPECT_EQ(attachment.charSet(), "utf-8");
  EXPECT_EQ(attachment.contentTransfer(), "quoted-printable");
  EXPECT_EQ(attachment.contentDisposition(), "attachment");
  // MIME-Version and the content fields of the message do not count as extra headers of the part.
  EXPECT_TRUE(attachment.extraHeaders().empty());
}

struct SinglePartCase : fixtures::NamedRow {
  const char* header;
};

class UntypedSinglePart : public testing::TestWithParam<SinglePartCase> {};

// A message body in one transfer encoding whose type is missing or "text" alone is its text.
TEST_P(UntypedSinglePart, IsReadAsText) {
  Message message;
  // The base64 decodes to "Grüße" and CR LF. Its own line break falls between the "ß" and the "e",
  // so it must not split the word: the result is one line.
  message.loadFromText(fixtures::crlf(std::string(GetParam().header) + "\nR3LDvMOf\nZQ0K\n"),
                       false);
  EXPECT_TRUE(message.messageParts().empty());
  EXPECT_EQ(message.body(), Lines{"Gr\xC3\xBC\xC3\x9F"
                                  "e"});
}

// The rows leave out the type, the subtype, or the type and MIME-Version together; the transfer
// encoding is applied each time.
const SinglePartCase kSinglePartCases[] = {
    {"MimeWithoutContentType", "MIME-Version: 1.0\nContent-Transfer-Encoding: base64\n"},
    {"TextWithoutSubtype",
     "MIME-Version: 1.0\nContent-Type: text; charset=utf-8\nContent-Transfer-Encoding: base64\n"},
    {"OldMailWithoutContentType", "Content-Transfer-Encoding: base64\n"},
};

INSTANTIATE_TEST_SUITE_P(MessageBody, UntypedSinglePart, testing::ValuesIn(kSinglePartCases),
                         fixtures::rowName<SinglePartCase>);

TEST(MessageBody, OldMailWithBase64BodyIsDecoded) {
  Message message;
  message.loadFromText(fixtures::crlf("Content-Type: text/plain; charset=utf-8\n"
                                      "Content-Transfer-Encoding: base64\n\nR3LDvMOf\nZQ0K\n"),
                       false);
  // Without MIME-Version the message counts as plain text, yet the transfer encoding makes it a
  // single MIME part. The two answers are independent.
  EXPECT_EQ(message.encoding(), MessageEncoding::PlainText);
  EXPECT_TRUE(message.isMsgSinglePartMime());
  EXPECT_EQ(message.body(), Lines{"Grüße"});
}

TEST(MessageBody, SinglePartWithUnknownTransferIsAnAttachmentReadToTheEnd) {
  Message message;
  // The type is text, but content in an unknown encoding cannot be shown as text. It is kept as
  // binary data, without the final line break. The boundary parameter means nothing outside a
  // multipart, so "--x" does not end the content.
  message.loadFromText(fixtures::crlf("MIME-Version: 1.0\nContent-Type: text/plain; boundary=x\n"
                                      "Content-Transfer-Encoding: x-gzip\n\nab\n--x\ncd\n"),
                       false);
  ASSERT_EQ(message.messageParts().size(), 1u);
  EXPECT_EQ(attachmentAt(message, 0).content(), "ab\r\n--x\r\ncd");
}

TEST(MessageBody, MultipartWithoutBoundaryIsReadAsText) {
  Message message;
  // With no boundary of its own or of an enclosing level there is nothing to split at, so even the
  // line "--b" stays in the body.
  message.loadFromText(fixtures::crlf("MIME-Version: 1.0\nContent-Type: multipart/mixed\n\n"
                                      "--b\n\nx\n"),
                       false);
  EXPECT_TRUE(message.messageParts().empty());
  EXPECT_EQ(message.body(), (Lines{"--b", "", "x"}));
}

TEST(MessageBody, PlainTextKeepsEveryLine) {
  Message message;
  // "..two" ends in a bare LF among CR LF lines and must still be one line; its two dots are kept.
  // The empty line in the middle is reported, the one at the very end is not. E9 has no charset
  // and is read as Latin-1.
  message.loadFromText("Subject: plain\r\n\r\nline one\r\n.\r\n..two\n\r\ncaf\xE9\r\n\r\n", false);
  EXPECT_EQ(message.body(), (Lines{"line one", ".", "..two", "", "café"}));
  EXPECT_TRUE(message.messageParts().empty());
  EXPECT_FALSE(message.isMsgSinglePartMime());
}

TEST(MessageBody, HeadersOnlyAndHeaderWithoutEndReadNoBody) {
  Message message;
  // With true, reading stops after the header, so the type is known although no part has been
  // made.
  message.loadFromText(fixtures::crlf(kNestedMail), true);
  EXPECT_EQ(message.contentType(), "multipart/mixed");
  EXPECT_TRUE(message.body().empty());
  EXPECT_TRUE(message.messageParts().empty());

  // The last field has neither a line break nor an empty line after it; the fields are still read.
  message.loadFromText("Subject: s\r\nMIME-Version: 1.0\r\nContent-Type: text/plain", false);
  EXPECT_EQ(message.subject(), "s");
  EXPECT_TRUE(message.body().empty());
}

}  // namespace
}  // namespace lettora::mime
