# The browser build has no threads: linking pthreads would need cross-origin isolation, which
# a plain static web server does not give. Code that would start a thread does its work inline.
if(NOT TARGET Threads::Threads)
  add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
endif()
set(Threads_FOUND TRUE)
set(CMAKE_USE_PTHREADS_INIT FALSE)
