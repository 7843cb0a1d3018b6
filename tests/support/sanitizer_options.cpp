// Under LeakSanitizer (`make sanitize`): Mesa's drivers keep allocations alive until the process
// ends, which is no fault of ours; only those are let through.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa\nleak:libGLX_mesa\nleak:libgallium\nleak:_dri.so\nleak:libLLVM\nleak:libglapi\n";
}
