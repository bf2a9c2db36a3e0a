#pragma once
// Writes a scene (or any object tree) as JSON in the scene-file format, from
// the same field registration the loader reads: an inspector's view of what
// is loaded, and a way to see what a template copy holds.
#include <string>

namespace swell {

class GameObject;
class Scene;

std::string DumpScene(const Scene& scene);
std::string DumpObject(const GameObject& object);

}  // namespace swell
