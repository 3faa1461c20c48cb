// The code of stb_image and stb_image_write, from Debian's stb headers: on desktop Debian's libstb
// holds it (stb_truetype's code is in TrueTypeFont.cpp on both).
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <stb_image_write.h>
