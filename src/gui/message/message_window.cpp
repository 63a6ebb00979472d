// SPDX-License-Identifier: GPL-3.0-or-later
#include "message/message_window.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/page_control.h"
#include "message/attachment_panel.h"
#include "message/header_panel.h"
#include "message/html_view.h"
#include "message/message_commands.h"
#include "message/plain_view.h"
#include "message/source_view.h"
#include "stores/message_file.h"
#include "text/utf8.h"
#include "texts/message_boxes.h"
#include "view/body_text.h"
#include "view/body_views.h"
#include "view/message_presentation.h"

namespace lettora::gui {
namespace {

// The hourglass for the life of the object, however the work ends.
class WaitCursor {
 public:
  // Shows one message on tabs for body and source and fills a page when it first comes to the
  // front. openMessage() parses the text, fills header and attachments at once and keeps the body
  // and source texts for later. Tab changes call showBodyPage() and showSourcePage(), which do
  // nothing if their page is up to date. openFile() reads a file into the same structure and goes
  // through openMessage() too.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  // Override cursors form a stack, so each set needs exactly one restore.
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  // A copy would restore a second time for a single set.
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

PageControl* tabs(const QString& name, int tabHeight, QWidget* parent) {
  auto* pages = new PageControl(parent);
  pages->setObjectName(name);
  pages->setDocumentMode(true);
  pages->tabBar()->setStyleSheet(QString("QTabBar::tab { height: %1px; }").arg(tabHeight));
  return pages;
}

QWidget* page(const QString& name, QWidget* parent) {
  auto* widget = new QWidget(parent);
  widget->setObjectName(name);
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return widget;
}

// Collects the local files that the HTML body may load. Parts of another type, and attachments
// without a content file, add nothing.
QSet<QUrl> attachmentUrls(const mime::Message& message) {
  QSet<QUrl> urls;
  for (const auto& part : message.messageParts()) {
    const auto* attachment = dynamic_cast<const mime::AttachmentFile*>(part.get());
    if (attachment && attachment->hasContentFile()) {
      urls.insert(QUrl::fromLocalFile(QString::fromStdString(attachment->contentFile().string())));
    }
  }
  return urls;
}

}  // namespace

MessageWindow::MessageWindow(const text::Locale& locale, QWidget* parent)
    : QWidget(parent),
      LMForm(*this, "Tmdi_lt_Msg", true, kDefaultFormOptions, true),
      m_locale(locale),
      m_message(std::make_unique<mime::Message>()),
      m_pages(tabs("pc", 20, this)),
      m_bodyPages(nullptr) {
  QWidget* body = page("tsBody", m_pages);
  QWidget* source = page("tsSource", m_pages);
  m_pages->addTab(body, QString());
  m_pages->addTab(source, QString());

  m_header = new HeaderPanel(body);
  m_bodyPages = tabs("pcBody", 17, body);
  QWidget* plainPage = page("tsPlain", m_bodyPages);
  QWidget* htmlPage = page("tsHTML", m_bodyPages);
  m_bodyPages->addTab(plainPage, QString());
  m_bodyPages->addTab(htmlPage, QString());
  m_plain = new PlainView(plainPage);
  plainPage->layout()->addWidget(m_plain);
  m_html = new HtmlView(htmlPage);
  htmlPage->layout()->addWidget(m_html);
  m_attachments = new AttachmentPanel(m_folder.path(), body);
  body->layout()->addWidget(m_header);
  body->layout()->addWidget(m_bodyPages);
  body->layout()->addWidget(m_attachments);
  m_source = new SourceView(source);
  source->layout()->addWidget(m_source);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_pages);

  // Made after the views, whose pointers it takes, and before retranslate(), which calls it. The
  // title function reads the subject when it is called, so it follows the message shown.
  m_commands = new MessageCommands(
      this, {m_pages, m_bodyPages, m_plain->editor(), m_html, m_source->editor()},
      [this] { return QString::fromStdString(m_message->subject()); });
  // The body text is made anew from the message, because showBodyPage() drops the old one once
  // both pages are filled.
  connect(m_html, &HtmlView::imagesAllowedChanged, this,
          [this] { showBody(view::bodyText(*m_message, true)); });
  // Connected after the tabs and views are in place: adding the first tab already changes the
  // current index, and the slots use the views.
  connect(m_bodyPages, &QTabWidget::currentChanged, this, [this] { showBodyPage(); });
  connect(m_pages, &QTabWidget::currentChanged, this, [this] { showSourcePage(); });

