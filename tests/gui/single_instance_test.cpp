// SPDX-License-Identifier: GPL-3.0-or-later
// The first instance runs in this test; later starts are the real program, started beside it.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/hand_over.h"
#include "app/main_window.h"
#include "app/single_instance.h"
#include "fixtures/demo_store.h"
#include "fixtures/scoped_environment.h"
#include "fixtures/temp_dir.h"
#include "support/main_window_children.h"
#include "viewer/viewer_window.h"

using namespace lettora;
using gui::MainWindow;
using gui::SingleInstance;
using gui::ViewerWindow;
using gui::test::qPath;

namespace {

// Starts the program in `folder` with `arguments` and waits until it has ended.
int runLaterStart(const std::filesystem::path& folder, const QStringList& arguments) {
  QProcess later;
  later.setWorkingDirectory(qPath(folder));
  later.setProcessChannelMode(QProcess::ForwardedChannels);
  later.start(LETTORA_GUI, arguments);
  if (!later.waitForStarted()) return -1;
  // The first instance answers from this process's event loop.
  QSignalSpy finished(&later, &QProcess::finished);
  if (!finished.wait(60000)) return -1;
  return later.exitStatus() == QProcess::NormalExit ? later.exitCode() : -1;
}

// A socket file with nobody listening on it, as an instance that crashed leaves it.
bool leaveStaleSocket(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = path.toUtf8();
  std::memcpy(address.sun_path, name.constData(),
              std::min(sizeof address.sun_path - 1, static_cast<std::size_t>(name.size())));
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound && QFileInfo(path).exists();
}

QStringList viewerTitles(const MainWindow& main) {
  QStringList titles;
  for (const ViewerWindow* viewer : gui::test::childrenOf<ViewerWindow>(main)) {
    titles << viewer->windowTitle();
  }
  return titles;
}

}  // namespace

class SingleInstanceTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_runtime = std::make_unique<fixtures::TempDir>();
    // The main window keeps its layout here, not in the user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qPath(m_runtime->path()));
    m_environment = std::make_unique<fixtures::ScopedEnvironment>(
        std::initializer_list<std::pair<std::string, std::optional<std::string>>>{
            {"XDG_RUNTIME_DIR", m_runtime->path().string()}});
  }
  void cleanup() {
    m_environment.reset();
    m_runtime.reset();
  }

  // Two stores, one named relative to the later start's own folder, open in the given order;
  // a folder and a missing file are not opened. The name with U+0100 arrives whole.
  void laterStartHandsOverItsPaths() {
    const fixtures::TempDir stores;
    const std::vector<std::filesystem::path> demo = fixtures::writeDemoStore(stores.path());
    const std::filesystem::path wide = stores.path() / "\xC4\x80pfel.dbx";
    std::filesystem::copy_file(demo[0], wide);
    SingleInstance instance;
    QVERIFY(!instance.checkSingleInstance({}));
    MainWindow main({}, text::Locale::classic());
    gui::receiveHandOvers(instance, main);
    main.show();

    QCOMPARE(
        runLaterStart(stores.path(), {"Inbox.dbx", qPath(wide), qPath(demo[2]), "missing.dbx"}), 0);
    // The later start ended only after the first had opened the stores.
    QCOMPARE(viewerTitles(main), (QStringList{"Inbox", QString::fromUtf8("\xC4\x80pfel")}));
  }

  void laterStartWithoutPathsRestoresTheMinimisedWindow() {
    SingleInstance instance;
    QVERIFY(!instance.checkSingleInstance({}));
    MainWindow main({}, text::Locale::classic());
    gui::receiveHandOvers(instance, main);
    main.showMinimized();
    QVERIFY(main.isMinimized());
    QCOMPARE(runLaterStart(m_runtime->path(), {}), 0);
    QVERIFY(!main.isMinimized());
    QVERIFY(viewerTitles(main).isEmpty());
  }

  // Only the user who started the program may reach it.
  void socketIsTheOwnersOnly() {
    SingleInstance instance;
    QVERIFY(!instance.checkSingleInstance({}));
    struct stat info {};
    QCOMPARE(::stat(SingleInstance::serverPath().toLocal8Bit().constData(), &info), 0);
    QVERIFY(S_ISSOCK(info.st_mode));
    QCOMPARE(info.st_uid, ::getuid());
    QCOMPARE(info.st_mode & 0777, 0700u);
    QVERIFY(SingleInstance::serverPath().startsWith(qPath(m_runtime->path()) + "/"));
  }

  // A crashed instance's socket does not make the next start hand over to nobody.
  void staleSocketIsReplaced() {
    QVERIFY(leaveStaleSocket(SingleInstance::serverPath()));
    SingleInstance instance;
    QVERIFY(!instance.checkSingleInstance({}));
    QLocalSocket client;
    client.connectToServer(SingleInstance::serverPath());
    QVERIFY(client.waitForConnected(5000));
  }

 private:
  std::unique_ptr<fixtures::TempDir> m_runtime;
  std::unique_ptr<fixtures::ScopedEnvironment> m_environment;
};

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
