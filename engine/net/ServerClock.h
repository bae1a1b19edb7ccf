#pragma once
// The client's estimate of the server clock, from ping round trips measured with the client's own
// timestamps: the sample with the shortest round trip of the recent ones gives the offset.
#include <array>
#include <cstddef>

class ServerClock {
public:
    // A ping sent at `sentAt` and answered at `receivedAt` (client clock, s) carried `serverTime`.
    void AddSample(double sentAt, double receivedAt, double serverTime);
    // A first estimate before any round trip: the server's time as it arrived.
    void Seed(double clientNow, double serverTime);
    double ServerTime(double clientNow) const { return clientNow + m_Offset; }
    double LastRoundTrip() const { return m_LastRoundTrip; } // s

private:
    static constexpr std::size_t Window = 8;
    struct Sample {
        double RoundTrip = 0;
        double Offset = 0;
    };
    std::array<Sample, Window> m_Samples{};
    std::size_t m_Count = 0;
    std::size_t m_Next = 0;
    double m_Offset = 0;
    double m_LastRoundTrip = 0;
};
