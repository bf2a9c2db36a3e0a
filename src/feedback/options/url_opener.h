#pragma once
// A button's way to a web page: Open() hands `URL` to the platform's safe
// opener (http, https and mailto only, never through a shell). An empty or
// refused address opens nothing and logs one line.
#include <string>

#include "platform/core/component.h"

namespace swell {

template <class T>
class TypeBuilder;

class URLOpener : public Behaviour {
 public:
  std::string URL;

  void Open();

  static void Describe(TypeBuilder<URLOpener>& t);
};

}  // namespace swell
