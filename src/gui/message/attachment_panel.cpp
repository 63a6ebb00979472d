// SPDX-License-Identifier: GPL-3.0-or-later
#include "message/attachment_panel.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QUrl>
#include <QVBoxLayout>

#include "error.h"
#include "message/attachment_files.h"
#include "texts/message_boxes.h"
#include "message/widget_style.h"

namespace lettora::gui {
namespace {

// Shows a message's attachments as icons and opens or saves them on request. `showAttachments`
// stores the items and tags each list entry, under this role, with its index in `m_items`; the
// commands and the information line follow that index back to the item, and `part` leads from
// there to the message part holding the content. The list and `m_items` must therefore change
// together. Menu and double-click commands go through `runGuarded`, which turns exceptions into an
// error box.
constexpr int kPositionRole = Qt::UserRole;

QString fromPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }
std::filesystem::path toPath(const QString& path) { return path.toStdString(); }

}  // namespace

AttachmentPanel::AttachmentPanel(std::filesystem::path folder, QWidget* parent)
    : CollapsiblePanel(QString(), parent),
      m_openFolder(std::move(folder) / "open"),
      m_list(new QListWidget(this)),
      m_info(new QLabel(this)),
      m_infoBevel(new QFrame(this)),
      m_menu(new QMenu(this)) {
  setObjectName("AttPanel");
  setOpenHeight(200);
  m_list->setObjectName("List");
  m_list->setViewMode(QListView::IconMode);
  m_list->setIconSize(QSize(32, 32));
  m_list->setResizeMode(QListView::Adjust);
  m_list->setMovement(QListView::Static);
  m_list->setWordWrap(true);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Without mouse tracking, `itemEntered` would fire only while a button is held, and the
  // information line would not follow the pointer.
  m_list->setMouseTracking(true);
  m_list->viewport()->setCursor(Qt::PointingHandCursor);
  m_list->setStyleSheet("QListWidget { background: rgb(245, 245, 245); }"
                        "QListWidget::item:hover { text-decoration: underline; }");
  // This policy makes the list emit `customContextMenuRequested`, which opens the menu below.
  m_list->setContextMenuPolicy(Qt::CustomContextMenu);
  m_info->setObjectName("lInfo");
  setNavyText(*m_info);
  // The member is declared as a plain `QWidget`, so the frame setters need the cast; it holds
  // because the initializer list creates a `QFrame`.
  auto* bevel = static_cast<QFrame*>(m_infoBevel);
  bevel->setObjectName("InfoBevel");
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);

  m_menu->setObjectName("PopupMenu2");
  // The actions start without text; `retranslate` fills it in and so must run after all three
  // exist.
  m_openAction = m_menu->addAction(QString(), this,
                                   [this] { runGuarded(&AttachmentPanel::openSelected); });
  m_menu->addSeparator();
  m_saveAction = m_menu->addAction(QString(), this,
                                   [this] { runGuarded(&AttachmentPanel::saveSelected); });
  m_menu->addSeparator();
  m_saveAllAction =
      m_menu->addAction(QString(), this, [this] { runGuarded(&AttachmentPanel::saveAll); });

  auto* content = new QWidget(this);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(m_list, 1);
  layout->addWidget(m_infoBevel);
  layout->addWidget(m_info);
  setContent(content);

  connect(m_list, &QListWidget::itemDoubleClicked, this,
          [this] { runGuarded(&AttachmentPanel::openSelected); });
  connect(m_list, &QListWidget::itemEntered, this, &AttachmentPanel::showInfo);
  // The requested position is relative to the list's viewport, so it is mapped from there and not
  // from the list itself.
  connect(m_list, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { m_menu->popup(m_list->viewport()->mapToGlobal(at)); });
  // The information line shows exactly while the panel is open.
  connect(this, &CollapsiblePanel::expanded, this, [this] { showInfoLine(true); });
  connect(this, &CollapsiblePanel::collapsed, this, [this] { showInfoLine(false); });
  retranslate();
}

void AttachmentPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  CollapsiblePanel::changeEvent(event);
}

void AttachmentPanel::retranslate() {
  setCaption(captionText());
  m_openAction->setText(tr("Open..."));
  m_saveAction->setText(tr("Save..."));
  m_saveAllAction->setText(tr("Save all..."));
}

// Three items give "Attachments (3)" in English. A message without attachments still shows "(0)";
// only before the first message is the number left out.
QString AttachmentPanel::captionText() const {
  const QString caption = coreText(view::TextId::Atts);
  return m_message ? QString("%1 (%2)").arg(caption).arg(m_items.size()) : caption;
}

