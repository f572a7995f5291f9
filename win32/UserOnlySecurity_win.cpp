/*
 * Reads the user's SID from the process token, puts it in a one-entry access list and chains list,
 * descriptor and attributes by pointer. The object must therefore outlive the use of its
 * attributes and not move meanwhile.
 */
#include "UserOnlySecurity_win.h"

#include "Owners_win.h"
#include "Trace_win.h"

bool UserOnlySecurity::Build(DWORD access) {
  win32::UniqueHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Put())) {
    TRUNDLE_TRACE_FAILURE("OpenProcessToken", GetLastError());
    return false;
  }
  DWORD size = 0;
  // This call only fetches the needed size; 0 means it failed otherwise.
  GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
  m_user = std::make_unique<BYTE[]>(size);
  bool ok = size && GetTokenInformation(token.Get(), TokenUser, m_user.get(), size, &size);
  // Traced before the token is closed, as closing could change the last error.
  if (!ok) TRUNDLE_TRACE_FAILURE("GetTokenInformation", GetLastError());
  token.Reset();
  if (!ok) return false;
  PSID sid = reinterpret_cast<TOKEN_USER*>(m_user.get())->User.Sid;
  // ACCESS_ALLOWED_ACE already counts the SID's first four bytes, so a 28-byte SID gives 8 + 12 +
  // 28 = 48, four to spare.
  DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid);
  m_acl = std::make_unique<BYTE[]>(aclSize);
  PACL list = reinterpret_cast<PACL>(m_acl.get());
  if (!InitializeAcl(list, aclSize, ACL_REVISION) ||
      !AddAccessAllowedAce(list, ACL_REVISION, access, sid) ||
      !InitializeSecurityDescriptor(&m_descriptor, SECURITY_DESCRIPTOR_REVISION) ||
      !SetSecurityDescriptorDacl(&m_descriptor, TRUE, list, FALSE)) {
    TRUNDLE_TRACE_FAILURE("InitializeAcl/AddAccessAllowedAce/SetSecurityDescriptorDacl",
                          GetLastError());
    return false;
  }
  m_attributes.nLength = sizeof m_attributes;
  m_attributes.lpSecurityDescriptor = &m_descriptor;
  m_attributes.bInheritHandle = FALSE;
  return true;
}
