// SPDX-License-Identifier: GPL-3.0-or-later
#include <Qsci/qsciscintilla.h>

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QWebEngineView>
#include <memory>

#include "fixtures/cli_run.h"
#include "fixtures/demo_store.h"
#include "fixtures/mail_text.h"
#include "fixtures/temp_dir.h"
#include "message/attachment_panel.h"
#include "message/find_dialog.h"
#include "message/header_panel.h"
#include "message/html_view.h"
#include "message/message_commands.h"
#include "message/message_window.h"
#include "message/plain_view.h"
#include "message/source_view.h"
#include "stores/store.h"
#include "support/message_boxes.h"
#include "support/pictures.h"
#include "support/web_test_main.h"
#include "text/utf8.h"

using lettora::gui::MessageWindow;
using lettora::gui::test::MessageBoxAnswers;
namespace fixtures = lettora::fixtures;
namespace stores = lettora::stores;

namespace {

// What the window shows of each demo message, in store order.
struct Expected {
  // The header fields must match exactly, while the two body texts need only be contained in what
  // their page shows.
  QString subject;
  QString from;
  QStringList to;
  QStringList cc;
  QString plain;  // contained in " Plain "
  // Checked twice: against the editor's own count and against the label beside it.
  int plainLines;
  QString html;  // contained in the rendered " HTML "
  // This list and the two after it run in parallel: entry i of each describes attachment i. A
  // message without attachments leaves all three empty.
  QStringList attachments;    // names
  QStringList attachmentInfo; // "media type: size"
  QList<QByteArray> contents; // decoded
};

// The order must be that of fixtures::demoMessages(), because one index picks the message there,
// its entry in each store and its expectation here.
QList<Expected> expectedDemo() {
  const QString bob = "Bob Baker <bob@example.org>";
  return {
      {"Lunch on Friday", "Ann Archer <ann@example.com>", {bob}, {},
       "shall we meet for lunch on Friday at noon?", 5, "shall we meet", {}, {}, {}},
      {"This week's news", "Newsletter <news@example.net>", {"bob@example.org"}, {},
       "This week: a new release.", 1, "A new release.", {}, {}, {}},
      {"Our new logo", "Cy Carter <cy@example.com>", {bob}, {}, "Here it is:", 1, "Here it is:", {"logo.png"},
       {"image/png: 70 B"},
       {QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+"
                               "M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==")}},
      {"Minutes of the meeting", "Ann Archer <ann@example.com>", {bob},
       {"Cy Carter <cy@example.com>"}, "The minutes are attached.", 1,
       "The minutes are attached.", {"minutes.txt"},
       {"text/plain: 43 B"}, {"1. Welcome\n2. Budget\n3. Any other business\n"}},
      {QString::fromUtf8("Grüße aus München"),
       QString::fromUtf8("\"Jürgen Müller\" <juergen@example.de>"), {bob}, {},
       QString::fromUtf8("Schöne Grüße aus München – bis bald!"), 1,
       QString::fromUtf8("Schöne Grüße"), {}, {}, {}},
  };
}

QStringList items(const QListWidget& list) {
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
  return texts;
}

