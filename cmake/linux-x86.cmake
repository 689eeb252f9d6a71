# 32-bit x86 Linux with Debian's i686 cross compiler (package g++-i686-linux-gnu).
# It builds the layers below the toolkit and their tests, so that 32-bit sizes and
# arithmetic are tested on any machine that starts i386 programs (natively or
# through qemu); the shipped 32-bit Windows program shares that code.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
# Float arithmetic rounds like the shipped build's (SSE, not the x87 stack). Without
# sanitizers in this build, the library's own bounds checks stand in for them.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -D_GLIBCXX_ASSERTIONS")
# The cross compiler's C++ library goes into the programs: the installed i386
# runtime may be older.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libstdc++ -static-libgcc")
# fontconfig from its i386 runtime (libfontconfig1:i386) and the host's header,
# which is the same for every architecture: the i386 -dev package would pull in a
# second set of C library headers and must match the host's versions exactly.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/i386-linux-gnu/pkgconfig)
set(Fontconfig_INCLUDE_DIR /usr/include CACHE PATH "fontconfig's header folder")
set(Fontconfig_LIBRARY /usr/lib/i386-linux-gnu/libfontconfig.so.1 CACHE FILEPATH "fontconfig for i386")
