// PNG pictures in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Fills one row of a picture: width pixels of `channels` bytes each, for row y.
using PngRowFiller = std::function<void(int y, uint8_t* row)>;

// A width x height PNG with 3 (RGB) or 4 (RGBA) channels, rows from fill_row. Empty when the
// picture is empty (PNG has no empty images) or libpng fails.
std::string EncodePngRows(int width, int height, int channels, const PngRowFiller& fill_row);
