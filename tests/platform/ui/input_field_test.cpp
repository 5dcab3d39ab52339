/*
 * Checks what an InputField keeps of typed text and what it calls when editing ends. Each test
 * loads a scene with one field whose target is its own parent, the Profile object, where a Tally
 * logs the calls. Limits and text are tried through both the scene's fields and type(), and a
 * broken endEdit binding through checkBinding() and finishEditing().
 */
#include "platform/ui/input_field.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "authoring.h"
#include "platform/engine/object.h"

namespace velorin {
namespace {

using testing::setField;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Tally;

class InputFieldTest : public ::testing::Test {
protected:
    // Leaves "endEdit" unset, so a test that wants a call must bind it after loading.
    void load(int characterLimit, std::string text = {}) {
        engine.setSceneBuilder([=](std::string_view, Scene& scene) -> Status {
            Object& profile = scene.create("Profile");
            profile.add<Tally>();
            InputField& field = scene.create("NAMEInpit", &profile).add<InputField>();
            setField(field, "characterLimit", characterLimit);
            setField(field, "text", text);
            setField(field, "target", ObjectRef(&profile));
            return {};
        });
        ASSERT_TRUE(engine.loadSceneNow("mainmenu").ok());
    }
    InputField& field() { return *engine.scene()->find("Profile/NAMEInpit")->get<InputField>(); }
    std::vector<int>& calls() { return engine.scene()->find("Profile")->get<Tally>()->calls; }

    Engine engine;
};

TEST_F(InputFieldTest, TypingKeepsWholeCharactersUpToTheLimitAndDropsInvalidBytes) {
    struct Case {
        int limit;
        const char* typed;
        const char* kept;
    };
    // The limit counts characters, not bytes: with 3, "a€bc" keeps "a€b", which is five bytes.
    // Zero and negative limits mean no limit. Some bytes are written in octal because a hex escape
    // would swallow a following a or b as another digit.
    const Case cases[] = {
        {0, "Zoë", "Zoë"},
        {3, "Zoë", "Zoë"},
        {2, "Zoë", "Zo"},
        {2, "ëëë", "ëë"},
        {3, "a€bc", "a€b"},
        {1, "😀x", "😀"},  // an emoji is one character
        {2, "x😀y", "x😀"},
        {-4, "no limit", "no limit"},
        {0, "", ""},
        {0, " ", " "},
        {0, "a\377b", "ab"},
        {0, "\xc3", ""},  // cut short at the end
        {0, "\342\202a", "a"},
        {0, "\360\237\230a", "a"},
        {0, "\xc0\xaf", ""},  // overlong '/'
        {0, "\xe0\x80\xaf", ""},
        {0, "\xed\xa0\x80", ""},      // a lone surrogate
        {0, "\xf4\x90\x80\x80", ""},  // past U+10FFFF
        {0, "\xf5\x80\x80\x80", ""},
        {2, "\200\200abc", "ab"},  // dropped bytes take no room
        {0, "\xc3\xc3\xab", "\xc3\xab"},
        {0, "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},  // U+10FFFF itself
    };
    load(0);
    for (const Case& c : cases) {
        setField(field(), "characterLimit", c.limit);
        // The cases share one field and never clear it, so typing has to replace the old text, not
        // add to it.
        field().type(c.typed);
        EXPECT_EQ(field().text(), c.kept) << "limit " << c.limit << ", typed " << c.typed;
    }
}

TEST_F(InputFieldTest, TheSceneTextObeysTheLimitFromTheStart) {
    load(4, "Velorin");
    // Nothing has been typed: the scene's own text is cut to 4 characters.
    EXPECT_EQ(field().text(), "Velo");
}

TEST_F(InputFieldTest, FinishingEditingCallsTheEndEditOperation) {
    load(0);
    field().finishEditing();
    // An unset "endEdit" is allowed, so it calls nothing and still passes the check, unlike a
    // button's empty call.
    EXPECT_THAT(calls(), IsEmpty());
    EXPECT_TRUE(field().checkBinding().ok());

    setField(field(), "endEdit", std::string("Tally.bump"));
    EXPECT_TRUE(field().checkBinding().ok());
    field().finishEditing();
    EXPECT_THAT(calls(), ElementsAre(-1));
    EXPECT_THAT(engine.authoringErrors(), IsEmpty());
}

TEST_F(InputFieldTest, ABrokenEndEditIsNamedAfterItsField) {
    load(0);
    setField(field(), "endEdit", std::string("Profile_System.savename"));
    // The text passed in becomes the prefix of the message; the engine's entry puts the object's
    // path before it.
    EXPECT_EQ(field().checkBinding().problem().text("inputfield"),
              "inputfield.endEdit: no component of class Profile_System (target Profile)");
    field().finishEditing();
    // The second finish must not add a second entry.
    field().finishEditing();
    EXPECT_THAT(engine.authoringErrors(),
                ElementsAre("Profile/NAMEInpit: inputfield.endEdit: no component of class "
                            "Profile_System (target Profile)"));
}

}  // namespace
}  // namespace velorin