  layoutManager().add(m_header, {"Expanded"});
  layoutManager().add(m_bodyPages, {"ActivePageIndex"});
  retranslate();
}

MessageWindow::~MessageWindow() = default;

void MessageWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void MessageWindow::retranslate() {
  m_pages->setTabText(0, tr(" Body "));
  m_pages->setTabText(1, tr(" Source "));
  m_bodyPages->setTabText(0, tr(" Plain "));
  m_bodyPages->setTabText(1, tr(" HTML "));
  // The commands object is no widget and gets no change event of its own, so the window passes the
  // language change on.
  m_commands->retranslate();
}

void MessageWindow::openMessage(const stores::MessageView& view, stores::StoreKind kind,
                                std::uint64_t size) {
  const WaitCursor wait;
  m_kind = kind;
  m_hint = QString::fromStdString(view.hint);
  setWindowTitle(QString::fromStdString(view.caption));
  // Comes first, as the presentation, the attachments and the URLs for the HTML page are all read
  // from the parsed message.
  m_message->loadFromText(view.text, false);
  view::MessagePresentation presentation = view::presentMessage(*m_message, size, false, m_locale);
  m_header->showFields(presentation.fields);
  m_attachments->showAttachments(*m_message, presentation.attachments);
  // The body text is moved out to spare a copy of what may be a large string.
  showBody(std::move(presentation.bodyText));
  m_source->showSourceLine(QString::fromStdString(view.sourceLine));
  // Clears the source of the message before, which would otherwise stay until the new one is
  // shown.
  m_source->showSource({});
  m_pendingSource = view.text;
  // Fills the source page now if it is already in front, as no tab change will follow to do it.
  showSourcePage();
}

// With the body in front, the text stays pending. The first change to index 1 shows it and empties
// m_pendingSource, so later changes return at once.
void MessageWindow::showSourcePage() {
  if (!m_pendingSource || m_pages->currentIndex() != 1) return;
  // The text as stored; bytes that are not UTF-8 read in the legacy code page.
  m_source->showSource(QString::fromStdString(text::decodeUtf8OrWindows1252(*m_pendingSource)));
  m_pendingSource.reset();
}

bool MessageWindow::openFile(const QString& path) {
  stores::RawMessage raw;
  // Covers the reading alone. On failure nothing in the window has been touched yet, so the
  // message shown before stays.
  try {
    raw = stores::readMessageFile(path.toStdString());
  } catch (const std::exception& error) {
    showError(this, QString::fromUtf8(error.what()));
    return false;
  }
  stores::MessageView view;
  view.text = std::move(raw.text);
  view.caption = QFileInfo(path).fileName().toStdString();
  // Copied here, before the next line moves the same string away; in the other order the hint
  // could be lost.
  view.hint = raw.sourceLine;
  view.sourceLine = std::move(raw.sourceLine);
  openMessage(view, stores::StoreKind::EmlFile, raw.size);
  return true;
}

// Clearing both flags marks both pages as out of date; the one in front is filled now and the
// other when it is opened.
void MessageWindow::showBody(std::string bodyText) {
  m_bodyText = std::move(bodyText);
  m_plainShown = false;
  m_htmlShown = false;
  showBodyPage();
}

// Opened on index 0, this fills the plain page and keeps m_bodyText. A change to index 1 fills the
// HTML page and frees the text. Further changes find their flag set and return before they touch
// the empty string.
void MessageWindow::showBodyPage() {
  const bool html = m_bodyPages->currentIndex() == 1;
  // A reference, so setting `shown` marks the page in front and leaves the other flag alone.
  bool& shown = html ? m_htmlShown : m_plainShown;
  if (shown) return;
  shown = true;
  if (html) {
    // The temporary view lives until the call ends, which is enough because showDocument() copies
    // the bytes.
    m_html->showDocument(view::htmlView(m_bodyText).text(), attachmentUrls(*m_message));
  } else {
    // Held while shown: the view may be a text of its own, not a part of the body text.
    const view::BodyView plain = view::plainView(m_bodyText);
    m_plain->showText(
        QString::fromUtf8(plain.text().data(), static_cast<qsizetype>(plain.text().size())));
  }
  // Both pages hold their views now; "Show images" makes a new body text.
  if (m_plainShown && m_htmlShown) std::string().swap(m_bodyText);
}

}  // namespace lettora::gui
