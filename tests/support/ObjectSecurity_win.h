// Who may open a named kernel object (a pipe, a file mapping) that a
// program made for its own user alone.
#pragma once

#include <windows.h>
#include <aclapi.h>
#include <gtest/gtest.h>

// Expects the object's access list to hold exactly one entry, allowing the
// user this test runs as; *mask is what that entry allows. Closes the
// handle once the list is read.
inline void ExpectOnlyThisUserAllowed(HANDLE object, ACCESS_MASK* mask) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  DWORD error = GetSecurityInfo(object, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                nullptr, &dacl, nullptr, &descriptor);
  CloseHandle(object);
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), error);
  ASSERT_NE(nullptr, dacl);
  ASSERT_EQ(1, dacl->AceCount);
  void* ace = nullptr;
  ASSERT_TRUE(GetAce(dacl, 0, &ace));
  auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
  EXPECT_EQ(ACCESS_ALLOWED_ACE_TYPE, allowed->Header.AceType);
  *mask = allowed->Mask;
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
  BYTE user[256];
  DWORD size = sizeof user;
  ASSERT_TRUE(GetTokenInformation(token, TokenUser, user, size, &size));
  CloseHandle(token);
  EXPECT_TRUE(EqualSid(reinterpret_cast<TOKEN_USER*>(user)->User.Sid, &allowed->SidStart));
  LocalFree(descriptor);
}
