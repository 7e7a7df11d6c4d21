# Windows: the services over the shell, COM and the Windows Runtime, the
# settings folders of Windows, the player on the wave API, output to a
# console or a message box, a windowed Velto.exe with its icon and manifest,
# and the installer.

if(MINGW)
    # One file to ship: the C and C++ runtimes and the thread library go into
    # the executable rather than into DLLs beside it.
    add_link_options(-static)
endif()

set(velto_sound_sources sound/windows/WaveOutPlayer.cpp sound/windows/WaveOutPlayer.h)
set(velto_sound_libraries PRIVATE winmm)

set(velto_platform_folders_sources platform/windows/FoldersWindows.cpp)
set(velto_platform_folders_libraries ole32 shell32)

set(velto_platform_sources
    platform/windows/PlatformWindows.cpp
    platform/windows/JumpList.cpp platform/windows/JumpList.h
    platform/windows/LanguageId.h
    platform/windows/PowerRequestHold.cpp platform/windows/PowerRequestHold.h
    platform/windows/AlarmNotification.cpp platform/windows/AlarmNotification.h
    platform/windows/ToastCenter.cpp platform/windows/ToastCenter.h
    platform/windows/ToastXml.cpp platform/windows/ToastXml.h
    platform/windows/WinRt.h
    # No such signals here: a session ends through the application's
    # aboutToQuit (app/main.cpp).
    platform/none/CloseOnSignalsNone.cpp)
set(velto_platform_libraries PRIVATE ole32 shell32 user32 advapi32)

# Windows plays through the wave API, with no sound module.
set(velto_qt_sound_module OFF)
set(velto_program_sources app/windows/CommandLineOutputWindows.cpp)

macro(velto_platform_program)
    set_target_properties(velto PROPERTIES WIN32_EXECUTABLE ON OUTPUT_NAME Velto)
    configure_file(resources/velto.rc.in velto.rc @ONLY)
    target_sources(velto PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/velto.rc)
    # The script names the icon and the manifest, which stay in resources/;
    # the resource compiler's output is made again when either changes.
    target_include_directories(velto PRIVATE resources)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/velto.rc PROPERTIES OBJECT_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/resources/velto.manifest;${CMAKE_CURRENT_SOURCE_DIR}/resources/velto.ico")
    if(MSVC)
        # The resource script carries our own manifest.
        target_link_options(velto PRIVATE /MANIFEST:NO)
    elseif(MINGW)
        # The file that ships carries no symbol table: half its size.
        target_link_options(velto PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
    endif()
    include(cmake/WindowsInstaller.cmake)
endmacro()
