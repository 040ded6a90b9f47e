#pragma once
// The about box's two pictures as run-length data (the PictureView format: (colour, count) byte
// pairs filling rows from the bottom up). They are generated at build time from the pixel maps
// in survey/pictures/, which are the pictures' editable form.

#include <cstdint>

extern const uint8_t titlePicture[]; // 200 x 60
extern const uint16_t titlePictureRunCount;
extern const int16_t titlePictureWidth;
extern const int16_t titlePictureHeight;

extern const uint8_t logoPicture[]; // 100 x 100
extern const uint16_t logoPictureRunCount;
extern const int16_t logoPictureWidth;
extern const int16_t logoPictureHeight;
