// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace lettora::bench {

// Message number `index` of the filter benchmark's mailbox, without its "From " line: plain
// text, quoted-printable text with non-ASCII letters, multipart/alternative with HTML and
// multipart/mixed with a base64 attachment, 2 KB to 300 KB, LF line breaks. It depends on
// nothing but `index`.
std::string filterMailboxMessage(std::uint64_t index);

// Writes a Thunderbird mailbox of at least `totalBytes` to `file`, message after message, and
// returns the number of messages.
std::uint64_t writeFilterMailbox(const std::filesystem::path& file, std::uintmax_t totalBytes);

}  // namespace lettora::bench
