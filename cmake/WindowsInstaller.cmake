# The Windows installer, build-windows/velto-<version>-setup.exe: NSIS packs
# Velto.exe, its sounds, a Start-menu shortcut and an uninstaller
# (resources/velto.nsi). `make windows-installer` builds the target.

find_program(VELTO_MAKENSIS makensis)
set(VELTO_SETUP ${PROJECT_BINARY_DIR}/velto-${PROJECT_VERSION}-setup.exe)
if(VELTO_MAKENSIS)
    add_custom_command(OUTPUT ${VELTO_SETUP}
        COMMAND ${VELTO_MAKENSIS} -V2 -INPUTCHARSET UTF8
                -DVERSION=${PROJECT_VERSION}
                -DEXE=$<TARGET_FILE:velto>
                -DSOURCE=${PROJECT_SOURCE_DIR}
                -DOUTFILE=${VELTO_SETUP}
                ${PROJECT_SOURCE_DIR}/resources/velto.nsi
        DEPENDS velto
                ${PROJECT_SOURCE_DIR}/resources/velto.nsi
                ${PROJECT_SOURCE_DIR}/resources/velto.ico
                ${PROJECT_SOURCE_DIR}/resources/sounds/start.wav
                ${PROJECT_SOURCE_DIR}/resources/sounds/alarm.wav
                ${PROJECT_SOURCE_DIR}/resources/sounds/stop.wav
        COMMENT "Packing ${VELTO_SETUP}"
        VERBATIM)
    add_custom_target(installer DEPENDS ${VELTO_SETUP})
else()
    add_custom_target(installer
        COMMAND ${CMAKE_COMMAND} -E echo "makensis not found: install Debian's nsis"
        COMMAND ${CMAKE_COMMAND} -E false
        VERBATIM)
endif()
