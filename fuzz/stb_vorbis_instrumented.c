// The packaged decoder's own source, compiled with the fuzz flags so the
// fuzzer sees its branches; the game links the packaged build of it.
#include <stb_vorbis.h>
