#pragma once
// Runs the registered authoring checks of every component in an object tree
// and reports each problem with the file, the object's path of names, the
// component class and the field.
#include <string>

#include "platform/core/load_error.h"

namespace swell {

class GameObject;

// Returns how many problems it added to `errors`.
int CheckAuthoring(const GameObject& root, const std::string& file, LoadErrors& errors);

}  // namespace swell
