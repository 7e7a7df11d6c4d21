# The program's texts in Russian: translations/velto_ru.ts, kept in step with
# the sources by lupdate, compiled by lrelease and built into the program as
# :/i18n/velto_ru.qm. The Windows program, static and with no Qt folder beside
# it, carries Qt's own Russian texts as :/i18n/qtbase_ru.qm too; elsewhere
# they are read from Qt's translations folder.

# In a cross build lupdate and lrelease are the build machine's (QT_HOST_PATH).
find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)

set(velto_ts_file ${CMAKE_CURRENT_SOURCE_DIR}/translations/velto_ru.ts)
qt_add_lrelease(velto_app TS_FILES ${velto_ts_file} QM_FILES_OUTPUT_VARIABLE velto_qm_files)
set_source_files_properties(${velto_qm_files} PROPERTIES QT_RESOURCE_ALIAS velto_ru.qm)
set(velto_translation_resources ${velto_qm_files})
if(WIN32)
    # The same Qt version's file, from the build machine's qt6-translations-l10n.
    find_file(VELTO_QTBASE_RU_QM qtbase_ru.qm
        PATHS ${QT_HOST_PATH}/share/qt6/translations /usr/share/qt6/translations
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT VELTO_QTBASE_RU_QM)
        message(FATAL_ERROR "Qt's Russian translations (qtbase_ru.qm) are not installed: "
                            "install qt6-translations-l10n (scripts/install-deps)")
    endif()
    set_source_files_properties(${VELTO_QTBASE_RU_QM} PROPERTIES QT_RESOURCE_ALIAS qtbase_ru.qm)
    list(APPEND velto_translation_resources ${VELTO_QTBASE_RU_QM})
endif()
# Stored as they are, like the other resources: read at every start in Russian.
qt_add_resources(velto_app "velto_translations"
    PREFIX "/i18n"
    OPTIONS --no-compress
    FILES ${velto_translation_resources})

# Where the texts are: every folder of the program, whatever system it is
# built for, so the file comes out the same wherever it is updated.
set(velto_lupdate_command ${CMAKE_COMMAND}
    -DLUPDATE=$<TARGET_FILE:Qt6::lupdate>
    -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}
    -DFOLDERS=app,base,countdown,platform,settings,sound,ui
    -DTS_FILE=${velto_ts_file})
# `cmake --build <build> --target update_translations`: new texts into the
# .ts (unfinished, for the translator), vanished ones out.
add_custom_target(update_translations
    COMMAND ${velto_lupdate_command} -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/UpdateTranslations.cmake
    VERBATIM)
if(VELTO_TESTS AND NOT CMAKE_CROSSCOMPILING)
    # Fails while a text has no finished Russian translation or the .ts is
    # not what lupdate would make of the sources.
    add_test(NAME translations
        COMMAND ${velto_lupdate_command} -DCHECK_IN=${CMAKE_CURRENT_BINARY_DIR}/translations-check
                -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/UpdateTranslations.cmake)
    set_tests_properties(translations PROPERTIES LABELS unit TIMEOUT 120)
endif()
