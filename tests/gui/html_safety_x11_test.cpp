// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <memory>

#include "fixtures/mail_text.h"
#include "message/html_view.h"
#include "message/message_commands.h"
#include "message/message_scheme.h"
#include "message/message_window.h"
#include "support/web_test_main.h"

using lettora::gui::MessageWindow;

namespace {

// The remote side: an HTTP server on 127.0.0.1 that records the path of every request and
// answers each with a small body of the type the path asks for. It stops by itself after a
// minute, whatever the test does.
class RecordingServer : public QObject {
  Q_OBJECT

 public:
  // No port is given to listen(), so the system picks a free one and url() asks for it afterwards.
  // Parallel test runs therefore do not collide.
  RecordingServer() {
    connect(&m_server, &QTcpServer::newConnection, this, &RecordingServer::accept);
    m_server.listen(QHostAddress::LocalHost);
    QTimer::singleShot(60000, &m_server, &QTcpServer::close);
  }

  QString url(const QString& path) const {
    return QString("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
  }
  const QStringList& paths() const { return m_paths; }

 private:
  void accept() {
    // One newConnection signal may stand for several waiting connections, so the queue is emptied
    // until null comes back. The sockets belong to the server; deleteLater frees them earlier,
    // when the peer is gone.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
      connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(*socket); });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  }

  void answer(QTcpSocket& socket) {
    // readyRead can come before the whole request line has arrived. Returning leaves the bytes in
    // the buffer, and the next readyRead tries again.
    if (!socket.canReadLine()) return;
    // "GET /pixel.png HTTP/1.1" splits into three parts with the path at index 1. A line without a
    // blank is recorded as an empty path, so it still counts as contact.
    const QList<QByteArray> request = socket.readLine().split(' ');
    const QString path = request.size() > 1 ? QString::fromLatin1(request[1]) : QString();
    m_paths << path;
    QByteArray type = "text/html";
    // The title differs from the mail's "Original", so a view that had navigated here would show
    // it in title().
    QByteArray body = "<html><head><title>Remote</title></head><body>remote</body></html>";
    if (path.endsWith(".png")) {
      type = "image/png";
      body = QByteArray::fromBase64(
          "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5"
          "ErkJggg==");
    } else if (path.endsWith(".css")) {
      type = "text/css";
      body = "p { color: red; }";
    } else if (path.endsWith(".js")) {
      type = "application/javascript";
      // If the mail's remote script were fetched and run, the changed title would tell.
      body = "document.title = 'Changed by remote script';";
    }
    // disconnectFromHost closes the connection after the pending bytes are written, so the body is
    // not cut short.
    socket.write("HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket.disconnectFromHost();
  }

  QTcpServer m_server;
  QStringList m_paths;
};

// Receives what the desktop would open in its browser.
class DesktopBrowser : public QObject {
  Q_OBJECT

 public:
  // Tests compare the whole list, so an address opened twice fails as well as one not opened.
  QList<QUrl> opened;

 public slots:
  // QDesktopServices calls this by its name, "openUrl", so it has to stay a slot with a single
  // QUrl parameter.
  void openUrl(const QUrl& url) { opened << url; }
};

// A mail that tries every way of reaching the remote side or running code.
QByteArray hostileMail(const RecordingServer& server) {
  // The seven addresses fill %1 to %7 in the order of the arg() call, from style sheet to form.
  // With no body margin and a height of 120 pixels the link covers the top of the page, where
  // clickedLinkDoesNotNavigate clicks.
  const QString html = QString(R"(<html><head><title>Original</title>
<link rel="stylesheet" href="%1">
<meta http-equiv="refresh" content="0; url=%2">
<script src="%3"></script>
<script>document.title = "Changed by script";</script>
</head><body style="margin:0">
<a id="link" href="%4" style="display:block;height:120px;background:#ccf">link</a>
<p>Safety first</p><img src="%5" width="40" height="40">
<iframe src="%6"></iframe>
<form action="%7" method="get"><input name="q" value="x"></form>
<script>document.forms[0].submit();</script>
</body></html>)")
                           .arg(server.url("/style.css"), server.url("/refresh"),
                                server.url("/script.js"), server.url("/link"),
                                server.url("/pixel.png"), server.url("/frame"),
                                server.url("/form"));
  return QByteArray::fromStdString(lettora::fixtures::crlf(
      "From: ann@example.com\nSubject: Hostile\nMIME-Version: 1.0\n"
      "Content-Type: text/html; charset=utf-8\n\n" +
      html.toStdString() + "\n"));
}

}  // namespace

// Opens a message full of remote references and scripts in a real window and watches it from three
// sides: the paths the server recorded, the page title, which scripts would change, and the
// address of the view. Server and window are new for every test and data row, so no request
// carries over.
class HtmlSafetyTest : public QObject {
  Q_OBJECT

