; Ends the on-screen wheel and the settings editor of the install folder by
; closing their windows as a user would: the wheel by its close message, the
; editor by its close gesture (minimize), which asks first when the rules have
; unsaved changes. TrundleCloseProgram leaves "" in $R0 when no such window
; is left, otherwise a message that names the program.

!define TRUNDLE_QUERY_LIMITED_INFORMATION 0x1000
!define TRUNDLE_CLOSE_TIMEOUT_TENTHS 150

; The top-level window of that class after $R3 (0 for the first) whose
; program lies in $INSTDIR, in $R3; 0 when there is none.
Function un.NextProgramWindow
  Push $0
  Push $1
  Push $2
  ${Do}
    System::Call 'user32::FindWindowExW(p 0, p R3, w R4, p 0) p .R3'
    ${If} $R3 P= 0
      ${Break}
    ${EndIf}
    System::Call 'user32::GetWindowThreadProcessId(p R3, *i .r1) i'
    System::Call 'kernel32::OpenProcess(i ${TRUNDLE_QUERY_LIMITED_INFORMATION}, i 0, i r1) p .r0'
    StrCpy $2 ""
    ${If} $0 P<> 0
      System::Call 'kernel32::QueryFullProcessImageNameW(p r0, i 0, w .r2, *i ${NSIS_MAX_STRLEN}) i'
      System::Call 'kernel32::CloseHandle(p r0) i'
    ${EndIf}
    ; Its folder, compared without regard to case.
    ${GetParent} $2 $2
    ${If} $2 == $INSTDIR
      ${Break}
    ${EndIf}
  ${Loop}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

!macro TrundleCloseProgram CLASS MESSAGE WPARAM NAME
  StrCpy $R4 "${CLASS}"
  StrCpy $R2 ${MESSAGE}
  StrCpy $R1 ${WPARAM}
  StrCpy $R0 "${NAME}"
  Call un.CloseProgram
!macroend

; $R4 the class, $R2 and $R1 the message and its wParam, $R0 the name.
Function un.CloseProgram
  Push $R3
  Push $0
  StrCpy $R3 0
  Call un.NextProgramWindow
  ${If} $R3 P<> 0
    DetailPrint "Closing $R0"
    ${Do}
      System::Call 'user32::PostMessageW(p R3, i R2, p R1, p 0) i'
      Call un.NextProgramWindow
    ${LoopUntil} $R3 P= 0
  ${EndIf}
  StrCpy $0 0
  ${Do}
    StrCpy $R3 0
    Call un.NextProgramWindow
    ${If} $R3 P= 0
      StrCpy $R0 ""
      ${Break}
    ${EndIf}
    IntOp $0 $0 + 1
    ${If} $0 > ${TRUNDLE_CLOSE_TIMEOUT_TENTHS}
      StrCpy $R0 "$R0 is still running. Close it and try again."
      ${Break}
    ${EndIf}
    Sleep 100
  ${Loop}
  Pop $0
  Pop $R3
FunctionEnd
