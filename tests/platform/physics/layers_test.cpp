/*
 * Checks how a LayerTable turns names into indices and mask bits: a name's position in the list is
 * its index, and layer n is bit n.
 */
#include "platform/physics/layers.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace swell {
namespace {

LayerTable ProjectLayers() {
  LayerTable table;
  table.SetLayerNames(
      {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Terrain"});
  return table;
}

TEST(LayerTable, NamesMapToIndicesAndMasks) {
  const LayerTable table = ProjectLayers();
  EXPECT_EQ(table.LayerIndex("Default"), 0);
  EXPECT_EQ(table.LayerIndex("Terrain"), 8);
  EXPECT_EQ(table.LayerIndex("terrain"), -1);
  // Slots 3, 6 and 7 hold empty names, yet looking up an empty name finds none of them.
  EXPECT_EQ(table.LayerIndex(""), -1);
  EXPECT_EQ(table.LayerName(8), "Terrain");
  EXPECT_EQ(table.LayerName(40), "");
  EXPECT_EQ(table.NameToMask({"Terrain"}).bits, 1u << 8);
  // Default is layer 0 and Water layer 4, so the bits are 1 + 16.
  EXPECT_EQ(table.NameToMask({"Default", "Water"}).bits, 0b10001u);
}

TEST(LayerTable, UnknownNamesAreReportedAndSkipped) {
  const LayerTable table = ProjectLayers();
  LogCapture log;
  EXPECT_EQ(table.NameToMask({"Terrain", "Lava"}).bits, 1u << 8);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LayerTable: no layer is named \"Lava\""));
}

TEST(LayerTable, DuplicateAndSurplusNamesAreRejected) {
  LayerTable table;
  LogCapture log;
  std::vector<std::string> names = {"", "A", "A"};
  // Padding to 33 entries puts "Late" at index 33, past layer 31, the last one. With the repeated
  // "A" that makes the two errors counted below.
  names.resize(33);
  names.emplace_back("Late");
  table.SetLayerNames(names);
  EXPECT_EQ(table.LayerIndex("A"), 1);
  EXPECT_EQ(table.LayerName(2), "");
  EXPECT_EQ(table.LayerIndex("Late"), -1);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(LayerMask, OfIgnoresIndicesOutsideTheRange) {
  // Layer 31 uses the top bit, so the mask has to be unsigned.
  EXPECT_EQ(LayerMask::Of(31).bits, 0x80000000u);
  EXPECT_EQ(LayerMask::Of(32).bits, 0u);
  EXPECT_EQ(LayerMask::Of(-1).bits, 0u);
  EXPECT_TRUE((LayerMask::Of(3) | LayerMask::Of(5)).Contains(5));
  EXPECT_FALSE((~LayerMask::Of(5)).Contains(5));
}

}  // namespace
}  // namespace swell
