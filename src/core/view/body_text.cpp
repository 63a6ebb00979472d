// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/body_text.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "text/strings.h"
#include "text/utf8.h"

namespace lettora::view {
namespace {

// The Content-ID without its angle brackets. A value without them is taken as it stands: an
// empty or cut reference would match the start of unrelated references.
std::string inlineReference(const mime::MessagePart& part) {
  const Bytes contentId = part.contentId();
  std::string_view id = text::trim(contentId);
  if (id.size() >= 2 && id.front() == '<' && id.back() == '>') id = id.substr(1, id.size() - 2);
  if (id.empty()) return {};
  return "cid:" + text::decodeUtf8OrWindows1252(id);
}

// Whether the Body lines are message text rather than a MIME preamble and epilogues: always
// in a message that is not MIME (its uuencoded blocks become parts, its text stays in Body),
// and in a message whose parts hold no text at all.
bool bodyLinesAreText(const mime::Message& message) {
  if (message.encoding() != mime::MessageEncoding::Mime) return true;
  for (const auto& part : message.messageParts()) {
    if (part->partType() == mime::PartType::Text) return false;
  }
  return true;
}

}  // namespace

std::string fileUrl(const std::filesystem::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : path.generic_string()) {
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                            c == '~' || c == '/';
    if (unreserved) {
      url += c;
    } else {
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 0x0F];
    }
  }
  return url;
}

std::string bodyText(const mime::Message& message, bool images) {
  // Sized once: a body may be as large as the message, and growing by doubling would hold
  // half as much again.
  const bool bodyIsText = bodyLinesAreText(message);
  std::size_t size = bodyIsText ? message.body().text().size() : 0;
  for (const auto& part : message.messageParts())
    if (const auto* textPart = dynamic_cast<const mime::TextPart*>(part.get()))
      size += textPart->body().text().size();
  std::string text;
  text.reserve(size);
  if (bodyIsText) text += message.body().text();
  std::vector<std::pair<std::string, const mime::AttachmentFile*>> inlineImages;
  for (const auto& part : message.messageParts()) {
    if (const auto* textPart = dynamic_cast<const mime::TextPart*>(part.get())) {
      text += textPart->body().text();
    } else if (const auto* attachment = dynamic_cast<const mime::AttachmentFile*>(part.get());
               images && attachment && attachment->hasContent()) {
      std::string reference = inlineReference(*attachment);
      if (!reference.empty()) inlineImages.emplace_back(std::move(reference), attachment);
    }
  }
  // An attachment's file is written only for an image the text refers to.
  for (const auto& [reference, attachment] : inlineImages) {
    if (text.find(reference) == std::string::npos) continue;
    text = text::replaceAll(text, reference, fileUrl(attachment->contentFile()));
  }
  return text;
}

bool bodyTextHolds(const mime::Message& message, text::CaseInsensitiveSearch& search) {
  if (!search.matchesWithinOneLine()) return search.foundIn(bodyText(message, false));
  if (bodyLinesAreText(message) && search.foundIn(message.body().text())) return true;
  return std::ranges::any_of(message.messageParts(), [&](const auto& part) {
    const auto* textPart = dynamic_cast<const mime::TextPart*>(part.get());
    return textPart != nullptr && search.foundIn(textPart->body().text());
  });
}

}  // namespace lettora::view
