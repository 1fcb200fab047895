#pragma once
// Textures read from BMP files (board textures and wood-grain patterns).

#include <filesystem>
#include <memory>

#include "scene3d/texture.h"

// The picture as a texture (row 0 its top row); nullptr when the file is missing or is not
// a picture the BMP reader accepts.
std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& path);
