# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts where (prefix /usr/local unless CMAKE_INSTALL_PREFIX says
# otherwise, DESTDIR honoured): the programs in bin/, their translations in the data folder,
# and the freedesktop.org files of the desktop program, the manual pages and the bash completion
# in their standard places below share/.
include(GNUInstallDirs)

# The desktop program's identity: the name of its desktop entry, metainfo and icon.
set(LETTORA_APP_ID com.tarnix.Lettora)
set(LETTORA_HOMEPAGE "https://www.tarnix.com/lettora" CACHE STRING "The program's web page")
set(LETTORA_SCREENSHOTS "${LETTORA_HOMEPAGE}/screenshots" CACHE STRING
    "Where the pictures of the desktop program's tests are published")
# The one drawing of the icon; the desktop program also builds it in as its window icon.
set(LETTORA_ICON_SVG ${PROJECT_SOURCE_DIR}/src/gui/icons/lettora.svg)
set(LETTORA_ICON_SIZES 16 32 48 64 128 256)
# The store types of lettora-mime.xml, then the message and mailbox types the system knows.
set(LETTORA_MIME_TYPES application/x-outlook-express-dbx application/x-outlook-express-mbx
    application/x-outlook-express-idx message/rfc822 application/mbox)
set(LETTORA_TRANSLATIONS_DIR ${CMAKE_INSTALL_DATADIR}/lettora/translations)

set(LETTORA_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(LETTORA_GENERATED_DIR ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS lettora-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages, compressed as man-db and the Debian policy expect.
set(LETTORA_MANUAL_PAGES lettora-cli.1)
if(TARGET lettora)
  list(APPEND LETTORA_MANUAL_PAGES lettora.1)
endif()
set(LETTORA_COMPRESSED_MANUAL_PAGES)
foreach(page ${LETTORA_MANUAL_PAGES})
  configure_file(${LETTORA_PACKAGING_DIR}/man/${page}.in ${LETTORA_GENERATED_DIR}/man/${page} @ONLY)
  add_custom_command(OUTPUT ${LETTORA_GENERATED_DIR}/man/${page}.gz
                     COMMAND gzip -9nkf ${LETTORA_GENERATED_DIR}/man/${page}
                     DEPENDS ${LETTORA_GENERATED_DIR}/man/${page} VERBATIM)
  list(APPEND LETTORA_COMPRESSED_MANUAL_PAGES ${LETTORA_GENERATED_DIR}/man/${page}.gz)
endforeach()
add_custom_target(lettora_manual_pages ALL DEPENDS ${LETTORA_COMPRESSED_MANUAL_PAGES})
install(FILES ${LETTORA_COMPRESSED_MANUAL_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${LETTORA_PACKAGING_DIR}/lettora-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME lettora-cli)

if(TARGET lettora)
  install(TARGETS lettora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The language loader finds the translations from the program's own folder, wherever the
  # installation was moved to.
  file(RELATIVE_PATH LETTORA_TRANSLATIONS_FROM_BINDIR
       ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${LETTORA_TRANSLATIONS_DIR})
  target_compile_definitions(lettora_gui PUBLIC LETTORA_APP_ID="${LETTORA_APP_ID}"
                             LETTORA_TRANSLATIONS_FROM_BINDIR="${LETTORA_TRANSLATIONS_FROM_BINDIR}")

  # The compiled translations (.qm): whoever builds them appends their paths to this global
  # property before this file is included.
  get_property(LETTORA_QM_FILES GLOBAL PROPERTY LETTORA_QM_FILES)
  if(LETTORA_QM_FILES)
    install(FILES ${LETTORA_QM_FILES} DESTINATION ${LETTORA_TRANSLATIONS_DIR})
  endif()

  list(JOIN LETTORA_MIME_TYPES ";" LETTORA_DESKTOP_MIME_TYPES)
  string(APPEND LETTORA_DESKTOP_MIME_TYPES ";")
  configure_file(${LETTORA_PACKAGING_DIR}/lettora.desktop.in
                 ${LETTORA_GENERATED_DIR}/${LETTORA_APP_ID}.desktop @ONLY)
  configure_file(${LETTORA_PACKAGING_DIR}/lettora.metainfo.xml.in
                 ${LETTORA_GENERATED_DIR}/${LETTORA_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${LETTORA_GENERATED_DIR}/${LETTORA_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${LETTORA_GENERATED_DIR}/${LETTORA_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${LETTORA_PACKAGING_DIR}/lettora-mime.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME lettora.xml)

  install(FILES ${LETTORA_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${LETTORA_APP_ID}.svg)
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  set(LETTORA_ICON_PNGS)
  foreach(size ${LETTORA_ICON_SIZES})
    set(png ${LETTORA_GENERATED_DIR}/icons/${size}x${size}/${LETTORA_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${LETTORA_GENERATED_DIR}/icons/${size}x${size}
                       COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${LETTORA_ICON_SVG}
                       DEPENDS ${LETTORA_ICON_SVG} VERBATIM)
    list(APPEND LETTORA_ICON_PNGS ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(lettora_icon_pngs ALL DEPENDS ${LETTORA_ICON_PNGS})
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
