// A walk over a PNG file's chunks before stb_image decodes it, against what stb_image 2.27 would allocate for a
// damaged or hostile file far beyond what the picture needs.
#pragma once

#include <cstddef>
#include <cstdint>

// False when a chunk claims more bytes than the file holds (stb_image sets aside room for the claimed length
// before it reads: gigabytes for a file of a few hundred bytes), when the file ends before its IEND chunk, or when
// the compressed pixel data unpacks to more than the header's size of picture allows (stb_image would keep on
// growing its buffer for it). stb_image refuses files of the first two kinds anyway, only later; no encoder writes
// the third. The pixel data is unpacked once for the check, into a buffer of the picture's size, so call this only
// once that size is known to be within the bound.
bool PngSafeForStbImage(const uint8_t* bytes, size_t size);
