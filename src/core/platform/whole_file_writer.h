// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>

namespace lettora::platform {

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
                    const std::function<void(std::ostream&)>& produce);

}  // namespace lettora::platform
