// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime/mime_boundary.h"

#include <string_view>

namespace lettora::mime {
namespace {

constexpr std::size_t kBoundaryLength = 34;
constexpr std::string_view kBoundaryCharacters =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

Bytes newMimeBoundary() {
  // One engine per thread: boundaries are made on the UI thread and by the workers.
  thread_local std::mt19937 random{std::random_device{}()};
  return newMimeBoundary(random);
}

Bytes newMimeBoundary(std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> character(0, kBoundaryCharacters.size() - 1);
  Bytes boundary(kBoundaryLength, ' ');
  for (char& c : boundary) c = kBoundaryCharacters[character(random)];
  std::uniform_int_distribution<std::size_t> position(0, kBoundaryLength - 2);
  const std::size_t at = position(random);
  boundary[at] = '=';
  boundary[at + 1] = '_';
  return boundary;
}

}  // namespace lettora::mime
