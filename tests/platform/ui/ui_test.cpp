/*
 * Checks that after registerUiClasses() a registry finds each listed widget name and creates an
 * object whose typeName() is that same name.
 */
#include "platform/ui/ui.h"

#include <gtest/gtest.h>

namespace velorin {
namespace {

TEST(UiClasses, SceneFilesCanNameEveryWidget) {
    ClassRegistry registry;
    registerUiClasses(registry);
    for (const char* name : {"label", "image", "button", "slider", "inputfield", "screenrect", "controlpad"}) {
        ASSERT_NE(registry.find(name), nullptr) << name;
        EXPECT_EQ(registry.create(name)->typeName(), name);
    }
}

}  // namespace
}  // namespace velorin
