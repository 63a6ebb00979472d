// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/save_names.h"

#include "text/file_name_text.h"

namespace lettora::view {
namespace {

// Turns entries and attachments into file names within the length limit. For message files,
// saveBaseName gives folder, number and cleaned subject, and changeFileExt then sets the
// extension; attachments go through AttachmentTargets::next, which remembers the names it gave
// out. Both paths end in fitFileName, which shortens the stem and never the suffix.
constexpr std::string_view kUnfitCharacters = "!\"%'*./:>?\\|";

// In UTF-8 the bytes after the first of a character have the top bits 10.
bool isContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The file name part of a path: the text after its last "/".
std::string_view fileNamePart(std::string_view path) {
  return text::afterLastDelimiter(path, "/");
}

// The extension of a file name: from its last "." on, empty when it has none.
std::string_view fileExtension(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  return dot == std::string_view::npos ? std::string_view{} : fileName.substr(dot);
}

}  // namespace

std::string cleanFileName(std::string_view subject) {
  return text::replaceUnfitCharacters(subject, kUnfitCharacters, ' ');
}

std::string fitFileName(std::string_view stem, std::string_view suffix) {
  if (stem.size() + suffix.size() > kMaxFileNameBytes && suffix.size() < kMaxFileNameBytes) {
    // With ".eml", 251 bytes remain for the stem. stem[cut] is the first byte dropped; while it
    // continues a character, the cut moves back, so that no character is split.
    std::size_t cut = kMaxFileNameBytes - suffix.size();
    while (cut > 0 && isContinuationByte(stem[cut])) --cut;
    stem = stem.substr(0, cut);
  }
  std::string name(stem);
  name += suffix;
  return name;
}

std::string saveBaseName(const stores::Store& store, const stores::ViewerNode& node,
                         const std::string& folder) {
  if (node.kind == stores::StoreKind::EmlFile) {
    return folder + std::string(fileNamePart(node.fileName));
  }
  const std::string subject = node.kind == stores::StoreKind::OutlookExpress
                                  ? store.msgInfo(node).subject
                                  : node.header.subject;
  // The index is widened before adding 1, so the largest 32-bit index cannot overflow. Index 4
  // with the subject "Plan?" gives "5_Plan ".
  return folder + std::to_string(static_cast<std::int64_t>(node.index) + 1) + "_" +
         cleanFileName(subject);
}

std::string changeFileExt(std::string_view baseName, std::string_view extension) {
  // The folder is split off first, so a dot in a folder name is not taken for an extension:
  // "/a.b/5_Plan" becomes "/a.b/5_Plan.txt".
  const std::string_view name = fileNamePart(baseName);
  const std::string_view folder = baseName.substr(0, baseName.size() - name.size());
  const std::string_view stem = name.substr(0, name.size() - fileExtension(name).size());
  return std::string(folder) + fitFileName(stem, extension);
}

std::string AttachmentTargets::next(std::string_view name, std::int32_t index) {
  const std::string_view extension = fileExtension(name);
  const std::string_view stem = name.substr(0, name.size() - extension.size());
  const std::string tail = "_" + std::to_string(index);
  std::string target = m_folder + fitFileName(stem, tail + std::string(extension));
  // For index 4, "report.pdf" gives "report_4.pdf", then "report_4 (2).pdf". The copy number is
  // part of the suffix, so shortening a long stem cannot remove it and the names stay distinct.
  for (int copy = 2; m_written.count(target) > 0; ++copy) {
    const std::string numbered = tail + " (" + std::to_string(copy) + ")" + std::string(extension);
    target = m_folder + fitFileName(stem, numbered);
  }
  // Recorded before the caller writes, so the name stays taken even if that write fails.
  m_written.insert(target);
  return target;
}

}  // namespace lettora::view
