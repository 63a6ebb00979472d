// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/program_texts.h"

#include <QCoreApplication>
#include <QReadLocker>
#include <QRegularExpression>
#include <QStringList>
#include <QWriteLocker>

namespace lettora::gui {
namespace {

// The identifiers as the translation tools read them, each with its English text (the source
// text of the language files), in the order of the core's table.
constexpr const char* kTextIds[] = {
    //% "Attachments"
    QT_TRID_NOOP("lc_Atts"),
    //% "%d attachments from %d messages saved to %s"
    QT_TRID_NOOP("lc_AttSaved"),
    //% "Cancelled after %d messages."
    QT_TRID_NOOP("lc_Cancelled"),
    //% "Confirmation"
    QT_TRID_NOOP("lc_Confirmation"),
    //% "%d deleted messages found."
    QT_TRID_NOOP("lc_DeletedFound"),
    //% "Do you want to download it?"
    QT_TRID_NOOP("lc_DownloadQuery"),
    //% "E-Mail Addresses"
    QT_TRID_NOOP("lc_EA"),
    //% "Elapsed time: %1.2f s"
    QT_TRID_NOOP("lc_ElapsedTime"),
    //% "Error"
    QT_TRID_NOOP("lc_Error"),
    //% "File %s does not exist."
    QT_TRID_NOOP("lc_FileNotExists"),
    //% "File is not in supported format."
    QT_TRID_NOOP("lc_FileNotSupported"),
    //% "File Properties"
    QT_TRID_NOOP("lc_FileProps"),
    //% "Filtering..."
    QT_TRID_NOOP("lc_Filtering"),
    //% "Folder %s does not exist."
    QT_TRID_NOOP("lc_FolderNotExists"),
    //% "Format"
    QT_TRID_NOOP("lc_Format"),
    //% "Information"
    QT_TRID_NOOP("lc_Information"),
    //% "lines"
    QT_TRID_NOOP("lc_Lines"),
    //% "Load failed"
    QT_TRID_NOOP("lc_LoadFailed"),
    //% "Loading..."
    QT_TRID_NOOP("lc_Loading"),
    //% "There is problem with saving the mailbox file \"%s\". "
    //% "Enter please new filename."
    QT_TRID_NOOP("lc_MboxSaveProblem"),
    //% "Message"
    QT_TRID_NOOP("lc_Message"),
    //% "%d messages saved to %s"
    QT_TRID_NOOP("lc_MsgSaved"),
    //% "New version %s is available."
    QT_TRID_NOOP("lc_NewVersionAvail"),
    //% "No new version available."
    QT_TRID_NOOP("lc_NoNewVersion"),
    //% "Do you want to open this attachment?"
    QT_TRID_NOOP("lc_OpenAtt"),
    //% "Overwrite existing file %s?"
    QT_TRID_NOOP("lc_Overwrite"),
    //% "Reading..."
    QT_TRID_NOOP("lc_Reading"),
    //% "%d failed"
    QT_TRID_NOOP("lc_SaveFailed"),
    //% "Cannot save into %s: it lies in the folder of the store being saved, "
    //% "which is never changed."
    QT_TRID_NOOP("lc_SaveIntoStore"),
    //% "There is problem with file saving for e-mail with subject \"%s\" from \"%s\". "
    //% "Enter please new filename."
    QT_TRID_NOOP("lc_SaveProblem"),
    //% "Saving messages..."
    QT_TRID_NOOP("lc_Saving"),
    //% "Selected"
    QT_TRID_NOOP("lc_Selected"),
    //% "Select folder"
    QT_TRID_NOOP("lc_SelectFolder"),
    //% "Text not found."
    QT_TRID_NOOP("lc_TextNotFound"),
    //% "To"
    QT_TRID_NOOP("lc_To"),
    //% "Total"
    QT_TRID_NOOP("lc_Total"),
    //% "Visible"
    QT_TRID_NOOP("lc_Visible"),
    //% "Warning"
    QT_TRID_NOOP("lc_Warning"),
};

// The two tables agree entry by entry, and a text's index is its identifier's value.
constexpr bool tablesAgree() {
  if (std::size(kTextIds) != std::size(view::kProgramTexts)) return false;
  for (std::size_t i = 0; i < std::size(kTextIds); ++i) {
    if (static_cast<std::size_t>(view::kProgramTexts[i].id) != i) return false;
    if (view::kProgramTexts[i].identifier != kTextIds[i]) return false;
  }
  return true;
}
static_assert(tablesAgree(), "every text of the core's table needs its translatable identifier");

QString expandEscapes(QString text) {
  return text.replace(QLatin1String("\\n"), QLatin1String("\r\n"))
      .replace(QLatin1String("\\t"), QLatin1String("\t"));
}

// The built-in English text as a pattern that matches the messages composed from it, each
// placeholder a captured value (placeholders as view::formatText reads them).
QRegularExpression englishPattern(std::string_view english) {
  static const QRegularExpression placeholder(R"(%%|%[-+ #0-9.]*([a-zA-Z]))");
  const QString text = QString::fromUtf8(english.data(), static_cast<qsizetype>(english.size()));
  QString pattern;
  qsizetype done = 0;
  for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
    pattern += QRegularExpression::escape(text.mid(done, match.capturedStart() - done));
    const QString letter = match.captured(1);
    pattern += letter.isEmpty() ? QStringLiteral("%")
               : letter == "d"  ? QStringLiteral("(-?\\d+)")
               : letter == "f"  ? QStringLiteral("(-?[0-9.]+)")
                                : QStringLiteral("(.*)");
    done = match.capturedEnd();
  }
  pattern += QRegularExpression::escape(text.mid(done));
  return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                            QRegularExpression::DotMatchesEverythingOption);
}

}  // namespace

