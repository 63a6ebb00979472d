// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include "discovery/store_tree.h"
#include "text/locale.h"

class QEvent;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace lettora::gui {

// The store browser: the stores that the discovery found for one kind of mail client, as a
// tree of identities or accounts and their mailbox files or folders with size and time stamp.
// Only a node below the top level can be chosen; the dialog hands back its path and opens
// nothing itself. What the discovery left out, and why, stands below the tree.
class StoreBrowser : public QDialog {
  Q_OBJECT

 public:
  StoreBrowser(const discovery::StoreTree& tree, const text::Locale& locale,
               QWidget* parent = nullptr);

  // The path of the focused node when it can be chosen, else empty.
  QString chosenPath() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  void addNodes(const std::vector<discovery::StoreNode>& nodes, QTreeWidgetItem* parent, int level,
                const text::Locale& locale);
  void focusChanged();
  void chooseOnDoubleClick(QTreeWidgetItem* item);

  QTreeWidget* m_tree;
  QLabel* m_information;
  QPushButton* m_ok;
  QPushButton* m_cancel;
};

// Shows the store browser for `kind` over `sources` and returns the chosen path; empty when
// the user cancels. A discovery that fails shows its error and returns empty.
QString browseStore(discovery::BrowsedStores kind, const discovery::StoreSources& sources,
                    const text::Locale& locale, QWidget* parent);

}  // namespace lettora::gui