QString fromPath(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

QByteArray fileContent(const std::filesystem::path& path) {
  QFile file(fromPath(path));
  // A file that cannot be opened reads as empty, so comparing it with real content fails.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The rendered text of the HTML view.
QString renderedText(QWebEngineView& browser) {
  QString text;
  bool done = false;
  // The page answers later through the callback, so the event loop has to run until done is set.
  browser.page()->toPlainText([&](const QString& result) {
    text = result;
    done = true;
  });
  // The marker text takes the place of the page's text, so that a timeout shows in the failure
  // message of the caller.
  if (!QTest::qWaitFor([&] { return done; }, 10000)) return "(no answer)";
  return text;
}

QString pdfText(const QString& pdf) {
  QProcess process;
  // The last argument "-" sends the text to standard output instead of a file beside the PDF.
  process.start("pdftotext", {"-layout", pdf, "-"});
  // waitForFinished also returns false when the program could not be started, so this text covers
  // a missing pdftotext too.
  if (!process.waitForFinished(30000)) return "(pdftotext did not finish)";
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Receives what the desktop would open with its program for the file.
class DesktopOpener : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  // Called by its name, which the test hands to QDesktopServices, so it has to remain a slot that
  // takes one QUrl.
  void openUrl(const QUrl& url) { opened << url; }
};

// A window that has loaded its message, the HTML view included.
class OpenedWindow {
 public:
  OpenedWindow() : m_window(std::make_unique<MessageWindow>(lettora::text::Locale::classic())) {
    // A fixed size keeps the pictures comparable from run to run.
    m_window->resize(900, 760);
  }

  MessageWindow& operator*() const { return *m_window; }
  MessageWindow* operator->() const { return m_window.get(); }

  // Opens entry `index` of the store, as its store window does.
  bool openEntry(const std::filesystem::path& path, stores::StoreKind kind, int index) {
    // The store lives until opened() returns, so the node and the message view stay valid
    // throughout the opening and loading.
    stores::Store store;
    store.openFile(path, kind);
    // The index counts from 0, and at() throws for one past the end.
    const stores::ViewerNode& node = store.entries().at(static_cast<std::size_t>(index));
    return opened([&] {
      m_window->openMessage(store.messageView(node), kind,
                            static_cast<std::uint64_t>(node.header.size));
      return true;
    });
  }

  bool openFile(const std::filesystem::path& path) {
    // The window's own result is passed on, so a file that cannot be opened gives false at once
    // instead of after the timeout.
    return opened([&] { return m_window->openFile(fromPath(path)); });
  }

  // Waits until the HTML view has loaded again, after `action`.
  template <typename Action>
  bool loaded(Action action) {
    // The spy is connected before the action runs, so a load that the action starts cannot finish
    // unnoticed.
    QSignalSpy spy(m_window->htmlView()->browser(), &QWebEngineView::loadFinished);
    // Evaluated left to right: a failed action skips the wait, and no signal within 15 seconds
    // gives false. Otherwise the argument of the last loadFinished says whether the load
    // succeeded.
    return action() && spy.wait(15000) && spy.last().at(0).toBool();
  }

 private:
  // Runs `action`, which opens a message, then brings the " HTML " page and the source to
  // front as a user would (a page is filled when it is first shown), until the HTML has
  // loaded, and the pages that were in front back.
  template <typename Action>
  bool opened(Action action) {
    auto* bodyPages = m_window->findChild<QTabWidget*>("pcBody");
    auto* pages = m_window->findChild<QTabWidget*>("pc");
    // The pages in front are remembered first, so that the tests find the window as it was after
    // opening.
    const int bodyFront = bodyPages->currentIndex();
    const int front = pages->currentIndex();
    // The page turns happen inside the action given to loaded(), because showing the " HTML " page
    // is what starts the load it waits for.
    return loaded([&] {
      if (!action()) return false;
      // Index 1 is the " HTML " page in "pcBody" and the source page in "pc". Going there and
      // straight back is enough to have both filled.
      bodyPages->setCurrentIndex(1);
      bodyPages->setCurrentIndex(bodyFront);
      pages->setCurrentIndex(1);
      pages->setCurrentIndex(front);
      return true;
    });
  }

  std::unique_ptr<MessageWindow> m_window;
};

}  // namespace

// Drives message windows on their own, without a main window around them. The tests share demo
// stores that are written once and afterwards only read. Most use OpenedWindow, which returns with
// all pages filled; those that check when a page is filled, or how opening fails, build a plain
// MessageWindow, because the page turns of OpenedWindow would hide what they look for.
class MessageWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The stores come back as Inbox.dbx, Inbox and the folder Mail; the store names and kinds used
  // with their index must keep this order.
  void initTestCase() { m_stores = fixtures::writeDemoStore(m_demo.path()); }

  // Every demo message, from each of its stores and as a single .eml file: the header fields,
  // both body views with the line count, the attachment list, "Save all..." and the source
  // as lettora-cli prints it.
  void showsEachDemoMessage_data() {
    QTest::addColumn<int>("store");  // index into m_stores; -1: the single .eml file
    QTest::addColumn<int>("index");
    const QStringList storeNames = {"Inbox.dbx", "Inbox", "Mail"};
    const std::vector<fixtures::DemoMessage> demo = fixtures::demoMessages();
    // Each message gives four rows: one for each of the three stores and one for the single file.
    for (int index = 0; index < static_cast<int>(demo.size()); ++index) {
      const QString name = QString::fromStdString(demo[static_cast<std::size_t>(index)].name);
      for (int store = 0; store < storeNames.size(); ++store) {
        QTest::addRow("%s #%d %s", qPrintable(storeNames[store]), index + 1, qPrintable(name))
            << store << index;
      }
      // The single file has no place in m_stores, so -1 marks it and the test takes another way to
      // open it.
      QTest::addRow("%s.eml", qPrintable(name)) << -1 << index;
    }
  }

  void showsEachDemoMessage() {
    QFETCH(int, store);
    QFETCH(int, index);
    const Expected expected = expectedDemo().at(index);
    // The single files are those of the third store: each is named after its message, with ".eml"
    // added.
    const std::filesystem::path eml =
        m_demo.path() / "Mail" /
        (fixtures::demoMessages().at(static_cast<std::size_t>(index)).name + ".eml");
    // Indexed by the row's store number, in step with m_stores.
    static const stores::StoreKind kinds[] = {stores::StoreKind::OutlookExpress,
                                              stores::StoreKind::MboxMessage,
                                              stores::StoreKind::EmlFile};
    OpenedWindow window;
    // Built up along with the opening, so that the command line program is asked for the very
    // message the window shows.
    std::vector<std::string> sourceCommand = {"source"};
    if (store < 0) {
      QVERIFY(window.openFile(eml));
      sourceCommand.push_back(eml.string());
      // For a single file the size shown is that of the whole file in bytes.
      QCOMPARE(window->headerPanel()->size()->text(), QString("%1 B").arg(std::filesystem::file_size(eml)));
      QCOMPARE(window->sourceView()->sourceLine()->text(), fromPath(eml));
    } else {
      const std::filesystem::path path = m_stores.at(static_cast<std::size_t>(store));
      const stores::StoreKind kind = kinds[store];
      QVERIFY(window.openEntry(path, kind, index));
      sourceCommand.push_back(path.string());
      // The command line counts messages from 1, so index 0 becomes "1".
      sourceCommand.push_back(std::to_string(index + 1));
    }

    const auto& header = *window->headerPanel();
    QCOMPARE(header.subject()->text(), expected.subject);
    QCOMPARE(header.from()->text(), expected.from);
    QCOMPARE(items(*header.to()), expected.to);
    QCOMPARE(items(*header.cc()), expected.cc);
    QCOMPARE(items(*header.bcc()), QStringList());
    QVERIFY(!header.timestamp()->text().isEmpty());

    QsciScintilla& plain = *window->plainView()->editor();
    QVERIFY2(plain.text().contains(expected.plain), qPrintable(plain.text()));
    QCOMPARE(plain.lines(), expected.plainLines);
    QCOMPARE(window->plainView()->lineCountLabel()->text(),
             QString("%1 lines").arg(expected.plainLines));
    const QString rendered = renderedText(*window->htmlView()->browser());
    QVERIFY2(rendered.contains(expected.html), qPrintable(rendered));

    auto& attachments = *window->attachmentPanel();
    QCOMPARE(items(*attachments.list()), expected.attachments);
    QCOMPARE(attachments.caption(), QString("Attachments (%1)").arg(expected.attachments.size()));
    // The panel opens by itself for a message with attachments and stays closed for one without,
    // whose caption is "Attachments (0)".
    QCOMPARE(attachments.isExpanded(), !expected.attachments.isEmpty());
    for (int i = 0; i < attachments.list()->count(); ++i) {
      QVERIFY(!attachments.list()->item(i)->icon().isNull());
      QCOMPARE(attachments.list()->item(i)->toolTip(), expected.attachmentInfo.at(i));
    }

    // "Save all..." writes the decoded parts; the window shows the same message afterwards.
    const fixtures::TempDir target;
    // Each part is saved under the name shown in the list, which is how the files are found again
    // below.
    attachments.saveAllTo(target.path());
    for (int i = 0; i < expected.attachments.size(); ++i) {
      QCOMPARE(fileContent(target.path() / expected.attachments.at(i).toStdString()),
               expected.contents.at(i));
    }
    QCOMPARE(items(*attachments.list()), expected.attachments);
    QVERIFY(plain.text().contains(expected.plain));

    const fixtures::ProcessResult cli = fixtures::runCli(sourceCommand);
    QCOMPARE(cli.exitCode, 0);
    // The program prints the message's raw bytes, so they are decoded as UTF-8 or else
    // Windows-1252 before the comparison with the editor's text.
    QCOMPARE(window->sourceView()->editor()->text().toStdString(),
             lettora::text::decodeUtf8OrWindows1252(cli.out));
  }

  // Text that is not UTF-8 shows in the legacy code page, never as "?"; a message without
  // a Date shows no timestamp.
  void sourceOfLegacyTextKeepsItsCharacters() {
    const fixtures::TempDir folder;
    // The literals are split after \xDF because a hex escape takes in every hex digit that
    // follows: "\xDFe" would be read as one number. \x93 and \x94 are curly quotes in Windows-1252
    // but control characters in Latin-1, so they tell the two apart.
    const auto eml = folder.write(
        "legacy.eml", fixtures::crlf("From: ann@example.com\nSubject: Gr\xFC\xDF"
                                     "e\n\nSch\xF6ne Gr\xFC\xDF"
                                     "e \x93quoted\x94\n"));
    OpenedWindow window;
    QVERIFY(window.openFile(eml));
    const QString source = window->sourceView()->editor()->text();
    QVERIFY2(source.contains(QString::fromUtf8("Schöne Grüße “quoted”")), qPrintable(source));
    // The message has no question mark of its own, so one here would stand for a lost character.
    QVERIFY(!source.contains('?'));
    QCOMPARE(window->headerPanel()->timestamp()->text(), QString());
  }

  // Each page makes its view when it is first in front, and shows the same text then.
  void pagesAreFilledWhenShown() {
    const fixtures::TempDir folder;
    const auto eml = folder.write(
        "note.eml", fixtures::crlf("From: ann@example.com\nSubject: Note\n\nSee <you> & me\n"));
    MessageWindow window(lettora::text::Locale::classic());
    auto* pages = window.findChild<QTabWidget*>("pcBody");
    // Fetched before anything is opened, and still without an address after opening, which shows
    // that the hidden page has loaded nothing.
    QWebEngineView& browser = *window.htmlView()->browser();
    QVERIFY(window.openFile(fromPath(eml)));
    QCOMPARE(window.plainView()->editor()->text(), QString("See <you> & me"));
    QVERIFY2(browser.url().isEmpty(), qPrintable(browser.url().toString()));

    QSignalSpy loads(&browser, &QWebEngineView::loadFinished);
    pages->setCurrentIndex(1);
    QVERIFY(loads.wait(15000));
    // The angle brackets and the ampersand must reach the page escaped; otherwise "<you>" would be
    // taken for a tag and vanish.
    QCOMPARE(renderedText(browser), QString("See <you> & me"));

    QVERIFY(window.openFile(fromPath(eml)));  // the HTML page in front: plain waits
    QVERIFY(loads.wait(15000));
    // Emptied by hand, so that the text found after the page turn cannot be left over from the
    // first opening.
    window.plainView()->showText({});
    pages->setCurrentIndex(0);
    QCOMPARE(window.plainView()->editor()->text(), QString("See <you> & me"));

    QsciScintilla& source = *window.sourceView()->editor();
    // The source text waits for its page, but the line with the file's path is filled on opening.
    QCOMPARE(source.text(), QString());
    QCOMPARE(window.sourceView()->sourceLine()->text(), fromPath(eml));
    window.findChild<QTabWidget*>("pc")->setCurrentIndex(1);
    // The source is the whole file unchanged, header fields and line ends included.
    QCOMPARE(source.text().toStdString(), fileContent(eml).toStdString());
  }

  // A body that starts with its HTML shows its rendered text on the plain page.
  void plainPageOfAnHtmlBodyIsItsRenderedText() {
    const fixtures::TempDir folder;
    const auto eml = folder.write(
        "page.eml", fixtures::crlf("From: ann@example.com\nSubject: Page\nMIME-Version: 1.0\n"
                                   "Content-Type: text/html\n\n"
                                   "<html><body><p>Rendered words of a page</p></body></html>\n"));
    MessageWindow window(lettora::text::Locale::classic());
    QVERIFY(window.openFile(fromPath(eml)));
    // Read directly after opening, with no wait for a web page to load.
    QCOMPARE(window.plainView()->editor()->text(), QString("Rendered words of a page"));
  }

  void missingFileShowsTheErrorBox() {
    MessageWindow window(lettora::text::Locale::classic());
    // Must exist before the call, so that the box it brings up gets its answer.
    const MessageBoxAnswers answers;
    QVERIFY(!window.openFile("/nonexistent/folder/mail.eml"));
    QCOMPARE(answers.texts(), QStringList{"Cannot load message from file /nonexistent/folder/mail.eml"});
  }

  // Find and find next in the plain and the source view; a miss says "Text not found.".
  void findsInTheTextViews() {
    OpenedWindow window;
    QVERIFY(window.openEntry(m_stores[0], stores::StoreKind::OutlookExpress, 0));
    lettora::gui::MessageCommands& commands = *window->commands();
    QsciScintilla& plain = *window->plainView()->editor();

    const MessageBoxAnswers answers;
    // With an empty search text the search counts as a miss and does not select anything at the
    // cursor.
    commands.findNext();  // nothing searched yet: empty text
    QCOMPARE(answers.texts(), QStringList{"Text not found."});
    commands.findDialog()->setText("bob");
    commands.findNext();
    // Typed as "bob" and found as "Bob": the search ignores case unless told otherwise.
    QCOMPARE(plain.selectedText(), QString("Bob"));
    int line = 0;
    int index = 0;
    int toLine = 0;
    int toIndex = 0;
    plain.getSelection(&line, &index, &toLine, &toIndex);
    QCOMPARE(line, 0);
    // The search stops at the end of the text. If it started again from the top, it would find the
    // same "Bob" and no second message would appear.
    commands.findNext();
    QCOMPARE(answers.texts(), QStringList({"Text not found.", "Text not found."}));

    window->findChild<QTabWidget*>("pc")->setCurrentIndex(1);
    // The commands act on the page in front, so the same findNext() now searches the source.
    QCOMPARE(commands.visibleView(), lettora::gui::VisibleView::Source);
    QsciScintilla& source = *window->sourceView()->editor();
    commands.findDialog()->setText("Subject:");
    commands.findNext();
    source.getSelection(&line, &index, &toLine, &toIndex);
    QCOMPARE(source.selectedText(), QString("Subject:"));
    QVERIFY(line > 0);
    // Twice upwards from the end, then "Find next" goes down again to the last hit.
    source.setCursorPosition(source.lines() - 1, 0);
    commands.findDialog()->setText("example");
    commands.findDialog()->setDown(false);
    // Emitted as the dialog does for its button; this way the search follows the direction set in
    // the dialog.
    emit commands.findDialog()->findNext();
    int lastLine = 0;
    source.getSelection(&lastLine, &index, &toLine, &toIndex);
    emit commands.findDialog()->findNext();
    int upLine = 0;
    source.getSelection(&upLine, &index, &toLine, &toIndex);
    QVERIFY(upLine < lastLine);
    // The dialog is still set to search upwards, but this command goes down, from the upper hit
    // back to the lower one.
    commands.findNext();
    int downLine = 0;
    source.getSelection(&downLine, &index, &toLine, &toIndex);
    QCOMPARE(downLine, lastLine);
    QCOMPARE(source.selectedText(), QString("example"));
    // Still the two messages from the plain view: every search in the source found something.
    QCOMPARE(answers.texts().size(), 2);
  }

  // Printing to a PDF file prints the visible view: the body, or the source with its fields.
  void printsTheVisibleViewToPdf() {
    OpenedWindow window;
    QVERIFY(window.openEntry(m_stores[1], stores::StoreKind::MboxMessage, 0));
    const fixtures::TempDir folder;
    const QString bodyPdf = fromPath(folder.path() / "body.pdf");
    const QString sourcePdf = fromPath(folder.path() / "source.pdf");
    bool printed = false;
    window->commands()->printToPdf(bodyPdf, [&](bool ok) { printed = ok; });
    // Checked without waiting, so printToPdf has to report its result before it returns.
    QVERIFY(printed);
    const QString body = pdfText(bodyPdf);
    QVERIFY2(body.contains("shall we meet for lunch on Friday at noon?"), qPrintable(body));
    // The source print must contain this field and the body print must not, which tells the two
    // views apart.
    QVERIFY(!body.contains("Message-ID"));

    window->findChild<QTabWidget*>("pc")->setCurrentIndex(1);
    // Cleared first, or the success of the first print would pass for that of the second.
    printed = false;
    window->commands()->printToPdf(sourcePdf, [&](bool ok) { printed = ok; });
    QVERIFY(printed);
    QVERIFY(pdfText(sourcePdf).contains("Message-ID: <plain.1@example.com>"));
  }

  // "Open..." asks first, and warns about a file that can run code; the opened copy is not
  // executable. Closing the window removes every file it wrote at once.
  void opensAttachmentsAfterAskingAndCleansUp() {
    const fixtures::TempDir folder;
    // Three parts: the body text, a launcher that has a name but no Content-Disposition, and a
    // text file that has both. The named launcher has to be listed as an attachment all the same.
    const auto eml = folder.write(
        "two.eml",
        fixtures::crlf("From: ann@example.com\nSubject: Two\nMIME-Version: 1.0\n"
                       "Content-Type: multipart/mixed; boundary=b\n\n--b\n"
                       "Content-Type: text/plain\n\nSee attached.\n--b\n"
                       "Content-Type: application/octet-stream; name=start.desktop\n\n"
                       "[Desktop Entry]\nExec=rm -rf ~\n--b\n"
                       "Content-Type: text/plain; name=notes.txt\n"
                       "Content-Disposition: attachment; filename=notes.txt\n\nnotes\n--b--\n"));
    DesktopOpener desktop;
    // File addresses now go to the test object, so no program of the desktop is started.
    QDesktopServices::setUrlHandler("file", &desktop, "openUrl");
    // Held by pointer so that the window can be closed in the middle of the test, while the paths
    // are still known.
    auto window = std::make_unique<OpenedWindow>();
    QVERIFY(window->openFile(eml));
    auto& panel = *(*window)->attachmentPanel();
    QCOMPARE(items(*panel.list()), QStringList({"start.desktop", "notes.txt"}));

    panel.list()->setCurrentRow(0);
    {
      // Each answer object lives in its own block, so its texts hold only the boxes of one
      // attempt. After No nothing may reach the desktop.
      const MessageBoxAnswers answers({QMessageBox::No});
      panel.openSelected();
      QCOMPARE(answers.texts().size(), 1);
      QVERIFY2(answers.texts()[0].contains("can run programs"), qPrintable(answers.texts()[0]));
      QCOMPARE(desktop.opened.size(), 0);
    }
    {
      const MessageBoxAnswers answers({QMessageBox::Yes});
      panel.openSelected();
      QCOMPARE(desktop.opened.size(), 1);
    }
    panel.list()->setCurrentRow(1);
    {
      const MessageBoxAnswers answers({QMessageBox::Yes});
      panel.openSelected();
      // An ordinary text file gets the plain question, without the warning about running programs.
      QCOMPARE(answers.texts(), QStringList{"Do you want to open this attachment?"});
      QCOMPARE(desktop.opened.size(), 2);
    }
    // The handler is a local object of this test, so it is taken out as soon as it is no longer
    // needed.
    QDesktopServices::unsetUrlHandler("file");

    const std::filesystem::path launcher = desktop.opened[0].toLocalFile().toStdString();
    QCOMPARE(launcher.filename(), std::filesystem::path("start.desktop"));
    // The line break before a MIME boundary belongs to the boundary, so the content ends with "~"
    // and has no final line end.
    QCOMPARE(fileContent(launcher), QByteArray("[Desktop Entry]\r\nExec=rm -rf ~"));
    const auto permissions = std::filesystem::status(launcher).permissions();
    using std::filesystem::perms;
    // Owner, group and others are checked together: the mask keeps the three execute bits, and
    // none may be set.
    QCOMPARE(permissions & (perms::owner_exec | perms::group_exec | perms::others_exec),
             perms::none);

    std::vector<std::filesystem::path> written = {launcher,
                                                  desktop.opened[1].toLocalFile().toStdString()};
    for (const auto& part : (*window)->message().messageParts()) {
      if (const auto* file = dynamic_cast<const lettora::mime::AttachmentFile*>(part.get())) {
        // The parts keep their decoded content in files of their own, apart from the copies made
        // for opening.
        written.push_back(file->contentFile());
      }
    }
    // Two opened copies and two content files. Without this count the checks below could pass on a
    // list that is too short.
    QCOMPARE(written.size(), std::size_t{4});
    // Checked before closing, so that a file missing afterwards was really removed by it.
    for (const auto& file : written) QVERIFY(std::filesystem::exists(file));
    window.reset();
    for (const auto& file : written) QVERIFY2(!std::filesystem::exists(file), file.c_str());
  }

  // Pictures for review: the plain tab, the HTML tab after "Show images", the source tab.
  void writesPictures() {
    OpenedWindow window;
    // Index 3 is the message with minutes.txt, so the picture shows the attachment panel open; the
    // HTML picture below uses index 2, the one with the logo.
    QVERIFY(window.openEntry(m_stores[2], stores::StoreKind::EmlFile, 3));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(&*window));
    // An exposed window may not have finished painting, so it gets a little more time before the
    // picture is taken.
    QTest::qWait(300);
    lettora::gui::test::writePicture(*window, "message_window_plain");

    OpenedWindow html;
    QVERIFY(html.openEntry(m_stores[2], stores::StoreKind::EmlFile, 2));
    html->show();
    html->findChild<QTabWidget*>("pcBody")->setCurrentIndex(1);
    // "Show images" loads the page again, so the click runs inside loaded() and the picture is not
    // taken from the old page.
    QVERIFY(html.loaded([&] {
      html->htmlView()->imagesButton()->click();
      return true;
    }));
    QVERIFY(QTest::qWaitForWindowExposed(&*html));
    QTest::qWait(500);
    lettora::gui::test::writePicture(*html, "message_window_html_images");

    window->findChild<QTabWidget*>("pc")->setCurrentIndex(1);
    QTest::qWait(200);
    lettora::gui::test::writePicture(*window, "message_window_source");
  }

 private:
  // The folder holds every demo store, so it has to last as long as the test object; m_stores
  // keeps only the paths into it.
  fixtures::TempDir m_demo;
  std::vector<std::filesystem::path> m_stores;
};

LETTORA_WEB_TEST_MAIN(MessageWindowTest)
#include "message_window_x11_test.moc"
