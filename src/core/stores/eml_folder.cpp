// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/eml_folder.h"

#include <algorithm>
#include <system_error>
#include <variant>

#include "parallel/in_order.h"
#include "stores/byte_source.h"
#include "stores/entry_header.h"
#include "stores/message_file.h"
#include "text/strings.h"

namespace lettora::stores {
namespace {

// Lists a folder's message files and turns each into a node or a problem line. The sorted vector
// built here fixes the numbering: a file's place in it becomes its node's index, whichever worker
// parses it. Workers run `list`, each with its own message object, and `take` sorts the results
// into the listing. A folder that cannot be read throws, while a single bad file costs only its
// own entry.
std::vector<std::filesystem::path> filesEndingIn(const std::filesystem::path& folder,
                                                 std::string_view extension) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // Construction and increment report through `error` instead of throwing. A failed increment also
  // leaves the iterator at the end, so only the check after the loop tells a broken read from a
  // finished one.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    // The length test comes first because the subtraction is unsigned and would wrap for a name
    // shorter than the extension.
    if (name.size() >= extension.size() &&
        text::equalsIgnoreCase(std::string_view(name).substr(name.size() - extension.size()),
                               extension)) {
      files.push_back(it->path());
    }
  }
  if (error) {
    throw FileError("Cannot read folder \"" + folder.string() + "\": " + error.message() + ".");
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    const std::string left = text::toLowerAscii(a.filename().string());
    const std::string right = text::toLowerAscii(b.filename().string());
    // "A.eml" and "a.eml" are equal in lower case; the exact names then decide, which keeps the
    // order fixed.
    return left != right ? left < right : a.filename() < b.filename();
  });
  return files;
}

ViewerNode emlEntry(const std::filesystem::path& file, std::int32_t index, bool evaluateAttachments,
                    const text::Locale& locale, mime::Message& message) {
  if (evaluateAttachments) {
    message.loadStructure(loadMessageFile(file));
  } else {
    message.loadListFields(mime::HeaderBlockView(loadMessageFileHeader(file)));
  }
  ViewerNode node;
  node.index = index;
  node.kind = StoreKind::EmlFile;
  node.fileName = file.string();
  fillHeaderFromMessage(node.header, message, locale);
  node.header.attachments = countAttachmentParts(message) > 0;
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  // The message is already parsed here, so a failed size query gives -1 rather than losing the
  // entry.
  node.header.size = error ? -1 : static_cast<std::int64_t>(size);
  return node;
}

}  // namespace

std::vector<std::filesystem::path> emlFolderFiles(const std::filesystem::path& folder) {
  auto files = filesEndingIn(folder, ".eml");
  // A single ".eml" file is enough to keep the ".imap" files out of the list.
  if (files.empty()) files = filesEndingIn(folder, ".imap");
  return files;
}

EmlFolderListing loadEmlFolder(const std::filesystem::path& folder, bool evaluateAttachments,
                               const text::Locale& locale, mime::Message& message,
                               const Progress& progress, const parallel::Threads& threads) {
  EmlFolderListing listing;
  const auto files = emlFolderFiles(folder);
  const unsigned threadCount = parallel::threadCountFor(threads.count);
  parallel::PerWorker<mime::Message> messages(message, threadCount);
  // A file's node, or the problem line of a file that could not be listed.
  using Listed = std::variant<ViewerNode, std::string>;
  const auto list = [&](std::size_t i, unsigned worker) -> Listed {
    try {
      return emlEntry(files[i], static_cast<std::int32_t>(i), evaluateAttachments, locale,
                      messages[worker]);
    } catch (const std::exception& e) {
      return files[i].filename().string() + ": " + e.what();
    }
  };
  const auto take = [&](std::size_t, Listed&& listed) {
    if (auto* node = std::get_if<ViewerNode>(&listed)) {
      listing.nodes.push_back(std::move(*node));
    } else {
      listing.problems.push_back(std::move(std::get<std::string>(listed)));
    }
    return true;
  };
  listing.cancelled =
      !parallel::forEachInOrder(threadCount, files.size(), progress, list, take);
  return listing;
}

}  // namespace lettora::stores
