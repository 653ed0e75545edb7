# Install rules and the Debian package. Included from the top CMakeLists.txt
# once the program's targets exist.
include(GNUInstallDirs)

set(data ${PROJECT_SOURCE_DIR}/data)
set(staged ${PROJECT_BINARY_DIR}/data)

# The package's maintainer, who also signs its changelog.
set(CPACK_PACKAGE_CONTACT "Orvane developers <maintainers@orvane.invalid>")

install(TARGETS orvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(${data}/orvane.desktop.in ${staged}/${ORVANE_APP_ID}.desktop @ONLY)
configure_file(${data}/orvane.metainfo.xml.in ${staged}/${ORVANE_APP_ID}.metainfo.xml @ONLY)
configure_file(${data}/orvane.1.in ${staged}/orvane.1 @ONLY)
install(FILES ${staged}/${ORVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${staged}/${ORVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian ships man pages compressed.
add_custom_command(OUTPUT ${staged}/orvane.1.gz
  COMMAND gzip -9nc ${staged}/orvane.1 > ${staged}/orvane.1.gz
  DEPENDS ${staged}/orvane.1 VERBATIM)

# The PNG icons are rendered from the logo's drawing; the SVG is drawn by hand to match.
set(ORVANE_ICON_SIZES 16 22 24 32 48 64 128 256)
set(icons ${PROJECT_BINARY_DIR}/icons/hicolor)
set(icon_files)
foreach(size ${ORVANE_ICON_SIZES})
  list(APPEND icon_files ${icons}/${size}x${size}/apps/${ORVANE_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND orvane_iconrender ${icons} ${ORVANE_ICON_SIZES}
  DEPENDS orvane_iconrender VERBATIM)
# Debian's licence and changelog files; the changelog of a native package is changelog.gz.
configure_file(${data}/changelog.in ${staged}/changelog @ONLY)
add_custom_command(OUTPUT ${staged}/changelog.gz
  COMMAND gzip -9nc ${staged}/changelog > ${staged}/changelog.gz
  DEPENDS ${staged}/changelog VERBATIM)
install(FILES ${data}/copyright ${staged}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_custom_target(orvane_data ALL DEPENDS ${icon_files} ${staged}/orvane.1.gz ${staged}/changelog.gz)
# Whatever builds the program builds what its install rules ship with it.
add_dependencies(orvane orvane_data)
install(DIRECTORY ${icons}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${data}/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${ORVANE_APP_ID}.svg)
install(FILES ${staged}/orvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The manual links its pictures as ../screenshots/, in the source tree and installed.
# Not under the doc folder: Debian lets an administrator drop that, and 帮助 opens it.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/manual ${PROJECT_SOURCE_DIR}/docs/screenshots
  DESTINATION ${CMAKE_INSTALL_DATADIR}/orvane)

set(presets ${PROJECT_SOURCE_DIR}/presets)
if(EXISTS ${presets})
  install(DIRECTORY ${presets}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orvane/presets)
endif()
# The system default a first run is seeded from. XDG_CONFIG_DIRS means /etc/xdg for
# a /usr install, so the folder is chosen when installing, where the prefix is known
# (a package installs to /usr through a staging folder).
set(system_default ${presets}/exam/Orvane.ini)
if(EXISTS ${system_default})
  install(CODE "
    if(CMAKE_INSTALL_PREFIX MATCHES \"^/usr/?$\")
      set(etc /etc)
    else()
      set(etc \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_SYSCONFDIR}\")
    endif()
    file(INSTALL \"${system_default}\" DESTINATION \"\${etc}/xdg/orvane\")
  ")
endif()

set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VENDOR "Orvane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "countdown board for a wall screen or a corner of the desktop")
set(CPACK_PACKAGE_DESCRIPTION "A borderless, always-on-top board that counts down to a target date
and time over a picture or colour, with two title lines, the date, the
time, the weekday and an analog clock. Every text has its own font and
effects; an adjust mode and a settings dialog with live preview lay it
out. Comes with ready-made layouts, a Chinese manual and an exam
countdown as the system default.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries come from dpkg-shlibdeps; the Chinese texts and the faces the board
# asks for need these fonts, which no library pulls in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, fonts-arphic-uming, fonts-arphic-ukai")
# Help and the About window's links open through xdg-open; Qt's own dialogs speak
# Chinese with its translations; an https calendar is checked against the system's
# certificate authorities.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n, ca-certificates")
if(EXISTS ${system_default})
  # So an administrator's edit of the system default survives an upgrade.
  file(WRITE ${PROJECT_BINARY_DIR}/debian/conffiles "/etc/xdg/orvane/Orvane.ini\n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/conffiles)
endif()
include(CPack)
