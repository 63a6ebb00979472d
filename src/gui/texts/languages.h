// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

namespace lettora::gui {

// A language the program can show: the code of its file `lettora_<code>.qm` and its own name.
struct Language {
  QString code;
  QString name;
  QString file;
};

// The program's languages: the `.qm` files in the search folders, one of which is installed as
// the current translation, together with Qt's own translation of its standard dialogs. A
// change of language reaches every widget as QEvent::LanguageChange, after the text table has
// been refreshed.
class Languages : public QObject {
  Q_OBJECT

 public:
  explicit Languages(QStringList folders = defaultFolders(), QObject* parent = nullptr);
  ~Languages() override;

  // The folder "Langs" beside the program, then the installed data folder.
  static QStringList defaultFolders();
  // Looks for the languages anew; the current one stays installed.
  void setFolders(QStringList folders);

  // In order of their codes; a code found in two folders counts once, from the first.
  const QList<Language>& available() const { return m_available; }
  // The index of the language with `code` (ignoring case), or -1.
  int indexOf(const QString& code) const;
  // Empty until a language is set.
  const QString& code() const { return m_code; }
  // Shows the language with `code` (ignoring case). False, and nothing changed, when there is
  // no such language or its file cannot be read.
  bool setCode(const QString& code);
  // The language of the user's locale where there is one, else "en"; empty without either.
  QString startCode() const;

 signals:
  void languageChanged();

 private:
  QStringList m_folders;
  QList<Language> m_available;
  QString m_code;
  std::unique_ptr<QTranslator> m_program;
  std::unique_ptr<QTranslator> m_qt;
  std::unique_ptr<QTranslator> m_editor;
};

// The languages of the running program.
Languages& languages();

}  // namespace lettora::gui
