#pragma once
// A per-client message budget: `rate` messages a second with a burst of one second's worth.
#include <algorithm>

class TokenBucket {
public:
    TokenBucket() = default;
    TokenBucket(double rate, double now) : m_Rate(rate), m_Tokens(rate), m_Last(now) {}

    // Takes one token; false when the budget is spent.
    bool Take(double now) {
        m_Tokens = std::min(m_Rate, m_Tokens + (now - m_Last) * m_Rate);
        m_Last = now;
        if (m_Tokens < 1) return false;
        m_Tokens -= 1;
        return true;
    }

private:
    double m_Rate = 1;
    double m_Tokens = 1;
    double m_Last = 0;
};
