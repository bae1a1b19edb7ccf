// Regions from the deployment file, the automatic region by ping, and the server on this machine that
// the first game hosts and the second one joins.
#include "ServerProcess.h"
#include "TestPeer.h"
#include "engine/net/LocalService.h"
#include "engine/net/RegionConnect.h"
#include "engine/net/ServerDeployment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

// The process id in the name keeps test processes that run at the same time from writing over each
// other's files. A second call with the same name in one process gets the same path and replaces
// the text, so each caller removes its file when done with it.
std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
    const auto path =
        std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()) + ".json");
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before a caller loads it.
    std::ofstream(path) << text;
    return path;
}

// A loopback port nobody answers on: a server's, after it is gone.
std::uint16_t DeadPort() {
    // ServerProcess asks for port 0, so the system picks a free port, and Kill waits for the
    // process to end, which leaves the port without a listener on return.
    ServerProcess server;
    const std::uint16_t port = server.Address().Port;
    server.Kill();
    return port;
}

} // namespace

TEST(RegionsTest, DeploymentFileMapsTokensToAddresses) {
    std::string error;
    const auto path = WriteFile("servers", R"({ // comments are allowed
        "Regions": { "eu": "eu.example.net:6000", "us": "203.0.113.7" } })");
    const auto deployment = ServerDeployment::Load(path, error);
    ASSERT_TRUE(deployment) << error;
    EXPECT_EQ(deployment->AddressOf("eu")->ToString(), "eu.example.net:6000");
    // This address names no port in the file, so loading fills in the default one.
    EXPECT_EQ(deployment->AddressOf("us")->Port, DefaultServerPort);
    EXPECT_FALSE(deployment->AddressOf("asia"));
    std::filesystem::remove(path);

    // A missing file counts as no deployment and not as an error: the result holds a value, but an
    // empty one. A file that exists and is malformed gives no value at all, as the table below
    // checks.
    const auto none = ServerDeployment::Load("/nonexistent/servers.json", error);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->Empty());

    const struct {
        const char* text;
        const char* complaint;
    } broken[] = {
        {"[1]", "not a JSON object"},
        {R"({"Region": {}})", "unknown key \"Region\""},
        {R"({"Regions": ["eu"]})", "must map region tokens"},
        {R"({"Regions": {"eu": "host:99999"}})", "region \"eu\" needs an address"},
        {R"({"Regions": {"eu": 5055}})", "region \"eu\" needs an address"},
    };
    for (const auto& test : broken) {
        const auto file = WriteFile("broken", test.text);
        // Cleared so that a message left by the row before cannot satisfy the searches below.
        error.clear();
        EXPECT_FALSE(ServerDeployment::Load(file, error)) << test.text;
        EXPECT_NE(error.find(test.complaint), std::string::npos) << error;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        std::filesystem::remove(file);
    }
}

TEST(RegionsTest, TheAutomaticRegionIsOneThatAnswersWithTheLowestPing) {
    ServerProcess eu({"--region", "eu"}), us({"--region", "us"});
    ASSERT_TRUE(eu.Running() && us.Running());
    ServerDeployment deployment;
    deployment.Add("asia", {"127.0.0.1", DeadPort()}); // configured but down
    deployment.Add("eu", eu.Address());
    deployment.Add("us", us.Address());
    const auto chosen = PickFastestRegion(deployment, 1);
    ASSERT_TRUE(chosen);
    // Both live servers are on loopback, so either may have the lower ping; the test rules out
    // only the dead region.
    EXPECT_NE(chosen->Token, "asia");
    EXPECT_LT(chosen->RoundTripMs, 250);

    TestPeer peer("P");
    ASSERT_TRUE(peer.Client.Connect(chosen->Address, chosen->Token));
    ASSERT_TRUE(PumpUntil({&peer}, [&] { return peer.ConnectedToMaster; }));
    EXPECT_EQ(peer.Client.Region(), chosen->Token);

    ServerDeployment down;
    down.Add("asia", {"127.0.0.1", DeadPort()});
    EXPECT_FALSE(PickFastestRegion(down, 0.3));
}

TEST(RegionsTest, TheSecondGameOnAMachineJoinsTheFirstOnesServer) {
    LocalServiceOptions options;
    // Nobody answers on this port, so the first call has to host and the second finds that server.
    options.Port = DeadPort();
    EmbeddedServer first, second;
    std::string error;
    const auto firstAddress = FindOrHostLocalService(first, options, error);
    ASSERT_TRUE(firstAddress) << error;
    EXPECT_TRUE(first.Running());
    EXPECT_EQ(first.BindAddress(), "127.0.0.1"); // loopback unless hosting for the local network
    const auto secondAddress = FindOrHostLocalService(second, options, error);
    ASSERT_TRUE(secondAddress) << error;
    EXPECT_FALSE(second.Running());
    EXPECT_EQ(secondAddress->Port, firstAddress->Port);

    TestPeer a("A"), b("B");
    ASSERT_TRUE(MeetInRoom(*firstAddress, "local", a, {&b}));
    EXPECT_EQ(b.Client.CurrentRoom()->Player(1)->NickName, "A");
    // Both games depend on the first one's server, so stopping it disconnects the second player
    // too.
    first.Stop();
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.Disconnected && b.Disconnected; }));
    EXPECT_EQ(b.Disconnected, DisconnectCause::DisconnectByServerLogic);
}

TEST(RegionsTest, ConnectingByTokenAutomaticallyAndWithNoDeployment) {
    ServerProcess eu({"--region", "eu"}), us({"--region", "us"});
    ASSERT_TRUE(eu.Running() && us.Running());
    ServerDeployment deployment;
    deployment.Add("eu", eu.Address());
    deployment.Add("us", us.Address());
    EmbeddedServer embedded;
    RegionConnectOptions options;
    options.Local.Port = DeadPort();
    const struct {
        const char* token;
        // An empty token and one the deployment lacks, such as "mars", both fall back to the
        // automatic choice, so either live region is right.
        std::vector<std::string> regions; // where the client may end up
    } cases[] = {{"us", {"us"}}, {"eu", {"eu"}}, {"", {"eu", "us"}}, {"mars", {"eu", "us"}}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.token);
        TestPeer peer("P");
        std::string error;
        ASSERT_TRUE(ConnectToRegion(peer.Client, deployment, test.token, embedded, options, error)) << error;
        ASSERT_TRUE(PumpUntil({&peer}, [&] { return peer.ConnectedToMaster; }));
        EXPECT_NE(std::find(test.regions.begin(), test.regions.end(), peer.Client.Region()),
                  test.regions.end())
            << peer.Client.Region();
    }
    // With a region reachable in each case, nothing was hosted here.
    EXPECT_FALSE(embedded.Running());

    // No deployment: the server on this machine, hosted by the first game that asks.
    TestPeer local("L");
    std::string error;
    ASSERT_TRUE(ConnectToRegion(local.Client, ServerDeployment(), "", embedded, options, error)) << error;
    EXPECT_TRUE(embedded.Running());
    EXPECT_TRUE(PumpUntil({&local}, [&] { return local.ConnectedToMaster; }));

    ServerDeployment down;
    // The embedded server from the step above still runs, so this failure shows that a deployment
    // with regions is not replaced by the local server when none of them answers.
    down.Add("asia", {"127.0.0.1", DeadPort()});
    options.PingSeconds = 0.3;
    TestPeer nowhere("N");
    EXPECT_FALSE(ConnectToRegion(nowhere.Client, down, "", embedded, options, error));
    EXPECT_EQ(error, "no region answers");
}
