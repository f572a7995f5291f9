; Trundle's installer and uninstaller (64-bit). Built by the Windows build's
; "installer" target, which defines VERSION, PUBLISHER, COPYRIGHT, OUTFILE,
; FILES_NSH (the install folder's files), NAMES_NSH (the names shared with
; the programs) and SOURCE_DIR.
;   Trundle-Setup-<version>.exe [/S]          install (or reinstall, upgrade)
;   uninstall.exe [/S] _?=<install folder>    uninstall, as the uninstall entry says
; Exit code 0 on success, 2 on any failure.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestSupportedOS all
ManifestDPIAware true

!include LogicLib.nsh
!include FileFunc.nsh
!include MUI2.nsh
!include nsDialogs.nsh
!include WinMessages.nsh

!define PRODUCT "Trundle"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Trundle"
!define UNINSTALLER "uninstall.exe"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; The folder the programs use; a /D= on the command line is not followed.
InstallDir "$PROGRAMFILES64\Trundle"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"

Var Failure
Var RunAtLogon
Var RunAtLogonBox
Var KeepSettings

!define MUI_ICON "${SOURCE_DIR}\..\agent\TrundleAgent.ico"
!define MUI_UNICON "${SOURCE_DIR}\..\agent\TrundleAgent.ico"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
Page custom LogonPage LogonPageLeave
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start Trundle now"
!define MUI_FINISHPAGE_RUN_FUNCTION StartAgent
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

!include "${NAMES_NSH}"
!include "${SOURCE_DIR}\StopAgent.nsh"
!include "${SOURCE_DIR}\InstallSteps.nsh"
!include "${FILES_NSH}"
!insertmacro TrundleStopAgentFunction ""
!insertmacro TrundleStopAgentFunction "un."

Function .onInit
  StrCpy $INSTDIR "$PROGRAMFILES64\Trundle"
  StrCpy $RunAtLogon ${BST_CHECKED}
  StrCpy $Failure ""
FunctionEnd

Function LogonPage
  !insertmacro MUI_HEADER_TEXT "Start at logon" "Trundle can start each time you log on."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 24u "The agent watches the program in front and scrolls it with the wheel. It has no window of its own."
  Pop $0
  ${NSD_CreateCheckbox} 0 30u 100% 12u "&Start Trundle when I log on"
  Pop $RunAtLogonBox
  ${NSD_SetState} $RunAtLogonBox $RunAtLogon
  nsDialogs::Show
FunctionEnd

Function LogonPageLeave
  ${NSD_GetState} $RunAtLogonBox $RunAtLogon
FunctionEnd

Function StartAgent
  SetOutPath $INSTDIR
  Exec '"$INSTDIR\${TRUNDLE_AGENT_FILE}"'
FunctionEnd

; Says what went wrong, takes back what this run registered, and ends with a
; non-zero exit code.
Function InstallFailed
  DetailPrint "Installation failed: $Failure"
  SetErrorLevel 2
  MessageBox MB_OK|MB_ICONSTOP "Trundle could not be installed.$\r$\n$\r$\n$Failure" /SD IDOK
  Abort "$Failure"
FunctionEnd

