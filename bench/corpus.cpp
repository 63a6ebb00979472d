// SPDX-License-Identifier: GPL-3.0-or-later
// The generated messages are built by hand, field by field, the way the mail programs of the
// stores wrote them; only the transfer encoders and the encoded-word writer come from GMime.
#include "corpus.h"

#include <gmime/gmime.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "sample_text.h"

namespace lettora::bench {

namespace {

using Span = std::span<const std::string_view>;

// Takes ownership of a string allocated by GLib: it is copied, then released with g_free() and
// must not be used by the caller afterwards. Null gives an empty string.
std::string takeGString(char* text) {
  std::string result = text ? text : "";
  g_free(text);
  return result;
}

// The macro gives an upper bound for the encoded size; the string is cut to the length the encoder
// returns. State and save start at zero because all the data goes through in a single closing
// call.
std::string base64Lines(std::string_view data) {
  std::string out(GMIME_BASE64_ENCODE_LEN(data.size()), '\0');
  int state = 0;
  guint32 save = 0;
  out.resize(g_mime_encoding_base64_encode_close(
      reinterpret_cast<const unsigned char*>(data.data()), data.size(),
      reinterpret_cast<unsigned char*>(out.data()), &state, &save));
  return out;
}

// Same pattern as base64Lines(), but this encoder's starting state is -1, meaning that no
// character is held over from an earlier call.
std::string quotedPrintable(std::string_view data) {
  std::string out(GMIME_QP_ENCODE_LEN(data.size()), '\0');
  int state = -1;
  guint32 save = 0;
  out.resize(g_mime_encoding_quoted_encode_close(
      reinterpret_cast<const unsigned char*>(data.data()), data.size(),
      reinterpret_cast<unsigned char*>(out.data()), &state, &save));
  // Bodies must end in a line break. The "=" makes this one a soft break, which a decoder removes,
  // so the content gains nothing: "abc" becomes "abc=" and a line end.
  if (!out.empty() && out.back() != '\n') out += "=\n";
  return out;
}

// Converts before any transfer encoding. Characters the charset lacks become "?", while input that
// is not valid UTF-8 makes the conversion fail and throws. Text for us-ascii is passed through
// unchecked, so it must already be ASCII.
std::string inCharset(const std::string& utf8, std::string_view charset) {
  if (charset == "utf-8" || charset == "us-ascii") return utf8;
  gsize written = 0;
  char* converted =
      g_convert_with_fallback(utf8.data(), gssize(utf8.size()), std::string(charset).c_str(),
                              "UTF-8", "?", nullptr, &written, nullptr);
  if (!converted) throw std::runtime_error("cannot convert sample text to " + std::string(charset));
  std::string result(converted, written);
  g_free(converted);
  return result;
}

// Tests the top bit, which works whether char is signed or not. Empty text counts as ASCII.
bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

// "Name: value" folded at spaces into lines of at most 76 columns where it can be.
std::string field(std::string_view name, std::string_view value) {
  const std::string line = std::string(name) + ": " + std::string(value);
  std::string result;
  std::size_t start = 0;
  while (line.size() - start > 76) {
    // Looks for the last space that leaves at most 76 columns before it.
    std::size_t cut = line.rfind(' ', start + 76);
    // For "Subject" the space after the colon is at index 8, and a cut there would leave the name
    // alone on its line, so it is refused. On later lines, which begin with a space, the same test
    // refuses a cut at the start, which would loop forever. Either way the fold moves to the first
    // space past the limit and the line runs long; without one the rest stays whole.
    if (cut == std::string::npos || cut <= start + name.size() + 1) {
      cut = line.find(' ', start + 77);
      if (cut == std::string::npos) break;
    }
    result += line.substr(start, cut - start) + "\n";
    // The space at the cut is kept as the first character of the next line, which is what marks it
    // as a continuation. Removing the line breaks gives back the original value.
    start = cut;
  }
  return result + line.substr(start) + "\n";
}

// ASCII text stays readable and the charset is then ignored; other text becomes RFC 2047 encoded
// words.
std::string encodedText(const std::string& text, const char* charset) {
  return isAscii(text)
             ? text
             : takeGString(g_mime_utils_header_encode_text(nullptr, text.c_str(), charset));
}

// An ASCII name is put in quotes, but an encoded one must stand without them, because encoded
// words inside a quoted string are not to be decoded.
std::string mailbox(const Person& person) {
  if (person.name.empty()) return person.address;
  const std::string name =
      isAscii(person.name)
          ? "\"" + person.name + "\""
          : takeGString(g_mime_utils_header_encode_phrase(nullptr, person.name.c_str(), nullptr));
  return name + " <" + person.address + ">";
}

// Gives exactly `digits` upper-case digits by keeping the low bits and padding with zeros:
// 0x1A2B3C with 4 digits is masked with 0xFFFF and gives "2B3C". Sixteen digits are handled apart
// because shifting a 64-bit value by 64 is undefined.
std::string hex(std::uint64_t value, int digits) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%0*llX", digits,
                static_cast<unsigned long long>(
                    value & ((digits >= 16) ? ~0ull : ((1ull << (4 * digits)) - 1))));
  return buffer;
}

