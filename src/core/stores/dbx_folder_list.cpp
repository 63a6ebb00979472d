// SPDX-License-Identifier: GPL-3.0-or-later
#include "stores/dbx_folder_list.h"

#include <array>

#include "stores/dbx_index.h"
#include "stores/little_endian.h"
#include "stores/oe_reader.h"

namespace lettora::stores {
namespace {

// Turns a folder-list database into DbxFolder values: the header's signature and class are
// checked, the index tree is walked from its root for record positions, and each record's
// attributes fill one folder.
constexpr std::uint32_t kFolderListClass = 0x6F74FDC6;
constexpr const char* kNotFolderList = "File is not an Outlook Express folder list.";

enum FolderAttribute : std::uint8_t { kId = 0x00, kParent = 0x01, kName = 0x02, kFileName = 0x03 };

}  // namespace

std::vector<DbxFolder> readDbxFolderList(const std::filesystem::path& file,
                                         const text::TextEncoding& legacyEncoding) {
  return readDbxFolderList(FileSource(file), legacyEncoding);
}

std::vector<DbxFolder> readDbxFolderList(const ByteSource& content,
                                         const text::TextEncoding& legacyEncoding) {
  std::array<char, dbx::kHeaderSize> header{};
  content.readRequired(0, header.data(), header.size());
  if (le32(header.data()) != dbx::kSignature ||
      le32(header.data() + dbx::kClassOffset) != kFolderListClass)
    throw OeReaderError(kNotFolderList);

  std::vector<DbxFolder> folders;
  const auto text = [&](BytesView data) { return legacyEncoding.decode(untilZero(data)); };
  // Naming the records member directly keeps the temporary IndexTree alive for the whole loop.
  for (const std::uint64_t position :
       dbx::readIndexTree(content, le32(header.data() + dbx::kTreeRootOffset)).records) {
    DbxFolder folder;
    const bool readable =
        dbx::forEachAttribute(content, position, [&](const dbx::RecordAttribute& a) {
          // Clearing the direct bit lets both forms of a number share one case: 0x81 and 0x01 both
          // become kParent.
          const auto field = static_cast<std::uint8_t>(a.id & ~dbx::kDirectBit);
          const bool direct = a.id & dbx::kDirectBit;
          if (field == kId || field == kParent) {
            // Fewer than four bytes cannot hold the number, so the field keeps its value; the
            // return ends this attribute's visit only.
            if (!direct && a.data.size() < 4) return;
            (field == kId ? folder.id : folder.parentId) = direct ? a.value : le32(a.data.data());
          } else if (!direct && field == kName) {
            folder.name = text(a.data);
          } else if (!direct && field == kFileName) {
            folder.fileName = text(a.data);
          }
        });
    // A record with a readable header but no known attributes is still listed, with zero numbers
    // and empty names.
    if (readable) folders.push_back(std::move(folder));
  }
  return folders;
}

}  // namespace lettora::stores
