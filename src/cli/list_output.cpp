// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_output.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "text/utf8.h"
#include "view/list_columns.h"
#include "visible_text.h"

namespace lettora::cli {
namespace {

using Json = nlohmann::ordered_json;

Json dateJson(const DateTime& date) {
  return date.isEmpty() ? Json(nullptr) : Json(date.toIso8601());
}

// A file name on this system need not be UTF-8.
std::string pathText(const std::string& path) {
  return text::decodeUtf8OrWindows1252(path);
}

Json infoJson(const stores::MessageInfo& info) {
  return {{"address", info.address},
          {"index", info.index},
          {"flags", info.flags},
          {"data_offset", info.dataOffset},
          {"id", info.id},
          {"subject", info.subject},
          {"server", info.server},
          {"sender_name", info.senderName},
          {"sender_email", info.senderEmail},
          {"received_date", dateJson(info.receivedDate)},
          {"received", info.received},
          {"receiver_name", info.receiverName},
          {"receiver_email", info.receiverEmail},
          {"account", info.account},
          {"size", info.size},
          {"priority", info.priority}};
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

void writeBlanks(std::ostream& out, std::size_t count) {
  constexpr std::string_view kBlanks = "                                ";
  for (; count > kBlanks.size(); count -= kBlanks.size()) out << kBlanks;
  out << kBlanks.substr(0, count);
}

// Writes the cell padded to `width` characters, or cut to that width with an ellipsis as its
// last character. It goes straight to `out`: a cell may be as large as a message, and
// building the line first would hold it several times over.
void writeCell(std::ostream& out, std::string_view text, std::size_t width, bool right) {
  const std::size_t length = text::codePointCount(text);
  if (length > width) {
    std::size_t end = 0;
    for (std::size_t kept = 0; kept + 1 < width; ++kept) text::nextCodePoint(text, end);
    out << text.substr(0, end) << "…";
    return;
  }
  if (right) writeBlanks(out, width - length);
  out << text;
  if (!right) writeBlanks(out, width - length);
}

}  // namespace

Json entryJson(const view::ListedEntry& entry, const text::Locale& locale) {
  const stores::ViewerNode& node = entry.node;
  const stores::EmlHeader& header = node.header;
  const view::ListEntry cells = listEntry(entry);
  return {{"number", static_cast<std::int64_t>(node.index) + 1},
          {"index", node.index},
          {"kind", static_cast<int>(node.kind)},
          {"position", node.position},
          {"file", pathText(node.fileName)},
          {"date", header.date},
          {"timestamp", dateJson(header.timestamp)},
          {"from", header.from},
          {"sender", header.sender},
          {"reply_to", header.replyTo},
          {"send_to", header.sendTo},
          {"cc", header.cc},
          {"bcc", header.bcc},
          {"subject", header.subject},
          {"priority", header.priority},
          {"content_transfer_encoding", header.contentTransferEncoding},
          {"size", header.size},
          {"attachments", header.attachments},
          {"read", header.read},
          {"deleted", node.deleted},
          {"from_cell", view::fromCellText(header)},
          {"received_cell", view::receivedCellText(header, locale)},
          {"size_cell", view::sizeCellText(header.size, locale)},
          {"unread", view::isUnread(cells)},
          {"has_attachments", view::hasAttachments(cells)},
          {"flagged", view::isFlagged(cells)},
          {"info", entry.info ? infoJson(*entry.info) : Json(nullptr)}};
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
  forEachRow([&](const auto& row) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) writeBlanks(out, kColumnGap);
      writeCell(out, row[c], widths[c], kTableColumns[c].rightAligned);
    }
    // The last column is right-aligned, so no line ends in blanks.
    out << '\n';
  });
}

}  // namespace lettora::cli