std::string mailDate(Random& random, std::size_t index) {
  using namespace std::chrono;
  static constexpr std::array<std::string_view, 6> zones = {"+0100", "+0200", "-0500",
                                                            "-0800", "+0000", "+0930"};
  // Messages are 731 minutes apart and the random part stays under 600, so the clock times rise
  // with the index. Index 2 with a random part of 100 gives 1562 minutes, which is 2 January 2003,
  // 02:02. The zone is picked separately and does not shift the time.
  const auto minutes =
      sys_days(2003y / January / 1) + std::chrono::minutes(index * 731 + random.below(600));
  const auto day = floor<days>(minutes);
  const year_month_day date(day);
  const hh_mm_ss time(minutes - day);
  static constexpr std::array<const char*, 7> weekdays = {"Sun", "Mon", "Tue", "Wed",
                                                          "Thu", "Fri", "Sat"};
  static constexpr std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char buffer[64];
  // c_encoding() counts from Sunday as 0, which fixes the order of the weekday table; months count
  // from 1, hence the subtraction.
  std::snprintf(buffer, sizeof buffer, "%s, %u %s %d %02d:%02d:%02u %s",
                weekdays[weekday(day).c_encoding()], unsigned(date.day()),
                months[unsigned(date.month()) - 1], int(date.year()), int(time.hours().count()),
                int(time.minutes().count()), unsigned(random.below(60)),
                std::string(random.pick(Span(zones))).c_str());
  return buffer;
}

// The content fields of one entity and its body, both "\n" ended.
struct Entity {
  // Complete field lines without the blank line that ends a header; multipartEntity() and
  // corpusMessage() add that when they join the two strings.
  std::string header;
  std::string body;
};

enum class Transfer { SevenBit, EightBit, QuotedPrintable, Base64 };

std::string_view transferName(Transfer transfer) {
  switch (transfer) {
    case Transfer::SevenBit:
      return "7bit";
    case Transfer::EightBit:
      return "8bit";
    case Transfer::QuotedPrintable:
      return "quoted-printable";
    case Transfer::Base64:
      return "base64";
  }
  // Reached only by a value outside the enumerators, since the switch returns for each of them.
  return "7bit";
}

// 7bit and 8bit only label the content, so its bytes pass through unchanged.
std::string encodedBody(std::string_view content, Transfer transfer) {
  if (transfer == Transfer::Base64) return base64Lines(content);
  if (transfer == Transfer::QuotedPrintable) return quotedPrintable(content);
  return std::string(content);
}