 private slots:
  // The server comes first because its port is written into the mail. The message is opened last,
  // in a window that is already exposed, and the test goes on only after the view has reported the
  // end of loading.
  void init() {
    m_server = std::make_unique<RecordingServer>();
    m_window = std::make_unique<MessageWindow>(lettora::text::Locale::classic());
    m_window->resize(800, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->findChild<QTabWidget*>("pcBody")->setCurrentIndex(1);
    lettora::stores::MessageView view;
    view.text = hostileMail(*m_server).toStdString();
    view.caption = "Hostile";
    QVERIFY(load([&] { m_window->openMessage(view, lettora::stores::StoreKind::EmlFile, 1); }));
  }

  // The window goes before the server, so the view is closed while the addresses in its mail still
  // have a listener.
  void cleanup() {
    m_window.reset();
    m_server.reset();
  }

  void nothingReachesTheServerBeforeShowImages() {
    QTest::qWait(1500);  // time for a refresh, a frame or a form to try
    QCOMPARE(m_server->paths(), QStringList());
    // The title is the mail's own, so the inline script that sets another one has not run either.
    QCOMPARE(browser().title(), QString("Original"));
    QVERIFY2(onMessage(), qPrintable(browser().url().toString()));
  }

  void showImagesLoadsOnlyImagesAndStyleSheets() {
    QVERIFY(load([&] { m_window->htmlView()->imagesButton()->click(); }));
    // The two expected requests are waited for by polling. The fixed second after them gives
    // unwanted ones, such as the script or the frame, time to show up.
    QTRY_VERIFY_WITH_TIMEOUT(m_server->paths().contains("/pixel.png"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->paths().contains("/style.css"), 10000);
    QTest::qWait(1000);
    QStringList paths = m_server->paths();
    // Requests may arrive in any order and more than once: "/style.css", "/pixel.png",
    // "/pixel.png" becomes "/pixel.png", "/style.css".
    paths.removeDuplicates();
    paths.sort();
    QCOMPARE(paths, QStringList({"/pixel.png", "/style.css"}));
    QCOMPARE(browser().title(), QString("Original"));
    QVERIFY2(onMessage(), qPrintable(browser().url().toString()));
  }

  // A click on a link shows its address and stays on the message; with "Active Links" the
  // desktop's browser opens it, never the view.
  void clickedLinkDoesNotNavigate_data() {
    QTest::addColumn<bool>("activeLinks");
    QTest::newRow("links off") << false;
    QTest::newRow("active links") << true;
  }

  void clickedLinkDoesNotNavigate() {
    QFETCH(bool, activeLinks);
    DesktopBrowser desktop;
    // The handler holds for the whole process: until it is unset, http addresses given to
    // QDesktopServices::openUrl go to `desktop` and no real browser starts.
    QDesktopServices::setUrlHandler("http", &desktop, "openUrl");
    m_window->commands()->activeLinks()->setChecked(activeLinks);
    // QWebEngineView does not take mouse events itself; a child widget does, and it is reachable
    // as the focus proxy.
    QWidget* surface = browser().focusProxy();
    QVERIFY(surface);
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(60, 40));
    const QString link = m_server->url("/link");
    QTRY_COMPARE_WITH_TIMEOUT(m_window->htmlView()->addressLabel()->text(), link, 10000);
    // The label already shows the address; the extra second is for a late navigation or a second
    // opening.
    QTest::qWait(1000);
    QDesktopServices::unsetUrlHandler("http");
    QCOMPARE(desktop.opened, activeLinks ? QList<QUrl>{QUrl(link)} : QList<QUrl>{});
    QVERIFY2(onMessage(), qPrintable(browser().url().toString()));
    // Holds for both rows: even with active links the address is only handed over, not fetched.
    QCOMPARE(m_server->paths(), QStringList());
  }

 private:
  QWebEngineView& browser() const { return *m_window->htmlView()->browser(); }
  // The view still shows the message's own document.
  bool onMessage() const {
    // url() is the address of the main frame, so a navigation of the view shows here even if the
    // new page had the same title.
    return browser().url() == lettora::gui::MessageSchemeHandler::documentUrl();
  }

  // Runs `action` and waits up to 15 seconds for the view to finish loading; false means that time
  // ran out. The signal's own success flag is not looked at. wait() counts only signals that
  // arrive after it was called, so the action must start the load and leave its end to the event
  // loop.
  template <typename Action>
  bool load(Action action) {
    QSignalSpy spy(&browser(), &QWebEngineView::loadFinished);
    action();
    return spy.wait(15000);
  }

  std::unique_ptr<RecordingServer> m_server;
  std::unique_ptr<MessageWindow> m_window;
};

LETTORA_WEB_TEST_MAIN(HtmlSafetyTest)
#include "html_safety_x11_test.moc"
