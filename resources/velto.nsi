; The Windows installer: Velto.exe and its three sounds into Program Files, a
; Start-menu shortcut, and an uninstaller listed under the installed programs.
; Built by `make windows-installer`, which passes:
;   VERSION  the four-part version, 1.2.0.4
;   EXE      the Velto.exe to install
;   SOURCE   the repository root (icon, sounds)
;   OUTFILE  the setup program to write
; Silent with /S, the installer and the uninstaller alike; /D=FOLDER (last on
; the command line) installs elsewhere.

; A 64-bit installer for the 64-bit program: it needs no 32-bit subsystem
; (Wine without wine32 runs it) and sees the 64-bit registry and Program Files.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include WinVer.nsh
!include FileFunc.nsh
!include Win\COM.nsh
!include Win\Propkey.nsh

!define PRODUCT "Velto"
!define PUBLISHER "Velto developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velto"
; The identity Velto.exe takes as it starts (platform/windows/ToastXml.h).
!define APP_USER_MODEL_ID "Velto.Timer"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; A second installation goes where the first one is.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}"

!define MUI_ICON "${SOURCE}\resources\velto.ico"
!define MUI_UNICON "${SOURCE}\resources\velto.ico"
!define MUI_ABORTWARNING

; No "run Velto" box on the last page: started from here it would run with
; the installer's administrator rights, write its settings into Program
; Files, and the user's own later runs could not save them.
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

LangString NeedsWindows ${LANG_ENGLISH} "${PRODUCT} needs Windows 10 or newer."
LangString NeedsWindows ${LANG_RUSSIAN} "Для ${PRODUCT} нужна Windows 10 или новее."
LangString ShortcutComment ${LANG_ENGLISH} "Countdown timer"
LangString ShortcutComment ${LANG_RUSSIAN} "Таймер обратного отсчёта"
LangString VeltoRunning ${LANG_ENGLISH} "${PRODUCT} is running. Close every ${PRODUCT} window, then press Retry."
LangString VeltoRunning ${LANG_RUSSIAN} "${PRODUCT} запущен. Закройте все окна ${PRODUCT} и нажмите «Повторить»."

; The language the program itself speaks: Russian when the primary language
; of the user's default language (the regional format's) is Russian, 0x19,
; else English. NSIS on its own would follow the display language.
!macro ChooseLanguage
    System::Call 'kernel32::GetUserDefaultLangID() i .r0'
    IntOp $0 $0 & 0x3FF
    ${If} $0 = 0x19
        StrCpy $LANGUAGE ${LANG_RUSSIAN}
    ${Else}
        StrCpy $LANGUAGE ${LANG_ENGLISH}
    ${EndIf}
!macroend

; A running Velto.exe holds the mutex "Global\VeltoTimerRunning" (several may
; run); its file can be neither replaced nor deleted. Interactive, the user is
; asked to close it and retry, or cancels; silent, nothing is changed and the
; exit status is 2. STOP ends the run: Abort in .onInit, Quit in a section,
; where Abort would leave the wizard open on a page that says it failed.
; Whether the installed-programs entry names another installation than the
; one in $INSTDIR that still stands: its folder into $0, else "" in $0. Short
; names on both sides, so C:\PROGRA~1\Velto is C:\Program Files\Velto.
!macro OtherInstallation
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
        ${If} ${FileExists} "$0\Uninstall.exe"
            GetFullPathName /SHORT $1 "$0"
            GetFullPathName /SHORT $2 "$INSTDIR"
            ${If} $2 != ""
            ${AndIf} $1 == $2
                StrCpy $0 ""
            ${EndIf}
        ${Else}
            StrCpy $0 ""
        ${EndIf}
    ${EndIf}
!macroend

