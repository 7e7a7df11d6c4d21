# What a Linux desktop needs besides the binary: the desktop entry, the
# AppStream metadata, the icons, the manual page, and a Debian package of all
# of it (`make deb`).

# The project's public home and its software-centre id. Both must name a place
# the project controls before a package is published; the defaults use the
# domain reserved for examples, so nothing points at someone else's site.
set(VELTO_HOMEPAGE "https://velto.example" CACHE STRING "The project's home page")
set(VELTO_APPSTREAM_ID "example.velto.Velto" CACHE STRING "The AppStream component id")
set(VELTO_MAINTAINER "The Velto developers <velto@velto.example>" CACHE STRING
    "The package maintainer")

# The release date, written as the manual page and the changelog want it.
execute_process(COMMAND env LC_ALL=C date -u -d "${VELTO_RELEASE_DATE} 12:00" "+%B %Y"
                OUTPUT_VARIABLE VELTO_RELEASE_MONTH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND env LC_ALL=C date -u -R -d "${VELTO_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE VELTO_RELEASE_STAMP OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

configure_file(resources/velto.metainfo.xml.in velto.metainfo.xml @ONLY)
configure_file(resources/changelog.in changelog @ONLY)
configure_file(resources/velto.1.in velto.1 @ONLY)

# Debian wants its manual pages and changelogs compressed, without a time stamp.
set(velto_gzipped)
foreach(doc velto.1 changelog)
    add_custom_command(OUTPUT ${doc}.gz
        COMMAND gzip -9nc ${doc} > ${doc}.gz
        DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${doc}
        VERBATIM)
    list(APPEND velto_gzipped ${CMAKE_CURRENT_BINARY_DIR}/${doc}.gz)
endforeach()
add_custom_target(velto_docs ALL DEPENDS ${velto_gzipped})

install(FILES resources/velto.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/velto.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 20 24 32 40 48 64 128 256)
    install(FILES resources/icons/velto-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME velto.png)
endforeach()
install(FILES resources/icons/velto.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/velto.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz resources/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velto)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velto)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Velto developers")
set(CPACK_PACKAGE_CONTACT "${VELTO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "countdown timer with an alarm that cannot be missed")
set(CPACK_PACKAGE_DESCRIPTION
    "Velto is a small, fast countdown timer: one window with three big fields for\n"
    "hours, minutes and seconds, typed or stepped with the keyboard and started\n"
    "with Space or Enter. The time left shows in the window title and on the\n"
    "dock. At zero the window comes to the front, the digits turn red and an\n"
    "alarm sound repeats.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELTO_HOMEPAGE}")
# The libraries' packages, found from what the binary links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# And Qt's own translations, read from Qt's folder when the user's language
# is Russian: the fields' menu and the boxes' buttons.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/package)
include(CPack)

if(VELTO_TESTS)
    add_test(NAME metadata
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/validate-metadata
                     ${CMAKE_CURRENT_BINARY_DIR}/velto.metainfo.xml
                     ${CMAKE_CURRENT_SOURCE_DIR}/resources/velto.desktop
                     ${CMAKE_CURRENT_BINARY_DIR}/velto.1)
    set_tests_properties(metadata PROPERTIES LABELS unit TIMEOUT 60)
endif()
