// The browser build compiles the stb implementations itself: on the desktop
// they come compiled in Debian's libstb.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>
// The page's sounds are Ogg Vorbis (app/web_main.cpp decodes them).
#include <stb_vorbis.h>
