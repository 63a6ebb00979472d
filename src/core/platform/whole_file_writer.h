// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

namespace lettora::platform {

struct WholeFileOptions {
  // False: an entry already at the target is never replaced; writing fails with "File exists"
  // before `produce` runs, and also when the entry appears while the file is written.
  bool replaceExisting = true;
  // The file's modification time, in seconds since 1970 UTC; none: the time it is written.
  std::optional<std::int64_t> modified;
};

// Writes `target` as a whole or not at all; every file the program saves is written here.
// `produce` writes the content to the stream it is given: a new temporary file beside the
// target, created exclusively and never through a link. Once the content is complete the
// temporary file takes the target's name, so an entry already there is replaced, never written
// into: a planted link is replaced rather than followed, and a file with other hard links keeps
// its content for them. A folder, FIFO, device or socket at the target is left alone.
//
// On any failure the temporary file is removed, the target stays as it was, and lettora::Error
// "Cannot write file \"%s\": %s." names the target and the reason (an exception thrown by
// `produce` passes through unchanged).
void writeWholeFile(const std::filesystem::path& target,
                    const std::function<void(std::ostream&)>& produce,
                    const WholeFileOptions& options = {});

}  // namespace lettora::platform
