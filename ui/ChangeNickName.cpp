#include "ui/ChangeNickName.h"

#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "playerdata/PlayerProfile.h"
#include "ui/Window.h"
#include "ui/WindowsController.h"

namespace {
constexpr const char* NickNameKey = "nn";
}

void ChangeNickName::AwakeSingleton() {
    // Read before anything asks for the nickname, which would store the generated one.
    m_ShowAtStart = !Storage::Preferences().HasKey(NickNameKey);
}

void ChangeNickName::Start() {
    if (Button* apply = ApplyButton.Get()) apply->onClick.Add(this, [this] { OnApplyNickname(); });
    if (Button* cancel = CancelButton.Get()) cancel->onClick.Add(this, [this] { OnCancel(); });
    // Return in the field confirms, so a keyboard alone gets past the dialog.
    if (::InputField* field = InputField.Get())
        field->onSubmit.Add(this, [this](const std::string&) { OnApplyNickname(); });
    // After the window stack has opened the main menu, so the dialog opens over it.
    if (m_ShowAtStart) Show();
}

void ChangeNickName::Show() {
    if (::InputField* field = InputField.Get()) field->SetTextWithoutNotify(PlayerProfile::NickName());
    if (WindowsController* stack = WindowsController::Instance()) stack->OpenWindow(Holder.Get());
}

void ChangeNickName::OnApplyNickname() {
    if (const ::InputField* field = InputField.Get()) PlayerProfile::SetNickName(field->text());
    OnCancel();
}

void ChangeNickName::OnCancel() {
    WindowsController* stack = WindowsController::Instance();
    if (stack && stack->CurrentWindow() == Holder.Get()) stack->OnBack(true);
}
