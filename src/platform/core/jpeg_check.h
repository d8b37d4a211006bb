// A walk over a JPEG file's segments before stb_image sees it, against two faults of the stb_image release that
// Debian ships (2.27): a Huffman table definition with more than 256 codes is written past its table, and a scan
// that uses a table the file never defined reads whatever the heap held (out-of-range table indices follow).
#pragma once

#include <cstddef>
#include <cstdint>

// False when stb_image could reach either fault with these bytes. The walk takes every segment stb_image
// would take, in its order and at its lengths, and goes on past some it would stop at; so a file stb_image
// decodes is refused only for one of the two faults.
bool JpegSafeForStbImage(const uint8_t* bytes, size_t size);
