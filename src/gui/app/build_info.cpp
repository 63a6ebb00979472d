// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/build_info.h"

#include <gnu/libc-version.h>
#include <link.h>

#include <Qsci/qsciglobal.h>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <QSslSocket>

#include <cstring>

namespace lettora::gui {
namespace {

// True when a shared object whose file name begins with `prefix` is loaded into this process.
bool isLoaded(const char* prefix) {
  struct Search {
    const char* prefix;
    bool found = false;
  } search{prefix};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        const char* slash = std::strrchr(info->dlpi_name, '/');
        const char* file = slash ? slash + 1 : info->dlpi_name;
        s->found = std::strncmp(file, s->prefix, std::strlen(s->prefix)) == 0;
        return s->found ? 1 : 0;
      },
      &search);
  return search.found;
}

}  // namespace

BuildInfo buildInfo() {
  return {LETTORA_BUILD_COMPILER, LETTORA_BUILD_TYPE, LETTORA_BUILD_DATE};
}

QList<LibraryVersion> libraryVersions() {
  QList<LibraryVersion> libraries{
      {"Qt", qVersion()},
      {"Qt WebEngine", qWebEngineVersion()},
      {"Chromium", qWebEngineChromiumVersion()},
      // QScintilla tells its version only to what is compiled against it.
      {"QScintilla", QSCINTILLA_VERSION_STR},
      {"GNU C Library (iconv)", gnu_get_libc_version()},
  };
  // The update check's secure connections, through the library Qt's TLS back end loads.
  if (QSslSocket::supportsSsl()) {
    libraries.append(LibraryVersion{"TLS", QSslSocket::sslLibraryVersionString()});
  }
  // Neither tells its version at run time.
  if (isLoaded("libhivex.so")) libraries.append(LibraryVersion{"libhivex", LETTORA_HIVEX_VERSION});
  if (isLoaded("libgumbo.so")) libraries.append(LibraryVersion{"Gumbo", LETTORA_GUMBO_VERSION});
  return libraries;
}

}  // namespace lettora::gui
