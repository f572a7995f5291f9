#include "AgentText.h"

std::u16string ReplaceLastThree(std::u16string_view modulePath, std::u16string_view extension) {
  std::u16string path(modulePath);
  size_t n = extension.size() < path.size() ? extension.size() : path.size();
  path.replace(path.size() - n, n, extension.substr(extension.size() - n));
  return path;
}
