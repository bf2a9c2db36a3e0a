/*
 * Opens the first loadable file of a list and looks symbols up in it, gathering failures into one
 * message whose emptiness means success.
 */
#include "platform/core/shared_library.h"

#include <dlfcn.h>

namespace swell {

SharedLibrary::SharedLibrary(const char* name, std::initializer_list<const char*> files)
    : name_(name) {
  std::string reasons;
  for (const char* file : files) {
    handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (handle_ != nullptr) return;
    const char* reason = dlerror();
    if (!reasons.empty()) reasons += "; ";
    reasons += reason != nullptr ? reason : file;
  }
  problem_ = std::string(name_) + " cannot be loaded (" + reasons + ")";
}

void* SharedLibrary::Symbol(const char* symbol) {
  // Returning early keeps the load failure as the reported problem.
  if (handle_ == nullptr) return nullptr;
  void* found = dlsym(handle_, symbol);
  if (found == nullptr) {
    // Two missing symbols A and B build up "A", then "A, B".
    missing_ += missing_.empty() ? symbol : std::string(", ") + symbol;
    problem_ = std::string(name_) + " lacks " + missing_;
  }
  return found;
}

}  // namespace swell
