# A system without a platform file of its own (VELTO_PLATFORM=none, which
# `make build-none` builds on Linux too): Qt's services alone, the settings
# folders and the close signals of Unix where it is one, the player on Qt
# Multimedia in the sound module, output to a terminal, and no package.

set(velto_platform_folders_sources platform/unix/FoldersUnix.cpp)
set(velto_platform_folders_definitions
    VELTO_INSTALL_BINDIR="${CMAKE_INSTALL_FULL_BINDIR}"
    VELTO_PACKAGE_BINDIR="/usr/${CMAKE_INSTALL_BINDIR}")

set(velto_platform_sources platform/none/PlatformNone.cpp)
if(UNIX)
    list(APPEND velto_platform_sources platform/unix/CloseOnSignalsUnix.cpp)
else()
    list(APPEND velto_platform_sources platform/none/CloseOnSignalsNone.cpp)
endif()

set(velto_qt_sound_module ON)
set(velto_program_sources app/CommandLineOutput.cpp)

macro(velto_platform_program)
endmacro()
