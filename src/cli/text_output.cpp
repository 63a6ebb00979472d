// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "list_output.h"
#include "output.h"
#include "store_tree_output.h"
#include "text/utf8.h"
#include "view/body_views.h"
#include "visible_text.h"

namespace lettora::cli {
namespace {

std::string padded(const std::string& text, std::size_t width) {
  const std::size_t length = text::codePointCount(text);
  return length >= width ? text : text + std::string(width - length, ' ');
}

// Text with CR LF line breaks, as the core holds it, with the terminal's LF.
// Writes `text` with its CR LF line breaks as LF alone, in runs between them rather than as a
// copy: a message text may be very large.
void writeWithLineFeeds(std::ostream& out, std::string_view text) {
  std::size_t start = 0;
  for (std::size_t cr = text.find("\r\n"); cr != std::string_view::npos;
       cr = text.find("\r\n", start)) {
    out << text.substr(start, cr - start);
    start = cr + 1;  // the LF begins the next run
  }
  out << text.substr(start);
}

class TextOutput final : public Output {
 public:
  TextOutput(std::ostream& out, const TextLayout& layout, const text::Locale& locale)
      : Output(locale),
        m_raw(out),
        m_visibleBuffer(out.rdbuf()),
        m_out(&m_visibleBuffer),
        m_layout(layout) {}
  ~TextOutput() override { m_out.flush(); }

  // The header fields as the message window shows them, the " Plain " view, the attachment
  // list.
  void message(const ShownMessage& shown) override {
    const view::MessageFields& fields = shown.presentation.fields;
    field("Subject:", fields.subject);
    field("From:", fields.from);
    field("To:", fields.to);
    field("CC:", fields.cc);
    field("BCC:", fields.bcc);
    field("Timestamp:", fields.timestamp);
    field("Size:", fields.size);
    m_out << '\n';
    writeWithLineFeeds(m_out, view::plainView(shown.presentation.bodyText).text());
    m_out << "\n\n";
    attachments(shown.presentation.attachments);
  }

  // Byte for byte into a file or a pipe; on a terminal with its line breaks and visible escapes.
  void source(const RawMessage& raw) override {
    if (m_layout.terminal) {
      writeWithLineFeeds(m_out, raw.text);
    } else {
      m_raw.write(raw.text.data(), static_cast<std::streamsize>(raw.text.size()));
    }
  }

  void entries(const std::vector<view::ListedEntry>& entries) override {
    printEntryTable(m_out, entries, m_layout.tableWidth, locale());
  }

  void saved(const view::SaveResult& result) override { m_out << result.statusText() << '\n'; }

  void addresses(const view::CollectedAddresses& collected) override {
    for (const std::string& entry : collected.entries) m_out << entry << '\n';
  }

  void stores(const FoundStores& found) override { printFoundStores(m_out, found, locale()); }

 private:
  static constexpr std::size_t kLabelWidth = 11;

  // A single value is shown in place, not copied into a list first: it may be very large.
  void field(const std::string& label, const std::string& value) {
    field(label, std::span<const std::string>(&value, 1));
  }
  void field(const std::string& label, std::span<const std::string> values) {
    if (values.empty() || (values.size() == 1 && values.front().empty())) {
      m_out << label << '\n';
      return;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
      m_out << padded(i == 0 ? label : std::string(), kLabelWidth) << values[i] << '\n';
    }
  }

  void attachments(const std::vector<view::AttachmentItem>& items) {
    m_out << "Attachments (" << items.size() << ")\n";
    std::size_t nameWidth = 0;
    std::size_t typeWidth = 0;
    std::vector<std::pair<std::string, std::string>> rows;  // name and type as they print
    for (const auto& item : items) {
      rows.emplace_back(visibleText(item.name), visibleText(item.mediaType));
      nameWidth = std::max(nameWidth, text::codePointCount(rows.back().first));
      typeWidth = std::max(typeWidth, text::codePointCount(rows.back().second));
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      m_out << "  " << padded(rows[i].first, nameWidth + 2) << padded(rows[i].second, typeWidth + 2)
            << items[i].sizeText << '\n';
    }
  }

  std::ostream& m_raw;
  VisibleTextBuffer m_visibleBuffer;  // everything else goes through it
  std::ostream m_out;
  TextLayout m_layout;
};

}  // namespace

std::unique_ptr<Output> makeTextOutput(std::ostream& out, const TextLayout& layout,
                                       const text::Locale& locale) {
  return std::make_unique<TextOutput>(out, layout, locale);
}

}  // namespace lettora::cli
