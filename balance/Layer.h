#pragma once
// A physics layer number (0..31); reads as an int wherever a layer is expected.
struct Layer {
    int value = 0;

    constexpr operator int() const { return value; } // NOLINT: implicit on purpose
};
