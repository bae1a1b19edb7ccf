#pragma once
// Which server serves each region: the deployment file (JSON, "servers.json" in the data folder or a
// file given on the command line) maps every region token of the game's server list to an address:
//   { "Regions": { "eu": "eu.example.net:5055", "us": "203.0.113.7:5055" } }
// With no file there are no regions, and the game uses the server on this machine.
#include "engine/net/Enet.h"
#include "engine/net/RoomClient.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

class ServerDeployment {
public:
    // A missing file is an empty deployment; a damaged one is an error naming the file and the entry.
    static std::optional<ServerDeployment> Load(const std::filesystem::path& file, std::string& error);
    static std::filesystem::path DefaultFile(const std::filesystem::path& dataFolder) {
        return dataFolder / "servers.json";
    }

    void Add(const std::string& token, const ServerAddress& address) { m_Regions[token] = address; }
    bool Empty() const { return m_Regions.empty(); }
    const std::map<std::string, ServerAddress>& Regions() const { return m_Regions; }
    std::optional<ServerAddress> AddressOf(const std::string& token) const;

private:
    std::map<std::string, ServerAddress> m_Regions;
};

struct ChosenRegion {
    std::string Token;
    ServerAddress Address;
    double RoundTripMs = 0;
};

// The automatic region: pings every configured region and picks the lowest; none when none answers.
std::optional<ChosenRegion> PickFastestRegion(const ServerDeployment& deployment, double timeoutSeconds,
                                              const AppSettings& app = {});
