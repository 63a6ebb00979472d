// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "progress.h"
#include "view/entry_loader.h"
#include "view/program_texts.h"
#include "view/store_view.h"

namespace lettora::view {

// The items of the store window's "Save" submenu.
enum class SaveMode {
  Eml,          // "E-mail...": the message as its store keeps it, as an .eml file
  Body,         // "Body only...": the message as the writer produces it, as a .txt file
  Attachments,  // "Attachments only...": every attachment of every message
  Mbox,         // "Mailbox file...": all messages in one mailbox file (exportMbox)
};

// What a front end answers while saving. Each may be left empty.
struct SaveCallbacks {
  // A message file could not be written: the problem text and the file tried. Returning true
  // with a changed `target` writes again; false gives the file up.
  std::function<bool(const std::string& problem, std::string& target)> askNewFileName;
  // An entry whose text could not be read: a "%d: %s" line; the row is skipped.
  std::function<void(const std::string& line)> entrySkipped;
  // A file given up (a message file askNewFileName did not rename, or an attachment): the
  // error, which names the file and the reason. The command goes on with the next file.
  std::function<void(const std::string& line)> fileNotWritten;
  // Hears of every row; when cancelled, saving stops before the next row and the files
  // written so far stay.
  Progress progress;
  // The texts of the retry question and of the refusal to save into the store's folder.
  const TextCatalog* texts = &TextCatalog::english();
};

struct SaveResult {
  SaveMode mode = SaveMode::Eml;
  int messages = 0;     // every row saved, given up or skipped
  int saved = 0;        // every message file written
  int attachments = 0;  // every attachment file written
  int failed = 0;       // every file given up and every row skipped
  std::string folder;      // the mailbox file for SaveMode::Mbox
  bool cancelled = false;  // stopped by the progress before the last row

  // "%d messages saved to %s" (the files written, or the messages in the mailbox file written),
  // or "%d attachments from %d messages saved
  // to %s"; then " - %d failed" when something was not written.
  std::string statusText(const TextCatalog& texts = TextCatalog::english()) const;
};

// Saves the checked visible rows in list order into `folder` as files (every mode but Mbox) (a "/" is added when it lacks
// one). Files are written whole or not at all (platform::writeWholeFile). A file that cannot
// be written goes to askNewFileName (message files) and then to fileNotWritten, an entry whose
// text cannot be read to entrySkipped; the command goes on. Throws lettora::Error, before
// anything is written, when `folder` is the folder of the store or lies in it: Lettora never
// changes a store. SaveMode::Mbox writes the mailbox file `folder` names (exportMbox), never
// replacing a file that is there.
SaveResult saveAll(const StoreView& list, EntryLoader& loader, SaveMode mode, std::string folder,
                   const SaveCallbacks& callbacks);

}  // namespace lettora::view
