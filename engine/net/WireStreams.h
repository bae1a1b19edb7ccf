#pragma once
// The three byte streams one message description runs on: writing, reading and measuring. Every
// primitive returns false on the first problem, so a description is a chain of `&&`. Numbers are little
// endian; floats travel as their IEEE bits.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

class WireWriter {
public:
    static constexpr bool IsReading = false;
    explicit WireWriter(std::vector<std::uint8_t>& out) : m_Out(out) {}
    bool Raw(void* data, std::size_t size) {
        // Grown, then copied into: GCC 12 in Release reads an insert of a few bytes into an empty vector
        // as an overflow (a false -Wstringop-overflow / -Warray-bounds).
        if (size == 0) return true;
        const std::size_t at = m_Out.size();
        m_Out.resize(at + size);
        std::memcpy(m_Out.data() + at, data, size);
        return true;
    }
    // Writers never run short; a reader's view of how much is left, for the shared list checks.
    std::size_t Remaining() const { return SIZE_MAX; }

private:
    std::vector<std::uint8_t>& m_Out;
};

class WireReader {
public:
    static constexpr bool IsReading = true;
    explicit WireReader(std::span<const std::uint8_t> in) : m_In(in) {}
    bool Raw(void* data, std::size_t size) {
        if (size > m_In.size() - m_Position) return false;
        std::memcpy(data, m_In.data() + m_Position, size);
        m_Position += size;
        return true;
    }
    std::size_t Remaining() const { return m_In.size() - m_Position; }
    bool AtEnd() const { return m_Position == m_In.size(); }

private:
    std::span<const std::uint8_t> m_In;
    std::size_t m_Position = 0;
};

class WireMeasure {
public:
    static constexpr bool IsReading = false;
    bool Raw(void*, std::size_t size) {
        m_Size += size;
        return true;
    }
    std::size_t Remaining() const { return SIZE_MAX; }
    std::size_t Size() const { return m_Size; }

private:
    std::size_t m_Size = 0;
};