// The charset must be able to hold the language's text, so what is neither ASCII nor Latin-1
// always gets utf-8.
std::string_view textCharset(Random& random, Language language) {
  static constexpr std::array<std::string_view, 3> latin1 = {"iso-8859-1", "windows-1252", "utf-8"};
  if (language == Language::Ascii) return "us-ascii";
  if (language == Language::Latin1) return random.pick(Span(latin1));
  return "utf-8";
}

Entity textEntity(std::string_view subtype, const std::string& utf8, std::string_view charset,
                  Transfer transfer) {
  Entity entity;
  entity.header = field("Content-Type", "text/" + std::string(subtype) + ";") + "\tcharset=\"" +
                  std::string(charset) + "\"\n" +
                  field("Content-Transfer-Encoding", transferName(transfer));
  // The order matters: the transfer encoding works on the bytes of the declared charset, so the
  // conversion comes first.
  entity.body = encodedBody(inCharset(utf8, charset), transfer);
  return entity;
}

// The transfer encoding a mail program picks for text: 7bit when it can, mostly
// quoted-printable otherwise, now and then 8bit or base64.
Transfer textTransfer(Random& random, std::string_view charset, bool preferQuoted) {
  if (charset == "us-ascii")
    return random.percent(80) ? Transfer::SevenBit : Transfer::QuotedPrintable;
  if (preferQuoted) return Transfer::QuotedPrintable;
  const std::size_t roll = random.below(100);
  // Rolls 0 to 44 give quoted-printable, 45 to 84 8bit and 85 to 99 base64, that is 45, 40 and 15
  // percent.
  return roll < 45 ? Transfer::QuotedPrintable : roll < 85 ? Transfer::EightBit : Transfer::Base64;
}

// Two of the three forms contain "=", and one also a space, so the boundary parameter has to be
// written in quotes, as multipartEntity() does.
std::string boundary(Random& random) {
  switch (random.below(3)) {
    case 0:  // Outlook Express
      return "----=_NextPart_000_" + hex(random.next(), 4) + "_" + hex(random.next(), 8) + "." +
             hex(random.next(), 8);
    case 1: {  // Thunderbird
      std::string digits = "------------";
      for (int i = 0; i < 24; ++i) digits += char('0' + random.below(10));
      return digits;
    }
    default:
      return "=_alternative " + hex(random.next(), 16) + "_=";
  }
}

Entity multipartEntity(Random& random, std::string_view subtype, const std::vector<Entity>& parts,
                       std::string_view extraParameter = {}) {
  const std::string separator = boundary(random);
  Entity entity;
  entity.header = "Content-Type: multipart/" + std::string(subtype) + ";\n\t" +
                  (extraParameter.empty() ? "" : std::string(extraParameter) + ";\n\t") +
                  "boundary=\"" + separator + "\"\n";
  // Text ahead of the first separator belongs to no part, and MIME readers skip it.
  if (random.percent(60)) entity.body = "This is a multi-part message in MIME format.\n\n";
  for (const Entity& part : parts) {
    // The line break after the body counts as part of the next separator, so the body keeps its
    // own last line break when the parts are split again.
    entity.body += "--" + separator + "\n" + part.header + "\n" + part.body + "\n";
  }
  entity.body += "--" + separator + "--\n";
  if (random.percent(30)) entity.body += "\n";
  return entity;
}

