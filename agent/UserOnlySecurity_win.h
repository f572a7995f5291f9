// Security attributes whose access list grants only the user this process
// runs as, for the agent's named objects.
#pragma once

#include <windows.h>

#include <memory>

class UserOnlySecurity {
 public:
  // False when the user or the list could not be made; attributes() is then
  // not to be used.
  bool Build(DWORD access);
  SECURITY_ATTRIBUTES* attributes() { return &attributes_; }

 private:
  SECURITY_DESCRIPTOR descriptor_{};
  SECURITY_ATTRIBUTES attributes_{};
  std::unique_ptr<BYTE[]> user_;
  std::unique_ptr<BYTE[]> acl_;
};
