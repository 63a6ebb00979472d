// SPDX-License-Identifier: GPL-3.0-or-later
// What the parts of a message become: text or attachment, file name, decoded content in
// every transfer encoding, uuencoded blocks in plain text, charsets, temporary files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/codec_io.h"
#include "fixtures/mail_text.h"
#include "fixtures/row_name.h"
#include "fixtures/temp_dir.h"
#include "mime/codecs/uu_codec.h"
#include "mime/message.h"
#include "platform/temp_folder.h"

namespace lettora::mime {
namespace {

using Lines = TextLines;

// A multipart/mixed message whose first part has `partHeader` and `content` (both with "\n"
// line breaks), followed by a text part "next".
Bytes mailWithPart(std::string_view partHeader, std::string_view content, bool crlf = true) {
  // The content must bring its own final "\n", because the delimiter is appended directly:
  // "body\n" gives "body" and "--b" on separate lines, while "body" would give "body--b", which is
  // no delimiter.
  const std::string mail = "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n--b\n" +
                           std::string(partHeader) + "\n\n" + std::string(content) +
                           "--b\nContent-Type: text/plain\n\nnext\n--b--\n";
  // Without the conversion the bytes stay as written, so a case can mix CR LF, LF and CR in its
  // content.
  return crlf ? fixtures::crlf(mail) : Bytes(mail);
}

// Insists on two parts, so a delimiter that was missed or found too often stops the test here. It
// throws because the fatal gtest assertions cannot be used in a function that returns a value. The
// reference belongs to the message and must not be used after the next load or clear.
const MessagePart& firstPart(const Message& message) {
  if (message.messageParts().size() != 2) throw std::runtime_error("expected two parts");
  return *message.messageParts().front();
}

// A text part in first place throws as well, so a wrong part type is not mistaken for wrong
// content.
Bytes attachmentContent(const Message& message) {
  const auto* attachment = dynamic_cast<const AttachmentFile*>(&firstPart(message));
  if (!attachment) throw std::runtime_error("the first part is no attachment");
  return attachment->content();
}

struct KindCase : fixtures::NamedRow {
  // One or more fields joined by "\n", without a final line break, which mailWithPart adds.
  const char* partHeader;
  PartType type;
  std::string fileName;
  Bytes contentType;
  Bytes contentId;
};

class PartKinds : public testing::TestWithParam<KindCase> {};

TEST_P(PartKinds, FollowTypeAndDispositionAndCarryTheFileName) {
  Message message;
  message.loadFromText(mailWithPart(GetParam().partHeader, "body\n"), false);
  const MessagePart& part = firstPart(message);
  EXPECT_EQ(part.partType(), GetParam().type);
  EXPECT_EQ(part.fileName(), GetParam().fileName);
  EXPECT_EQ(part.contentType(), GetParam().contentType);
  EXPECT_EQ(part.contentId(), GetParam().contentId);
  // -1 stands for the message itself; other values are indexes of container parts.
  EXPECT_EQ(part.parentPart(), -1);
}

// File names are made harmless to use as a single path component: "../evil:name.txt" loses its
// folder and its colon becomes "_", and ".." becomes "__". ESC and U+009B each become one "_",
// although the latter takes two bytes in UTF-8. A file name in the disposition goes before a name
// in the type, even when the latter looks more useful, as in WindowsPathAndDots. A plain name
// parameter is taken out of the content type, while the name* forms stay in it.
const KindCase kKindCases[] = {
    {"TextWithNameStaysText", "Content-Type: text/plain; name=notes.txt", PartType::Text,
     "notes.txt", "text/plain", ""},
    {"TextMarkedAttachment",
     "Content-Type: text/plain; name=notes.txt\nContent-Disposition: attachment",
     PartType::Attachment, "notes.txt", "text/plain", ""},
    {"HtmlInlineWithFileName",
     "Content-Type: text/html\nContent-Disposition: inline; filename=p.htm", PartType::Text,
     "p.htm", "text/html", ""},
    {"InlineImage", "Content-Type: image/png\nContent-ID: <img1@x>\nContent-Disposition: inline",
     PartType::Attachment, "", "image/png", "<img1@x>"},
    {"NoContentTypeIsPlainText", "X-Other: 1", PartType::Text, "", "text/plain", ""},
    {"TextWithoutSubtype", "Content-Type: text; charset=utf-8", PartType::Text, "", "text", ""},
    {"NoContentTypeMarkedAttachment", "Content-Disposition: attachment; filename=a.txt",
     PartType::Attachment, "a.txt", "text/plain", ""},
    {"EncodedWordName", "Content-Type: application/octet-stream; name=\"=?UTF-8?B?w6Qu?=\"",
     PartType::Attachment, "ä.", "application/octet-stream", ""},
    {"PathInFileName",
     "Content-Type: application/octet-stream\n"
     "Content-Disposition: attachment; filename=\"../evil:name.txt\"",
     PartType::Attachment, "evil_name.txt", "application/octet-stream", ""},
    {"ControlCharactersInFileName",
     "Content-Type: application/octet-stream\n"
     "Content-Disposition: attachment; filename=\"=?UTF-8?Q?a=1Bb=C2=9Bc.txt?=\"",
     PartType::Attachment, "a_b_c.txt", "application/octet-stream", ""},
    {"WindowsPathAndDots",
     "Content-Type: image/gif; name=C:\\x\\a|b.gif\nContent-Disposition: attachment; filename=..",
     PartType::Attachment, "__", "image/gif", ""},
    {"Rfc2231FileName",
     "Content-Type: application/pdf\n"
     "Content-Disposition: attachment; filename*=utf-8''%C3%A4rger.pdf",
     PartType::Attachment, "ärger.pdf", "application/pdf", ""},
    {"Rfc2231NameContinued",
     "Content-Type: application/pdf; name*0*=iso-8859-1''%E9t;\n name*1=\"e.pdf\"",
     PartType::Attachment, "éte.pdf", "application/pdf; name*0*=iso-8859-1''%E9t; name*1=\"e.pdf\"",
     ""},
    {"PlainFileNameBeforeRfc2231",
     "Content-Type: application/pdf; name*=utf-8''b.pdf\n"
     "Content-Disposition: attachment; filename=a.pdf",
     PartType::Attachment, "a.pdf", "application/pdf; name*=utf-8''b.pdf", ""},
};

INSTANTIATE_TEST_SUITE_P(Headers, PartKinds, testing::ValuesIn(kKindCases),
                         fixtures::rowName<KindCase>);

struct TransferCase : fixtures::NamedRow {
  const char* partHeader;
  const char* content;
  // False leaves the mail with the line breaks the literals contain.
  bool crlf;
  Bytes expected;
};

class TransferEncodings : public testing::TestWithParam<TransferCase> {};

TEST_P(TransferEncodings, DecodeTheAttachmentUpToTheBoundary) {
  Message message;
  // The type is one that is neither text nor multipart, so the part is an attachment under each of
  // the encodings and only the transfer field varies.
  message.loadFromText(
      mailWithPart(std::string("Content-Type: application/x-test\n") + GetParam().partHeader,
                   GetParam().content, GetParam().crlf),
      false);
  EXPECT_EQ(attachmentContent(message), GetParam().expected);
  // A decoder that read past the delimiter would swallow this part or change its type.
  EXPECT_EQ(message.messageParts()[1]->partType(), PartType::Text) << "the next part follows";
}

// Two rules for line breaks show here. 7bit and quoted-printable are read as lines, each written
// with CR LF, the last one too: "a\nb\n" becomes "a\r\nb\r\n". Binary, 8bit and unknown encodings
// keep the bytes as they stand, except that the line break before the delimiter belongs to the
// delimiter: "a\nb\n\n" becomes "a\nb\n", losing one LF and not both.
const TransferCase kTransferCases[] = {
    {"Base64AcrossLines", "Content-Transfer-Encoding: base64", "QUJD\n\nRA==\n", true, "ABCD"},
    {"QuotedPrintableSoftBreak", "Content-Transfer-Encoding: quoted-printable", "caf=C3=A9=\ns\n",
     true, "caf\xC3\xA9s\r\n"},
    {"QuotedPrintableInLfFile", "Content-Transfer-Encoding: Quoted-Printable", "caf=C3=A9=\ns\n",
     false, "caf\xC3\xA9s\r\n"},
    {"SevenBitEndsWithLineBreak", "Content-Transfer-Encoding: 7bit", "abc\n", true, "abc\r\n"},
    {"SevenBitInLfFileGetsCrLf", "Content-Transfer-Encoding: 7bit", "a\nb\n", false, "a\r\nb\r\n"},
    {"BinaryHasNoFinalLineBreak", "Content-Transfer-Encoding: binary", "abc\n", true, "abc"},
    {"EightBitInLfFileIsByteExact", "Content-Transfer-Encoding: 8bit", "a\nb\n\n", false, "a\nb\n"},
    {"EightBitKeepsMixedLineBreaks", "Content-Transfer-Encoding: 8bit", "a\r\nb\nc\rd\r\n", false,
     "a\r\nb\nc\rd"},
    {"UnknownTransferIsBinary", "Content-Transfer-Encoding: x-rot13", "x\ny\n", true, "x\r\ny"},
};

INSTANTIATE_TEST_SUITE_P(Parts, TransferEncodings, testing::ValuesIn(kTransferCases),
                         fixtures::rowName<TransferCase>);

TEST(PartContent, OctetStreamWithoutTransferIsBinaryAndBinHexIsDecoded) {
  Message message;
  // No transfer encoding is given, and the type alone makes the part binary: the LF stays a bare
  // LF and the last one goes to the delimiter. Read as 7bit it would be "x\r\ny\r\n".
  message.loadFromText(mailWithPart("Content-Type: application/octet-stream", "x\ny\n", false),
                       false);
  EXPECT_EQ(attachmentContent(message), "x\ny");

  // The stream expands to six bytes, five "A" and a "B", matching the length in the header. "B"
  // needs a literal of its own, since a hex escape takes in all hex digits that follow.
  const Bytes binHex = fixtures::binHexText(fixtures::binHexHeader("a.txt", 6, 0) +
                                            "\x41\x90\x05"
                                            "B" +
                                            Bytes(4, '\0'));
  // The same Message is loaded again, so the parts of the first mail must be gone for firstPart to
  // find two.
  message.loadFromText(mailWithPart("Content-Type: application/mac-binhex40; name=a.txt",
                                    "(This file must be converted with BinHex 4.0)\n" + binHex),
                       false);
  EXPECT_EQ(attachmentContent(message), "AAAAAB");
  // The mail has no transfer field; the value is derived from the content type.
  EXPECT_EQ(firstPart(message).contentTransfer(), "binhex40");
  EXPECT_TRUE(message.problems().empty());
}

TEST(PartContent, DamagedBinHexKeepsItsTextAndIsNoted) {
  Message message;
  // The text has a starting colon but no second one, so the decoder fails at the end of the part.
  message.loadFromText(mailWithPart("Content-Type: application/mac-binhex40",
                                    "(This file must be converted with BinHex 4.0)\n:abc\n"),
                       false);
  // The collected text becomes the content, its lines joined with CR LF and without a break after
  // the last. The attachment therefore still holds what the sender wrote, and the failure is
  // reported only through problems().
  EXPECT_EQ(attachmentContent(message), "(This file must be converted with BinHex 4.0)\r\n:abc");
  EXPECT_EQ(message.problems(),
            std::vector<std::string>{
                "Block passed to TMimeDecoderBinHex4.Decode is missing a terminating colon :"});
}

// A "begin ... end" block as a mail program writes it.
Bytes uuBlock(UuScheme scheme, BytesView fileName, BytesView content) {
  Bytes block;
  BufferSink sink(block);
  UuEncoder encoder(scheme);
  encoder.begin(sink, fileName);
  encoder.encode(content);
  // The block is complete only after end(), so it has to run before the string is returned.
  encoder.end();
  return block;
}

// A full uuencode line carries 45 bytes, so 60 need two lines. The constant must stay above
// kUuCases, which is built from it at start-up in the order of definition.
const Bytes kLongContent(60, 'x');

struct UuCase : fixtures::NamedRow {
  Bytes mail;
  // The lines left over once the block has been taken out.
  Lines body;
  std::string fileName;  // of the one attachment; none when empty
  Bytes codingType;
  Bytes content;
  // Expects exactly one noted problem. It is separate from an empty file name, because a "begin"
  // line that is mere prose gives neither an attachment nor a problem.
  bool damaged;
};

class UuBlocks : public testing::TestWithParam<UuCase> {};

TEST_P(UuBlocks, BecomeAttachmentsInsidePlainText) {
  Message message;
  message.loadFromText(GetParam().mail, false);
  EXPECT_EQ(message.body(), GetParam().body);
  EXPECT_EQ(message.problems().size(), GetParam().damaged ? 1u : 0u);
  // Without an attachment the body comparison above has already shown that the block stayed in the
  // text.
  if (GetParam().fileName.empty()) {
    EXPECT_TRUE(message.messageParts().empty());
    return;
  }
  ASSERT_EQ(message.messageParts().size(), 1u);
  // The cast to a reference throws std::bad_cast if the part is no attachment, which fails the
  // test.
  const auto& part = dynamic_cast<const AttachmentFile&>(*message.messageParts()[0]);
  EXPECT_EQ(part.fileName(), GetParam().fileName);
  EXPECT_EQ(part.contentTransfer(), GetParam().codingType);
  EXPECT_EQ(part.content(), GetParam().content);
}

// In "#86)C" the "#" announces 3 bytes, and the values 24, 22, 9 and 35 of the other characters
// join to 61 62 63, "abc". The "`" line has length zero. The empty line before a block goes with
// it, which is why the first body is just "before" and "after". A block ends at "end", at the end
// of the mail or at a boundary. If a line cannot be decoded, all its lines return to the body,
// "begin" and "end" included.
const UuCase kUuCases[] = {
    {"Uuencoded",
     fixtures::crlf("Subject: x\n\nbefore\n\nbegin 644 file.txt\n#86)C\n`\nend\nafter\n"),
     {"before", "after"},
     "file.txt",
     "UUE",
     "abc",
     false},
    {"Xxencoded",
     "Subject: x\r\n\r\nsee\r\n" + uuBlock(UuScheme::Xxencode, "x.bin", kLongContent),
     {"see"},
     "x.bin",
     "XXE",
     kLongContent,
     false},
    {"WithoutEndRunsToTheEnd", "Subject: x\n\nbegin 600 a\n#86)C\n", {}, "a", "UUE", "abc", false},
    {"PathInName",
     "Subject: x\n\nbegin 644 ../../x:y\n#86)C\nend\n",
     {},
     "x_y",
     "UUE",
     "abc",
     false},
    {"DamagedBlockStaysText",
     fixtures::crlf("Subject: x\n\nbegin 644 x.bin\nabc def\nend\n"),
     {"begin 644 x.bin", "abc def", "end"},
     "",
     "",
     "",
     true},
    {"BeginBeforeEmptyLineIsText",
     "Subject: x\n\nbegin 644 notes\n\ntext\n",
     {"begin 644 notes", "", "text"},
     "",
     "",
     "",
     false},
    {"BlockInPreambleEndsAtTheBoundary",
     fixtures::crlf("MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n"
                    "begin 644 a\n#86)C\n--b--\n"),
     {},
     "a",
     "UUE",
     "abc",
     false},
};

INSTANTIATE_TEST_SUITE_P(PlainText, UuBlocks, testing::ValuesIn(kUuCases),
                         fixtures::rowName<UuCase>);

struct CharsetCase : fixtures::NamedRow {
  const char* contentType;
  Bytes text;
  std::string expected;
};

class TextCharsets : public testing::TestWithParam<CharsetCase> {};

TEST_P(TextCharsets, ConvertTextPartsToUtf8) {
  Message message;
  message.loadFromText(
      mailWithPart("Content-Type: " + std::string(GetParam().contentType), GetParam().text + "\n"),
      false);
  const auto& part = dynamic_cast<const TextPart&>(firstPart(message));
  EXPECT_EQ(part.body(), Lines{GetParam().expected});
}

// Each byte sequence tells its charset from the others: 0x80 is the euro sign in windows-1252 but
// a control character in Latin-1. Without a charset, valid UTF-8 such as C3 A9 is kept, while a
// lone E9 cannot be UTF-8 and is read as Latin-1. A charset with an unknown name gives the same
// result for E9.
const CharsetCase kCharsetCases[] = {
    {"Latin2", "text/plain; charset=iso-8859-2", "\xB1", "ą"},
    {"Koi8", "text/plain; charset=\"KOI8-R\"", "\xF0\xD2\xC9\xD7\xC5\xD4", "Привет"},
    {"Windows1252", "text/plain; charset=windows-1252", "\x80", "€"},
    {"NoCharsetValidUtf8", "text/plain", "\xC3\xA9", "é"},
    {"NoCharsetLatin1Byte", "text/plain", "\xE9", "é"},
    {"UnknownCharset", "text/plain; charset=x-nonsense", "caf\xE9", "café"},
};

INSTANTIATE_TEST_SUITE_P(Parts, TextCharsets, testing::ValuesIn(kCharsetCases),
                         fixtures::rowName<CharsetCase>);

TEST(PartContent, PlainBodyUsesTheMessageCharset) {
  Message message;
  // There is no MIME-Version and no part, so the charset has to come from the header of the
  // message itself.
  message.loadFromText(
      "Content-Type: text/plain; charset=koi8-r\r\n\r\n\xF0\xD2\xC9\xD7\xC5\xD4\r\n", false);
  EXPECT_EQ(message.body(), Lines{"Привет"});
}

// Counts the direct entries of the folder. Callers compare it with a count taken earlier, because
// the folder need not be empty when a test starts.
std::size_t filesInPrivateFolder() {
  const auto& folder = platform::privateTempFolder();
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                std::filesystem::directory_iterator()));
}

