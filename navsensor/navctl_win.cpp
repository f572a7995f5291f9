// navctl: drives the stand-in sensor from a script.
//   navctl turn N | press P | release | status
// Prints the sensor's reply; status adds the agent's status block after it.
// Exit code 0 when delivered, 1 when the sensor had no window for it, 2 on a
// bad request or when no sensor answers.
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "AgentStatus.h"
#include "AgentStatusRead_win.h"
#include "NavChannel_win.h"
#include "NavProtocol.h"

int main(int argc, char** argv) {
  // Libraries loaded by name come from this program's folder or the system
  // folder only, never from the current folder or the PATH.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  std::string request;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) request += ' ';
    request += argv[i];
  }
  const std::optional<NavCommand> command = ParseNavCommand(request);
  if (!command) {
    fprintf(stderr, "usage: navctl turn N | press P | release | status\n");
    return 2;
  }
  std::string reply;
  if (!NavRequest(request, &reply)) {
    fprintf(stderr, "navctl: no sensor is listening (is TrundleAgent running?)\n");
    return 2;
  }
  printf("%s\n", reply.c_str());
  if (command->kind == NavCommand::Kind::Status) {
    AgentStatusRecord status{};
    switch (ReadAgentStatus(&status)) {
      case AgentStatusRead::Read:
        printf("%s", FormatAgentStatus(status).c_str());
        break;
      case AgentStatusRead::NoBlock:
        printf("agent: no status block\n");
        break;
      case AgentStatusRead::NotAgents:
        printf("agent: the status block is not the agent's\n");
        break;
    }
  }
  if (reply == kNavReplyOff) return 1;
  return reply == kNavReplyError ? 2 : 0;
}
