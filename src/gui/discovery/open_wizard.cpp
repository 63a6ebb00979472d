// SPDX-License-Identifier: GPL-3.0-or-later
#include "discovery/open_wizard.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/history_combo_box.h"
#include "controls/icons.h"
#include "discovery/store_browser.h"

namespace lettora::gui {
namespace {

using discovery::BrowsedStores;
using stores::PathKind;

// Builds four input blocks of the same make and keeps only the chosen one usable. These constants
// index m_blocks and must match the order in which the constructor fills it. A radio button's
// toggle runs enableChosenBlock(), an edited path runs enableOk(), and the browse buttons and
// store buttons write their result into the block's path box. The chosen path and kind are read
// from the checked block, and done() adds an accepted path to that block's history.
constexpr std::size_t kThunderbird = 0, kFolder = 1, kSingleFile = 2, kOutlookExpress = 3;

// The folder part of a path box's text: everything up to and including its last separator.
QString folderPart(const QString& text) {
  // A separator that does not occur gives -1, so the maximum is the last one present, or -1 if
  // there is none. "C:\Mail\Inbox" gives "C:\Mail\", "C:Inbox" gives "C:" and "Inbox" gives an
  // empty string.
  const qsizetype end =
      std::max({text.lastIndexOf('/'), text.lastIndexOf('\\'), text.lastIndexOf(':')});
  return end < 0 ? QString() : text.left(end + 1);
}

}  // namespace

// m_group must stay declared before m_blocks, because makeBlock() parents its widgets to it while
// the members are being initialized. The locale is held by reference and has to outlive the
// dialog.
OpenWizard::OpenWizard(SourcesOf sources, const text::Locale& locale, QWidget* parent)
    : QDialog(parent),
      LMForm(*this, "Twiz_lt_Open", true, LayoutManagerControlOption::Position),
      m_sources(std::move(sources)),
      m_locale(locale),
      m_group(new QGroupBox(this)),
      m_blocks{makeBlock("TB", PathKind::Mbox, BrowsedStores::Thunderbird),
               makeBlock("WLM", PathKind::EmlFolder, BrowsedStores::MailFolders),
               makeBlock("EML", PathKind::EmlFile, std::nullopt),
               makeBlock("OE", PathKind::OutlookExpress, BrowsedStores::OutlookExpress)},
      m_evaluateAttachments(new QCheckBox(this)),
      m_ok(new QPushButton(this)),
      m_cancel(new QPushButton(this)) {
  setObjectName("wiz_lt_Open");
  resize(744, 360);
  m_group->setObjectName("GroupBox1");
  auto* grid = new QGridLayout(m_group);
  grid->setColumnStretch(1, 1);
  int row = 0;
  for (const Block& block : m_blocks) {
    // An empty row separates the blocks, each of which takes two rows: they start at rows 0, 3, 6
    // and 9, and row 11 takes the spare height.
    if (row > 0) grid->setRowMinimumHeight(row++, 8);
    grid->addWidget(block.icon, row, 0);
    grid->addWidget(block.choice, row, 1, 1, 3);
    ++row;
    grid->addWidget(block.path, row, 1);
    grid->addWidget(block.browse, row, 2);
    if (block.store) grid->addWidget(block.store, row, 3);
    ++row;
  }
  grid->setRowStretch(row, 1);

  m_evaluateAttachments->setObjectName("cbxEAP");
  m_ok->setObjectName("bOK");
  m_ok->setDefault(true);
  m_cancel->setObjectName("Button1");
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_evaluateAttachments);
  bottom->addStretch(1);
  bottom->addWidget(m_ok);
  bottom->addWidget(m_cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_group, 1);
  layout->addLayout(bottom);

