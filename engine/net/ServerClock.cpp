/*
 * Keeps a ring of recent ping samples and takes the clock offset from the one with the shortest
 * round trip.
 */
#include "engine/net/ServerClock.h"

#include <algorithm>

void ServerClock::Seed(double clientNow, double serverTime) {
    // Once a sample exists, a late seed changes nothing.
    if (m_Count == 0) m_Offset = serverTime - clientNow;
}

// Sent at 10.0, received at 10.2 with server time 50.1, the offset is 50.1 - 10.1 = 40.
void ServerClock::AddSample(double sentAt, double receivedAt, double serverTime) {
    const double roundTrip = std::max(0.0, receivedAt - sentAt);
    m_LastRoundTrip = roundTrip;
    // The server read its clock about half way through the round trip.
    m_Samples[m_Next] = {roundTrip, serverTime - (sentAt + roundTrip / 2)};
    m_Next = (m_Next + 1) % Window;
    m_Count = std::min(m_Count + 1, Window);
    const auto best =
        std::min_element(m_Samples.begin(), m_Samples.begin() + static_cast<std::ptrdiff_t>(m_Count),
                         [](const Sample& a, const Sample& b) { return a.RoundTrip < b.RoundTrip; });
    m_Offset = best->Offset;
}
