/*
 * Tests the profile panel: typing and saving a name, and picking an avatar. The fixture builds a
 * small scene with the panel, a hidden menu and four avatar entries, wires them into a
 * Profile_System and runs one frame so that its start code is done. The tests then call its
 * operations directly and look at the labels, the active objects and the "name" and "prof" values
 * in the store.
 */
#include "game/frontend/Profile_System.h"

#include <gmock/gmock.h>

#include "frontend_fixture.h"

namespace {

using ::testing::ElementsAre;
using velorin::Object;
using velorin::Scene;

constexpr int kAvatars = 4;

class ProfileTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        build = [](std::string_view, Scene& scene) {
            Object& root = scene.create("Profile");
            Profile_System& profile = root.add<Profile_System>();
            Object& panel = scene.create("profielepanl", &root);
            profile.Profile_Panel = &panel;
            Object& menu = scene.create("menupanl", &root);
            menu.hide();
            profile.MainMenu = &menu;
            profile.NameTxt = &scene.create("NameTxt", &panel).add<velorin::Label>();
            profile.NAMEInpit = &scene.create("NAMEInpit", &panel).add<velorin::InputField>();
            profile.SaveBtn = &scene.create("SaveBtn", &panel).add<velorin::Button>();
            Object& buttons = scene.create("playerimages", &panel);
            Object& logos = scene.create("playerlogo", &panel);
            for (int i = 0; i < kAvatars; ++i) {
                Object& button = scene.create(std::to_string(i), &buttons);
                // Entry 0 alone starts with its highlight and its logo on, so picking another
                // avatar has something to switch off.
                scene.create("highlight", &button).setShown(i == 0);
                profile.playerimages.emplace_back(&button);
                Object& logo = scene.create(std::to_string(i), &logos);
                logo.setShown(i == 0);
                profile.playerlogo.emplace_back(&logo);
            }
        };
        ASSERT_TRUE(engine.loadSceneNow("mainmenu").ok());
        engine.runFrame();
    }
    Profile_System& profile() { return *engine.scene()->find("Profile")->get<Profile_System>(); }
    bool saveUsable() { return profile().SaveBtn->interactable(); }
    // Collects the indices whose object is active, where `below` can name a child of the entry.
    // With "playerimages" and "/highlight" it looks up
    // Profile/profielepanl/playerimages/0/highlight and so on up to index 3.
    std::vector<int> shownOf(const std::string& list, const char* below) {
        std::vector<int> found;
        for (int i = 0; i < kAvatars; ++i)
            if (shown("Profile/profielepanl/" + list + "/" + std::to_string(i) + below))
                found.push_back(i);
        return found;
    }
};

TEST_F(ProfileTest, TheSaveButtonIsUsableExactlyWhileThereIsText) {
    EXPECT_EQ(profile().NameTxt->text(), "");
    EXPECT_FALSE(saveUsable());
    // A single space counts as text: the button follows whether the field is empty, not whether
    // its content is visible. The empty string comes after two usable ones to check that the
    // button is switched off again.
    for (const char* text : {"A", " ", "", "Ana"}) {
        profile().NAMEInpit->type(text);
        engine.runFrame();
        EXPECT_EQ(saveUsable(), *text != '\0') << '"' << text << '"';
    }
}

TEST_F(ProfileTest, SavingStoresTheNameAtOnceAndOpensTheMenu) {
    profile().NAMEInpit->type(" Ana  ");
    engine.runFrame();
    EXPECT_EQ(profile().NameTxt->text(), "") << "the label keeps the stored name while typing";
    // Clears the events of the scene load and the typing, so the exact list below holds just what
    // savename() causes.
    events.events.clear();
    profile().savename();
    // The name is stored and saved before the panels change, and it keeps its spaces: " Ana  "
    // reaches both the label and the store untrimmed.
    EXPECT_THAT(events.lines(),
                ElementsAre("text Profile/profielepanl/NameTxt  Ana  ",
                            "store name string  Ana  ", "save", "show Profile/menupanl",
                            "hide Profile/profielepanl"));
    EXPECT_EQ(engine.store().getString("name"), " Ana  ");
}

TEST_F(ProfileTest, PickingAnAvatarLeavesOnlyItsHighlightAndImage) {
    // Starting from avatar 0, the picks go up, back to the first entry and up to the last, so each
    // one must also undo the pick before it.
    for (int pick : {2, 0, 3}) {
        profile().selctimage(pick);
        EXPECT_THAT(shownOf("playerimages", "/highlight"), ElementsAre(pick));
        EXPECT_THAT(shownOf("playerlogo", ""), ElementsAre(pick));
        EXPECT_EQ(engine.store().getInt("prof"), pick);
    }
    EXPECT_TRUE(shown("Profile/profielepanl")) << "picking does not close the panel";
}

TEST_F(ProfileTest, AnAvatarOutsideTheListHidesTheRestAndIsReported) {
    // kAvatars is 4, one past the last index. Avatar 0, on until now, goes off and nothing
    // replaces it, yet the 4 is still stored.
    profile().selctimage(kAvatars);
    EXPECT_THAT(shownOf("playerimages", "/highlight"), ::testing::IsEmpty());
    EXPECT_THAT(shownOf("playerlogo", ""), ::testing::IsEmpty());
    EXPECT_EQ(engine.store().getInt("prof"), kAvatars);
    EXPECT_EQ(engine.authoringErrors().size(), 2u);
}

}  // namespace
