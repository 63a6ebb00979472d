// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_output.h"

#include <algorithm>
#include <array>
#include <string>

#include "text/utf8.h"
#include "view/list_columns.h"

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
};

constexpr std::array<TableColumn, 6> kTableColumns{{{view::Column::Number, "#", true},
                                                    {view::Column::From, "From", false},
                                                    {view::Column::Subject, "Subject", false},
                                                    {view::Column::To, "To", false},
                                                    {view::Column::Received, "Received", false},
                                                    {view::Column::Size, "Size [B]", true}}};

std::string aligned(const std::string& text, std::size_t width, bool right) {
  const std::size_t length = text::codePointCount(text);
  if (length >= width) return text;
  const std::string fill(width - length, ' ');
  return right ? fill + text : text + fill;
}

}  // namespace

Json entryJson(const view::ListedEntry& entry) {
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
          {"from_cell", view::fromCellText(header)},
          {"received_cell", view::receivedCellText(header)},
          {"size_cell", view::sizeCellText(header.size)},
          {"unread", view::isUnread(cells)},
          {"has_attachments", view::hasAttachments(cells)},
          {"flagged", view::isFlagged(cells)},
          {"info", entry.info ? infoJson(*entry.info) : Json(nullptr)}};
}

void printEntryTable(std::ostream& out, const std::vector<view::ListedEntry>& entries) {
  std::vector<std::array<std::string, kTableColumns.size()>> rows;
  std::array<std::size_t, kTableColumns.size()> widths{};
  const auto addRow = [&](std::array<std::string, kTableColumns.size()> row) {
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], text::codePointCount(row[c]));
    rows.push_back(std::move(row));
  };
  std::array<std::string, kTableColumns.size()> titles;
  for (std::size_t c = 0; c < kTableColumns.size(); ++c) titles[c] = kTableColumns[c].title;
  addRow(titles);
  for (const view::ListedEntry& entry : entries) {
    std::array<std::string, kTableColumns.size()> row;
    for (std::size_t c = 0; c < kTableColumns.size(); ++c)
      row[c] = view::treeGetText(listEntry(entry), kTableColumns[c].column);
    addRow(std::move(row));
  }
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) line += "  ";
      line += aligned(row[c], widths[c], kTableColumns[c].rightAligned);
    }
    // The last column is right-aligned, so no line ends in blanks.
    out << line << '\n';
  }
}

}  // namespace lettora::cli
