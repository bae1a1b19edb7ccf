#pragma once
// One multiplayer region offered in the lobby.
#include <string>

namespace GameBalance {

class ServerName {
public:
    ServerName() = default;
    ServerName(std::string caption, std::string token)
        : m_ServerCaption(std::move(caption)), m_ServerToken(std::move(token)) {}

    const std::string& ServerCaption() const { return m_ServerCaption; }
    const std::string& ServerToken() const { return m_ServerToken; }

private:
    std::string m_ServerCaption; // caption shown in the region list
    std::string m_ServerToken;   // region code of the room service; empty lets the service choose
};

} // namespace GameBalance
