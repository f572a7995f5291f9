#include "UserOnlySecurity_win.h"

#include "Owners_win.h"

bool UserOnlySecurity::Build(DWORD access) {
  win32::UniqueHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Put())) return false;
  DWORD size = 0;
  GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
  user_ = std::make_unique<BYTE[]>(size);
  bool ok = size && GetTokenInformation(token.Get(), TokenUser, user_.get(), size, &size);
  token.Reset();
  if (!ok) return false;
  PSID sid = reinterpret_cast<TOKEN_USER*>(user_.get())->User.Sid;
  DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid);
  acl_ = std::make_unique<BYTE[]>(aclSize);
  PACL list = reinterpret_cast<PACL>(acl_.get());
  if (!InitializeAcl(list, aclSize, ACL_REVISION) ||
      !AddAccessAllowedAce(list, ACL_REVISION, access, sid) ||
      !InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
      !SetSecurityDescriptorDacl(&descriptor_, TRUE, list, FALSE)) {
    return false;
  }
  attributes_.nLength = sizeof attributes_;
  attributes_.lpSecurityDescriptor = &descriptor_;
  attributes_.bInheritHandle = FALSE;
  return true;
}
