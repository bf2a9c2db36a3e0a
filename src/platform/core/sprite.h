#pragma once
// A picture asset for the UI: a flat colour, optionally an image file under
// the assets folder (drawn by the UI layer). Authored as a data asset:
//   {"type": "Sprite", "fields": {"color": "#ffcc00", "image": "sprites/coin.png"}}
#include <string>

#include "platform/core/asset_database.h"
#include "platform/core/math.h"

namespace swell {

template <class T>
class TypeBuilder;

class Sprite : public Asset {
 public:
  Vec4 color{1, 1, 1, 1};
  std::string image;

  static void Describe(TypeBuilder<Sprite>& t);
};

}  // namespace swell
