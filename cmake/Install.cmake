# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# Desktop integration and the Debian package.
#
# `cmake --install <build> --prefix <prefix>` puts the game where a desktop finds it: the binary
# (installed by src/), the menu entry, the hicolor icons and the AppStream metainfo.
# `cmake --build <build> --target package` turns the same files into zorbik_<version>_<arch>.deb.

set(ZORBIK_APP_ID com.example.zorbik)
set(ZORBIK_RESOURCES ${PROJECT_SOURCE_DIR}/resources)

install(FILES ${ZORBIK_RESOURCES}/zorbik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZORBIK_RESOURCES}/${ZORBIK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Every size of the hicolor theme, and the same face as a scalable picture.
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${ZORBIK_RESOURCES}/icons/zorbik-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME zorbik.png)
endforeach()
install(FILES ${ZORBIK_RESOURCES}/icons/zorbik.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual page and Debian's changelog, compressed as Debian wants them (gzip -9n: the same
# bytes on every build); built with the game, so that an install never lacks them.
set(ZORBIK_DOCS ${PROJECT_BINARY_DIR}/docs)
add_custom_command(
    OUTPUT ${ZORBIK_DOCS}/zorbik.6.gz ${ZORBIK_DOCS}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZORBIK_DOCS}
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${ZORBIK_RESOURCES}/zorbik.6
            ${ZORBIK_DOCS}/zorbik.6.gz
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${ZORBIK_RESOURCES}/debian/changelog
            ${ZORBIK_DOCS}/changelog.gz
    DEPENDS ${ZORBIK_RESOURCES}/zorbik.6 ${ZORBIK_RESOURCES}/debian/changelog
    COMMENT "Compressing the manual page and the changelog"
    VERBATIM)
add_custom_target(zorbik_docs DEPENDS ${ZORBIK_DOCS}/zorbik.6.gz ${ZORBIK_DOCS}/changelog.gz)
add_dependencies(zorbik zorbik_docs)
install(FILES ${ZORBIK_DOCS}/zorbik.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${ZORBIK_DOCS}/changelog.gz ${ZORBIK_RESOURCES}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zorbik)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorbik)
set(CPACK_PACKAGE_VENDOR Quillon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quillon <zorbik@zorbik.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "virtual pet who grows up to be a programmer")
set(CPACK_PACKAGE_HOMEPAGE_URL https://zorbik.example.com/)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build type keeps debug information; the package does not need it.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quillon <zorbik@zorbik.example.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The summary above is the synopsis line; CPack indents and wraps this text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Zorbik is a child to be brought up for a career in computing. Feed it,
treat it, teach it from reading and writing up to programming and hacking,
take it for walks and keep it in a good mood. When it has grown up, its
laziness, knowledge and kindness decide whether it becomes a great
programmer, a great hacker or stays unemployed. The game is in Russian.")
# Depends comes from the libraries the binary links (dpkg-shlibdeps); the font is the one
# the windows name for Cyrillic text, so it is added by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
# Liberation Sans comes first in the windows' font list: its widths let all seven menus fit.
# Qt's Wayland platform lets the game run on a Wayland desktop that has no XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-wayland")
# zorbik_<version>_<arch>.deb, the arch from dpkg.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/\\\\.cache/")

include(CPack)
