#pragma once
// A layout or style file that cannot be read is a broken designer file like any other: one error type,
// whose what() is the one line naming the file, the widget and the field.
#include "engine/storage/AssetError.h"

using LayoutError = AssetError;
