// Security attributes whose access list grants only the user this process
// runs as, for named objects and pipes that no other user may open.
#pragma once

#include <windows.h>

#include <memory>

class UserOnlySecurity {
 public:
  // False when the user or the list could not be made; attributes() is then
  // not to be used.
  bool Build(DWORD access);
  SECURITY_ATTRIBUTES* attributes() { return &m_attributes; }

 private:
  SECURITY_DESCRIPTOR m_descriptor{};
  SECURITY_ATTRIBUTES m_attributes{};
  std::unique_ptr<BYTE[]> m_user;
  std::unique_ptr<BYTE[]> m_acl;
};
