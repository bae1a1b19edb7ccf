/*
 * Loads the map from region tokens to server addresses out of a JSON file, looks addresses up in
 * it, and probes them to find the nearest. Loading is all or nothing: the first bad entry fills
 * the error and returns no deployment.
 */
#include "engine/net/ServerDeployment.h"

#include "engine/net/ServerProbe.h"

#include <nlohmann/json.hpp>

#include <fstream>

std::optional<ServerDeployment> ServerDeployment::Load(const std::filesystem::path& file,
                                                       std::string& error) {
    ServerDeployment deployment;
    // Passing an error code keeps exists() from throwing; a path that can't be examined then
    // counts as absent.
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) return deployment;
    std::ifstream in(file);
    // No callback, no exceptions, and comments in the file are allowed. A parse failure, as from a
    // file that won't open, comes back as a discarded value and is reported below.
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false, true);
    const std::string where = file.string() + ": ";
    if (root.is_discarded() || !root.is_object()) {
        error = where + "not a JSON object";
        return std::nullopt;
    }
    for (const auto& [key, value] : root.items()) {
        if (key != "Regions") {
            error = where + "unknown key \"" + key + "\"";
            return std::nullopt;
        }
        if (!value.is_object()) {
            error = where + "\"Regions\" must map region tokens to \"host:port\" addresses";
            return std::nullopt;
        }
        for (const auto& [token, address] : value.items()) {
            const auto parsed =
                address.is_string() ? ParseServerAddress(address.get<std::string>()) : std::nullopt;
            if (!parsed) {
                error = where + "region \"" + token + "\" needs an address \"host:port\"";
                return std::nullopt;
            }
            deployment.Add(token, *parsed);
        }
    }
    return deployment;
}

std::optional<ServerAddress> ServerDeployment::AddressOf(const std::string& token) const {
    auto found = m_Regions.find(token);
    if (found == m_Regions.end()) return std::nullopt;
    return found->second;
}

// Probes run one after another, so silent servers add up: three of them with a timeout of 1 s take
// about 3 s.
std::optional<ChosenRegion> PickFastestRegion(const ServerDeployment& deployment, double timeoutSeconds,
                                              const AppSettings& app) {
    std::optional<ChosenRegion> best;
    for (const auto& [token, address] : deployment.Regions()) {
        const auto probe = ProbeServer(address, timeoutSeconds, app);
        // Strictly less, so on a tie the token that sorts first stays.
        if (probe && (!best || probe->RoundTripMs < best->RoundTripMs))
            best = ChosenRegion{token, address, probe->RoundTripMs};
    }
    return best;
}
