// SPDX-License-Identifier: GPL-3.0-or-later
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "json_stream_writer.h"
#include "list_output.h"
#include "output.h"
#include "sha256.h"
#include "store_tree_output.h"
#include "text/utf8.h"
#include "view/attachment_name.h"
#include "view/body_views.h"

namespace lettora::cli {
namespace {

using Json = nlohmann::ordered_json;

// Raw header bytes of unknown charset as text.
std::string text(BytesView raw) {
  return text::decodeUtf8OrWindows1252(raw);
}

Json address(const mime::EmailAddressItem& item) {
  // A braced list of pairs that each start with a string becomes a JSON object, and ordered_json
  // prints the keys in the order given here.
  return {{"name", item.name()}, {"address", item.address()}, {"text", item.text()}};
}

Json addresses(const mime::EmailAddressList& list) {
  // Starting from array() rather than a default Json makes an empty list print as [], not null.
  Json array = Json::array();
  for (const auto& item : list) array.push_back(address(item));
  return array;
}

template <typename Lines>
Json lines(const Lines& lines, bool raw) {
  Json array = Json::array();
  for (const auto& line : lines) array.push_back(raw ? text(line) : line);
  return array;
}

// Lines of mail text written one by one: they may hold the whole message.
template <typename Lines>
void writeLines(JsonStreamWriter& out, std::string_view key, const Lines& lines, bool raw) {
  out.key(key);
  out.beginArray();
  // Both branches meet in a string_view. When raw, it views the temporary string returned by
  // text(), which lives only until the end of this statement.
  for (const auto& line : lines) out.string(raw ? text(line) : std::string_view(line));
  out.endArray();
}

const char* priorityName(mime::MessagePriority priority) {
  switch (priority) {
    case mime::MessagePriority::Highest:
      return "highest";
    case mime::MessagePriority::High:
      return "high";
    case mime::MessagePriority::Normal:
      return "normal";
    case mime::MessagePriority::Low:
      return "low";
    case mime::MessagePriority::Lowest:
      return "lowest";
  }
  // Reached only by a value outside the enumerators above, which is then shown as normal.
  return "normal";
}

// The small fields are gathered in one Json and streamed by fields(); a text part's body follows
// line by line as the last key. The type key comes from partType(), while the attachment keys and
// the body depend on the part's class.
void writePart(JsonStreamWriter& out, const mime::MessagePart& part, int index) {
  const bool isText = part.partType() == mime::PartType::Text;
  Json json = {{"index", index},
               {"type", isText ? "text" : "attachment"},
               {"content_type", text(part.contentType())},
               {"charset", text(part.charSet())},
               {"content_transfer", text(part.contentTransfer())},
               {"content_disposition", text(part.contentDisposition())},
               {"content_id", text(part.contentId())},
               {"content_location", text(part.contentLocation())},
               {"content_description", text(part.contentDescription())},
               {"file_name", part.fileName()},
               {"parent", part.parentPart()}};
  if (const auto* attachment = dynamic_cast<const mime::AttachmentFile*>(&part)) {
    json["name"] = view::attachmentName(part, index);
    json["size"] = attachment->size();
    // Without content the hash is null, while name and size are still written. Both branches are
    // spelled as Json so that the conditional has one type.
    json["sha256"] = attachment->hasContent() ? Json(sha256OfContent(*attachment)) : Json();
  }
  out.beginObject();
  out.fields(json);
  if (const auto* textPart = dynamic_cast<const mime::TextPart*>(&part)) {
    writeLines(out, "body", textPart->body(), false);
  }
  out.endObject();
}

// The message's fields, then its texts, each written as it is made: the body text and its
// views may each be as large as the message.
void writeMessage(JsonStreamWriter& out, const ShownMessage& shown) {
  const mime::Message& message = shown.message;
  const DateTime& date = message.date();
  out.beginObject();
  // This list is built as one Json before any of it is printed, so only short fields belong here.
  // Texts that may be large go through writeLines() or string() below.
  out.fields({
      {"subject", message.subject()},
      {"from", addresses(message.fromList())},
      {"to", addresses(message.recipients())},
      {"cc", addresses(message.ccList())},
      {"bcc", addresses(message.bccList())},
      {"reply_to", addresses(message.replyTo())},
      {"sender", address(message.sender())},
      {"receipt_recipient", address(message.receiptRecipient())},
      {"date", date.isEmpty() ? Json() : Json(date.toIso8601())},
      {"message_id", text(message.msgId())},
      {"in_reply_to", text(message.inReplyTo())},
      {"references", text(message.references())},
      {"organization", text(message.organization())},
      {"newsgroups", lines(message.newsGroups(), true)},
      {"priority", priorityName(message.priority())},
      {"content_type", text(message.contentType())},
      {"charset", text(message.charSet())},
      {"content_transfer_encoding", text(message.contentTransferEncoding())},
      {"content_disposition", text(message.contentDisposition())},
      {"encoding", message.encoding() == mime::MessageEncoding::Mime ? "mime" : "plain"},
  });
  // Header lines are still raw bytes, so each is decoded first; the body lines after them are
  // passed on undecoded.
  writeLines(out, "headers", message.headers().lines(), true);
  writeLines(out, "body", message.body(), false);
  // The key must come directly before beginArray(), which then opens on the key's line instead of
  // starting a new item. A message without parts gives [].
  out.key("parts");
  out.beginArray();
  for (std::size_t i = 0; i < message.messageParts().size(); ++i) {
    writePart(out, *message.messageParts()[i], static_cast<int>(i));
  }
  out.endArray();
  const std::string& bodyText = shown.presentation.bodyText;
  out.key("body_text");
  out.string(bodyText);
  out.key("plain");
  out.string(view::plainView(bodyText).text());
  out.key("html");
  out.string(view::htmlView(bodyText).text());
  out.endObject();
}

class JsonOutput final : public Output {
 public:
  JsonOutput(std::ostream& out, const text::Locale& locale) : Output(locale), m_out(out) {}

