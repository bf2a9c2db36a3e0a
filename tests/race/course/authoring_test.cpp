// Authoring mistakes in course objects that loading cannot catch: `validate`
// names the object, the component and the field.
#include <gtest/gtest.h>

#include "platform/core/authoring_check.h"
#include "race/course/course_fixture.h"

namespace swell {
namespace {

// Runs the authoring check over small scenes that load without trouble and compares the problems
// it reports with the expected text. Each case is one root object as JSON, wrapped in an object
// list, loaded into a restarted engine and checked root by root into a single error list. A case
// expects either no problem or exactly one, so a mistake that is reported twice fails as well.
class CourseAuthoring : public testing::RaceTest {};

struct AuthoringCase {
  const char* name;
  const char* object;
  const char* expected;  // empty: no problem
};

TEST_F(CourseAuthoring, ValidateNamesTheObjectAndFieldOfEachMistake) {
  // Fields left out fall back to component defaults, and several cases rely on that: the shuffle
  // has three offsets, a box collider is solid, and a rotation has no usable duration. The path in
  // a message runs from the root, as in "Course/Bar".
  const AuthoringCase cases[] = {
      {"four children, three poses",
       R"({"name": "Row", "components": [{"type": "ShuffleChildrenPlacementor"}],
           "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}]})",
       "Row: ShuffleChildrenPlacementor.poses: 4 children but only 3 offsets"},
      {"three children, three poses",
       R"({"name": "Row", "components": [{"type": "ShuffleChildrenPlacementor"}],
           "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]})",
       ""},
      {"obstacle without collider",
       R"({"name": "Course", "children": [{"name": "Bar", "components": [{"type": "Obstacle"}]}]})",
       "Course/Bar: Obstacle.collider: expected the obstacle's trigger volume"},
      {"obstacle with a solid collider",
       R"({"name": "Bar", "id": "bar", "components": [{"type": "BoxCollider"},
           {"type": "Obstacle", "fields": {"collider": {"ref": "bar"}}}]})",
       "Bar: Obstacle.collider: expected a trigger volume"},
      {"rotation without duration",
       R"({"name": "Fan", "components": [{"type": "RotationGimmick", "fields": {"rotation": [0, 90, 0]}}]})",
       "Fan: RotationGimmick.duration: expected a cycle length (duration) above 0 seconds"},
      {"sine move with duration 0",
       R"({"name": "Slider", "components": [{"type": "SineMoveGimmick", "fields": {"duration": 0}}]})",
       "Slider: SineMoveGimmick.duration: expected a cycle length"},
      {"sine move with a duration",
       R"({"name": "Slider", "components": [{"type": "SineMoveGimmick", "fields": {"duration": 2}}]})",
       ""},
  };
  for (const AuthoringCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Scene& scene = LoadScene(std::string(R"({"objects": [)") + c.object + "]}");
    LoadErrors errors;
    for (GameObject* root : scene.GetRootGameObjects()) CheckAuthoring(*root, "test.json", errors);
    if (*c.expected == '\0') {
      // The streamed message is evaluated only when the expectation fails, so front() is not
      // called on an empty list.
      EXPECT_TRUE(errors.empty()) << errors.front().ToString();
      continue;
    }
    // Has to be an assertion that stops the test, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    // A substring match, so an expected text may leave off the end of the message, as the duration
    // 0 case does.
    EXPECT_NE(errors[0].ToString().find(std::string("test.json: ") + c.expected), std::string::npos)
        << errors[0].ToString();
  }
}

}  // namespace
}  // namespace swell
