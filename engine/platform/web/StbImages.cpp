// stb's PNG reading and writing, compiled into the browser build: Debian ships stb's code compiled
// for the host only (libstb), the headers alone are shared.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