ProgramTexts::ProgramTexts() {
  for (std::size_t i = 0; i < m_texts.size(); ++i) {
    const std::string_view english = view::kProgramTexts[i].english;
    m_texts[i] = QString::fromUtf8(english.data(), static_cast<qsizetype>(english.size()));
  }
}

std::string ProgramTexts::pattern(view::TextId id) const {
  return text(id).toStdString();
}

QString ProgramTexts::text(view::TextId id) const {
  QReadLocker reading(&m_lock);
  return m_texts.at(static_cast<std::size_t>(id));
}

QString ProgramTexts::retell(const QString& message) const {
  static const std::vector<QRegularExpression> patterns = [] {
    std::vector<QRegularExpression> english;
    for (const view::ProgramText& text : view::kProgramTexts) {
      english.push_back(englishPattern(text.english));
    }
    return english;
  }();
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    const QRegularExpressionMatch match = patterns[i].match(message);
    if (!match.hasMatch()) continue;
    std::vector<std::string> values;
    for (int v = 1; v <= match.lastCapturedIndex(); ++v) {
      values.push_back(match.captured(v).toStdString());
    }
    const std::vector<std::string_view> views(values.begin(), values.end());
    return QString::fromStdString(view::formatText(pattern(view::kProgramTexts[i].id), views));
  }
  return message;
}

void ProgramTexts::refresh() {
  QWriteLocker writing(&m_lock);
  for (std::size_t i = 0; i < m_texts.size(); ++i) m_texts[i] = langText(kTextIds[i], m_texts[i]);
}

QString retoldLines(const std::vector<std::string>& lines) {
  QStringList retold;
  for (const std::string& line : lines) {
    retold << programTexts().retell(QString::fromStdString(line));
  }
  return retold.join('\n');
}

ProgramTexts& programTexts() {
  static ProgramTexts table;
  return table;
}

void refreshProgramTexts() {
  programTexts().refresh();
}

QString langText(const char* id, const QString& defaultText) {
  // Without a translation Qt answers with the identifier itself.
  const QString translated = qtTrId(id);
  return translated == QLatin1String(id) ? expandEscapes(defaultText) : translated;
}

}  // namespace lettora::gui