Section "Trundle"
  SetRegView 64
  SetShellVarContext all

  Push $0
  Call StopAgent
  Pop $0
  ${If} $0 != ""
    StrCpy $Failure $0
    Call InstallFailed
  ${EndIf}

  ; Whether the folder can be written at all, before anything is changed.
  ClearErrors
  CreateDirectory $INSTDIR
  FileOpen $0 "$INSTDIR\install.probe" w
  ${If} ${Errors}
    StrCpy $Failure "Cannot write to the folder $INSTDIR."
    Call InstallFailed
  ${EndIf}
  FileClose $0
  Delete "$INSTDIR\install.probe"
  SetOutPath $INSTDIR

  ; Files set aside by an earlier run that are free by now.
  Delete "$INSTDIR\*.old"

  !insertmacro TrundleInstallFiles
  ${If} $Failure != ""
    Call InstallFailed
  ${EndIf}

  ; The rule list starts as the template; the programs write it and the
  ; exclusion list, so the Users group may change these two files.
  ${IfNot} ${FileExists} "$INSTDIR\${TRUNDLE_SETTINGS_FILE}"
    ClearErrors
    CopyFiles /SILENT "$INSTDIR\${TRUNDLE_TEMPLATE_FILE}" "$INSTDIR\${TRUNDLE_SETTINGS_FILE}"
    ${If} ${Errors}
      StrCpy $Failure "Cannot write $INSTDIR\${TRUNDLE_SETTINGS_FILE}."
    ${EndIf}
  ${EndIf}
  !insertmacro TrundleLetUsersModify "$INSTDIR\${TRUNDLE_SETTINGS_FILE}"
  !insertmacro TrundleLetUsersModify "$INSTDIR\${TRUNDLE_EXCLUSION_FILE}"
  ${If} $Failure != ""
    Call InstallFailed
  ${EndIf}

  ClearErrors
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  ${If} ${Errors}
    StrCpy $Failure "Cannot write $INSTDIR\${UNINSTALLER}."
    Call InstallFailed
  ${EndIf}

  ; Registered last, so that a failure above leaves none of it behind.
  CreateShortcut "$SMPROGRAMS\Trundle Settings.lnk" "$INSTDIR\${TRUNDLE_EDITOR_FILE}" "" "$INSTDIR\${TRUNDLE_EDITOR_FILE}" 0
  CreateShortcut "$SMPROGRAMS\Trundle Wheel.lnk" "$INSTDIR\NavWheel.exe" "" "$INSTDIR\NavWheel.exe" 0
  ${If} $RunAtLogon == ${BST_CHECKED}
    WriteRegStr HKCU "${RUN_KEY}" "${PRODUCT}" '"$INSTDIR\${TRUNDLE_AGENT_FILE}"'
  ${Else}
    DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
  ${EndIf}

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${TRUNDLE_AGENT_FILE},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}" _?=$INSTDIR'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S _?=$INSTDIR'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
  StrCpy $KeepSettings 1
  ; The clean-up copy: waits for the uninstaller to end, then removes it and
  ; the folder if nothing else is left there.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/CLEANUP=" $1
  ${IfNot} ${Errors}
    System::Call 'kernel32::OpenProcess(i ${TRUNDLE_SYNCHRONIZE}, i 0, i r1) p .r2'
    ${If} $2 P<> 0
      System::Call 'kernel32::WaitForSingleObject(p r2, i 30000) i'
      System::Call 'kernel32::CloseHandle(p r2) i'
    ${EndIf}
    Delete /REBOOTOK "$INSTDIR\${UNINSTALLER}"
    RMDir /REBOOTOK $INSTDIR
    SetErrorLevel 0
    Quit
  ${EndIf}
FunctionEnd

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all

  Push $0
  Call un.StopAgent
  Pop $0
  ${If} $0 != ""
    DetailPrint "Uninstall failed: $0"
    SetErrorLevel 2
    MessageBox MB_OK|MB_ICONSTOP "Trundle could not be uninstalled.$\r$\n$\r$\n$0" /SD IDOK
    Abort "$0"
  ${EndIf}

  ${If} ${FileExists} "$INSTDIR\${TRUNDLE_SETTINGS_FILE}"
    MessageBox MB_YESNO|MB_ICONQUESTION "Keep your Trundle rules (settings.dss) for a later install?" /SD IDYES IDYES keep
    StrCpy $KeepSettings 0
    keep:
  ${EndIf}

  !insertmacro TrundleRemoveFiles
  ; The log the agent wrote beside itself, and its older part.
  Delete "$INSTDIR\${TRUNDLE_AGENT_LOG_FILE}"
  Delete "$INSTDIR\${TRUNDLE_AGENT_LOG_FILE}.1"
  Delete /REBOOTOK "$INSTDIR\*.old"
  Delete "$INSTDIR\${TRUNDLE_SETTINGS_FILE}.new"
  ${If} $KeepSettings = 0
    Delete "$INSTDIR\${TRUNDLE_SETTINGS_FILE}"
  ${EndIf}

  Delete "$SMPROGRAMS\Trundle Settings.lnk"
  Delete "$SMPROGRAMS\Trundle Wheel.lnk"
  DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  ; The uninstaller runs in the folder (so that its caller gets its exit
  ; code) and cannot remove itself: a copy in the temporary folder does that
  ; once this process has ended, and goes itself at the next restart.
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir $INSTDIR
  ${If} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    GetTempFileName $0
    Delete $0
    StrCpy $0 "$0.exe"
    CopyFiles /SILENT "$EXEPATH" $0
    System::Call 'kernel32::GetCurrentProcessId() i .r1'
    Exec '"$0" /S /CLEANUP=$1 _?=$INSTDIR'
    Delete /REBOOTOK $0
  ${EndIf}
SectionEnd