  for (const Block& block : m_blocks) {
    connect(block.choice, &QRadioButton::toggled, this, &OpenWizard::enableChosenBlock);
    connect(block.path, &QComboBox::editTextChanged, this, &OpenWizard::enableOk);
    // Capturing the block by reference is fine because it is an element of the member array, which
    // neither grows nor moves during the dialog's life.
    connect(block.browse, &QToolButton::clicked, this, [this, &block] { browse(block); });
    if (block.store)
      connect(block.store, &QPushButton::clicked, this, [this, &block] { pickFoundStore(block); });
  }
  // The default is set before the widgets are registered for keeping, so that a restored choice
  // replaces it and is not overwritten by it.
  m_blocks[kThunderbird].choice->setChecked(true);
  enableChosenBlock();
  enableOk();
  retranslate();
  registerLayout();
  // Over the main window until a kept position says otherwise.
  centerTo(parent);
}

void OpenWizard::registerLayout() {
  // A restored text fills its box and so applies the OK rule; a restored check chooses a kind.
  for (const Block& block : m_blocks) layoutManager().add(block.path, {"Items", "Text"});
  for (const Block& block : m_blocks) layoutManager().add(block.choice, {"Checked"});
}

OpenWizard::Block OpenWizard::makeBlock(const QString& name, PathKind kind,
                                        std::optional<BrowsedStores> found) {
  // The radio buttons share m_group as their parent, which makes them exclusive: checking one
  // unchecks the others. Without a value in `found` there is no store button, so users of `store`
  // must test it for null.
  Block block{kind,
              found,
              new QRadioButton(m_group),
              new HistoryComboBox(m_group),
              new QToolButton(m_group),
              found ? new QPushButton(m_group) : nullptr,
              new QLabel(m_group)};
  // The name is the common ending of the block's object names: "TB" gives rbTB, feTB, sbTB, bTB
  // and icoTB.
  block.choice->setObjectName("rb" + name);
  QFont bold = block.choice->font();
  bold.setBold(true);
  block.choice->setFont(bold);
  block.path->setObjectName("fe" + name);
  block.path->setMaxVisibleItems(15);
  // A double-click in the text lands on the editor inside the combo box, not on the box, so the
  // filter has to sit there.
  block.path->lineEdit()->installEventFilter(this);
  block.browse->setObjectName("sb" + name);
  block.browse->setAutoRaise(true);
  block.browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  if (block.store) block.store->setObjectName("b" + name);
  block.icon->setObjectName("ico" + name);
  block.icon->setPixmap(windowImage(windowImageOf(kind)).pixmap(16, 16));
  return block;
}

// The texts are set here and not in the constructor, so a language change can run the same code
// again. The single file block has no store button and gets no text for one.
void OpenWizard::retranslate() {
  setWindowTitle(tr("Open Wizard"));
  m_group->setTitle(tr("[ Open what? ]"));
  m_blocks[kThunderbird].choice->setText(tr("Mozilla Thunderbird message database"));
  m_blocks[kThunderbird].store->setText(tr("Browse current TB store"));
  m_blocks[kFolder].choice->setText(tr("Folder containing e-mail files (EML)"));
  m_blocks[kFolder].store->setText(tr("Browse current Win/Live Mail store"));
  m_blocks[kSingleFile].choice->setText(tr("Single EML file"));
  m_blocks[kOutlookExpress].choice->setText(tr("Outlook Express message database"));
  m_blocks[kOutlookExpress].store->setText(tr("Browse current OE store"));
  for (const Block& block : m_blocks) {
    block.path->setToolTip(tr("Double-click to browse"));
    block.browse->setToolTip(tr("Browse"));
  }
  m_evaluateAttachments->setText(tr("Evaluate attachment presence"));
  m_ok->setText(tr("OK"));
  m_cancel->setText(tr("Cancel"));
}

void OpenWizard::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

