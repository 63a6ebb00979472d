// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/mbox_reader.h"

#include <algorithm>
#include <string>

#include "stores/entry_header.h"
#include "stores/mbox_lines.h"
#include "stores/mbox_runs.h"
#include "stores/mbox_window.h"

namespace lettora::stores {
namespace {

constexpr std::uint32_t kStatusRead = 0x1;
// Deleted and waiting for the folder to be compacted.
constexpr std::uint32_t kStatusExpunged = 0x8;
constexpr std::uint32_t kStatus2HasAttachments = 0x10000000;
// What re-reading a message reads beyond its Size at first, for the line breaks.
constexpr std::uint64_t kRereadSlack = 4 * 1024;

// Thrown out of the scan when the progress is cancelled.
struct ScanCancelled {};

}  // namespace

ViewerNode addMboxEntry(BytesView text, const MboxRun& run, const std::string& fileName,
                        bool evaluateAttachments, const text::Locale& locale,
                        mime::Message& message) {
  ViewerNode node;
  node.index = static_cast<std::int32_t>(run.index);
  node.position = run.line;
  node.offset = run.offset;
  node.kind = StoreKind::MboxMessage;
  node.fileName = fileName;
  // Thunderbird's status fields, from the header list or the header block read in place.
  const auto readStatus = [&](const auto& fields) {
    const std::uint32_t status = hexStatusValue(fields.value("X-Mozilla-Status"));
    node.header.read = (status & kStatusRead) != 0;
    node.deleted = (status & kStatusExpunged) != 0;
    node.header.attachments =
        (hexStatusValue(fields.value("X-Mozilla-Status2")) & kStatus2HasAttachments) != 0;
  };
  // A header-only read stops at the blank line, so handing it the whole run costs nothing;
  // attachment presence needs the parts, not their content.
  if (evaluateAttachments) {
    message.loadStructure(text);
    readStatus(message.headers());
  } else {
    const mime::HeaderBlockView header(text);
    message.loadListFields(header);
    readStatus(header);
  }
  fillHeaderFromMessage(node.header, message, locale);
  node.header.attachments = node.header.attachments || countAttachmentParts(message) > 0;
  node.header.size = run.size;
  return node;
}

namespace {

// Reads on until the window holds the first two lines, which choose the rule, or the file.
MboxRule ruleOfFile(FileMboxWindow& window) {
  while (true) {
    const BytesView data = window.bytes();
    const std::size_t firstEnd = data.find('\n');
    if (firstEnd != BytesView::npos && data.find('\n', firstEnd + 1) != BytesView::npos) break;
    if (!window.advance(0)) break;
  }
  return mboxRuleOf(window.bytes());
}

}  // namespace

void listMboxRun(const MboxRun& run, BytesView text, const std::string& fileName,
                 bool evaluateAttachments, const text::Locale& locale, mime::Message& message,
                 MboxListing& listing) {
  if (run.beforeFirstSeparator) listing.problems.push_back(kTextBeforeFirstSeparator);
  listing.nodes.push_back(addMboxEntry(text, run, fileName, evaluateAttachments, locale, message));
}

MboxListing loadMboxFile(const std::filesystem::path& fileName, bool evaluateAttachments,
                         const text::Locale& locale, mime::Message& message,
                         const Progress& progress, const parallel::Threads& threads) {
  const FileSource file(fileName);
  FileMboxWindow window(file);
  MboxListing listing;
  listing.file = file.identity();
  listing.rule = ruleOfFile(window);
  const std::string name = fileName.string();
  const MboxRunCut cut = mboxRunCut(file.size(), threads);
  if (cut.threads > 1) {
    listMboxInRuns(file, name, cut, evaluateAttachments, locale, progress, listing);
    return listing;
  }
  MboxZeroRuns zeros;
  try {
    scanMbox(
        window, listing.rule,
        [&](const MboxRun& run, BytesView text) {
          if (!progress.advance(run.offset, file.size())) throw ScanCancelled{};
          listMboxRun(run, text, name, evaluateAttachments, locale, message, listing);
        },
        [&](std::uint64_t offset, std::uint64_t length) { zeros.add(offset, length); });
  } catch (const ScanCancelled&) {
    listing.cancelled = true;
  }
  if (zeros.count != 0) listing.problems.push_back(zeros.problem());
  if (!listing.cancelled && window.end() < file.size())
    listing.problems.push_back(kFileShrank);
  return listing;
}

Bytes readMboxMessage(const std::filesystem::path& fileName, std::int64_t size,
                      std::uint64_t offset, const std::optional<MboxListed>& listed,
                      MboxText form) {
  const FileSource file(fileName);
  const auto unreadable = [&](const char* reason) {
    return FileError(kEntryUnreadable + ("\"" + fileName.string() + "\" " + reason));
  };
  if (listed && file.identity() != listed->file)
    throw unreadable("has been replaced since it was listed.");
  MboxRule rule = MboxRule::Thunderbird;
  if (listed) {
    rule = listed->rule;
  } else {
    FileMboxWindow start(file);
    rule = ruleOfFile(start);
  }
  // Line breaks are not counted in `size`, so the text may take more bytes; read more until
  // the message is whole.
  std::uint64_t wanted = static_cast<std::uint64_t>(std::max<std::int64_t>(size, 0));
  wanted += wanted / 8 + kRereadSlack;
  while (true) {
    const Bytes bytes = file.read(offset, wanted);
    const bool dataEnds = bytes.size() < wanted;
    if (listed && (bytes.empty() || (offset != 0 && !isMboxFromLine(bytes))))
      throw unreadable("has changed since it was listed: no message begins where it did.");
    if (auto text = mboxMessageTextIn(bytes, dataEnds, rule, size, 0, form)) return std::move(*text);
    wanted *= 2;
  }
}

}  // namespace lettora::stores
