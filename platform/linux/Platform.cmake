# Linux: the services over X11 and the session bus, the close signals and
# the settings folders of Unix, the player on Qt Multimedia in the sound
# module, output to a terminal, and the Debian package.

# The settings folders, with the programs' folders of an installation: the
# build's prefix, and the package's (/usr), which CPack uses in place of it.
set(velto_platform_folders_sources platform/unix/FoldersUnix.cpp)
set(velto_platform_folders_definitions
    VELTO_INSTALL_BINDIR="${CMAKE_INSTALL_FULL_BINDIR}"
    VELTO_PACKAGE_BINDIR="/usr/${CMAKE_INSTALL_BINDIR}")

if(VELTO_FUZZ)
    # The fuzz build takes the layers below platform/'s services alone.
    return()
endif()

find_package(Qt6 6.4 REQUIRED COMPONENTS DBus)
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
# Xlib for the keyboard extension's one call, on Qt's own display.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)

set(velto_platform_sources
    platform/linux/PlatformLinux.cpp
    platform/linux/LauncherProgress.cpp platform/linux/LauncherProgress.h
    platform/linux/DesktopNotifications.cpp platform/linux/DesktopNotifications.h
    platform/linux/SleepInhibitor.cpp platform/linux/SleepInhibitor.h
    platform/linux/CaptionEventsX11.cpp platform/linux/CaptionEventsX11.h
    platform/linux/WindowFrontX11.cpp platform/linux/WindowFrontX11.h
    platform/linux/KeyRepeatX11.cpp platform/linux/KeyRepeatX11.h
    platform/linux/X11.h
    platform/unix/CloseOnSignalsUnix.cpp)
set(velto_platform_libraries PUBLIC Qt6::DBus PRIVATE PkgConfig::XCB PkgConfig::X11)

set(velto_qt_sound_module ON)
set(velto_program_sources app/CommandLineOutput.cpp)

macro(velto_platform_program)
    include(cmake/Packaging.cmake)
endmacro()
