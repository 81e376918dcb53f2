# What `cmake --install` puts on a Linux system besides the two programs (installed with their
# targets): the menu entry, the theme icons, the AppStream metadata and the manual pages. The
# Debian package made by `cpack -G DEB` holds the same files.

set(KESTRAND_SCREENSHOT_URL "${KESTRAND_HOMEPAGE}screenshots/main-window.png"
    CACHE STRING "Published copy of docs/screenshot.png, named in the AppStream metadata")
set(KESTRAND_MAINTAINER "Kestrand developers <kestrand@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(KESTRAND_APPSTREAM_ID org.kestrand.Kestrand)
set(KESTRAND_GENERATED ${PROJECT_BINARY_DIR}/share)
configure_file(${PROJECT_SOURCE_DIR}/resources/linux/${KESTRAND_APPSTREAM_ID}.metainfo.xml.in
               ${KESTRAND_GENERATED}/${KESTRAND_APPSTREAM_ID}.metainfo.xml @ONLY)
foreach(page kestrand.1 kestrand-names.1)
    configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.in ${KESTRAND_GENERATED}/man/${page} @ONLY)
    install(FILES ${KESTRAND_GENERATED}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/resources/linux/kestrand.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KESTRAND_GENERATED}/${KESTRAND_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/kestrand.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The PNG sizes are rendered from the SVG by scripts/make-icons and kept in the repository, so a
# build needs no SVG renderer.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons FILES_MATCHING PATTERN "*.png")

# cpack -G DEB: the library dependencies (Qt 6 Widgets, Gui and Core, with their versions) are
# read from the programs by dpkg-shlibdeps (Debian package dpkg-dev); without it they are named
# here, under Debian 12's package names.
set(CPACK_PACKAGE_NAME kestrand)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bulk file renamer: edit many file names as plain text")
set(CPACK_PACKAGE_DESCRIPTION
    "Kestrand lists the names of many files one per line and lets you write the new names as\n"
    "plain text beside them, by hand, through a filename mask repeated on every name, or with\n"
    "cleanups, enumeration, capitalization and ending tools. Apply renames file i to line i and\n"
    "never replaces an existing file. kestrand-names runs the same name operations as a filter.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT ${KESTRAND_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KESTRAND_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KESTRAND_HOMEPAGE})
find_program(KESTRAND_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KESTRAND_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    string(REGEX MATCH "^[0-9]+\\.[0-9]+" KESTRAND_QT_MINOR "${Qt6_VERSION}")
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6 (>= ${KESTRAND_QT_MINOR}), libqt6gui6 (>= ${KESTRAND_QT_MINOR}), libqt6core6 (>= ${KESTRAND_QT_MINOR}), libc6, libstdc++6")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
