// The nickname dialog of the main menu: a new player sees it once, over the menu, with the generated
// name; apply stores what was typed, cancel and back keep the old name; the settings button opens it.
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/Storage.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiFactory.h"
#include "playerdata/CashManager.h"
#include "playerdata/GameData.h"
#include "playerdata/PlayerProfile.h"
#include "tests/engine/storage/TempFolder.h"
#include "ui/ChangeNickName.h"
#include "ui/FrontEndScreens.h"
#include "ui/SettingsUI.h"
#include "ui/WindowsController.h"

#include "balance/B.h"

#include <gtest/gtest.h>

namespace {

// A test calls BuildMenu itself, so that it can first store a name and so decide whether the
// player counts as new.
class Nickname : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(B::LoadError(), "");
        Storage::Open(m_Folder.Path());
        auto input = std::make_unique<InputSystem>();
        // The pointer is taken before the move, after which the local unique_ptr is null and the
        // engine owns the input system.
        m_Input = input.get();
        m_Engine.SetInput(std::move(input));
        FrontEndScreens::RegisterTemplates();
    }
    void BuildMenu() {
        GameObject::Create("GameData")->AddComponent<GameData>();
        GameObject::Create("CashManager")->AddComponent<CashManager>();
        UiFactory::CreateEventSystem();
        FrontEndScreens::BuildMainMenu({});
        // Half a second at 60 frames a second, for the windows to open before a test asks which
        // one is current.
        Frames(30);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            m_Engine.StepFrame(1.0f / 60);
    }
    static const Window* Current() { return WindowsController::Instance()->CurrentWindow(); }

    // Declared before the engine and therefore destroyed after it, so the storage folder outlasts
    // everything the engine tears down.
    TempFolder m_Folder;
    Engine m_Engine;
    InputSystem* m_Input = nullptr;
};

TEST_F(Nickname, ANewPlayerSeesTheDialogOnceAndApplyStoresTheTypedName) {
    BuildMenu();
    ChangeNickName* dialog = ChangeNickName::Instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Current(), dialog->Holder.Get()) << "opened over the main menu";
    EXPECT_EQ(dialog->InputField->text(), PlayerProfile::NickName()) << "starts with the generated name";
    dialog->InputField->SetText("Ace");
    dialog->ApplyButton->onClick.Invoke();
    Frames(30);
    EXPECT_EQ(PlayerProfile::NickName(), "Ace");
    EXPECT_NE(Current(), dialog->Holder.Get());
}

TEST_F(Nickname, AReturningPlayerDoesNotSeeItAndTheSettingsButtonOpensIt) {
    // The stored name is what makes this player a returning one; it has to be set before
    // BuildMenu, whose frames would otherwise open the dialog.
    PlayerProfile::SetNickName("Ace");
    BuildMenu();
    ChangeNickName* dialog = ChangeNickName::Instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(Current(), dialog->Holder.Get());
    // Includes inactive objects, since the settings are not open yet.
    const SettingsUI* settings = FindObjectOfType<SettingsUI>(true);
    WindowsController::Instance()->OpenWindow(const_cast<SettingsUI*>(settings));
    Frames(30);
    settings->ChangeNickNameButton->onClick.Invoke();
    Frames(30);
    EXPECT_EQ(Current(), dialog->Holder.Get());
    // Cancel (or back) keeps the name and returns to the settings.
    dialog->InputField->SetText("Somebody else");
    dialog->CancelButton->onClick.Invoke();
    Frames(30);
    EXPECT_EQ(PlayerProfile::NickName(), "Ace");
    // The dialog was opened on top of the settings, so closing it uncovers them rather than the
    // main menu.
    EXPECT_EQ(Current(), settings);
}

} // namespace
