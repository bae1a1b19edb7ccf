/*
 * Turns JSON values of balance assets into layers and enums, with the passed FieldReader doing the
 * parsing, and folds layer lists into bit masks.
 */
#include "balance/BalanceFields.h"

#include "balance/DriveType.h"
#include "balance/UnlockType.h"

std::uint32_t ToMask(const std::vector<Layer>& layers) {
    std::uint32_t mask = 0;
    // Layers 9 and 4 give 0x200 | 0x10 = 0x210; a repeated layer changes nothing and an empty list
    // gives 0.
    for (Layer layer : layers)
        mask |= 1u << layer.value;
    return mask;
}

void ReadValue(const FieldReader& reader, const nlohmann::json& value, const std::string& path, Layer& out) {
    // The limit of 31 keeps the shift in ToMask inside its 32-bit mask.
    out.value = static_cast<int>(reader.Integer(value, path, 0, 31));
}

void ReadValue(const FieldReader& reader, const nlohmann::json& value, const std::string& path,
               DriveType& out) {
    reader.ReadName(value, path, out,
                    {{"AWD", DriveType::AWD}, {"FWD", DriveType::FWD}, {"RWD", DriveType::RWD}});
}

void ReadValue(const FieldReader& reader, const nlohmann::json& value, const std::string& path,
               UnlockType& out) {
    reader.ReadName(value, path, out,
                    {{"Unlocked", UnlockType::Unlocked},
                     {"UnlockByMoney", UnlockType::UnlockByMoney},
                     {"UnlockByTrackComleted", UnlockType::UnlockByTrackComleted}});
}
