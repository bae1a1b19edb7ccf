#include "multiplayer/ShowDisconnectCause.h"

#include "balance/B.h"
#include "balance/MultiplayerSettings.h"
#include "ui/MessageBox.h"

void ShowDisconnectCause(DisconnectCause cause, std::function<void()> onClose) {
    if (cause == DisconnectCause::DisconnectByClientLogic) {
        if (onClose) onClose();
        return;
    }
    const std::string text = B::MultiplayerSettings().DisconnectCauseText(DisconnectCauseName(cause));
    // With no dialog to close, the close action runs at once rather than never.
    if (!MessageBox::Show(text, nullptr, onClose, "", "Close") && onClose) onClose();
}
