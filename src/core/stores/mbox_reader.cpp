// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/mbox_reader.h"

#include "stores/entry_header.h"
#include "stores/mapped_file.h"

namespace lettora::stores {
namespace {

constexpr std::uint32_t kStatusRead = 0x1;
// How much of the file the scan reads before it gives the pages behind it back.
constexpr std::uint64_t kReleaseStep = 64 << 20;
constexpr std::uint32_t kStatus2HasAttachments = 0x10000000;

// Thrown out of the scan when the progress is cancelled.
struct ScanCancelled {};

}  // namespace

ViewerNode addMboxEntry(BytesView data, const MboxRun& run, const std::string& fileName,
                        bool evaluateAttachments, mime::Message& message) {
  message.setAttachmentContent(mime::AttachmentContent::Count);
  // A header-only parse stops at the blank line, so handing it the whole run costs nothing.
  message.loadFromText(data.substr(run.offset, run.length), !evaluateAttachments);
  ViewerNode node;
  node.index = static_cast<std::int32_t>(run.index);
  node.position = run.line;
  node.offset = run.offset;
  node.kind = StoreKind::MboxMessage;
  node.fileName = fileName;
  fillHeaderFromMessage(node.header, message);
  node.header.read =
      (hexStatusValue(message.headers().value("X-Mozilla-Status")) & kStatusRead) != 0;
  node.header.attachments = (hexStatusValue(message.headers().value("X-Mozilla-Status2")) &
                             kStatus2HasAttachments) != 0 ||
                            countAttachmentParts(message) > 0;
  node.header.size = run.size;
  return node;
}

MboxListing loadMboxFile(const std::filesystem::path& fileName, bool evaluateAttachments,
                         mime::Message& message, const Progress& progress) {
  const MappedFile file(fileName);
  file.adviseSequential();
  const BytesView data = file.bytes();
  MboxListing listing;
  listing.rule = mboxRuleOf(data);
  const std::string name = fileName.string();
  std::uint64_t released = 0;
  try {
    scanMbox(data, listing.rule, [&](const MboxRun& run) {
      if (!progress.advance(run.offset, data.size())) throw ScanCancelled{};
      listing.nodes.push_back(addMboxEntry(data, run, name, evaluateAttachments, message));
      if (run.offset - released >= kReleaseStep) {
        file.release(run.offset);
        released = run.offset;
      }
    });
  } catch (const ScanCancelled&) {
    listing.cancelled = true;
  }
  return listing;
}

Bytes readMboxMessage(const std::filesystem::path& fileName, std::int64_t size,
                      std::uint64_t offset) {
  const MappedFile file(fileName);
  return mboxMessageText(file.bytes(), mboxRuleOf(file.bytes()), size, offset);
}

}  // namespace lettora::stores
