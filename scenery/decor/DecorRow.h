#pragma once
// One row of decoration along a track as the looks data writes it: what kind of object, on which side,
// how far apart and how far out, how big and in which colours.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

enum class DecorKind { Building, Tree, Pine, Container, Crane, Stand, LampPost, Cone, Mountain };
enum class DecorSide { Both, Left, Right, Inside, Outside };

struct DecorRow {
    DecorKind Kind = DecorKind::Tree;
    DecorSide Side = DecorSide::Both;
    float From = 0, To = -1; // stretch of the centre line, m from the first control point; To < 0: to the end
    float Spacing = 20;      // between objects along the road, m
    float Offset = 4;        // gap between the barrier's outer face and the nearest object, m
    float Depth = 0;         // objects spread this much further out at random, m
    float Chance = 1;        // share of the places that get an object, 0..1
    Vector3 MinSize{1, 1, 1};   // smallest width, height, depth, m
    Vector3 MaxSize{1, 1, 1};   // largest
    std::vector<Color> Colours; // picked at random per object
};
