// What the sanitizers are told. Only findings that lie wholly in a system library may be suppressed here.

extern "C" {

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

/// The leak checker tracks the threads' dynamic thread-local blocks by guessing, from where each begins, how the C
/// library laid it out. A block that the allocator happens to put 16 bytes into a page it takes for one of an old C
/// library, and reads its range out of the allocator's own header before the block: as the process ends its tracer
/// follows that range and crashes, which depends only on where the block lands. This is the tool's fault, and the only
/// one that this works around. Left untracked, the blocks are still found, through the heap, as any other allocation.
const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

const char* __lsan_default_options() { return "print_suppressions=0"; }

/// The OpenGL driver, and the bus library that SDL opens on a desktop, keep what they allocate until the process ends;
/// so does the TLS library, for a transfer that is still under way when the process ends. The Ogg file library loses
/// the list of stream numbers that it has gathered when the headers of a chained link turn out damaged; the caller
/// never sees that list.
const char* __lsan_default_suppressions() {
  return "leak:_dri.so\nleak:libEGL\nleak:libLLVM\nleak:libdbus-1\nleak:libcrypto\nleak:libvorbisfile\n";
}

/// The driver's own threads synchronise in ways that the sanitizer cannot see. The TLS library frees its locks as the
/// process ends, while a transfer's thread that has just finished may still be giving back its own state to them.
const char* __tsan_default_suppressions() { return "called_from_lib:swrast_dri.so\nrace:_dri.so\nrace:libcrypto\n"; }
}
