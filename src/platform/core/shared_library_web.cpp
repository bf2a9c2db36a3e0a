#include "platform/core/shared_library.h"

// The browser build links every library into the program: there is nothing
// to open, and functions are bound to their linked addresses (SWELL_BIND).
namespace swell {

SharedLibrary::SharedLibrary(const char* name, std::initializer_list<const char*>) : name_(name) {}

void* SharedLibrary::Symbol(const char* symbol) {
  missing_ += missing_.empty() ? symbol : std::string(", ") + symbol;
  problem_ = std::string(name_) + " lacks " + missing_ + " (only linked functions are bound here)";
  return nullptr;
}

}  // namespace swell
