#pragma once
// The one error of a failed balance load: its text names the file, the asset and the field.
#include <stdexcept>

class BalanceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
