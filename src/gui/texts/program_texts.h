// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QReadWriteLock>
#include <QString>

#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "view/program_texts.h"

namespace lettora::gui {

// The program's table of composed texts in the language shown: English from the start, looked
// up anew in the language files at every change of language. The core composes its texts
// through it, also on worker threads, so reading and refreshing are guarded.
class ProgramTexts final : public view::TextCatalog {
 public:
  ProgramTexts();

  std::string pattern(view::TextId id) const override;
  QString text(view::TextId id) const;

  // A message the core composed from a built-in English text (an error it threw, for one),
  // composed again from the text shown now with the same values; any other message as it is.
  QString retell(const QString& message) const;

  // Looks every identifier up in the installed translations, in table order. An identifier the
  // language lacks keeps the text it has now, the text of the language shown before.
  void refresh();

 private:
  mutable QReadWriteLock m_lock;
  std::array<QString, std::size(view::kProgramTexts)> m_texts;
};

// Lines the core wrote (problems found in a store, notes of the discovery), one per line,
// each retold in the language shown.
QString retoldLines(const std::vector<std::string>& lines);

// The one table the whole program shows.
ProgramTexts& programTexts();
// Re-reads that table in the language installed now.
void refreshProgramTexts();

// The translation stored under `id`, or `defaultText` with its two-character sequences "\n"
// and "\t" made a line break (CR LF) and a tab when the language has none.
QString langText(const char* id, const QString& defaultText);

}  // namespace lettora::gui
