# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package that scripts/package builds with CPack: everything `cmake --install`
# puts in place, below /usr, with its dependencies taken from the shared libraries the programs
# link.
set(LETTORA_MAINTAINER "Tarnix <lettora@tarnix.com>" CACHE STRING
    "Maintainer of the Debian package, as Name <address>")

# Debian wants a copyright file and a changelog in the package's documentation folder.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(LETTORA_CHANGELOG ${LETTORA_GENERATED_DIR}/changelog.gz)
add_custom_command(OUTPUT ${LETTORA_CHANGELOG}
                   COMMAND Python3::Interpreter ${LETTORA_PACKAGING_DIR}/debian_changelog.py
                           ${LETTORA_PACKAGING_DIR}/lettora.metainfo.xml.in lettora
                           ${LETTORA_MAINTAINER} ${LETTORA_CHANGELOG}
                   DEPENDS ${LETTORA_PACKAGING_DIR}/debian_changelog.py
                           ${LETTORA_PACKAGING_DIR}/lettora.metainfo.xml.in
                   VERBATIM)
add_custom_target(lettora_changelog ALL DEPENDS ${LETTORA_CHANGELOG})
install(FILES ${LETTORA_PACKAGING_DIR}/copyright ${LETTORA_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lettora)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lettora)
set(CPACK_PACKAGE_VENDOR Tarnix)
set(CPACK_PACKAGE_CONTACT ${LETTORA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "read-only viewer for old desktop mail stores")
set(CPACK_PACKAGE_DESCRIPTION
    "Lettora lists, searches, filters and exports the mail that old desktop mail
clients left on disk: Outlook Express 5/6 message databases (.dbx), Outlook
Express 4 mailboxes (.mbx with their .idx index), Thunderbird mailbox files,
folders of .eml files and single .eml files. It never writes to a store.
.
The package holds the Qt desktop program lettora and the command-line tool
lettora-cli.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION mail)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LETTORA_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET lettora)
  # Qt loads the engine of the SVG window icon as a plug-in, which no linked library names.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS libqt6svg6)
endif()
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
