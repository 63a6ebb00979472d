// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QDesktopServices>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

#include "app/main_window.h"
#include "app/update_check.h"
#include "app/update_notice.h"
#include "fixtures/temp_dir.h"
#include "layout/layout_manager_registry_storage.h"
#include "support/pictures.h"

using namespace lettora;
using gui::MainWindow;
using gui::UpdateCheck;

namespace {

// Serves one text as a web page on a local port, to every request, and counts the requests.
class PageServer : public QObject {
  Q_OBJECT

 public:
  explicit PageServer(QByteArray page) : m_page(std::move(page)) {
    // No port is given, so the system picks a free one; url() reads it back and is useful only
    // after this call.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, &PageServer::answer);
  }

  QUrl url() const {
    return QUrl(QString("http://127.0.0.1:%1/latest.txt").arg(m_server.serverPort()));
  }
  int requests() const { return m_requests; }

 private:
  void answer() {
    // One newConnection signal may stand for several waiting connections, so the queue is emptied
    // until it returns null.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
      ++m_requests;
      connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        if (!socket->readAll().contains("\r\n\r\n")) return;
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                      QByteArray::number(m_page.size()) + "\r\nConnection: close\r\n\r\n" + m_page);
        // Closes after the pending bytes are written, so the whole page still goes out; the
        // disconnected signal then frees the socket.
        socket->disconnectFromHost();
      });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  }

  QTcpServer m_server;
  QByteArray m_page;
  int m_requests = 0;
};

// Receives what the program opens in the browser.
class Browser : public QObject {
  Q_OBJECT

 public:
  // The handler is called by name through the meta-object system, so open() has to stay a slot
  // taking one QUrl.
  Browser() { QDesktopServices::setUrlHandler("http", this, "open"); }
  // The registration holds for the whole process and must not outlive this object.
  ~Browser() override { QDesktopServices::unsetUrlHandler("http"); }

  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened << url; }
};

// The program's setting, where the user writes it.
void setUpdateUrl(const QString& url) {
  gui::LayoutManagerRegistryStorage::forProgram()->writeString({}, "UpdateURL", url);
}

}  // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so each row
// starts with a settings folder of its own.
class UpdateCheckTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_settings = std::make_unique<fixtures::TempDir>();
    // The new path applies to QSettings objects created afterwards, so it is set before a test
    // writes the address or builds the main window.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(m_settings->path().string()));
  }
  void cleanup() { m_settings.reset(); }

  void comparesVersionsNumberByNumber_data() {
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<bool>("newer");
    // As text, "2.0.10" would sort before "2.0.9" because '1' comes before '9'; as numbers, 10 is
    // greater than 9.
    QTest::newRow("later patch, two digits") << "2.0.10" << true;
    QTest::newRow("same") << "2.0.9" << false;
    QTest::newRow("same with a zero more") << "2.0.9.0" << false;
    QTest::newRow("one more part") << "2.0.9.1" << true;
    // The first differing part decides: 1 is less than 2, whatever the 99 after it says.
    QTest::newRow("earlier") << "1.99" << false;
    QTest::newRow("blanks and line break") << "  2.1\r\n" << true;
    // The literal is split after the mark because a hex escape takes every hex digit that follows,
    // and "\xBF2" would be read as one escape.
    QTest::newRow("byte order mark") << QString::fromUtf8(
                                            "\xEF\xBB\xBF"
                                            "2.1\n")
                                     << true;
    // The number alone would be newer than 2.0.9; the text after it makes the line no release.
    QTest::newRow("not a release") << "2.1.0 beta" << false;
    QTest::newRow("no version") << "<!DOCTYPE html>" << false;
    QTest::newRow("empty") << "" << false;
  }
  void comparesVersionsNumberByNumber() {
    QFETCH(QString, firstLine);
    QFETCH(bool, newer);
    QCOMPARE(gui::isNewerVersion(firstLine, "2.0.9"), newer);
  }

  // Only a web or file address is fetched and opened in the browser.
  void takesOnlyWebAndFileAddresses_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("usable");
    QTest::newRow("https") << "https://example.org/lettora/latest.txt" << true;
    QTest::newRow("file") << "file:///srv/lettora/latest.txt" << true;
    QTest::newRow("not set") << "" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("other scheme") << "ftp://example.org/latest.txt" << false;
    QTest::newRow("no address") << "latest version" << false;
  }
  void takesOnlyWebAndFileAddresses() {
    QFETCH(QString, setting);
    QFETCH(bool, usable);
    const QUrl page = gui::updatePage(setting);
    // An empty URL is the answer for an address that is not to be used.
    QCOMPARE(page.isEmpty(), !usable);
    if (usable) QCOMPARE(page, QUrl(setting));
  }

  // At start the page is fetched only when the option is on; a newer version on it shows the
  // notice, whose click opens the page in the browser.
  void startShowsANewerVersion_data() {
    QTest::addColumn<bool>("optionOn");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("noticeShown");
    QTest::newRow("newer") << true << QByteArray("99.0\nRelease notes\n") << true;
    QTest::newRow("this version") << true << QByteArray(LETTORA_VERSION "\n") << false;
    // The page offers a newer version here too, so it is the option and not the comparison that
    // keeps the notice hidden.
    QTest::newRow("option off") << false << QByteArray("99.0\n") << false;
  }
  void startShowsANewerVersion() {
    QFETCH(bool, optionOn);
    QFETCH(QByteArray, page);
    QFETCH(bool, noticeShown);
    PageServer server(page);
    setUpdateUrl(server.url().toString());
    MainWindow main({}, text::Locale::classic());
    main.findChild<QAction*>("acCheckUpdate")->setChecked(optionOn);
    // The spy is attached before show(), so a check that starts with the window cannot finish
    // unnoticed.
    QSignalSpy checked(main.findChild<UpdateCheck*>(), &UpdateCheck::finished);
    main.show();
    // Without the option nothing is fetched: the wait runs out.
    QCOMPARE(checked.wait(optionOn ? 10000 : 500), optionOn);
    // Exactly one request: a repeated fetch fails the test as well as a missing one.
    QCOMPARE(server.requests(), optionOn ? 1 : 0);
    auto* notice = main.findChild<gui::UpdateNotice*>("pUpdate");
    QCOMPARE(notice->isVisible(), noticeShown);
    if (!noticeShown) return;
    gui::test::writePicture(main, "update_notice");
    // Takes over http addresses before the click, so the page lands in its list and no real
    // browser starts.
    const Browser browser;
    QTest::mouseClick(notice, Qt::LeftButton);
    QVERIFY(!notice->isVisible());
    QCOMPARE(browser.opened, QList<QUrl>{server.url()});
  }

 private:
  std::unique_ptr<fixtures::TempDir> m_settings;
};

QTEST_MAIN(UpdateCheckTest)
#include "update_check_test.moc"
