// SPDX-License-Identifier: GPL-3.0-or-later
// The store browser over the stores of a fake Wine prefix and Thunderbird profile.
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "discovery/store_browser.h"
#include "support/found_stores.h"
#include "support/main_window_children.h"
#include "support/modal_answers.h"
#include "support/pictures.h"

using namespace lettora;
using gui::StoreBrowser;

namespace {

// The tree as indented lines "name|size", children below their parent.
QStringList describe(const QTreeWidgetItem* item, int level = 0) {
  QStringList lines{QString(2 * level, ' ') + item->text(0) + "|" + item->text(1)};
  for (int i = 0; i < item->childCount(); ++i) lines << describe(item->child(i), level + 1);
  return lines;
}

QStringList describe(const QTreeWidget& tree) {
  QStringList lines;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) lines << describe(tree.topLevelItem(i));
  return lines;
}

// A press first, as a real double click begins: the view acts on the row it was pressed on.
void doubleClick(QTreeWidget& tree, QTreeWidgetItem* item) {
  const QPoint where = tree.visualItemRect(item).center();
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, where);
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, where);
}

}  // namespace

class StoreBrowserTest : public QObject {
  Q_OBJECT

 private slots:
  // Identities group their mailbox files; only a file can be chosen, by OK or a double click,
  // and the identity whose folder is gone is told below the tree instead.
  void choosesOnlyTheNodesBelowTheTopLevel() {
    gui::test::FoundStores found;
    StoreBrowser browser(discovery::outlookExpressTree(found.sources()), text::Locale::classic());
    browser.show();
    QCOMPARE(browser.windowTitle(), QString("Current session message databases"));
    auto* tree = browser.findChild<QTreeWidget*>("Tree");
    auto* ok = browser.findChild<QPushButton*>("bOK");
    QCOMPARE(describe(*tree),
             (QStringList{"Main Identity|",
                          "  Inbox|" + QString::number(std::filesystem::file_size(found.inbox)),
                          "  Old|" + QString::number(std::filesystem::file_size(
                                         found.inbox.parent_path() / "Old.mbx"))}));
    QCOMPARE(tree->headerItem()->text(1), QString("Size [B]"));
    QCOMPARE(tree->topLevelItem(0)->child(0)->textAlignment(1) & Qt::AlignRight, Qt::AlignRight);
    QVERIFY(!ok->isEnabled());

    QTreeWidgetItem* identity = tree->topLevelItem(0);
    tree->setCurrentItem(identity);
    QVERIFY(!ok->isEnabled());
    doubleClick(*tree, identity);
    QVERIFY(browser.isVisible());
    QVERIFY(browser.chosenPath().isEmpty());
    QVERIFY(!identity->isExpanded());

    tree->expandAll();
    QTreeWidgetItem* inbox = identity->child(0);
    tree->setCurrentItem(inbox);
    QVERIFY(ok->isEnabled());
    gui::test::writePicture(browser, "store-browser");
    doubleClick(*tree, inbox);
    QCOMPARE(browser.result(), int(QDialog::Accepted));
    QCOMPARE(browser.chosenPath(), gui::test::qPath(found.inbox));

    auto* information = browser.findChild<QLabel*>("Information");
    QVERIFY(information->isVisibleTo(&browser));
    QCOMPARE(information->text(), "Folder " + gui::test::qPath(found.missing) + " does not exist.");
  }

  // No store of the kind: an empty tree, no information, and only "Cancel" closes it.
  void anEmptyTreeLeavesOnlyCancel() {
    StoreBrowser browser({}, text::Locale::classic());
    browser.show();
    QCOMPARE(browser.findChild<QTreeWidget*>("Tree")->topLevelItemCount(), 0);
    QVERIFY(!browser.findChild<QPushButton*>("bOK")->isEnabled());
    QVERIFY(!browser.findChild<QLabel*>("Information")->isVisibleTo(&browser));
  }

  // The folders inside an IMAP inbox stand beside it; the pick comes back, a cancel does not.
  void browseStoreReturnsThePickedMailbox() {
    gui::test::FoundStores found;
    bool cancel = false;
    gui::test::ModalAnswers answers([&](QWidget* modal) {
      auto* browser = qobject_cast<StoreBrowser*>(modal);
      if (!browser) return;
      auto* tree = browser->findChild<QTreeWidget*>("Tree");
      QTreeWidgetItem* account = tree->topLevelItem(0);
      QCOMPARE(describe(*tree), (QStringList{"bob@imap|", "  INBOX|7", "  Work|7"}));
      tree->setCurrentItem(account->child(1));
      cancel ? browser->reject() : browser->findChild<QPushButton*>("bOK")->click();
    });
    QCOMPARE(gui::browseStore(discovery::BrowsedStores::Thunderbird, found.sources(),
                              text::Locale::classic(), nullptr),
             gui::test::qPath(found.imapWork));
    cancel = true;
    QVERIFY(gui::browseStore(discovery::BrowsedStores::Thunderbird, found.sources(),
                             text::Locale::classic(), nullptr)
                .isEmpty());
  }
};

QTEST_MAIN(StoreBrowserTest)
#include "store_browser_test.moc"
