// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a message without its content (the list's attachment presence, the filter's body
// text) must find the parts and texts that reading it whole finds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter_mbox.h"
#include "fixtures/mail_text.h"
#include "fixtures/row_name.h"
#include "mime/message.h"
#include "stores/entry_header.h"
#include "view/body_text.h"

namespace lettora::mime {
namespace {

// What the listing and the filter see of a message's parts.
std::vector<std::string> partsOf(const Message& message) {
  // The first entry describes the message itself, so two readings that both find no parts are
  // still compared by their kind and attachment count.
  std::vector<std::string> parts{std::string(message.isMsgSinglePartMime() ? "single" : "multi") +
                                 " attachments=" +
                                 std::to_string(stores::countAttachmentParts(message))};
  for (const auto& part : message.messageParts()) {
    // Each part becomes one line of text, in the order found, so that a mismatch prints readable
    // values. The parent index is included because two readings could find the same parts but nest
    // them differently. A property added to parts is compared only once it is added here.
    parts.push_back(std::string(part->partType() == PartType::Text ? "text " : "attachment ") +
                    part->contentType() + " charset=" + part->charSet() +
                    " transfer=" + part->contentTransfer() +
                    " disposition=" + part->contentDisposition() + " id=" + part->contentId() +
                    " name=" + part->fileName() + " parent=" + std::to_string(part->parentPart()));
  }
  return parts;
}

// Every way of reading that leaves content out, next to reading it whole.
void expectSameAsWholeRead(BytesView text) {
  Message whole;
  // The mode is set before loading, because loading is what fills the parts. This message is the
  // reference for both readings below.
  whole.setAttachmentContent(AttachmentContent::Count);
  whole.loadFromText(text, false);

  Message structure;
  structure.loadStructure(text);
  EXPECT_EQ(partsOf(structure), partsOf(whole));
  // Reading the structure leaves the body empty even for a mail that is nothing but text, which is
  // why only the parts are compared here and not the body text.
  EXPECT_TRUE(structure.body().empty());
  // The structure-only state must end with the call, or a later load into the same message would
  // lose its content too.
  EXPECT_FALSE(structure.loadsStructureOnly());

  Message withoutAttachments;
  withoutAttachments.setAttachmentContent(AttachmentContent::Skip);
  withoutAttachments.loadFromText(text, false);
  EXPECT_EQ(partsOf(withoutAttachments), partsOf(whole));
  // Skipping applies to attachments alone: the text that is shown for the message must be the same
  // as after the whole read, as the filter searches it.
  EXPECT_EQ(view::bodyText(withoutAttachments, false), view::bodyText(whole, false));
}

struct MailCase : fixtures::NamedRow {
  std::string mail;  // "\n" line breaks unless the case is about them
};

class SkippedContent : public testing::TestWithParam<MailCase> {};

TEST_P(SkippedContent, FindsThePartsAndTextsOfTheWholeRead) {
  // No row states which parts it expects. A row passes when the readings agree, so it says nothing
  // about whether the whole read itself is right.
  expectSameAsWholeRead(GetParam().mail);
}

// The boundary mixes upper and lower case so that rows can write it as --abc or --ABC. The text
// ends with the empty line that closes the header, so the argument of mixed() starts at the first
// body line, which may already be a delimiter. As a constexpr pointer it is ready when the table
// below calls mixed() during static initialization.
constexpr const char* kMixedHeader =
    "From: a@example.com\nSubject: s\nMIME-Version: 1.0\n"
    "Content-Type: multipart/mixed; boundary=\"AbC\"\n\n";

std::string mixed(const std::string& body) { return kMixedHeader + body; }

// Leaving content out means looking for the next delimiter without decoding what lies between, so
// the rows concentrate on where a part ends: delimiters with blanks or in other case, lines that
// only resemble one, an outer delimiter that cuts off an inner multipart, and mails that stop
// within a part or its header. When one reading takes "--AbCd" for a delimiter and the other does
// not, the header placed after it makes an extra 1.gif appear in one list. The uuencoded rows
// cover attachments that no MIME header announces, found in the text itself.
const MailCase kMailCases[] = {
    {{"Base64Attachment"},
     mixed("preamble\n--AbC\nContent-Type: text/plain\n\nhello\n--AbC\n"
           "Content-Type: application/pdf; name=\"a.pdf\"\nContent-Transfer-Encoding: base64\n\n"
           "JVBERi0xLjQKJcfs\nj6IKNSAwIG9iago=\n--AbC--\nepilogue\n")},
    {{"BoundaryRightAfterTheHeader"},
     mixed("--AbC\nContent-Type: image/png; name=x.png\n\nPNG\n--AbC--\n")},
    {{"BoundaryInOtherCaseWithBlanks"},
     mixed("--abc \t\nContent-Type: text/plain\n\none\n--ABC\t\nContent-Disposition: attachment;"
           " filename=b.txt\n\nfile\n--aBc--  \nafter\n")},
    {{"DashLinesThatAreNoBoundary"},
     // Each line that is no delimiter is followed by what would be a part's header if it were.
     mixed("--AbC\nContent-Disposition: attachment; filename=sig.txt\n\n-- \n--AbCd\n"
           "Content-Type: image/gif; name=1.gif\n\n---AbC\nContent-Type: image/gif; name=2.gif\n"
           "\n --AbC\nContent-Type: image/gif; name=3.gif\n\nx--AbC\nContent-Type: image/gif;"
           " name=4.gif\n\n--Ab\n--\n--AbC\nContent-Type: text/plain\n\n-- \nsignature\n"
           "x--AbC\nContent-Type: image/gif; name=5.gif\n\n--AbC--\n")},
    {{"NestedWithoutCloseDelimiter"},
     mixed("--AbC\nContent-Type: multipart/alternative; boundary=inner\n\n--inner\n"
           "Content-Type: text/plain\n\nplain\n--inner\nContent-Type: text/html\n\n<p>html</p>\n"
           "--AbC\nContent-Type: application/zip; name=z.zip\nContent-Transfer-Encoding: base64\n"
           "\nUEsDBA==\n--AbC--\n")},
    {{"MultipartWithoutOwnBoundary"},
     mixed("--AbC\nContent-Type: multipart/related\n\n--AbC\nContent-Type: text/plain\n\nt\n"
           "--AbC\nContent-Type: image/gif; name=g.gif\n\nGIF\n--AbC--\n")},
    {{"CutShortInAnAttachment"},
     mixed("--AbC\nContent-Type: text/plain\n\nhello\n--AbC\nContent-Type: application/pdf;"
           " name=cut.pdf\nContent-Transfer-Encoding: base64\n\nJVBERi0x\nLjQK")},
    {{"CutShortInAPartHeader"},
     mixed("--AbC\nContent-Type: text/plain\n\nhello\n--AbC\nContent-Type: appli")},
    {{"LoneCarriageReturnsAreNoLineBreaks"},
     mixed("--AbC\r\nContent-Type: application/octet-stream; name=cr.bin\r\n\r\n"
           "data\r--AbC\rmore\r\n--AbC\r\nContent-Type: text/plain\r\n\r\ntext\r\n--AbC--\r\n")},
    {{"CloseDelimiterWithoutLineBreak"},
     mixed("--AbC\nContent-Type: text/plain\n\nlast\n--AbC\nContent-Type: image/jpeg;"
           " name=j.jpg\nContent-Transfer-Encoding: base64\n\n/9j/4AAQ\n--AbC--")},
    {{"EmptyParts"},
     mixed("--AbC\n--AbC\n\n--AbC\nContent-Type: application/x-empty; name=e\n\n--AbC--\n")},
    {{"AttachedMessage"},
     mixed("--AbC\nContent-Type: text/plain\n\nsee attached\n--AbC\nContent-Type: message/rfc822"
           "\n\nFrom: b@example.com\nSubject: inner\n\ninner body\n--AbC--\n")},
    {{"UuencodedBlockInPlainText"},
     "From: a@example.com\nSubject: uu\n\ntext before\nbegin 644 f.txt\n#86)C\n`\nend\n"
     "text after\n"},
    {{"UuencodedBlockInPreamble"},
     mixed("preamble\nbegin 644 p.bin\n#86)C\n`\nend\n--AbC\nContent-Type: text/plain\n\nt\n"
           "--AbC--\n")},
    {{"SinglePartAttachment"},
     "MIME-Version: 1.0\nContent-Type: application/pdf; name=only.pdf\n"
     "Content-Transfer-Encoding: base64\n\nJVBERi0xLjQK\n--not-a-boundary\n"},
    {{"SinglePartText"},
     "MIME-Version: 1.0\nContent-Type: text/plain; charset=iso-8859-1\n"
     "Content-Transfer-Encoding: quoted-printable\n\nGr=FC=DFe\n--\nsig\n"},
    {{"Base64MessageThatIsNoMultipart"},
     "MIME-Version: 1.0\nContent-Type: text/plain\nContent-Transfer-Encoding: base64\n\n"
     "aGVsbG8gd29ybGQ=\n"},
    {{"CrLfLineBreaks"},
     fixtures::crlf(mixed("--AbC\nContent-Type: text/html\n\n<b>x</b>\n--AbC\n"
                          "Content-Type: application/pdf; name=c.pdf\n\n%PDF\n--AbC--\n"))},
};

// GoogleTest requires the names of the rows to be unique within the suite and free of blanks and
// punctuation, so a new row needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(Cases, SkippedContent, testing::ValuesIn(kMailCases),
                         fixtures::rowName<MailCase>);

// This runs beside the table but not through its fixture: a plain TEST derives from testing::Test,
// while the rows are listed under Cases/SkippedContent. The generated mails cover ordinary
// messages, where the table covers the odd ones.
TEST(SkippedContent, GeneratedMailboxMessagesReadAlike) {
  for (std::uint64_t index = 0; index < 120; ++index) {
    // The checks sit in a shared helper whose failure lines are the same for each message, so the
    // trace is what tells which index failed.
    SCOPED_TRACE("message " + std::to_string(index));
    // The converted text is a temporary that the helper sees through a view. It lives until the
    // call returns, which is enough because the helper keeps nothing.
    expectSameAsWholeRead(fixtures::crlf(bench::filterMailboxMessage(index)));
  }
}

}  // namespace
}  // namespace lettora::mime
