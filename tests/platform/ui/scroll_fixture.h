#pragma once
// A horizontal scroll view in the middle of a 1000 x 800 canvas: a 400 x 200
// view (screen x 300..700) whose 1200 wide content starts at its left edge,
// so the content's anchored x runs from 0 (first part in view) to -800.
#include <string>

#include "platform/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace swell::testing {

inline std::string ScrollScene(const std::string& movementType,
                               const std::string& contentChildren = "") {
  return R"({"objects": [
    {"name": "canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
     "children": [
      {"name": "scroll", "id": "scroll", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [400, 200]}},
        {"type": "Image"},
        {"type": "RectMask2D"},
        {"type": "ScrollRect", "fields": {"content": {"ref": "content"}, "vertical": false,
                                          "movementType": ")" +
         movementType + R"("}}],
       "children": [
        {"name": "content", "id": "content", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                                "pivot": [0, 0.5], "sizeDelta": [1200, 200]}}],
         "children": [)" +
         contentChildren + R"(]}]}]}]})";
}

}  // namespace swell::testing
