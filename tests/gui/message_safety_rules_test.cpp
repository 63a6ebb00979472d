// SPDX-License-Identifier: GPL-3.0-or-later
#include <QMimeDatabase>
#include <QTest>

#include "message/attachment_files.h"
#include "message/request_policy.h"

using lettora::gui::allowsRequest;
using lettora::gui::RequestPolicy;
using Info = QWebEngineUrlRequestInfo;

// Checks two decisions that protect the reader of a message, each from a table of rows. One says
// whether the HTML view may make a request, judged by address, resource type and kind of
// navigation; each row is tried with a policy before and one after "Show images". The other says
// whether an attachment's type may run code, from its name and stated media type. The request
// enums are declared as meta types so that the rows can hold them.
Q_DECLARE_METATYPE(Info::ResourceType)
Q_DECLARE_METATYPE(Info::NavigationType)

namespace {

// These addresses are only compared; the test creates no such files.
const QUrl kPage = QUrl::fromLocalFile("/tmp/lettora-x/win-y/message.html");
const QUrl kOwnImage = QUrl::fromLocalFile("/tmp/lettora-x/Ltr1.tmp");

// The two policies differ in the flag alone, so a row with different answers shows the effect of
// "Show images" and nothing else.
RequestPolicy policy(bool imagesAllowed) { return {kPage, {kOwnImage}, imagesAllowed}; }

}  // namespace

// The HTML view's decision on every request: the page, the message's own files, and only
// after "Show images" remote images and style sheets.
class MessageSafetyRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void decides_data() {
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<Info::ResourceType>("type");
    QTest::addColumn<Info::NavigationType>("navigation");
    QTest::addColumn<bool>("before");  // before "Show images"
    QTest::addColumn<bool>("after");

