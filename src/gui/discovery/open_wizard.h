// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "discovery/store_sources.h"
#include "discovery/store_tree.h"
#include "layout/lm_form.h"
#include "stores/store_path.h"
#include "text/locale.h"

class QCheckBox;
class QEvent;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace lettora::gui {

class HistoryComboBox;

// The open wizard behind "&Open...": four kinds of input (Thunderbird mailbox, folder of
// e-mail files, single e-mail file, Outlook Express database), each with its own path box
// whose drop-down is the history of the paths opened with it, a browse button for the file
// or folder dialog and, for three of them, a button that picks a store the discovery found.
// It checks no path; whoever opens the choice reports a path that does not exist. Its position,
// the histories and texts of the path boxes and the chosen kind are kept between runs.
class OpenWizard : public QDialog, public LMForm {
  Q_OBJECT

 public:
  using SourcesOf = std::function<discovery::StoreSources()>;

  // The store buttons look for stores in what `sources` returns, asked on every click.
  OpenWizard(SourcesOf sources, const text::Locale& locale, QWidget* parent = nullptr);

  // "Evaluate attachment presence".
  void setEvaluateAttachments(bool evaluate);
  bool evaluateAttachments() const;

  // The path box text of the chosen kind, unchanged, and that kind.
  QString chosenPath() const;
  stores::PathKind chosenKind() const;

  // Closing with OK adds the chosen path to its box's history unless the history holds it
  // already, letters compared ignoring case.
  void done(int result) override;

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // One kind of input with its widgets.
  struct Block {
    stores::PathKind kind;
    std::optional<discovery::BrowsedStores> found;  // what its store button browses
    QRadioButton* choice;
    HistoryComboBox* path;
    QToolButton* browse;
    QPushButton* store;  // nullptr for the single e-mail file
    QLabel* icon;
  };

  void retranslate();
  void registerLayout();
  Block makeBlock(const QString& name, stores::PathKind kind,
                  std::optional<discovery::BrowsedStores> found);
  const Block& checkedBlock() const;
  void enableChosenBlock();
  void enableOk();
  void browse(const Block& block);
  void browseFile(const Block& block);
  void browseFolder(const Block& block);
  void pickFoundStore(const Block& block);

  SourcesOf m_sources;
  const text::Locale& m_locale;
  QGroupBox* m_group;
  std::array<Block, 4> m_blocks;  // Thunderbird, folder, single file, Outlook Express
  QCheckBox* m_evaluateAttachments;
  QPushButton* m_ok;
  QPushButton* m_cancel;
};

}  // namespace lettora::gui
