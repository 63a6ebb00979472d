// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_output.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "json_object_writer.h"
#include "text/utf8.h"
#include "view/list_columns.h"
#include "visible_text.h"

namespace lettora::cli {
namespace {

void writeDate(JsonObjectWriter& json, std::string_view key, const DateTime& date) {
  if (date.isEmpty()) {
    json.null(key);
  } else {
    json.text(key, date.toIso8601());
  }
}

// A file name on this system need not be UTF-8.
std::string pathText(const std::string& path) {
  return text::decodeUtf8OrWindows1252(path);
}

void writeInfo(JsonObjectWriter&& json, const stores::MessageInfo& info) {
  json.number("address", info.address);
  json.number("index", info.index);
  json.number("flags", info.flags);
  json.number("data_offset", info.dataOffset);
  json.text("id", info.id);
  json.text("subject", info.subject);
  json.text("server", info.server);
  json.text("sender_name", info.senderName);
  json.text("sender_email", info.senderEmail);
  writeDate(json, "received_date", info.receivedDate);
  json.text("received", info.received);
  json.text("receiver_name", info.receiverName);
  json.text("receiver_email", info.receiverEmail);
  json.text("account", info.account);
  json.number("size", info.size);
  json.number("priority", info.priority);
  json.close();
}

view::ListEntry listEntry(const view::ListedEntry& entry) {
  return {entry.node, entry.info ? entry.info->flags : 0};
}

struct TableColumn {
  view::Column column;
  const char* title;
  bool rightAligned;
  bool mayBeCut;  // the free texts; numbers and dates stay whole
};

constexpr std::array<TableColumn, 6> kTableColumns{
    {{view::Column::Number, "#", true, false},
     {view::Column::From, "From", false, true},
     {view::Column::Subject, "Subject", false, true},
     {view::Column::To, "To", false, true},
     {view::Column::Received, "Received", false, false},
     {view::Column::Size, "Size [B]", true, false}}};

using ColumnWidths = std::array<std::size_t, kTableColumns.size()>;

constexpr std::size_t kColumnGap = 2;
constexpr std::string_view kDeletedMark = "D ";
constexpr std::size_t kNarrowestCut = 4;  // three characters and the ellipsis

// Narrows the columns that may be cut until the line fits `lineWidth`: the widest are cut
// first, down to one width for all of them, and none below kNarrowestCut.
void fitWidths(ColumnWidths& widths, std::size_t lineWidth) {
  std::size_t fixed = kColumnGap * (widths.size() - 1);
  std::size_t widest = 0;
  for (std::size_t c = 0; c < widths.size(); ++c) {
    if (kTableColumns[c].mayBeCut) {
      widest = std::max(widest, widths[c]);
    } else {
      fixed += widths[c];
    }
  }
  const std::size_t room = lineWidth > fixed ? lineWidth - fixed : 0;
  const auto widthWithCap = [&](std::size_t cap) {
    std::size_t total = 0;
    for (std::size_t c = 0; c < widths.size(); ++c) {
      if (kTableColumns[c].mayBeCut) total += std::min(widths[c], cap);
    }
    return total;
  };
  std::size_t cap = widest;
  while (cap > kNarrowestCut && widthWithCap(cap) > room) --cap;
  for (std::size_t c = 0; c < widths.size(); ++c) {
    if (kTableColumns[c].mayBeCut) widths[c] = std::min(widths[c], cap);
  }
}

// Gathers the pieces of the table and writes them to the stream in runs: every write to the
// stream costs far more than the bytes it carries. A cell may be as large as a message, so a
// large piece goes to the stream on its own instead of being copied.
class TableWriter {
 public:
  explicit TableWriter(std::ostream& out) : m_out(out) {}
  ~TableWriter() { flush(); }
  TableWriter(const TableWriter&) = delete;
  TableWriter& operator=(const TableWriter&) = delete;

  TableWriter& operator<<(std::string_view text) {
    if (text.size() > kRun) {
      flush();
      m_out << text;
      return *this;
    }
    m_pending += text;
    if (m_pending.size() > kRun) flush();
    return *this;
  }
  void blanks(std::size_t count) {
    for (; count > kRun; count -= kRun) {
      m_pending.append(kRun, ' ');
      flush();
    }
    m_pending.append(count, ' ');
    if (m_pending.size() > kRun) flush();
  }

