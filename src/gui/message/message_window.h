// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QList>
#include <QString>
#include <QWidget>

#include "layout/lm_form.h"
#include "mime/message.h"
#include "platform/temp_folder.h"
#include "stores/store.h"
#include "stores/store_kind.h"
#include "text/locale.h"

class QMenu;
class QTabWidget;

namespace lettora::gui {

class AttachmentPanel;
class PageControl;
class HeaderPanel;
class HtmlView;
class MessageCommands;
class PlainView;
class SourceView;

// The message window (class role Tmdi_lt_Msg): one message with its header fields, its body
// as plain text and as HTML, its attachments and its source as stored. The window parses its
// own copy of the message; nothing it shows or saves changes the message. Closing it deletes
// every file it wrote. Its place, size and state, whether the header panel is open, and the
// body page shown are kept between runs.
class MessageWindow : public QWidget, public LMForm {
  Q_OBJECT

 public:
  // The timestamp is shown in `locale`, which must outlive the window.
  explicit MessageWindow(const text::Locale& locale, QWidget* parent = nullptr);
  ~MessageWindow() override;

  // Shows one message: its raw text as stored, the source line shown below the source, the
  // store kind, the stored size.
  void openMessage(const lettora::stores::MessageView& view, lettora::stores::StoreKind kind,
                   std::uint64_t size);
  // A single .eml file; false after showing the error box.
  bool openFile(const QString& path);

  // The window's own menus for the main window's menu bar: none.
  QList<QMenu*> menus() const { return {}; }
  // The hint of the window's button in the main window's window bar.
  const QString& hint() const { return m_hint; }
  lettora::stores::StoreKind kind() const { return m_kind; }

  const mime::Message& message() const { return *m_message; }
  MessageCommands* commands() const { return m_commands; }
  HeaderPanel* headerPanel() const { return m_header; }
  PlainView* plainView() const { return m_plain; }
  HtmlView* htmlView() const { return m_html; }
  AttachmentPanel* attachmentPanel() const { return m_attachments; }
  SourceView* sourceView() const { return m_source; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  // Shows `bodyText` on the body pages: each page makes its view of it when it is in front,
  // as a body may be as large as the message and the other page may never be looked at.
  void showBody(std::string bodyText);
  void showBodyPage();
  // The source page is filled when it is first in front, as the body pages are.
  void showSourcePage();

  platform::PrivateSubfolder m_folder;
  const text::Locale& m_locale;
  std::unique_ptr<mime::Message> m_message;
  std::string m_bodyText;
  bool m_plainShown = false;  // the page shows the view of m_bodyText
  bool m_htmlShown = false;
  std::optional<Bytes> m_pendingSource;  // the text as stored, until the source page shows it
  lettora::stores::StoreKind m_kind = lettora::stores::StoreKind::EmlFile;
  QString m_hint;
  QTabWidget* m_pages;
  PageControl* m_bodyPages;
  HeaderPanel* m_header;
  PlainView* m_plain;
  HtmlView* m_html;
  AttachmentPanel* m_attachments;
  SourceView* m_source;
  MessageCommands* m_commands;
};

}  // namespace lettora::gui
