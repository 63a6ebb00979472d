// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace lettora::view {

// The texts the program composes at run time: status texts, message-box texts and captions,
// format strings. Each has an identifier, its key in the language files, and a built-in
// English text.
enum class TextId {
  Atts,             // lc_Atts
  AttSaved,         // lc_AttSaved
  Cancelled,        // lc_Cancelled
  Confirmation,     // lc_Confirmation
  DeletedFound,     // lc_DeletedFound
  DownloadQuery,    // lc_DownloadQuery
  Ea,               // lc_EA
  ElapsedTime,      // lc_ElapsedTime
  Error,            // lc_Error
  FileNotExists,    // lc_FileNotExists
  FileNotSupported, // lc_FileNotSupported
  FileProps,        // lc_FileProps
  Filtering,        // lc_Filtering
  FolderNotExists,  // lc_FolderNotExists
  Format,           // lc_Format
  Information,      // lc_Information
  Lines,            // lc_Lines
  LoadFailed,       // lc_LoadFailed
  Loading,          // lc_Loading
  MboxSaveProblem,  // lc_MboxSaveProblem
  Message,          // lc_Message
  MsgSaved,         // lc_MsgSaved
  NewVersionAvail,  // lc_NewVersionAvail
  NoNewVersion,     // lc_NoNewVersion
  OpenAtt,          // lc_OpenAtt
  Overwrite,        // lc_Overwrite
  Reading,          // lc_Reading
  SaveFailed,       // lc_SaveFailed
  SaveIntoStore,    // lc_SaveIntoStore
  SaveProblem,      // lc_SaveProblem
  Saving,           // lc_Saving
  Selected,         // lc_Selected
  SelectFolder,     // lc_SelectFolder
  TextNotFound,     // lc_TextNotFound
  To,               // lc_To
  Total,            // lc_Total
  Visible,          // lc_Visible
  Warning,          // lc_Warning
};

struct ProgramText {
  TextId id;
  std::string_view identifier;
  std::string_view english;
};

// Every text in identifier order.
inline constexpr ProgramText kProgramTexts[] = {
    {TextId::Atts, "lc_Atts", "Attachments"},
    {TextId::AttSaved, "lc_AttSaved", "%d attachments from %d messages saved to %s"},
    {TextId::Cancelled, "lc_Cancelled", "Cancelled after %d messages."},
    {TextId::Confirmation, "lc_Confirmation", "Confirmation"},
    {TextId::DeletedFound, "lc_DeletedFound", "%d deleted messages found."},
    {TextId::DownloadQuery, "lc_DownloadQuery", "Do you want to download it?"},
    {TextId::Ea, "lc_EA", "E-Mail Addresses"},
    {TextId::ElapsedTime, "lc_ElapsedTime", "Elapsed time: %1.2f s"},
    {TextId::Error, "lc_Error", "Error"},
    {TextId::FileNotExists, "lc_FileNotExists", "File %s does not exist."},
    {TextId::FileNotSupported, "lc_FileNotSupported", "File is not in supported format."},
    {TextId::FileProps, "lc_FileProps", "File Properties"},
    {TextId::Filtering, "lc_Filtering", "Filtering..."},
    {TextId::FolderNotExists, "lc_FolderNotExists", "Folder %s does not exist."},
    {TextId::Format, "lc_Format", "Format"},
    {TextId::Information, "lc_Information", "Information"},
    {TextId::Lines, "lc_Lines", "lines"},
    {TextId::LoadFailed, "lc_LoadFailed", "Load failed"},
    {TextId::Loading, "lc_Loading", "Loading..."},
    {TextId::MboxSaveProblem, "lc_MboxSaveProblem",
     "There is problem with saving the mailbox file \"%s\". Enter please new filename."},
    {TextId::Message, "lc_Message", "Message"},
    {TextId::MsgSaved, "lc_MsgSaved", "%d messages saved to %s"},
    {TextId::NewVersionAvail, "lc_NewVersionAvail", "New version %s is available."},
    {TextId::NoNewVersion, "lc_NoNewVersion", "No new version available."},
    {TextId::OpenAtt, "lc_OpenAtt", "Do you want to open this attachment?"},
    {TextId::Overwrite, "lc_Overwrite", "Overwrite existing file %s?"},
    {TextId::Reading, "lc_Reading", "Reading..."},
    {TextId::SaveFailed, "lc_SaveFailed", "%d failed"},
    {TextId::SaveIntoStore, "lc_SaveIntoStore",
     "Cannot save into %s: it lies in the folder of the store being saved, which is never "
     "changed."},
    {TextId::SaveProblem, "lc_SaveProblem",
     "There is problem with file saving for e-mail with subject \"%s\" from \"%s\". Enter "
     "please new filename."},
    {TextId::Saving, "lc_Saving", "Saving messages..."},
    {TextId::Selected, "lc_Selected", "Selected"},
    {TextId::SelectFolder, "lc_SelectFolder", "Select folder"},
    {TextId::TextNotFound, "lc_TextNotFound", "Text not found."},
    {TextId::To, "lc_To", "To"},
    {TextId::Total, "lc_Total", "Total"},
    {TextId::Visible, "lc_Visible", "Visible"},
    {TextId::Warning, "lc_Warning", "Warning"},
};

// The built-in English text.
std::string_view programText(TextId id);

// The text with its placeholders filled in order by `values`. A placeholder is "%", optional
// flags, width and precision, and a conversion letter ("%s", "%d", "%1.2f"); "%%" stands for a
// percent sign. The values are already texts, so a translated pattern can never make the
// program read what it was not given: a placeholder without a value becomes empty.
std::string formatText(std::string_view pattern, std::span<const std::string_view> values);
inline std::string formatText(std::string_view pattern,
                              std::initializer_list<std::string_view> values) {
  return formatText(pattern, std::span(values.begin(), values.size()));
}

// Where the texts the core composes come from: the built-in English table, or a front end's
// translation of it, which overrides `pattern`. Every composed text goes through one catalog,
// so that a translation applies to all of them.
class TextCatalog {
 public:
  virtual ~TextCatalog() = default;
  // The pattern of a text; the English one where a translation has none.
  virtual std::string pattern(TextId id) const { return std::string(programText(id)); }
  // The pattern with its placeholders filled in order by `values`.
  std::string compose(TextId id, std::initializer_list<std::string_view> values = {}) const {
    return formatText(pattern(id), values);
  }
  static const TextCatalog& english();
};

// "Elapsed time: %1.2f s" with the seconds.
std::string elapsedTimeText(double seconds, const TextCatalog& texts = TextCatalog::english());

}  // namespace lettora::view
