// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/languages.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>

#include "texts/program_texts.h"

namespace lettora::gui {
namespace {

// Finds the language files in the search folders and swaps the installed translators when a
// language is chosen. The scan fills a list sorted by code, which both the choice by code and the
// proposal for the start search. A switch replaces three translators together, the program's own,
// Qt's and the editor's, then refreshes the text table and only then signals the change.
constexpr QLatin1String kFilePrefix("lettora_");

// A language file names itself by translating this marker into its own language.
constexpr const char* kNameMarker = QT_TRANSLATE_NOOP("Languages", "English");

// Falls back from the file's own translation of the marker to Qt's native name for the locale, and
// from there to the bare code.
QString nameOf(const QTranslator& translator, const QString& code) {
  const QString own = translator.translate("Languages", kNameMarker);
  if (!own.isEmpty()) return own;
  const QString native = QLocale(code).nativeLanguageName();
  return native.isEmpty() ? code : native;
}

// Qt's translation of its own texts (standard buttons, file dialogs), or none when Qt has no
// file for the language.
std::unique_ptr<QTranslator> qtTranslation(const QString& catalog, const QString& code) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(catalog + '_' + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return nullptr;
  }
  return translator;
}

// A null translator, the result when a catalog has no file for the language, is passed over.
void install(const std::unique_ptr<QTranslator>& translator) {
  if (translator) QCoreApplication::installTranslator(translator.get());
}

// Also at exit, when the application may be gone before the program's languages.
void remove(const std::unique_ptr<QTranslator>& translator) {
  if (translator && QCoreApplication::instance())
    QCoreApplication::removeTranslator(translator.get());
}

}  // namespace

Languages::Languages(QStringList folders, QObject* parent) : QObject(parent) {
  setFolders(std::move(folders));
}

Languages::~Languages() {
  remove(m_program);
  remove(m_qt);
  remove(m_editor);
}

QStringList Languages::defaultFolders() {
  const QDir programFolder(QCoreApplication::applicationDirPath());
  return {programFolder.filePath("Langs"),
          QDir::cleanPath(programFolder.filePath(LETTORA_TRANSLATIONS_FROM_BINDIR))};
}

void Languages::setFolders(QStringList folders) {
  m_folders = std::move(folders);
  m_available.clear();
  for (const QString& folder : std::as_const(m_folders)) {
    const QDir dir(folder);
    for (const QString& file : dir.entryList({kFilePrefix + "*.qm"}, QDir::Files)) {
      // Strips the prefix and the three characters of ".qm": "lettora_de.qm" gives "de".
      const QString code = file.mid(kFilePrefix.size()).chopped(3);
      // Only files that loaded are in the list, so an unreadable file in the first folder leaves
      // its code open to the second.
      if (indexOf(code) >= 0) continue;
      QTranslator translator;
      if (!translator.load(dir.filePath(file))) continue;
      m_available.append({code, nameOf(translator, code), dir.filePath(file)});
    }
  }
  // Sorting moves the entries, so an index obtained before this call may mean another language
  // afterwards.
  std::sort(m_available.begin(), m_available.end(),
            [](const Language& a, const Language& b) { return a.code < b.code; });
}

int Languages::indexOf(const QString& code) const {
  for (int i = 0; i < m_available.size(); ++i) {
    if (m_available[i].code.compare(code, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

bool Languages::setCode(const QString& code) {
  const int index = indexOf(code);
  if (index < 0) return false;
  const Language& language = m_available[index];
  // Loaded into a new translator before the current ones are touched, so that a failure leaves the
  // language shown as it was.
  auto program = std::make_unique<QTranslator>();
  if (!program->load(language.file)) return false;

  // The old translators leave the application before the assignments below destroy them.
  remove(m_program);
  remove(m_qt);
  remove(m_editor);
  m_program = std::move(program);
  m_qt = qtTranslation("qt", language.code);
  m_editor = qtTranslation("qscintilla", language.code);
  install(m_qt);
  install(m_editor);
  // Qt searches the translator installed last first, so the program's own texts take precedence
  // over the two catalogs.
  install(m_program);
  // Takes the spelling of the file name: asking for "DE" stores "de" if the file is lettora_de.qm.
  m_code = language.code;
  // The widgets receive their LanguageChange later, from the event loop: by then the table
  // holds the new language's texts.
  refreshProgramTexts();
  emit languageChanged();
  return true;
}

QString Languages::startCode() const {
  const QString locale = QLocale().name();
  // For the locale "de_AT" this tries "de_AT", then "de", then "en".
  for (const QString& candidate : {locale, locale.section('_', 0, 0), QStringLiteral("en")}) {
    const int index = indexOf(candidate);
    if (index >= 0) return m_available[index].code;
  }
  return {};
}

Languages& languages() {
  // Built at the first call, which looks up the program's folder, so the application object must
  // exist by then.
  static Languages program;
  return program;
}

}  // namespace lettora::gui
