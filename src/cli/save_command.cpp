// SPDX-License-Identifier: GPL-3.0-or-later
// save: the store window's "Save" submenu over the checked, visible rows.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

#include "commands.h"
#include "error.h"
#include "list_options.h"
#include "view/mbox_export.h"
#include "view/message_saver.h"
#include "view/program_texts.h"

namespace lettora::cli {
namespace {

// NUMBERS as "1,3,7-9": single numbers and closed ranges.
struct NumberRange {
  int first = 0;
  int last = 0;
};

// Cuts the text at its commas and appends one range per item, in the order given, keeping
// duplicates and overlaps: "1,3,7-9" gives {1,1}, {3,3} and {7,9}. An empty item is invalid, so
// "", "1," and "1,,3" are refused.
std::vector<NumberRange> parseSelection(const std::string& value) {
  std::vector<NumberRange> ranges;
  std::string_view rest = value;
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    const std::size_t dash = item.find('-');
    NumberRange range;
    // The whole piece must be a positive int. from_chars skips no blanks and takes no plus sign,
    // and the end check refuses trailing characters, so " 3" and "3x" fail, as do 0 and a number
    // too large for int.
    const auto number = [&](std::string_view text, int& out) {
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
      return error == std::errc{} && end == text.data() + text.size() && out > 0;
    };
    bool valid = false;
    if (dash == std::string_view::npos) {
      valid = number(item, range.first);
      range.last = range.first;
    } else {
      // The split is at the first dash, so "-3" and "7-" have an empty half and "1-2-3" leaves
      // "2-3" as its second half; all three fail, and so does the reversed "9-7".
      valid = number(item.substr(0, dash), range.first) &&
              number(item.substr(dash + 1), range.last) && range.first <= range.last;
    }
    // Thrown while the options are parsed, as a CLI::ParseError, so main ends with exit code 2
    // before a store is opened.
    if (!valid) throw CLI::ValidationError("--select", "NUMBERS must look like 1,3,7-9: " + value);
    ranges.push_back(range);
    if (comma == std::string_view::npos) return ranges;
    rest.remove_prefix(comma + 1);
  }
}

// The keys must match the names --mode accepts: save looks them up with at(), which throws for a
// missing one.
const std::map<std::string, view::SaveMode> kModes = {{"eml", view::SaveMode::Eml},
                                                      {"body", view::SaveMode::Body},
                                                      {"attachments", view::SaveMode::Attachments},
                                                      {"mbox", view::SaveMode::Mbox}};

struct SaveArgs {
  StoreArgs store;
  std::string mode;
  std::string folder;  // the mailbox file for --mode mbox
  bool force = false;
  // Without --select this stays empty and every row is checked.
  std::optional<std::vector<NumberRange>> selection;
  FilterChoice filter;
  std::optional<SortChoice> sort;
};

// Checks the rows the numbers name; a single number must name an entry.
void checkSelected(view::StoreWindow& window, const std::vector<NumberRange>& selection) {
  view::StoreView& list = window.list();
  for (const NumberRange& range : selection) {
    // Called for its failure alone, so the result is dropped. A true range is not tested this way:
    // 7-900 checks whichever rows fall inside it.
    if (range.first == range.last) (void)window.entryByNumber(range.first);
    for (std::size_t e = 0; e < list.entryCount(); ++e) {
      // Numbers start at 1 and node.index at 0, so index 6 is number 7. The number comes from the
      // node and not from the position `e`, so sorting does not change which messages are meant.
      const std::int64_t number = static_cast<std::int64_t>(list.entry(e).node.index) + 1;
      if (number >= range.first && number <= range.last) list.setChecked(e, true);
    }
  }
}

// A mailbox file is written whole beside its target; a file there stays unless --force.
void requireMboxTarget(const SaveArgs& args) {
  const std::filesystem::path file = args.folder;
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) {
    throw Error("\"" + args.folder + "\" is a folder: --mode mbox writes one mailbox file.");
  }
  // symlink_status does not follow links, so a link with a missing target also counts as an
  // existing file. A status that cannot be read has a type other than not_found and is refused
  // too.
  if (!args.force && std::filesystem::symlink_status(file, error).type() !=
                         std::filesystem::file_type::not_found) {
    throw Error("File \"" + args.folder + "\" exists; --force replaces it.");
  }
  // A bare name such as "mail.mbox" has no parent path and belongs to the current folder.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  if (!std::filesystem::is_directory(folder, error)) {
    throw Error(view::formatText(view::programText(view::TextId::FolderNotExists),
                                 {folder.string()}));
  }
}

// The target is tested before the store is opened, so a wrong path fails before any listing work.
// After that the rows are checked, the filter is applied and the files are written, in this order.
void save(const SaveArgs& args, Output& output) {
  const view::SaveMode mode = kModes.at(args.mode);
  if (mode == view::SaveMode::Mbox) {
    requireMboxTarget(args);
  } else if (!std::filesystem::is_directory(args.folder)) {
    throw Error(view::formatText(view::programText(view::TextId::FolderNotExists), {args.folder}));
  }
  const auto window = openListedStore(args.store, output.locale(), args.sort);
  if (args.selection) {
    checkSelected(*window, *args.selection);
  } else {
    window->list().checkAll();
  }
  applyFilterChoice(*window, args.filter);

  // No one to ask for another name: each file or entry that fails is reported on one line and
  // the rest is saved.
  view::SaveCallbacks callbacks;
  const auto report = [](const std::string& line) { std::cerr << line << '\n'; };
  callbacks.entrySkipped = report;
  callbacks.fileNotWritten = report;

  const view::SaveResult result =
      mode == view::SaveMode::Mbox
          ? view::exportMbox(window->list(), window->loader(), {args.folder, args.force}, callbacks)
          : view::saveAll(window->list(), window->loader(), mode, args.folder, callbacks);
  output.saved(result);
  // The summary is already printed and the failures went to stderr through `report`, so this only
  // makes main return 1 without a further message.
  if (result.failed > 0) throw ReportedFailure();
}

}  // namespace

// The options write into the fields of `args` during parsing, and the command runs after this
// function has returned; the callbacks share ownership so that the fields still exist then.
void addSaveCommand(Commands& commands) {
  auto args = std::make_shared<SaveArgs>();
  CLI::App& command = commands.add("save", "Save the checked messages as the \"Save\" menu does",
                                   [args](Output& output) { save(*args, output); });
  addStoreArgs(command, args->store);
  command
      .add_option("--mode", args->mode,
                  "E-mail files, bodies only, attachments only, or one mailbox file")
      ->required()
      ->check(CLI::IsMember({"eml", "body", "attachments", "mbox"}));
  command.add_option("--to", args->folder, "The folder to save into; the file for --mode mbox")
      ->required();
  command.add_flag("--force", args->force, "Replace the mailbox file of --mode mbox if it exists");
  command.add_option_function<std::string>(
      "--select", [args](const std::string& value) { args->selection = parseSelection(value); },
      "The checked rows by number, as 1,3,7-9; all rows when left out");
  addFilterOptions(command, args->filter, false);
  addSortOption(command, args->sort);
}

}  // namespace lettora::cli
