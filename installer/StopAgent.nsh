; Ends a running agent the orderly way: its exit event "TrundleAgent_EXIT",
; then waits until the event is gone (the agent closes it as it ends, after
; unhooking the program in front) and the agent's process has ended.
; Defines StopAgent (UN empty) or un.StopAgent (UN "un."); leaves "" on the
; stack when no agent runs any more, otherwise a message.

!define TRUNDLE_SYNCHRONIZE 0x00100000
!define TRUNDLE_EVENT_MODIFY_STATE 0x00000002
!define TRUNDLE_STOP_TIMEOUT_TENTHS 200

!macro TrundleStopAgentFunction UN
Function ${UN}StopAgent
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  StrCpy $4 ""
  System::Call 'kernel32::OpenEventW(i ${TRUNDLE_EVENT_MODIFY_STATE}, i 0, w "${TRUNDLE_EXIT_EVENT}") p .r0'
  ${If} $0 P<> 0
    DetailPrint "Ending the running Trundle agent"
    ; The agent's process, found through its hidden window.
    StrCpy $2 0
    FindWindow $1 "${TRUNDLE_AGENT_CLASS}" "${TRUNDLE_AGENT_TITLE}"
    ${If} $1 P<> 0
      System::Call 'user32::GetWindowThreadProcessId(p r1, *i .r3) i'
      System::Call 'kernel32::OpenProcess(i ${TRUNDLE_SYNCHRONIZE}, i 0, i r3) p .r2'
    ${EndIf}
    System::Call 'kernel32::SetEvent(p r0) i'
    System::Call 'kernel32::CloseHandle(p r0) i'
    StrCpy $3 0
    ${Do}
      System::Call 'kernel32::OpenEventW(i ${TRUNDLE_SYNCHRONIZE}, i 0, w "${TRUNDLE_EXIT_EVENT}") p .r0'
      ${If} $0 P= 0
        ${Break}
      ${EndIf}
      System::Call 'kernel32::CloseHandle(p r0) i'
      IntOp $3 $3 + 1
      ${If} $3 > ${TRUNDLE_STOP_TIMEOUT_TENTHS}
        StrCpy $4 "Trundle is still running and did not end when asked to. Close it and try again."
        ${Break}
      ${EndIf}
      Sleep 100
    ${Loop}
    ${If} $2 P<> 0
      ${If} $4 == ""
        System::Call 'kernel32::WaitForSingleObject(p r2, i 10000) i .r3'
        ${If} $3 <> 0
          StrCpy $4 "Trundle's agent did not end. Close it and try again."
        ${EndIf}
      ${EndIf}
      System::Call 'kernel32::CloseHandle(p r2) i'
    ${EndIf}
  ${EndIf}
  StrCpy $0 $4
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd
!macroend