// A file name in one of the forms mail programs write it; returns the Content-Type and
// Content-Disposition parameter text (each beginning with ";").
std::pair<std::string, std::string> fileNameParameters(Random& random, const std::string& name) {
  const auto quoted = [](std::string_view text) { return "\"" + std::string(text) + "\""; };
  if (isAscii(name)) {
    return {";\n\tname=" + quoted(name), ";\n\tfilename=" + quoted(name)};
  }
  const std::string words = encodedText(name, random.percent(50) ? "iso-8859-1" : "utf-8");
  if (random.percent(60)) return {";\n\tname=" + quoted(words), ";\n\tfilename=" + quoted(words)};
  // RFC 2231, as Thunderbird writes it.
  std::string percent = "utf-8''";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // The cast to unsigned char keeps isalnum() defined for bytes from 0x80 up, and the second
    // test keeps those out in every locale. A space becomes "%20" and the dot of the extension
    // "%2E".
    if (std::isalnum(byte) && byte < 0x80) {
      percent += c;
    } else {
      percent += "%" + hex(byte, 2);
    }
  }
  // The extended filename* value stands without quotes, while the Content-Type beside it still
  // carries the encoded-word form of the name.
  return {";\n\tname=" + quoted(words), ";\n\tfilename*=" + percent};
}

struct AttachmentKind {
  std::string_view mediaType;
  std::string_view extension;
};

// With `asInline` the part gets a Content-ID, handed back through `contentId` for the HTML to
// refer to; otherwise the part gets a Content-Disposition and `contentId` is left alone.
// `language` affects only the file name.
Entity attachmentEntity(Random& random, Language language, bool asInline, std::string& contentId) {
  static constexpr std::array<AttachmentKind, 7> kinds = {{{"image/jpeg", ".jpg"},
                                                           {"application/pdf", ".pdf"},
                                                           {"application/zip", ".zip"},
                                                           {"application/msword", ".doc"},
                                                           {"application/vnd.ms-excel", ".xls"},
                                                           {"image/png", ".png"},
                                                           {"text/plain", ".txt"}}};
  // Inline parts must be images: 0 and 5 are the JPEG and PNG rows, so reordering the table means
  // changing these indexes.
  const AttachmentKind kind = asInline ? kinds[random.percent(50) ? 0 : 5]
                                       : random.pick(std::span<const AttachmentKind>(kinds));
  // The size before transfer encoding; base64 makes the part in the message about a third larger.
  const std::size_t size = random.logBetween(1024, 600 * 1024);
  const bool isText = kind.mediaType == "text/plain";
  const std::string content =
      isText ? inCharset(proseText(random, Language::Latin1, size), "iso-8859-1")
             : random.bytes(size);
  const std::string name =
      shortPhrase(random, language, random.between(1, 3)) + std::string(kind.extension);
  const auto [typeName, dispositionName] = fileNameParameters(random, name);
  const Transfer transfer =
      isText && random.percent(50) ? Transfer::QuotedPrintable : Transfer::Base64;

  Entity entity;
  entity.header = "Content-Type: " + std::string(kind.mediaType) +
                  (isText ? ";\n\tcharset=\"iso-8859-1\"" : "") + typeName + "\n" +
                  field("Content-Transfer-Encoding", transferName(transfer));
  if (asInline) {
    // Kept without angle brackets, because the "cid:" reference in the HTML is written without
    // them.
    contentId = hex(random.next(), 12) + "$" + hex(random.next(), 8) + "@example";
    entity.header += "Content-ID: <" + contentId + ">\n";
  } else {
    entity.header += "Content-Disposition: attachment" + dispositionName + "\n";
  }
  entity.body = encodedBody(content, transfer);
  return entity;
}

// The body of an HTML mail: plain and HTML forms of the same note.
Entity alternativeEntity(Random& random, Language language, std::string html) {
  // Charset and transfer encoding are drawn once and shared by both forms. Given HTML is used as
  // it is; an empty string asks for generated HTML of twice the plain size.
  const std::string_view charset = textCharset(random, language);
  const Transfer transfer = textTransfer(random, charset, random.percent(70));
  const std::size_t size = random.logBetween(200, 8000);
  return multipartEntity(
      random, "alternative",
      {textEntity("plain", proseText(random, language, size), charset, transfer),
       textEntity("html", html.empty() ? proseHtml(random, language, 2 * size) : html, charset,
                  transfer)});
}