Bytes fileContent(const std::filesystem::path& file) {
  // Binary mode keeps line breaks untouched on each platform. A file that cannot be opened reads
  // as empty, so a missing file shows up as a mismatch for non-empty content.
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Attachments of sizes in multiples of 3 bytes, each of its own letter ("aaa...", "bbb...").
struct MemoryCase : fixtures::NamedRow {
  // The first number bounds a single part, the second the content that the whole message keeps in
  // memory.
  AttachmentMemory memory;
  std::vector<std::size_t> sizes;
  std::vector<bool> inFile;  // which of them go to a file while the message is read
};

// With the bounds 6 and 9, the first part of 6 stays in memory. The second would make 12 and goes
// to a file, so it takes nothing from the bound. The third then makes 6 + 3 = 9 and stays, as a
// sum equal to the bound still fits. The inner braces around the name initialise the base class
// NamedRow.
const MemoryCase kMemoryCases[] = {
    {{"SmallPartsStayInMemory"}, {6, 100}, {6, 3}, {false, false}},
    {{"PartOverItsBoundGoesToAFile"}, {6, 100}, {9, 3}, {true, false}},
    {{"MessageBoundSendsLaterPartsToFiles"}, {6, 9}, {6, 6, 3}, {false, true, false}},
    {{"NoMemoryAtAll"}, {0, 0}, {3}, {true}},
};

class AttachmentMemoryBounds : public testing::TestWithParam<MemoryCase> {};

// Wherever the content lies, it reads, saves and opens by path the same; files are made only
// past the bounds or when a path is asked for, all in the private folder, and go with the message.
TEST_P(AttachmentMemoryBounds, KeepTheContentTheSameInMemoryAndInFiles) {
  static constexpr const char* kBase64Triples[] = {"YWFh", "YmJi", "Y2Nj"};  // aaa bbb ccc
  std::string mail = "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n";
  std::vector<Bytes> contents;
  for (std::size_t i = 0; i < GetParam().sizes.size(); ++i) {
    // Three bytes are exactly four base64 characters, so triples can be strung together without
    // padding: size 9 is "YWFh" three times. There are three triples, so a row can have at most
    // three parts.
    const std::size_t triples = GetParam().sizes[i] / 3;
    mail += "--b\nContent-Type: application/octet-stream\nContent-Transfer-Encoding: base64\n\n";
    for (std::size_t t = 0; t < triples; ++t) mail += kBase64Triples[i];
    mail += "\n";
    contents.emplace_back(GetParam().sizes[i], static_cast<char>('a' + i));
  }
  mail += "--b--\n";

  // Taken before loading, so that files made while the message is read are counted.
  const std::size_t before = filesInPrivateFolder();
  Message message;
  // Must precede loading, because where a part goes is decided while its content is read.
  message.setAttachmentMemory(GetParam().memory);
  message.loadFromText(fixtures::crlf(mail), false);
  ASSERT_EQ(message.messageParts().size(), contents.size());
  const std::size_t files = static_cast<std::size_t>(
      std::count(GetParam().inFile.begin(), GetParam().inFile.end(), true));
  EXPECT_EQ(filesInPrivateFolder(), before + files);

  // The saved copies go to a folder of their own and so leave the count of the private folder
  // alone.
  const fixtures::TempDir target;
  for (std::size_t i = 0; i < contents.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& part = dynamic_cast<const AttachmentFile&>(*message.messageParts()[i]);
    // Has to be asked before contentFile() below, which makes a file for a part held in memory.
    EXPECT_EQ(part.hasContentFile(), GetParam().inFile[i]);
    EXPECT_EQ(part.size(), contents[i].size());
    EXPECT_EQ(part.content(), contents[i]);
    // Each round overwrites the same file. With the sizes 9 and 3, bytes left from the longer part
    // would show in the comparison.
    part.saveToFile(target.path() / "saved");
    EXPECT_EQ(fileContent(target.path() / "saved"), contents[i]);
    // Asking for the path is what moves a part held in memory to a file; the second call below
    // must return that same file and not make another.
    const std::filesystem::path file = part.contentFile();
    EXPECT_EQ(file.parent_path(), platform::privateTempFolder());
    EXPECT_EQ(fileContent(file), contents[i]);
    EXPECT_EQ(part.contentFile(), file) << "one file per part";
  }
  // Now each part has its one file, whether it was made during loading or on request.
  EXPECT_EQ(filesInPrivateFolder(), before + contents.size());
  message.clear();
  EXPECT_EQ(filesInPrivateFolder(), before) << "clearing deletes the files";
}

INSTANTIATE_TEST_SUITE_P(Parts, AttachmentMemoryBounds, testing::ValuesIn(kMemoryCases),
                         fixtures::rowName<MemoryCase>);

TEST(PartContent, CountedAttachmentsWriteNoFile) {
  // Eight base64 characters without padding decode to 6 bytes, the size expected below.
  const Bytes mail =
      mailWithPart("Content-Type: image/png\nContent-Transfer-Encoding: base64", "iVBORw0K\n");
  Message message;
  // With no memory allowed, kept content would have to go to a file, so an unchanged file count
  // shows that the content was dropped.
  message.setAttachmentMemory({0, 0});
  const std::size_t before = filesInPrivateFolder();
  message.setAttachmentContent(AttachmentContent::Count);
  message.loadFromText(mail, false);
  const auto& counted = dynamic_cast<const AttachmentFile&>(firstPart(message));
  EXPECT_FALSE(counted.hasContent());
  EXPECT_EQ(counted.size(), 6u);
  EXPECT_EQ(counted.contentType(), "image/png");
  // With no content there is nothing to write, so the path is empty and asking for it makes no
  // file either.
  EXPECT_TRUE(counted.contentFile().empty());
  EXPECT_EQ(filesInPrivateFolder(), before);
}

}  // namespace
}  // namespace lettora::mime
