// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lettora::bench {

// Message number `index` of the corpus made from `seed`. Each message depends on nothing but
// these two, so a smaller corpus of the same seed is the first part of a larger one.
// The mix: plain and quoted-printable text in several charsets, some without MIME at all;
// multipart/alternative with HTML; multipart/related with inline images; multipart/mixed with
// base64 attachments from 1 KB to 600 KB; encoded words in names, subjects and file names;
// CR LF line breaks in most messages and LF in the rest. Needs g_mime_init() first.
std::string corpusMessage(std::uint64_t seed, std::size_t index);

struct CorpusSummary {
  std::size_t messages = 0;
  std::uintmax_t bytes = 0;
};

// Writes 00000.eml, 00001.eml, ... into `folder` (created when missing, and holding no .eml
// file yet) until at least `totalBytes` are written.
CorpusSummary writeCorpus(const std::filesystem::path& folder, std::uint64_t seed,
                          std::uintmax_t totalBytes);

// The .eml files of `folder` in name order.
std::vector<std::filesystem::path> readCorpusFiles(const std::filesystem::path& folder);
// The contents of the .eml files of `folder` in name order.
std::vector<std::string> readCorpus(const std::filesystem::path& folder);

}  // namespace lettora::bench
