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

; A file the user may have edited goes only with the rules.
!macro TrundleRemoveKeptFile NAME
  ${If} $KeepSettings = 0
    Delete "$INSTDIR\${NAME}"
  ${EndIf}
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
