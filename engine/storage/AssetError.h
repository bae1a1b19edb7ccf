#pragma once
// The one error of a designer file that cannot be read: its text names the file and the field.
#include <stdexcept>

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