bool OpenWizard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (const Block& block : m_blocks) {
      // An event filter also sees mouse events meant for a disabled widget, so the boxes of the
      // kinds not chosen have to be ruled out here.
      if (watched == block.path->lineEdit() && block.path->isEnabled()) {
        browse(block);
        // Consumed, or the editor would also select the word under the pointer.
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void OpenWizard::setEvaluateAttachments(bool evaluate) {
  m_evaluateAttachments->setChecked(evaluate);
}

bool OpenWizard::evaluateAttachments() const {
  return m_evaluateAttachments->isChecked();
}

const OpenWizard::Block& OpenWizard::checkedBlock() const {
  for (const Block& block : m_blocks) {
    if (block.choice->isChecked()) return block;
  }
  // Reached only while no choice is checked; the callers need a block to refer to in that case
  // too.
  return m_blocks[kSingleFile];
}

QString OpenWizard::chosenPath() const {
  return checkedBlock().path->currentText();
}

PathKind OpenWizard::chosenKind() const {
  return checkedBlock().kind;
}

void OpenWizard::enableChosenBlock() {
  for (const Block& block : m_blocks) {
    const bool chosen = block.choice->isChecked();
    block.path->setEnabled(chosen);
    block.browse->setEnabled(chosen);
    if (block.store) block.store->setEnabled(chosen);
  }
  // Disabling keeps the check mark, and evaluateAttachments() returns it whichever kind is chosen.
  m_evaluateAttachments->setEnabled(m_blocks[kThunderbird].choice->isChecked() ||
                                    m_blocks[kFolder].choice->isChecked());
}

void OpenWizard::enableOk() {
  bool anyPath = false;
  for (const Block& block : m_blocks)
    anyPath = anyPath || !block.path->currentText().trimmed().isEmpty();
  m_ok->setEnabled(anyPath);
}

void OpenWizard::browse(const Block& block) {
  if (block.kind == PathKind::EmlFolder) {
    browseFolder(block);
  } else {
    browseFile(block);
  }
}

void OpenWizard::browseFile(const Block& block) {
  QFileDialog dialog(this);
  QStringList filters;
  switch (block.kind) {
    case PathKind::OutlookExpress:
      dialog.setObjectName("odOE");
      filters << tr("Outlook Express message databases (*.dbx *.mbx)");
      break;
    case PathKind::EmlFile:
      dialog.setObjectName("odEML");
      filters << tr("Email files (*.eml)");
      break;
    // Thunderbird mailboxes end up here. A folder does not, as browse() sends it to
    // browseFolder().
    default:
      dialog.setObjectName("odTB");
      filters << tr("Mozilla Thunderbird message databases (*)");
      break;
  }
  dialog.setNameFilters(filters << tr("All files (*)"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setDirectory(folderPart(block.path->currentText()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // The dialog returns paths with forward slashes; on Windows the box shows them with backslashes.
  block.path->setEditText(QDir::toNativeSeparators(dialog.selectedFiles().first()));
  enableOk();
}

void OpenWizard::browseFolder(const Block& block) {
  QFileDialog dialog(this);
  dialog.setObjectName("FolderDialog");
  dialog.setWindowTitle(QString());
  dialog.setFileMode(QFileDialog::Directory);
  // Read-only: the dialog offers no button for making a new folder.
  dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
  const QString current = block.path->currentText();
  // An empty text, a file or a folder that no longer exists starts the dialog on the desktop.
  dialog.setDirectory(QFileInfo(current).isDir()
                          ? current
                          : QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  block.path->setEditText(QDir::toNativeSeparators(dialog.selectedFiles().first()));
  enableOk();
}

void OpenWizard::pickFoundStore(const Block& block) {
  // Dereferencing `found` is valid because only a store button leads here, and makeBlock() creates
  // one only when `found` has a value.
  const QString path = browseStore(*block.found, m_sources(), m_locale, this);
  // An empty result leaves the box's text as it was.
  if (!path.isEmpty()) block.path->setEditText(path);
  enableOk();
}

void OpenWizard::done(int result) {
  // Both OK and Cancel arrive here, through accept() and reject(); only OK touches the history.
  if (result == QDialog::Accepted) {
    HistoryComboBox* box = checkedBlock().path;
    const QString text = box->currentText();
    // The box's own exact search compares letters ignoring case.
    if (box->findText(text, Qt::MatchFixedString) < 0) {
      box->addItem(text);
      // chosenPath() reads the edit text after the dialog has closed, so the text is written again
      // in case adding the item altered it.
      box->setEditText(text);
    }
  }
  // Comes last because it hides the dialog and emits finished and accepted, whose receivers then
  // find the history up to date.
  QDialog::done(result);
}

}  // namespace lettora::gui