  void message(const ShownMessage& shown) override {
    // The writer keeps the nesting state of a single document, so each message gets a new one. It
    // ends without a line break, which is added after it.
    JsonStreamWriter out(m_out);
    writeMessage(out, shown);
    m_out << '\n';
  }

  void source(const RawMessage& raw) override {
    // Unlike message(), this builds the whole document first, raw text included, and dumps it in
    // one go.
    print({{"source_line", raw.sourceLine}, {"size", raw.size}, {"text", text(raw.text)}});
  }

  // JSON Lines: one object per entry.
  void entries(const std::vector<view::ListedEntry>& entries) override {
    // One buffer serves the whole list, so its capacity can be used again for later entries. An
    // empty list prints nothing, not even an empty array.
    std::string line;
    for (const view::ListedEntry& entry : entries) {
      line.clear();
      appendEntryJson(line, entry, locale());
      line += '\n';
      m_out << line;
    }
  }

  void saved(const view::SaveResult& result) override {
    // Indexed by the numeric value of result.mode, so the names must stay in the order of that
    // enum's values, and a new mode needs its name here before it can be reported.
    static constexpr const char* kModes[] = {"eml", "body", "attachments", "mbox"};
    print({{"mode", kModes[static_cast<int>(result.mode)]},
           {"messages", result.messages},
           {"saved", result.saved},
           {"attachments", result.attachments},
           {"failed", result.failed},
           {"folder", text(result.folder)},
           {"status", text(result.statusText())}});
  }

  void addresses(const view::CollectedAddresses& collected) override {
    print({{"caption", collected.caption}, {"entries", collected.entries}});
  }

  void stores(const FoundStores& found) override { print(foundStoresJson(found)); }

 private:
  // Core text is UTF-8; should a malformed sequence slip through, it shows as U+FFFD rather
  // than ending the output.
  void print(const Json& json) {
    m_out << json.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
  }

  std::ostream& m_out;
};

}  // namespace

// Only a reference to the stream is kept, so `out` must outlive the returned object.
std::unique_ptr<Output> makeJsonOutput(std::ostream& out, const text::Locale& locale) {
  return std::make_unique<JsonOutput>(out, locale);
}

}  // namespace lettora::cli
