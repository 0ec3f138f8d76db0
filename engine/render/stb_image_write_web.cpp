// The PNG writer's implementation: on the desktop it comes with the system's stb library, in the
// browser build it is compiled here.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
