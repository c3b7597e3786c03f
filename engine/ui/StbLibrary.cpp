// The code of stb's font and image readers, for the browser build. Debian ships it compiled, as the
// shared library the desktop build links; a web page has no shared libraries, so it is built here.
#define STB_IMAGE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_truetype.h>
