/*
 * Checks that a ControlPad reads its part from a text field and refuses a name it does not know.
 * The pads are plain locals, with no engine or scene, so check() and part() have to work from the
 * field alone.
 */
#include "platform/ui/control_pad.h"

#include <gtest/gtest.h>

#include <string>

#include "authoring.h"

namespace velorin {
namespace {

TEST(ControlPad, TheSceneNamesItsPartAndAMisspeltOneIsRefusedWithTheChoices) {
    const std::pair<const char*, PadPart> parts[] = {{"steering", PadPart::Steering},
                                                     {"pedals", PadPart::Pedals},
                                                     {"speedometer", PadPart::Speedometer}};
    for (const auto& [name, part] : parts) {
        ControlPad pad;
        testing::setField(pad, "part", std::string(name));
        ASSERT_TRUE(pad.check().ok()) << name;
        EXPECT_EQ(pad.part().value(), part);
    }
    ControlPad pad;
    testing::setField(pad, "part", std::string("pedal"));
    ASSERT_FALSE(pad.check().ok());
    const std::string message = pad.check().problem().what;
    // The quotes matter: a bare pedal would also be found inside pedals, one of the listed
    // choices.
    EXPECT_NE(message.find("\"pedal\""), std::string::npos) << message;
    EXPECT_NE(message.find("pedals"), std::string::npos) << message;
    EXPECT_NE(message.find("speedometer"), std::string::npos) << message;
}

}  // namespace
}  // namespace velorin
