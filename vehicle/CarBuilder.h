#pragma once
// Builds a drivable car object from a car preset's template data: the rigid body with its mass and body
// collider, the air resistance, the COM marker, four wheel colliders placed from the data with their
// configurators, the wheel views, the body bounds standing for the body renderer, and the CarController
// holding it all together.
#include <string>

class GameObject;
class Template;
struct CarTemplate;

namespace CarBuilder {

// Names of the parts inside a built car.
inline constexpr const char* ComName = "COM";
inline constexpr const char* BodyName = "Body";

// Fills `car` (an empty object) with the car described by `data`. The CarController wakes after the
// caller's creation function returns, as with any template.
void Build(GameObject& car, const CarTemplate& data);
// A template named after the car preset that builds it.
Template MakeTemplate(const std::string& name, const CarTemplate& data);
// Registers one template per car preset of the balance data with the current engine.
void RegisterAll();

} // namespace CarBuilder
