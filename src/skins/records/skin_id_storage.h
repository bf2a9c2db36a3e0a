#pragma once
// How a stored list of skin ids names its element type (the classic .NET
// binary formatter's layout, so other tools that read that format read ours).
#include "platform/store/nrbf_codec.h"
#include "skins/records/skin_id.h"

namespace swell {

template <>
struct NrbfEnumName<SkinID> {
  static constexpr const char* type = "SwellSprint.SkinID";
  static constexpr const char* library = kSwellSprintLibrary;
};

}  // namespace swell
