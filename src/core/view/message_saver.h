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
  Eml,          // "E-mail...": the raw text as an .eml file
  Body,         // "Body only...": the message as the writer produces it, as a .txt file
  Attachments,  // "Attachments only...": every attachment of every message
};

// What a front end answers while saving.
struct SaveCallbacks {
  // A message file could not be written: the problem text and the file tried. Returning true
  // with a changed `target` writes again; false gives the row up.
  std::function<bool(const std::string& problem, std::string& target)> askNewFileName;
  // An Outlook Express entry whose text could not be read: a "%d: %s" line; the row is skipped.
  std::function<void(const std::string& line)> entrySkipped;
  // Hears of every row; when cancelled, saving stops before the next row and the files
  // written so far stay.
  Progress progress;
  // The texts of the retry question.
  const TextCatalog* texts = &TextCatalog::english();
};

struct SaveResult {
  SaveMode mode = SaveMode::Eml;
  int messages = 0;     // every row saved, given up or skipped
  int attachments = 0;  // every attachment file written
  std::string folder;
  bool cancelled = false;  // stopped by the progress before the last row

  // "%d messages saved to %s", or "%d attachments from %d messages saved to %s".
  std::string statusText(const TextCatalog& texts = TextCatalog::english()) const;
};

// Saves the checked visible rows in list order into `folder` (a "/" is added when it lacks
// one). Write errors of message files go to askNewFileName; an error writing an attachment,
// fetching an EML or mailbox entry or parsing any entry ends the command (thrown).
SaveResult saveAll(const StoreView& list, EntryLoader& loader, SaveMode mode, std::string folder,
                   const SaveCallbacks& callbacks);

}  // namespace lettora::view
