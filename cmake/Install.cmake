# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorbik developers
# Desktop integration.
#
# `cmake --install <build> --prefix <prefix>` puts the game where a desktop finds it: the binary
# (installed by src/startup/), the menu entry, the hicolor icons and the AppStream metainfo. The
# Debian package (debian/, `make package`) installs through the same rules.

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

# The manual page and the changelog, compressed as Debian wants them (gzip -9n: the same
# bytes on every build); built with the game, so that an install never lacks them.
set(ZORBIK_DOCS ${PROJECT_BINARY_DIR}/docs)
add_custom_command(
    OUTPUT ${ZORBIK_DOCS}/zorbik.6.gz ${ZORBIK_DOCS}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZORBIK_DOCS}
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${ZORBIK_RESOURCES}/zorbik.6
            ${ZORBIK_DOCS}/zorbik.6.gz
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${PROJECT_SOURCE_DIR}/debian/changelog
            ${ZORBIK_DOCS}/changelog.gz
    DEPENDS ${ZORBIK_RESOURCES}/zorbik.6 ${PROJECT_SOURCE_DIR}/debian/changelog
    COMMENT "Compressing the manual page and the changelog"
    VERBATIM)
add_custom_target(zorbik_docs DEPENDS ${ZORBIK_DOCS}/zorbik.6.gz ${ZORBIK_DOCS}/changelog.gz)
add_dependencies(zorbik zorbik_docs)
install(FILES ${ZORBIK_DOCS}/zorbik.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${ZORBIK_DOCS}/changelog.gz ${PROJECT_SOURCE_DIR}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zorbik)
