#pragma once
// Skin preparation on a model template file (assets/templates/...json), the
// authoring commands `swellsprint skin make-usable FILE` and
// `swellsprint skin remove-colliders FILE`:
//   MakeItUsable: the root gets an Animator playing the runner's controller,
//     its scale becomes 2, and each bone named as the runner's body parts
//     gets a PlayerBodyParts marker (Search, depth first, every descendant).
//   RemoveCollider: the first MeshCollider of each direct child of the root
//     goes (grandchildren keep theirs).
// Both work on the file's text and say what they changed.
#include <iosfwd>
#include <string>
#include <vector>

namespace swell {

struct SkinEdit {
  bool ok = false;
  std::string error;                 // when !ok: what is wrong and where (JSON path)
  std::vector<std::string> changes;  // one line per change
  std::string text;                  // the edited file
};

class SkinEditor {
 public:
  static constexpr const char* CONTROLLER = "animations/Animator Controller";

  static SkinEdit MakeItUsable(const std::string& text);
  static SkinEdit RemoveCollider(const std::string& text);
};

// `swellsprint skin ARGS...` on the assets in `assetsDir`: checks the controller (make-usable),
// writes FILE.bak, then FILE in place. 0 when done, 1 when the file or the controller is bad, 2 on
// a bad command line.
int RunSkinCommand(const std::vector<std::string>& args, const std::string& assetsDir,
                   std::ostream& out, std::ostream& err);

}  // namespace swell