; Whether two files hold the same bytes: the paths in $R0 and $R1, the answer
; (1 or 0) in $R2. The built-in sounds are a few kilobytes, so a byte at a
; time serves; a file of another size is told apart at once.
!macro SameBytesFunction PREFIX
Function ${PREFIX}SameBytes
    StrCpy $R2 0
    ClearErrors
    FileOpen $R3 "$R0" r
    ${IfNot} ${Errors}
        FileOpen $R4 "$R1" r
        ${IfNot} ${Errors}
            FileSeek $R3 0 END $R5
            FileSeek $R4 0 END $R6
            ${If} $R5 == $R6
                FileSeek $R3 0 SET
                FileSeek $R4 0 SET
                StrCpy $R2 1
                ${Do}
                    ClearErrors
                    FileReadByte $R3 $R7
                    ${If} ${Errors}
                        ${Break}
                    ${EndIf}
                    FileReadByte $R4 $R8
                    ${If} $R7 != $R8
                        StrCpy $R2 0
                        ${Break}
                    ${EndIf}
                ${Loop}
            ${EndIf}
            FileClose $R4
        ${EndIf}
        FileClose $R3
    ${EndIf}
FunctionEnd
!macroend
!insertmacro SameBytesFunction ""
!insertmacro SameBytesFunction "un."

; Gives the shortcut named by $0 Velto's identity: Windows shows a desktop
; program's toasts only under the identity of a Start-menu shortcut to it.
; Where the shell cannot (a shell that keeps no properties on its links),
; the shortcut stays as it was made and Velto tells through its balloon.
Function SetShortcutIdentity
    !insertmacro ComHlpr_CreateInProcInstance ${CLSID_ShellLink} ${IID_IShellLink} r1 ""
    ${If} $1 P<> 0
        ${IUnknown::QueryInterface} $1 '("${IID_IPersistFile}",.r2)'
        ${If} $2 P<> 0
            ${IPersistFile::Load} $2 '("$0",${STGM_READWRITE}).r3'
            ${If} $3 = 0
                ${IUnknown::QueryInterface} $1 '("${IID_IPropertyStore}",.r4)'
                ${If} $4 P<> 0
                    ; The string belongs to the PROPVARIANT: PropVariantClear frees it.
                    System::Call 'SHLWAPI::SHStrDupW(w "${APP_USER_MODEL_ID}", *p .r7) i .r3'
                    ${If} $3 = 0
                        System::Call '*${SYSSTRUCT_PROPERTYKEY}(${PKEY_AppUserModel_ID}) p .r5'
                        System::Call '*${SYSSTRUCT_PROPVARIANT}(${VT_LPWSTR},,p r7) p .r6'
                        ${IPropertyStore::SetValue} $4 '($5,$6).r3'
                        ${If} $3 = 0
                            ${IPropertyStore::Commit} $4 '().r3'
                        ${EndIf}
                        ${If} $3 = 0
                            ${IPersistFile::Save} $2 '("$0",1).r3'
                        ${EndIf}
                        System::Call 'OLE32::PropVariantClear(p r6)'
                        System::Free $6
                        System::Free $5
                    ${EndIf}
                    ${IUnknown::Release} $4 ""
                ${EndIf}
            ${EndIf}
            ${IUnknown::Release} $2 ""
        ${EndIf}
        ${IUnknown::Release} $1 ""
    ${EndIf}
FunctionEnd

!macro WaitUntilClosed STOP
    ${Do}
        ; SYNCHRONIZE, as every Velto grants it. One of an earlier version,
        ; another user's, may deny it (ERROR_ACCESS_DENIED): it is there all
        ; the same.
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Global\VeltoTimerRunning") p .r0 ?e'
        Pop $1
        ${If} $0 == 0
        ${AndIf} $1 != 5
            ${Break}
        ${EndIf}
        ${If} $0 != 0
            System::Call 'kernel32::CloseHandle(p r0)'
        ${EndIf}
        ${If} ${Silent}
            SetErrorLevel 2
            ${STOP}
        ${EndIf}
        ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(VeltoRunning)" IDCANCEL`
            SetErrorLevel 2
            ${STOP}
        ${EndIf}
    ${Loop}
!macroend

; Qt 6 runs on Windows 10 and newer.
Function .onInit
    !insertmacro ChooseLanguage
    ${IfNot} ${AtLeastWin10}
        MessageBox MB_OK|MB_ICONSTOP "$(NeedsWindows)" /SD IDOK
        Abort
    ${EndIf}
    !insertmacro WaitUntilClosed Abort
FunctionEnd

Function un.onInit
    !insertmacro ChooseLanguage
    !insertmacro WaitUntilClosed Abort
FunctionEnd