    const QUrl remoteImage("http://127.0.0.1:8080/pixel.png");
    QTest::newRow("page itself") << kPage << Info::ResourceTypeMainFrame
                                 << Info::NavigationTypeTyped << true << true;
    // A fragment only names a place in the page, so the address with "#top" still counts as the
    // page itself.
    QTest::newRow("page with its own anchor")
        << QUrl(kPage.toString() + "#top") << Info::ResourceTypeMainFrame
        << Info::NavigationTypeOther << true << true;
    // The address alone is not enough: the same page is refused when a link or a redirect leads to
    // it.
    QTest::newRow("link back to the page") << kPage << Info::ResourceTypeMainFrame
                                           << Info::NavigationTypeLink << false << false;
    QTest::newRow("redirect to the page") << kPage << Info::ResourceTypeMainFrame
                                          << Info::NavigationTypeRedirect << false << false;
    QTest::newRow("other main frame") << QUrl("http://127.0.0.1/") << Info::ResourceTypeMainFrame
                                      << Info::NavigationTypeTyped << false << false;
    // A local address gets no credit for being local; as main frame only the message's page
    // passes.
    QTest::newRow("other local file as main frame")
        << QUrl::fromLocalFile("/etc/passwd") << Info::ResourceTypeMainFrame
        << Info::NavigationTypeTyped << false << false;
    QTest::newRow("own image") << kOwnImage << Info::ResourceTypeImage
                               << Info::NavigationTypeOther << true << true;
    // Being on the list of own files is not enough either: the resource must also be of a
    // permitted type.
    QTest::newRow("own file as script") << kOwnImage << Info::ResourceTypeScript
                                        << Info::NavigationTypeOther << false << false;
    // The image type does not help a local file that is not on the list, even after "Show images".
    QTest::newRow("other local image") << QUrl::fromLocalFile("/home/user/photo.png")
                                       << Info::ResourceTypeImage << Info::NavigationTypeOther
                                       << false << false;
    QTest::newRow("remote image") << remoteImage << Info::ResourceTypeImage
                                  << Info::NavigationTypeOther << false << true;
    // Style sheets and images are the only remote types in this table that the flag lets through;
    // scripts, frames, fonts, pings and media stay refused.
    QTest::newRow("remote style sheet") << QUrl("https://example.com/a.css")
                                        << Info::ResourceTypeStylesheet
                                        << Info::NavigationTypeOther << false << true;
    QTest::newRow("remote script") << QUrl("http://127.0.0.1/a.js") << Info::ResourceTypeScript
                                   << Info::NavigationTypeOther << false << false;
    QTest::newRow("remote frame") << QUrl("http://127.0.0.1/frame") << Info::ResourceTypeSubFrame
                                  << Info::NavigationTypeOther << false << false;
    QTest::newRow("remote font") << QUrl("http://127.0.0.1/a.woff")
                                 << Info::ResourceTypeFontResource << Info::NavigationTypeOther
                                 << false << false;
    QTest::newRow("remote ping") << QUrl("http://127.0.0.1/ping") << Info::ResourceTypePing
                                 << Info::NavigationTypeOther << false << false;
    QTest::newRow("remote media") << QUrl("http://127.0.0.1/a.mp4") << Info::ResourceTypeMedia
                                  << Info::NavigationTypeOther << false << false;
    // The scheme counts as well: an image by ftp is refused where one by http passes.
    QTest::newRow("image by ftp") << QUrl("ftp://127.0.0.1/a.png") << Info::ResourceTypeImage
                                  << Info::NavigationTypeOther << false << false;
    QTest::newRow("form submission") << QUrl("http://127.0.0.1/form")
                                     << Info::ResourceTypeMainFrame
                                     << Info::NavigationTypeFormSubmitted << false << false;
  }

  void decides() {
    QFETCH(QUrl, url);
    QFETCH(Info::ResourceType, type);
    QFETCH(Info::NavigationType, navigation);
    QFETCH(bool, before);
    QFETCH(bool, after);
    // Both answers are checked for each row, so a rule that ignores the flag fails on the remote
    // image.
    QCOMPARE(allowsRequest(policy(false), url, type, navigation), before);
    QCOMPARE(allowsRequest(policy(true), url, type, navigation), after);
  }

  // Opening an attachment whose type can run code first warns; its icon comes by type.
  void runnableTypes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mediaType");
    QTest::addColumn<bool>("runnable");
    // The stated type says nothing about the content here, so the answer has to come from the file
    // name.
    QTest::newRow("launcher") << "start.desktop" << "application/octet-stream" << true;
    QTest::newRow("shell script") << "install.sh" << "application/octet-stream" << true;
    QTest::newRow("Windows program") << "setup.exe" << "application/octet-stream" << true;
    QTest::newRow("Java archive") << "tool.jar" << "application/java-archive" << true;
    // The name wins over a harmless stated type: "run.py" sent as text/plain is still runnable.
    QTest::newRow("Python script") << "run.py" << "text/plain" << true;
    QTest::newRow("script stated as text") << "notes.sh" << "text/plain" << true;
    QTest::newRow("text") << "minutes.txt" << "text/plain" << false;
    QTest::newRow("picture") << "logo.png" << "image/png" << false;
    QTest::newRow("PDF") << "report.pdf" << "application/pdf" << false;
    // "Part3" has no extension to go by, so the stated type decides.
    QTest::newRow("no name, stated type") << "Part3" << "image/jpeg" << false;
  }

  void runnableTypes() {
    QFETCH(QString, name);
    QFETCH(QString, mediaType);
    QFETCH(bool, runnable);
    const QMimeType type = lettora::gui::attachmentMimeType(name, mediaType);
    QCOMPARE(lettora::gui::mayRunCode(type), runnable);
    // Every type needs an icon, the runnable ones included, because the attachment list shows one
    // for each entry.
    QVERIFY(!lettora::gui::attachmentIcon(type).isNull());
  }
};

QTEST_MAIN(MessageSafetyRulesTest)
#include "message_safety_rules_test.moc"
