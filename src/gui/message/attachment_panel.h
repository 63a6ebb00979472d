// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <vector>

#include "controls/collapsible_panel.h"
#include "mime/message.h"
#include "view/attachment_name.h"

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;

namespace lettora::gui {

// The collapsible panel "Attachments" (`AttPanel`) at the bottom of " Body ": one icon per
// attachment part (`List`), the media type and size of the item under the mouse (`lInfo`),
// and "Open...", "Save..." and "Save all..." (`PopupMenu2`). Saving copies the decoded
// content the message object keeps; the message itself is never touched.
class AttachmentPanel : public CollapsiblePanel {
  Q_OBJECT

 public:
  // Attachments opened from here are written into `folder` (the window's private folder).
  AttachmentPanel(std::filesystem::path folder, QWidget* parent);

  // Lists the attachments of `message`, which must outlive the panel's use of it; opens the
  // panel when there are any and shows their count in the caption.
  void showAttachments(const mime::Message& message, std::vector<view::AttachmentItem> items);

  QListWidget* list() const { return m_list; }
  QLabel* info() const { return m_info; }
  QMenu* menu() const { return m_menu; }

  // "Open...": after the user's confirmation the selected attachment opens with the desktop's
  // program for it.
  void openSelected();
  // "Save...": asks for the file name.
  void saveSelected();
  // "Save all...": asks for a folder, then saveAllTo.
  void saveAll();
  // Writes every attachment into `folder` under its name; an existing file is replaced only
  // when the user agrees. Throws lettora::Error when a file cannot be written.
  void saveAllTo(const std::filesystem::path& folder);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  // "Attachments", with their number once a message is shown.
  QString captionText() const;
  const mime::AttachmentFile* selectedPart(const view::AttachmentItem** item = nullptr) const;
  const mime::AttachmentFile& part(const view::AttachmentItem& item) const;
  void showInfo(QListWidgetItem* item);
  void showInfoLine(bool shown);
  void runGuarded(void (AttachmentPanel::*command)());

  std::filesystem::path m_openFolder;
  const mime::Message* m_message = nullptr;
  std::vector<view::AttachmentItem> m_items;
  QListWidget* m_list;
  QLabel* m_info;
  QWidget* m_infoBevel;
  QMenu* m_menu;
  QAction* m_openAction;
  QAction* m_saveAction;
  QAction* m_saveAllAction;
};

}  // namespace lettora::gui
