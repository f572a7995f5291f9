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
; The editor's close gesture, which asks about unsaved changes.
!define TRUNDLE_SC_MINIMIZE 0xF020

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
Var AgentWasRunning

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
!include "${SOURCE_DIR}\ClosePrograms.nsh"
!include "${FILES_NSH}"
!insertmacro TrundleStopAgentFunction ""
!insertmacro TrundleStopAgentFunction "un."

Function .onInit
  SetRegView 64
  StrCpy $INSTDIR "$PROGRAMFILES64\Trundle"
  StrCpy $Failure ""
  StrCpy $AgentWasRunning 0
  ; A first install starts at logon; an upgrade keeps the choice made before
  ; (an earlier version kept it in the installing user's Run key).
  StrCpy $RunAtLogon ${BST_CHECKED}
  ClearErrors
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayName"
  ${IfNot} ${Errors}
    StrCpy $RunAtLogon ${BST_UNCHECKED}
    ClearErrors
    ReadRegStr $0 HKLM "${RUN_KEY}" "${PRODUCT}"
    ${IfNot} ${Errors}
      StrCpy $RunAtLogon ${BST_CHECKED}
    ${EndIf}
    ClearErrors
    ReadRegStr $0 HKCU "${RUN_KEY}" "${PRODUCT}"
    ${IfNot} ${Errors}
      StrCpy $RunAtLogon ${BST_CHECKED}
    ${EndIf}
  ${EndIf}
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

; Starts the agent through the desktop's shell, so that it runs as the
; logged-on user, unelevated, not in the installer's elevated context; once.
Function StartAgent
  FindWindow $0 "${TRUNDLE_AGENT_CLASS}" "${TRUNDLE_AGENT_TITLE}"
  ${If} $0 P<> 0
    Return
  ${EndIf}
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\${TRUNDLE_AGENT_FILE}"'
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

  FindWindow $0 "${TRUNDLE_AGENT_CLASS}" "${TRUNDLE_AGENT_TITLE}"
  ${If} $0 P<> 0
    StrCpy $AgentWasRunning 1
  ${EndIf}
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

  ; Each user's rules live in the user's own folder, made from the template
  ; on the user's first start. A settings.dss an earlier version kept here
  ; stays, for each user's first start to take over.

  ClearErrors
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  ${If} ${Errors}
    StrCpy $Failure "Cannot write $INSTDIR\${UNINSTALLER}."
    Call InstallFailed
  ${EndIf}

  ; Registered last, so that a failure above leaves none of it behind.
  CreateShortcut "$SMPROGRAMS\Trundle Settings.lnk" "$INSTDIR\${TRUNDLE_EDITOR_FILE}" "" "$INSTDIR\${TRUNDLE_EDITOR_FILE}" 0
  CreateShortcut "$SMPROGRAMS\Trundle Wheel.lnk" "$INSTDIR\NavWheel.exe" "" "$INSTDIR\NavWheel.exe" 0
  ; For every user, at logon; an earlier version's value in the installing
  ; user's own key goes, so that the agent starts once.
  ${If} $RunAtLogon == ${BST_CHECKED}
    WriteRegStr HKLM "${RUN_KEY}" "${PRODUCT}" '"$INSTDIR\${TRUNDLE_AGENT_FILE}"'
  ${Else}
    DeleteRegValue HKLM "${RUN_KEY}" "${PRODUCT}"
  ${EndIf}
  ClearErrors
  ReadRegStr $0 HKCU "${RUN_KEY}" "${PRODUCT}"
  ${IfNot} ${Errors}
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

  ; The agent this run ended runs again, silent or not.
  ${If} $AgentWasRunning = 1
    Call StartAgent
  ${EndIf}
SectionEnd

Function un.onInit
  SetRegView 64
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
  ${If} $0 == ""
    !insertmacro TrundleCloseProgram "${TRUNDLE_WHEEL_CLASS}" ${WM_CLOSE} 0 "The Trundle wheel"
    StrCpy $0 $R0
  ${EndIf}
  ${If} $0 == ""
    !insertmacro TrundleCloseProgram "${TRUNDLE_EDITOR_CLASS}" ${WM_SYSCOMMAND} ${TRUNDLE_SC_MINIMIZE} "Trundle Settings"
    StrCpy $0 $R0
  ${EndIf}
  ${If} $0 != ""
    DetailPrint "Uninstall failed: $0"
    SetErrorLevel 2
    MessageBox MB_OK|MB_ICONSTOP "Trundle could not be uninstalled.$\r$\n$\r$\n$0" /SD IDOK
    Abort "$0"
  ${EndIf}

  ; The silent uninstall keeps the rules; the wizard asks. The user's own
  ; folders are the current user's, not all users'.
  SetShellVarContext current
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Remove your Trundle rules, exclusions and log too?$\r$\n$\r$\n$APPDATA\Trundle$\r$\n$LOCALAPPDATA\Trundle" /SD IDNO IDNO keep
    StrCpy $KeepSettings 0
  keep:

  SetShellVarContext all
  ${If} $KeepSettings = 0
    SetShellVarContext current
    RMDir /r "$APPDATA\${TRUNDLE_USER_FOLDER}"
    RMDir /r "$LOCALAPPDATA\${TRUNDLE_USER_FOLDER}"
    SetShellVarContext all
  ${EndIf}

  !insertmacro TrundleRemoveFiles
  Delete /REBOOTOK "$INSTDIR\*.old"
  ${If} $KeepSettings = 0
    ; An earlier version's rules and exclusions in the install folder.
    Delete "$INSTDIR\${TRUNDLE_SETTINGS_FILE}"
    Delete "$INSTDIR\${TRUNDLE_EXCLUSION_FILE}"
  ${EndIf}

  Delete "$SMPROGRAMS\Trundle Settings.lnk"
  Delete "$SMPROGRAMS\Trundle Wheel.lnk"
  DeleteRegValue HKLM "${RUN_KEY}" "${PRODUCT}"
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