// The images are made before the text part, since the HTML needs their Content-IDs.
Entity relatedEntity(Random& random, Language language) {
  std::vector<Entity> images;
  std::string html = proseHtml(random, language, random.logBetween(400, 6000));
  const std::size_t count = random.between(1, 3);
  for (std::size_t i = 0; i < count; ++i) {
    std::string contentId;
    images.push_back(attachmentEntity(random, language, true, contentId));
    // Inserting ahead of the last closing tag keeps the images in order. The HTML must contain
    // "</BODY>" in this spelling, or insert() throws.
    html.insert(html.rfind("</BODY>"), "<DIV><IMG src=\"cid:" + contentId + "\"></DIV>\n");
  }
  // The text goes first although it was built last: without a start parameter, the first part is
  // the root of multipart/related.
  std::vector<Entity> parts = {alternativeEntity(random, language, html)};
  parts.insert(parts.end(), images.begin(), images.end());
  return multipartEntity(random, "related", parts, "type=\"multipart/alternative\"");
}

Entity mixedEntity(Random& random, Language language) {
  std::vector<Entity> parts;
  if (random.percent(50)) {
    parts.push_back(alternativeEntity(random, language, {}));
  } else {
    const std::string_view charset = textCharset(random, language);
    parts.push_back(textEntity("plain", proseText(random, language, random.logBetween(100, 4000)),
                               charset, textTransfer(random, charset, false)));
  }
  const std::size_t count = random.logBetween(1, 4);
  std::string unusedContentId;
  for (std::size_t i = 0; i < count; ++i) {
    parts.push_back(attachmentEntity(random, language, false, unusedContentId));
  }
  return multipartEntity(random, "mixed", parts);
}

std::string messageFields(Random& random, std::size_t index, Language language, bool isMime) {
  static constexpr std::array<std::string_view, 5> mailers = {
      "Microsoft Outlook Express 6.00.2900.2180", "Microsoft Outlook Express 5.50.4807.1700",
      "Microsoft Windows Live Mail 14.0.8117.416",
      "Mozilla Thunderbird 2.0.0.14 (Windows/20080421)", "Microsoft Windows Mail 6.0.6000.16386"};
  const Person from = randomPerson(random);
  std::string to = mailbox(randomPerson(random));
  // Counts down to 1 because the first recipient is already there: a draw of 3 adds two more.
  for (std::size_t i = random.logBetween(1, 6); i > 1; --i)
    to += ", " + mailbox(randomPerson(random));
  std::string subject = shortPhrase(random, language, random.between(2, 12));
  if (random.percent(30)) subject = "Re: " + subject;
  const std::string date = mailDate(random, index);

  std::string fields;
  // Numbers run downwards, so the highest hop stands on top and mx1 last; all of them carry the
  // message's own date.
  for (std::size_t hop = random.between(1, 4); hop > 0; --hop) {
    fields +=
        field("Received", "from mx" + std::to_string(hop) + ".example.net ([192.0.2." +
                              std::to_string(random.below(250) + 1) +
                              "]) by mail.example.org with ESMTP id " + hex(random.next(), 10) +
                              " for <" + from.address + ">; " + date);
  }
  fields += field("From", mailbox(from));
  fields += field("To", to);
  if (random.percent(25)) fields += field("Cc", mailbox(randomPerson(random)));
  fields += field("Subject", encodedText(subject, random.percent(50) ? "iso-8859-1" : "utf-8"));
  fields += field("Date", date);
  fields += field("Message-ID", "<" + hex(random.next(), 16) + "." + std::to_string(index) +
                                    "@mail.example.org>");
  // Tests the subject as it was before encoding, where the prefix can still be seen.
  if (subject.starts_with("Re: ")) {
    fields += field("In-Reply-To", "<" + hex(random.next(), 16) + "@example.com>");
  }
  if (isMime) fields += "MIME-Version: 1.0\n";
  if (random.percent(20)) fields += "X-Priority: " + std::to_string(random.between(1, 5)) + "\n";
  fields += field("X-Mailer", random.pick(Span(mailers)));
  return fields;
}

}  // namespace

