// Under AddressSanitizer: Mesa's shader compiler (LLVM) frees with free() some memory it took with
// operator new; that mismatch is the driver's, not ours, so it is not reported in this binary.
extern "C" const char* __asan_default_options() {
    return "alloc_dealloc_mismatch=0";
}