 private:
  static constexpr std::size_t kRun = 64 * 1024;

  void flush() {
    m_out << m_pending;
    m_pending.clear();
  }

  std::ostream& m_out;
  std::string m_pending;
};

// Writes the cell padded to `width` characters, or cut to that width with an ellipsis as its
// last character.
void writeCell(TableWriter& out, std::string_view text, std::size_t width, bool right) {
  const std::size_t length = text::codePointCount(text);
  if (length > width) {
    std::size_t end = 0;
    for (std::size_t kept = 0; kept + 1 < width; ++kept) text::nextCodePoint(text, end);
    out << text.substr(0, end) << "…";
    return;
  }
  if (right) out.blanks(width - length);
  out << text;
  if (!right) out.blanks(width - length);
}

}  // namespace

void appendEntryJson(std::string& out, const view::ListedEntry& entry,
                     const text::Locale& locale) {
  const stores::ViewerNode& node = entry.node;
  const stores::EmlHeader& header = node.header;
  const view::ListEntry cells = listEntry(entry);
  JsonObjectWriter json(out);
  json.number("number", static_cast<std::int64_t>(node.index) + 1);
  json.number("index", node.index);
  json.number("kind", static_cast<int>(node.kind));
  json.number("position", node.position);
  json.text("file", pathText(node.fileName));
  json.text("date", header.date);
  writeDate(json, "timestamp", header.timestamp);
  json.text("from", header.from);
  json.text("sender", header.sender);
  json.text("reply_to", header.replyTo);
  json.text("send_to", header.sendTo);
  json.text("cc", header.cc);
  json.text("bcc", header.bcc);
  json.text("subject", header.subject);
  json.number("priority", header.priority);
  json.text("content_transfer_encoding", header.contentTransferEncoding);
  json.number("size", header.size);
  json.boolean("attachments", header.attachments);
  json.boolean("read", header.read);
  json.boolean("deleted", node.deleted);
  json.text("from_cell", view::fromCellText(header));
  json.text("received_cell", view::receivedCellText(header, locale));
  json.text("size_cell", view::sizeCellText(header.size, locale));
  json.boolean("unread", view::isUnread(cells));
  json.boolean("has_attachments", view::hasAttachments(cells));
  json.boolean("flagged", view::isFlagged(cells));
  if (entry.info) {
    writeInfo(json.object("info"), *entry.info);
  } else {
    json.null("info");
  }
  json.close();
}

void printEntryTable(std::ostream& out, const std::vector<view::ListedEntry>& entries,
                     std::optional<std::size_t> lineWidth, const text::Locale& locale) {
  // Each row's cells are made twice, once for the column widths and once to be written, so
  // that a store of millions of entries is never held as text as well.
  const auto forEachRow = [&](const auto& onRow) {
    std::array<std::string, kTableColumns.size()> row;
    for (std::size_t c = 0; c < kTableColumns.size(); ++c) row[c] = kTableColumns[c].title;
    onRow(row);
    for (const view::ListedEntry& entry : entries) {
      for (std::size_t c = 0; c < kTableColumns.size(); ++c)
        row[c] = visibleText(view::treeGetText(listEntry(entry), kTableColumns[c].column, locale));
      // The list's mark of a deleted message, which the terminal has no icon for; before the
      // right-aligned number, so that the numbers stay in line.
      if (entry.node.deleted) row[0].insert(0, kDeletedMark);
      onRow(row);
    }
  };
  ColumnWidths widths{};
  forEachRow([&](const auto& row) {
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], text::codePointCount(row[c]));
  });
  if (lineWidth) fitWidths(widths, *lineWidth);
  TableWriter table(out);
  forEachRow([&](const auto& row) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) table.blanks(kColumnGap);
      writeCell(table, row[c], widths[c], kTableColumns[c].rightAligned);
    }
    // The last column is right-aligned, so no line ends in blanks.
    table << "\n";
  });
}

}  // namespace lettora::cli