Section "Velto"
    ; Again: a Velto started while the wizard's pages were open. Before
    ; anything is written, so a cancel leaves no folder behind.
    !insertmacro WaitUntilClosed Quit
    ; One Velto installed at a time: setup into another folder first removes
    ; the copy the entry names, which would otherwise be left without an entry
    ; and, uninstalled later, take this one's shortcut and entry with it.
    !insertmacro OtherInstallation
    ${If} $0 != ""
        ExecWait '"$0\Uninstall.exe" /S _?=$0' $1
        ; Run in place, the uninstaller cannot delete itself.
        Delete "$0\Uninstall.exe"
        RMDir "$0"
    ${EndIf}
    SetOutPath "$INSTDIR"
    File "${EXE}"
    ; The program plays its sounds from its current folder and writes them
    ; there when they are missing. The shortcut starts it here, where a user
    ; may not write, so the sounds come with it; but a sound the user put in
    ; their place is theirs, and a reinstall or an upgrade keeps it.
    SetOverwrite off
    File "/oname=Start.wav" "${SOURCE}\resources\sounds\start.wav"
    File "/oname=SoundTime.wav" "${SOURCE}\resources\sounds\alarm.wav"
    File "/oname=Stop.wav" "${SOURCE}\resources\sounds\stop.wav"
    SetOverwrite on
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    ; For every user; its working folder is $OUTDIR, the installation.
    SetShellVarContext all
    CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Velto.exe" "" "$INSTDIR\Velto.exe" 0 \
        SW_SHOWNORMAL "" "$(ShortcutComment)"
    StrCpy $0 "$SMPROGRAMS\${PRODUCT}.lnk"
    Call SetShortcutIdentity

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Velto.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Only what the installer put there goes. The settings stay: Velto.ini in the
; user's application-data folder, or one beside Velto.exe, which also keeps
; the folder. What still cannot be deleted goes at the next restart.
Section "Uninstall"
    ; Again: a Velto started while the confirmation page was open.
    !insertmacro WaitUntilClosed Quit
    ; A copy the entry does not name (left by an earlier setup elsewhere)
    ; leaves the shortcut and the entry to the installation they belong to.
    !insertmacro OtherInstallation
    StrCpy $3 $0
    SetShellVarContext all
    ${If} $3 == ""
        Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    ${EndIf}
    Delete /REBOOTOK "$INSTDIR\Velto.exe"
    ; Only a sound as setup put it there goes; one the user changed stays,
    ; with its folder, as Velto.ini does.
    InitPluginsDir
    SetOutPath "$PLUGINSDIR"
    File "/oname=Start.wav" "${SOURCE}\resources\sounds\start.wav"
    File "/oname=SoundTime.wav" "${SOURCE}\resources\sounds\alarm.wav"
    File "/oname=Stop.wav" "${SOURCE}\resources\sounds\stop.wav"
    SetOutPath "$TEMP"
    StrCpy $4 0
    ${ForEach} $5 1 3 + 1
        ${Select} $5
            ${Case} 1
                StrCpy $6 "Start.wav"
            ${Case} 2
                StrCpy $6 "SoundTime.wav"
            ${CaseElse}
                StrCpy $6 "Stop.wav"
        ${EndSelect}
        ${If} ${FileExists} "$INSTDIR\$6"
            StrCpy $R0 "$INSTDIR\$6"
            StrCpy $R1 "$PLUGINSDIR\$6"
            Call un.SameBytes
            ${If} $R2 == 1
                Delete /REBOOTOK "$INSTDIR\$6"
            ${Else}
                StrCpy $4 1
            ${EndIf}
        ${EndIf}
    ${Next}
    Delete /REBOOTOK "$INSTDIR\Uninstall.exe"
    ; A folder that keeps Velto.ini or a sound of the user's is not empty
    ; after a restart either: a deletion queued for then would fail, and
    ; leave Windows waiting for a restart all the same.
    ${If} ${FileExists} "$INSTDIR\Velto.ini"
    ${OrIf} $4 == 1
        RMDir "$INSTDIR"
    ${Else}
        RMDir /REBOOTOK "$INSTDIR"
    ${EndIf}
    ${If} $3 == ""
        DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ${EndIf}
SectionEnd