std::string corpusMessage(std::uint64_t seed, std::size_t index) {
  // A generator of its own for each message is what makes it independent of the others: seed 1 and
  // index 5 start from 0x100000001B8. The order of the draws is part of the result, so adding or
  // removing one changes the corpus of every seed.
  Random random(seed * 0x100000001B3ull + index);
  // One roll decides the kind: 5 percent without MIME, 45 plain text, 22 alternative, 6 related
  // and 22 mixed.
  const std::size_t roll = random.below(100);
  // The second draw applies only to what the first leaves, which makes 40 percent ASCII, 42
  // Latin-1 and 18 mixed.
  const Language language = random.percent(40)   ? Language::Ascii
                            : random.percent(70) ? Language::Latin1
                                                 : Language::Mixed;
  const bool isMime = !(roll < 5);
  std::string text = messageFields(random, index, language, isMime);
  Entity body;
  if (roll < 5) {  // Plain mail from before MIME: 8-bit Latin-1 without any content field.
    body.body =
        inCharset(proseText(random, Language::Latin1, random.logBetween(200, 8000)), "iso-8859-1");
  } else if (roll < 50) {
    const std::string_view charset = textCharset(random, language);
    body = textEntity("plain", proseText(random, language, random.logBetween(200, 12000)), charset,
                      textTransfer(random, charset, roll < 25));
  } else if (roll < 72) {
    body = alternativeEntity(random, language, {});
  } else if (roll < 78) {
    body = relatedEntity(random, language);
  } else {
    body = mixedEntity(random, language);
  }
  // This line break is the blank line between header and body. Mail without MIME has an empty
  // content header, so the blank line then follows the message fields directly.
  text += body.header + "\n" + body.body;
  // Done last, because the folding and joining above all work with "\n". The reserve allows for
  // one added byte in 30, and the string still grows if lines are shorter.
  if (random.percent(75)) {
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 30);
    for (const char c : text) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    text.swap(crlf);
  }
  return text;
}

CorpusSummary writeCorpus(const std::filesystem::path& folder, std::uint64_t seed,
                          std::uintmax_t totalBytes) {
  std::filesystem::create_directories(folder);
  // Messages of another corpus would mix with these: start in a folder without .eml files.
  if (!readCorpusFiles(folder).empty()) {
    throw std::runtime_error(folder.string() + " already holds .eml files");
  }
  CorpusSummary summary;
  // The last message is written whole, so the total may exceed the target by part of a message; a
  // target of 0 writes nothing.
  while (summary.bytes < totalBytes) {
    const std::string text = corpusMessage(seed, summary.messages);
    char name[32];
    // Padding to five digits makes name order equal index order up to 99999, which
    // readCorpusFiles() relies on when it sorts.
    std::snprintf(name, sizeof name, "%05zu.eml", summary.messages);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    if (!out) throw std::runtime_error("cannot write " + (folder / name).string());
    ++summary.messages;
    summary.bytes += text.size();
  }
  return summary;
}

// Looks only at the folder itself, and the extension must match exactly. Directory iteration has
// no defined order, hence the sort.
std::vector<std::filesystem::path> readCorpusFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".eml")
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> readCorpus(const std::filesystem::path& folder) {
  const std::vector<std::filesystem::path> files = readCorpusFiles(folder);
  std::vector<std::string> messages;
  messages.reserve(files.size());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    // The string is given the file's size first and then filled in place; a file that yields fewer
    // bytes sets the stream's fail state and throws.
    std::string& text = messages.emplace_back(std::filesystem::file_size(file), '\0');
    in.read(text.data(), std::streamsize(text.size()));
    if (!in) throw std::runtime_error("cannot read " + file.string());
  }
  return messages;
}

}  // namespace lettora::bench