void AttachmentPanel::showAttachments(const mime::Message& message,
                                      std::vector<view::AttachmentItem> items) {
  m_message = &message;
  m_items = std::move(items);
  m_list->clear();
  // One icon per type, shared by its items: a theme icon made per item holds its own
  // pictures, some 80 KB for each of a message's thousands of attachments.
  QHash<QString, QIcon> icons;
  for (const view::AttachmentItem& item : m_items) {
    const QString name = QString::fromStdString(item.name);
    const QMimeType type = attachmentMimeType(name, QString::fromStdString(item.mediaType));
    auto icon = icons.find(type.name());
    if (icon == icons.end()) icon = icons.insert(type.name(), attachmentIcon(type));
    // Filled before it joins the list: every change to a listed item makes the list look at
    // it again.
    auto* listItem = new QListWidgetItem(*icon, name);
    // The pointer difference is the item's index in `m_items`: the third item stores 2. The loop
    // has to iterate by reference, since a copy would have an unrelated address.
    listItem->setData(kPositionRole, static_cast<qulonglong>(&item - m_items.data()));
    listItem->setToolTip(QString::fromStdString(item.mediaType + ": " + item.sizeText));
    m_list->addItem(listItem);
  }
  const int count = static_cast<int>(m_items.size());
  setCaption(captionText());
  // A count of zero also closes a panel that an earlier message had left open.
  setExpanded(count > 0);
}

// `item.position` indexes the message's parts, not `m_items`. The reference cast throws
// `std::bad_cast` if that part is not an attachment, which `runGuarded` reports when a command
// started from the menu.
const mime::AttachmentFile& AttachmentPanel::part(const view::AttachmentItem& item) const {
  return dynamic_cast<const mime::AttachmentFile&>(*m_message->messageParts().at(item.position));
}

const mime::AttachmentFile* AttachmentPanel::selectedPart(const view::AttachmentItem** item) const {
  const QListWidgetItem* current = m_list->currentItem();
  // Qt keeps a current item even after it has been deselected, so both conditions are checked;
  // otherwise a command could act on an icon that no longer looks chosen.
  if (!current || !current->isSelected()) return nullptr;
  const view::AttachmentItem& selected = m_items.at(current->data(kPositionRole).toULongLong());
  if (item) *item = &selected;
  return &part(selected);
}

void AttachmentPanel::showInfo(QListWidgetItem* item) {
  const view::AttachmentItem& shown = m_items.at(item->data(kPositionRole).toULongLong());
  m_info->setText(QString::fromStdString(shown.mediaType + ": " + shown.sizeText));
}

void AttachmentPanel::showInfoLine(bool shown) {
  m_info->setVisible(shown);
  m_infoBevel->setVisible(shown);
}

void AttachmentPanel::openSelected() {
  const view::AttachmentItem* item = nullptr;
  const mime::AttachmentFile* attachment = selectedPart(&item);
  if (!attachment) return;
  const QString name = QString::fromStdString(item->name);
  // The type is worked out exactly as for the icon, so the question asked agrees with the picture
  // shown.
  const QMimeType type = attachmentMimeType(name, QString::fromStdString(item->mediaType));
  const bool agreed = mayRunCode(type)
                          ? showWarningConfirmation(this, tr("\"%1\" is a %2 and can run programs on this "
                                                "computer. Open it anyway?")
                                                 .arg(name, type.comment()))
                          : showConfirmation(this, coreText(view::TextId::OpenAtt));
  if (!agreed) return;
  // Succeeds quietly when the folder is already there, and throws when it cannot be created.
  std::filesystem::create_directories(m_openFolder);
  const std::filesystem::path file = m_openFolder / item->name;
  // The content must be on disk before the URL is opened, as the desktop's program is given only
  // the path.
  attachment->saveToFile(file);
  QDesktopServices::openUrl(QUrl::fromLocalFile(fromPath(file)));
}

void AttachmentPanel::saveSelected() {
  const view::AttachmentItem* item = nullptr;
  const mime::AttachmentFile* attachment = selectedPart(&item);
  if (!attachment) return;
  QFileDialog dialog(this, tr("Save attachment..."), QString::fromStdString(item->name));
  dialog.setObjectName("sd");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // `AnyFile` accepts a name that does not exist yet. In save mode Qt's dialog itself asks before
  // an existing file is chosen, so no check follows here.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setSizeGripEnabled(true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  attachment->saveToFile(toPath(dialog.selectedFiles().front()));
}

void AttachmentPanel::saveAll() {
  const QString folder = QFileDialog::getExistingDirectory(
      this, coreText(view::TextId::SelectFolder), QString(), QFileDialog::ShowDirsOnly);
  // An empty path means the folder dialog was cancelled.
  if (folder.isEmpty()) return;
  saveAllTo(toPath(folder));
}

void AttachmentPanel::saveAllTo(const std::filesystem::path& folder) {
  for (const view::AttachmentItem& item : m_items) {
    const std::filesystem::path target = folder / item.name;
    // Checked just before each write, so files written earlier in the same loop count too: with
    // two attachments named `a.txt`, the second finds the first and asks. Declining skips that one
    // item and the loop goes on, whereas an exception from a write ends it and leaves the earlier
    // files in place.
    if (std::filesystem::exists(target) &&
        !showConfirmation(this, coreText(view::TextId::Overwrite,
                                           QString::fromStdString(item.name)))) {
      continue;
    }
    part(item).saveToFile(target);
  }
}

// Commands started from Qt signals must not let exceptions escape into the event loop, which does
// not support them. A direct call to a public command bypasses this and passes the exception to
// its caller.
void AttachmentPanel::runGuarded(void (AttachmentPanel::*command)()) {
  try {
    (this->*command)();
  } catch (const std::exception& error) {
    showError(this, QString::fromUtf8(error.what()));
  }
}

}  // namespace lettora::gui
