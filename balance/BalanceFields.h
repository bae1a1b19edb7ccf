#pragma once
// How balance assets spell the balance data's own value types; the engine's FieldReader finds these
// rules by argument-dependent lookup.
#include "balance/Layer.h"
#include "engine/storage/FieldReader.h"

#include <cstdint>
#include <vector>

enum class DriveType : int;
enum class UnlockType : std::int32_t;

void ReadValue(const FieldReader& reader, const nlohmann::json& value, const std::string& path,
               Layer& out); // 0..31
void ReadValue(const FieldReader& reader, const nlohmann::json& value, const std::string& path,
               DriveType& out); // "AWD", "FWD", "RWD"
void ReadValue(const FieldReader& reader, const nlohmann::json& value, const std::string& path,
               UnlockType& out); // the enumerator's name

// A mask with the bit of every layer set: masks are written as lists of layers ([9, 4]).
std::uint32_t ToMask(const std::vector<Layer>& layers);
