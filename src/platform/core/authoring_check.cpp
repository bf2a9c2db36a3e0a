/*
 * Walks an object tree depth first, each object before its children, and turns what the
 * components' checks report into load errors. The path of names grows by one part per level, as in
 * "Track/Coin".
 */
#include "platform/core/authoring_check.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

namespace swell {
namespace {

int CheckTree(const GameObject& object, const std::string& path, const std::string& file,
              LoadErrors& errors) {
  int found = 0;
  AuthoringProblems problems;
  for (const auto& component : object.components()) {
    // Checks of base classes run too, the most derived first, so a derived class need not repeat
    // them. The message names the component's actual class either way.
    for (const TypeInfo* type = &component->Type(); type != nullptr; type = type->base) {
      if (!type->check) continue;
      problems.clear();
      type->check(*component, problems);
      for (const AuthoringProblem& p : problems) {
        errors.push_back(
            {file, "", path + ": " + component->Type().name + "." + p.field + ": " + p.message});
        ++found;
      }
    }
  }
  for (const Transform* child : object.transform().children()) {
    const GameObject& go = child->gameObject();
    found += CheckTree(go, path + "/" + go.name(), file, errors);
  }
  return found;
}

}  // namespace

int CheckAuthoring(const GameObject& root, const std::string& file, LoadErrors& errors) {
  return CheckTree(root, root.name(), file, errors);
}

}  // namespace swell
