// SPDX-License-Identifier: GPL-3.0-or-later
#include "discovery/store_browser.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/grid_line_delegate.h"
#include "error.h"
#include "texts/message_boxes.h"
#include "texts/program_texts.h"

namespace lettora::gui {
namespace {

// Shows a ready-made store tree in a modal dialog and returns the path of one node as text.
// browseStore builds the tree, puts the notes of the sources before the tree's own, runs the
// dialog and reads the choice once it closes. While the items are made, each node below the top
// level gets its path attached as item data. The current item is the only state of the choice: the
// OK button, the double click and the result all go by it, not by the selection.
constexpr int kPathRole = Qt::UserRole;

}  // namespace

// Builds the items before connecting the signals. The tree and the locale are used only during
// construction, so neither reference has to outlive it.
StoreBrowser::StoreBrowser(const discovery::StoreTree& tree, const text::Locale& locale,
                           QWidget* parent)
    : QDialog(parent),
      m_tree(new QTreeWidget(this)),
      m_information(new QLabel(this)),
      m_ok(new QPushButton(this)),
      m_cancel(new QPushButton(this)) {
  setObjectName("dlg_lt_Files");
  resize(444, 285);

  m_tree->setObjectName("Tree");
  m_tree->setColumnCount(3);
  m_tree->setRootIsDecorated(true);
  m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  // A view does not take ownership of its delegate, so the tree is also made its parent and
  // deletes it.
  m_tree->setItemDelegate(new GridLineDelegate(m_tree));
  QHeaderView* header = m_tree->header();
  header->setSectionsClickable(false);
  header->setSectionsMovable(true);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setStretchLastSection(false);
  m_tree->setColumnWidth(0, 200);
  m_tree->setColumnWidth(1, 75);
  m_tree->setColumnWidth(2, 120);
  addNodes(tree.roots, nullptr, 0, locale);
  m_tree->expandAll();

  m_information->setObjectName("Information");
  m_information->setWordWrap(true);
  m_information->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_information->setText(retoldLines(tree.information));
  // Without notes the label is hidden, and the tree takes its space.
  m_information->setVisible(!tree.information.empty());

  m_ok->setObjectName("bOK");
  m_ok->setDefault(true);
  // Nothing can be chosen yet; focusChanged enables the button once the current item has a path.
  m_ok->setEnabled(false);
  m_cancel->setObjectName("bLoad");
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_tree, &QTreeWidget::currentItemChanged, this, &StoreBrowser::focusChanged);
  connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &StoreBrowser::chooseOnDoubleClick);

  auto* content = new QWidget(this);
  content->setObjectName("Panel2");
  auto* contentLayout = new QVBoxLayout(content);
  contentLayout->setContentsMargins(10, 10, 10, 0);
  contentLayout->addWidget(m_tree, 1);
  contentLayout->addWidget(m_information);
  auto* buttons = new QWidget(this);
  buttons->setObjectName("Panel1");
  buttons->setFixedHeight(37);
  auto* buttonLayout = new QHBoxLayout(buttons);
  buttonLayout->setContentsMargins(10, 0, 10, 0);
  buttonLayout->addStretch(1);
  buttonLayout->addWidget(m_ok);
  buttonLayout->addWidget(m_cancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(content, 1);
  layout->addWidget(buttons);

  // Sets all translated captions, so it must come after the widgets have been made.
  retranslate();
}

void StoreBrowser::retranslate() {
  setWindowTitle(tr("Current session message databases"));
  m_tree->setHeaderLabels({tr("Identity / Folder"), tr("Size [B]"), tr("Timestamp")});
  m_ok->setText(tr("OK"));
  m_cancel->setText(tr("Cancel"));
}

void StoreBrowser::changeEvent(QEvent* event) {
  // Renews the title, headers and buttons only; the cells keep the text made with the locale given
  // to the constructor.
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

// Adds the nodes depth first, in the order given. A null parent puts them at the top level; each
// recursion passes the new item as parent and a level one higher.
void StoreBrowser::addNodes(const std::vector<discovery::StoreNode>& nodes, QTreeWidgetItem* parent,
                            int level, const text::Locale& locale) {
  for (const discovery::StoreNode& node : nodes) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    const auto cells = discovery::storeNodeCells(node, level, locale);
    for (int column = 0; column < 3; ++column)
      item->setText(column, QString::fromStdString(cells[static_cast<std::size_t>(column)]));
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    // Top-level items get no path, so chosenPath has nothing to return for them.
    if (level > 0) item->setData(0, kPathRole, QString::fromStdString(node.path.string()));
    addNodes(node.children, item, level + 1, locale);
  }
}

QString StoreBrowser::chosenPath() const {
  // The selection may cover several rows, but only the current item counts. No current item, or a
  // top-level one, gives an empty string.
  const QTreeWidgetItem* item = m_tree->currentItem();
  return item && item->parent() ? item->data(0, kPathRole).toString() : QString();
}

void StoreBrowser::focusChanged() {
  m_ok->setEnabled(!chosenPath().isEmpty());
}

void StoreBrowser::chooseOnDoubleClick(QTreeWidgetItem* item) {
  // A top-level node only opens or closes; the tree does that itself.
  if (item && item->parent() && item == m_tree->currentItem()) accept();
}

QString browseStore(discovery::BrowsedStores kind, const discovery::StoreSources& sources,
                    const text::Locale& locale, QWidget* parent) {
  discovery::StoreTree tree;
  try {
    // Only an Error is caught here and shown; any other exception passes on to the caller.
    tree = discovery::storeTree(kind, sources);
  } catch (const Error& e) {
    showError(parent, QString::fromStdString(e.what()));
    return {};
  }
  // What kept a source out belongs with what the tree itself left out.
  tree.information.insert(tree.information.begin(), sources.information.begin(),
                          sources.information.end());
  StoreBrowser browser(tree, locale, parent);
  // The dialog object outlives exec(), so its current item can still be read after it closes.
  return browser.exec() == QDialog::Accepted ? browser.chosenPath() : QString();
}

}  // namespace lettora::gui
