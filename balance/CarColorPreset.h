#pragma once
// One paint option of a car: a body colour and smoothness, or a replacement mesh for the painted part.
#include "engine/math/Color.h"

#include <string>

class CarColorPreset {
public:
    CarColorPreset() = default;
    CarColorPreset(::Color color, float smoothness, std::string mesh = {})
        : m_Color(color), m_Smoothness(smoothness), m_Mesh(std::move(mesh)) {}

    ::Color Color() const { return m_Color; }
    float Smoothness() const { return m_Smoothness; }
    // Name of the mesh that replaces the painted part; empty when the option only recolours.
    const std::string& Mesh() const { return m_Mesh; }

private:
    ::Color m_Color;        // body colour, RGBA 0..1
    float m_Smoothness = 0; // surface smoothness of the paint, 0..1
    std::string m_Mesh;     // replacement mesh name, or empty for none
};
