; The installer's steps on single files. Each step does nothing once
; $Failure holds a message, and sets it when the step fails.

; A program file, replacing the installed one. A file that cannot be deleted
; because a program still holds it (the engine library mapped into a program
; it once scrolled) is renamed aside and removed at the next restart, so the
; new file always goes in whole.
!macro TrundleInstallFile NAME SOURCE
  ${If} $Failure == ""
    StrCpy $R0 "$INSTDIR\${NAME}"
    Call SetAsideIfHeld
  ${EndIf}
  ${If} $Failure == ""
    ClearErrors
    File "/oname=$INSTDIR\${NAME}" "${SOURCE}"
    ${If} ${Errors}
      StrCpy $Failure "Cannot write $INSTDIR\${NAME}."
    ${EndIf}
  ${EndIf}
!macroend

; A file the user edits: installed only where none is.
!macro TrundleInstallKeptFile NAME SOURCE
  ${If} $Failure == ""
  ${AndIfNot} ${FileExists} "$INSTDIR\${NAME}"
    ClearErrors
    File "/oname=$INSTDIR\${NAME}" "${SOURCE}"
    ${If} ${Errors}
      StrCpy $Failure "Cannot write $INSTDIR\${NAME}."
    ${EndIf}
  ${EndIf}
!macroend

; Removal at uninstall: a file still held goes at the next restart.
!macro TrundleRemoveFile NAME
  Delete /REBOOTOK "$INSTDIR\${NAME}"
!macroend

; Deletes $R0; when that fails, renames it to an unused "<name>.<n>.old"
; beside it and has that removed at the next restart.
Function SetAsideIfHeld
  ${IfNot} ${FileExists} $R0
    Return
  ${EndIf}
  ClearErrors
  Delete $R0
  ${IfNot} ${Errors}
    Return
  ${EndIf}
  StrCpy $R1 1
  ${While} ${FileExists} "$R0.$R1.old"
    IntOp $R1 $R1 + 1
  ${EndWhile}
  ClearErrors
  Rename $R0 "$R0.$R1.old"
  ${If} ${Errors}
    StrCpy $Failure "Cannot replace $R0: it is in use."
    Return
  ${EndIf}
  DetailPrint "$R0 is in use: set aside as $R0.$R1.old, removed at the next restart"
  Delete /REBOOTOK "$R0.$R1.old"
FunctionEnd

; Lets the Users group modify one file: an explicit allow entry for Users
; (S-1-5-32-545) with the modify rights, the inherited entries kept.
!define TRUNDLE_MODIFY_RIGHTS 0x1301bf
!define TRUNDLE_SDDL_REVISION 1
!define TRUNDLE_SE_FILE_OBJECT 1
; DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION
!define TRUNDLE_DACL_UNPROTECTED 0x20000004
!macro TrundleLetUsersModify PATH
  ${If} $Failure == ""
    Push "${PATH}"
    Call LetUsersModify
  ${EndIf}
!macroend

Function LetUsersModify
  Exch $R0
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  System::Call 'advapi32::ConvertStringSecurityDescriptorToSecurityDescriptorW(w "D:(A;;${TRUNDLE_MODIFY_RIGHTS};;;BU)", i ${TRUNDLE_SDDL_REVISION}, *p .r1, p 0) i .r0'
  ${If} $0 = 0
    StrCpy $Failure "Cannot build the access rights for $R0."
  ${Else}
    System::Call 'advapi32::GetSecurityDescriptorDacl(p r1, *i .r2, *p .r3, *i .r4) i .r0'
    System::Call 'advapi32::SetNamedSecurityInfoW(w R0, i ${TRUNDLE_SE_FILE_OBJECT}, i ${TRUNDLE_DACL_UNPROTECTED}, p 0, p 0, p r3, p 0) i .r0'
    System::Call 'kernel32::LocalFree(p r1) p'
    ${If} $0 <> 0
      StrCpy $Failure "Cannot let the Users group change $R0 (error $0)."
    ${Else}
      DetailPrint "The Users group may change $R0"
    ${EndIf}
  ${EndIf}
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
  Pop $R0
FunctionEnd
