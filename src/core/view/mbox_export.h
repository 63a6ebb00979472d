// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "view/message_saver.h"

namespace lettora::view {

// The mailbox file an export writes.
struct MboxTarget {
  std::string file;
  // A file already there is replaced only when the user said so.
  bool replaceExisting = false;
};

// Writes the checked visible rows in list order into one mailbox file in the mboxrd form, for
// other mail programs to take in: each message as its store keeps it (Store::storedMessage;
// a message file's own leading "From " line left out), after a "From " line with its sender's
// address and date (mboxFromLine). The file is written
// whole or not at all (platform::writeWholeFile): cancelling, or a failure, leaves the target
// as it was.
//
// An entry whose text cannot be read goes to entrySkipped and the rest is written. When the
// file cannot be written, askNewFileName may name another one (never replaced: a name typed
// there was not confirmed) and everything is written again; otherwise the error goes to
// fileNotWritten. Throws lettora::Error, before anything is read, when the file would lie in
// the store's folder.
SaveResult exportMbox(const StoreView& list, EntryLoader& loader, MboxTarget target,
                      const SaveCallbacks& callbacks);

}  // namespace lettora::view
