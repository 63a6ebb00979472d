// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/attachment_name.h"

#include <algorithm>

#include "mime/codecs/base64.h"
#include "text/file_name_text.h"
#include "text/number_format.h"
#include "text/strings.h"
#include "text/utf8.h"

namespace lettora::view {
namespace {

constexpr std::string_view kUtf8NameMarker = "name==?UTF-8?B?";
constexpr std::string_view kBase64Characters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

// The text after the last path delimiter or drive separator, so that a file written under the
// name lands in the folder chosen for it.
std::string plainFileName(std::string_view name) {
  name = text::afterLastDelimiter(name, "\\/:");
  if (name == "." || name == "..") return {};
  return std::string(name);
}

// The name in the first header line that carries the marker, decoded; empty when there is
// none or when the encoded text holds characters outside Base64. Bytes that are not UTF-8 are
// read as windows-1252.
std::string utf8HeaderName(const mime::MessagePart& part) {
  for (const Bytes& rawLine : part.headers().lines()) {
    const std::string_view line = text::trim(rawLine);
    const std::size_t marker = line.find(kUtf8NameMarker);
    if (marker == std::string_view::npos) continue;
    std::string_view encoded = line.substr(marker + kUtf8NameMarker.size());
    encoded.remove_suffix(std::min<std::size_t>(2, encoded.size()));
    if (encoded.find_first_not_of(kBase64Characters) != std::string_view::npos) return {};
    Bytes decoded;
    mime::BufferSink sink(decoded);
    mime::Base64Decoder decoder;
    decoder.begin(sink);
    decoder.decode(encoded);
    (void)decoder.end();  // a short tail decodes as far as it goes
    return text::decodeUtf8OrWindows1252(decoded);
  }
  return {};
}

}  // namespace

std::string attachmentName(const mime::MessagePart& part, int serialNumber) {
  if (std::string name = plainFileName(part.fileName()); !name.empty()) return name;
  if (std::string name = plainFileName(utf8HeaderName(part)); !name.empty()) return name;
  std::string name = "Part" + std::to_string(serialNumber);
  if (text::equalsIgnoreCase(part.contentType(), "message/rfc822")) name += ".eml";
  return name;
}

std::string sizeText(std::uint64_t bytes) {
  return text::groupedNumber(static_cast<std::int64_t>(bytes), ",") + " B";
}

std::vector<AttachmentItem> attachmentItems(const mime::Message& message) {
  std::vector<AttachmentItem> items;
  const auto& parts = message.messageParts();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto* attachment = dynamic_cast<const mime::AttachmentFile*>(parts[i].get());
    if (!attachment) continue;
    const Bytes contentType = attachment->contentType();
    const std::string_view mediaType =
        std::string_view(contentType).substr(0, contentType.find(';'));
    items.push_back({attachmentName(*attachment, static_cast<int>(i)),
                     text::decodeUtf8OrWindows1252(text::trim(mediaType)), attachment->size(),
                     sizeText(attachment->size()), i});
  }
  return items;
}

}  // namespace lettora::view
